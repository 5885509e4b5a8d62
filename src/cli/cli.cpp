/*
 * Shared helpers for the qingwu-cli commands: reading and writing files, where "-" means standard
 * input or output, decoding text, and reporting failures. readInput, readTextInput, writeOutput
 * and writesOverInput print their own failure line through fail, so a command only turns an empty
 * result or false into kFailed. statOf treats "-" and any path that cannot be stat'ed as having no
 * file, and both writesOverInput and fileSize depend on that.
 */
#include "cli.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

#include "text/codec.h"
#include "text/file_io.h"
#include "text/text.h"

namespace qingwu::cli {

extern const char* const kUsageText;

int fail(std::string_view file, std::string_view reason) {
    // "-" is shown as "(stdin/stdout)" so the report does not look like it names a file called
    // "-".
    std::cerr << "qingwu-cli: " << (file == "-" ? std::string_view("(stdin/stdout)") : file) << ": "
              << reason << '\n';
    return kFailed;
}

int usageError(std::string_view message) {
    if (!message.empty()) std::cerr << "qingwu-cli: " << message << "\n\n";
    std::cerr << kUsageText;
    return kUsage;
}

std::optional<std::string> readInput(const std::string& path) {
    std::string error;
    std::optional<std::string> bytes = path == "-" ? readWholeDescriptor(STDIN_FILENO, &error)
                                                   : readWholeFile(path, &error, ReadKinds::AlsoStreams);
    // The failure is printed here, so a caller only has to check for an empty result.
    if (!bytes) fail(path, error);
    return bytes;
}

bool writeOutput(const std::string& path, std::string_view bytes) {
    if (path == "-") {
        size_t done = 0;
        // A single write may put out fewer bytes than asked for, so the loop keeps going from
        // `done`. A call interrupted by a signal (EINTR) is retried, and any other error stops the
        // write.
        while (done < bytes.size()) {
            ssize_t put = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
            if (put < 0) {
                if (errno == EINTR) continue;
                fail(path, std::strerror(errno));
                return false;
            }
            done += static_cast<size_t>(put);
        }
        return true;
    }
    FileResult result = writeFileAtomically(path, bytes);
    if (!result.ok) fail(path, result.error);
    return result.ok;
}

std::optional<std::string> readTextInput(const std::string& path) {
    auto bytes = readInput(path);
    if (!bytes) return std::nullopt;
    Decoded decoded = decodeFileText(*bytes);
    bytes.reset();  // a large page is held once in each form, not twice
    if (decoded.damaged) {
        fail(path, "文件含有无法识别的字节，不是 GB18030/GBK 文本");
        return std::nullopt;
    }
    return toCrLfReusing(std::move(decoded.text));
}

bool takeFlag(Args& args, std::string_view flag) {
    const auto before = args.size();
    // Every exact match is removed. For example, {"--json", "a", "--json"} becomes {"a"} and the
    // function returns true; "--json=x" does not match.
    std::erase(args, std::string(flag));
    return args.size() != before;
}

bool writeTextOutput(const std::string& path, std::string_view text) {
    return writeOutput(path, encodeFileText(text).bytes);
}

namespace {

std::optional<struct stat> statOf(std::string_view path) {
    // Standard input and output have no stat, so they never count as the same file and have no
    // size.
    if (path == "-") return std::nullopt;
    struct stat st {};
    if (::stat(std::string(path).c_str(), &st) != 0) return std::nullopt;
    return st;
}

}  // namespace

bool writesOverInput(const std::string& out, std::initializer_list<std::string_view> inputs) {
    const std::optional<struct stat> target = statOf(out);
    // An output that does not exist yet cannot overwrite anything, so no inputs are checked.
    if (!target) return false;
    for (std::string_view input : inputs) {
        const std::optional<struct stat> source = statOf(input);
        if (source && source->st_dev == target->st_dev && source->st_ino == target->st_ino) {
            fail(out, "输出文件就是输入文件 " + std::string(input) + "，写出会毁掉它：请换一个输出文件");
            return true;
        }
    }
    return false;
}

std::optional<std::uint64_t> fileSize(const std::string& path) {
    const std::optional<struct stat> st = statOf(path);
    // Pipes, devices and folders get no size, so callers can use this as a test for a regular
    // file.
    if (!st || !S_ISREG(st->st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(st->st_size);
}

}  // namespace qingwu::cli
