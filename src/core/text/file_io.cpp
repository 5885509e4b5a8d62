#include "text/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <climits>
#include <csignal>
#include <dirent.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace qingwu {
namespace {

std::string reasonOf(int err) {
    switch (err) {
    case ENOENT: return "没有这个文件或文件夹";
    case EACCES:
    case EPERM: return "没有访问权限";
    case EROFS: return "文件夹是只读的";
    case ENOSPC:
    case EDQUOT: return "磁盘已满";
    case EISDIR: return "这是一个文件夹";
    case ENOTDIR: return "路径中有一部分不是文件夹";
    default: return std::strerror(err);
    }
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

std::optional<std::string> readWholeFile(const std::string& path, std::string* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = reasonOf(errno);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        if (error) *error = reasonOf(EISDIR);
        return std::nullopt;
    }
    std::string bytes;
    if (st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            if (error) *error = reasonOf(err);
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return bytes;
}

namespace {

// The file a path names after following symbolic links, also a link whose
// target does not exist yet. A loop of links stops after a bound.
std::string resolvedTarget(const std::string& path) {
    std::string current = path;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX), '\0');
        const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
        if (length <= 0) return current;
        link.resize(static_cast<size_t>(length));
        current = link.front() == '/' ? link : folderOf(current) + "/" + link;
    }
    return current;
}

void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The mode and owner the new file takes: those of the file it replaces, or
// the usual ones for a new file.
void takeOver(int fd, const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        ::fchmod(fd, st.st_mode & 07777);
        if (::fchown(fd, st.st_uid, st.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0) {
            // Only the owner may keep a file's owner; the new file is the user's.
        }
        return;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

bool writeAll(int fd, std::string_view bytes, int* err) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            *err = errno;
            return false;
        }
        done += static_cast<size_t>(put);
    }
    return true;
}

// A hidden name in the folder that no file has yet.
std::string freshName(const std::string& folder) {
    static unsigned counter = 0;
    for (;;) {
        std::string name = folder + "/.qingwu-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        struct stat st {};
        if (::lstat(name.c_str(), &st) != 0 && errno == ENOENT) return name;
    }
}

}  // namespace

WriteTarget writeTargetOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ELOOP) return {WriteTargetKind::Refused, "符号链接形成循环，不会写出"};
        return {WriteTargetKind::NewFile, {}};
    }
    if (S_ISREG(st.st_mode)) return {WriteTargetKind::RegularFile, {}};
    if (S_ISFIFO(st.st_mode)) return {WriteTargetKind::Stream, {}};
    if (S_ISDIR(st.st_mode)) return {WriteTargetKind::Refused, reasonOf(EISDIR)};
    // A terminal is known by its device number, without opening it: opening
    // some devices has effects of its own (a watchdog starts counting).
    if (S_ISCHR(st.st_mode)) {
        const unsigned kind = major(st.st_rdev);
        const unsigned unit = minor(st.st_rdev);
        // virtual consoles and serial lines, /dev/tty and /dev/console, pseudo-terminals
        const bool terminal = kind == 4 || (kind == 5 && unit <= 1) || (kind >= 136 && kind <= 143);
        if (terminal) return {WriteTargetKind::Stream, {}};
    }
    return {WriteTargetKind::Refused, "这不是普通文件（是设备或套接字），不会被替换"};
}

namespace {

// Writes straight into a pipe or a terminal, which cannot be replaced.
FileResult writeStream(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {false, reasonOf(errno)};
    int err = 0;
    const bool written = writeAll(fd, bytes, &err);
    ::close(fd);
    return written ? FileResult{true, {}} : FileResult{false, reasonOf(err)};
}

// Our hidden files whose writing process is gone: a write that was killed
// before it could rename or remove its file. Each name carries the process
// id (".qingwu-PID-..."); a file of a process that still runs is left.
void removeLeftovers(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const std::string prefix = ".qingwu-";
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const size_t dash = name.find('-', prefix.size());
        if (dash == std::string::npos || dash == prefix.size() || dash - prefix.size() > 9) continue;
        const std::string digits = name.substr(prefix.size(), dash - prefix.size());
        if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(digits));
        if (pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        const std::string path = folder + "/" + name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) ::unlink(path.c_str());
    }
    ::closedir(dir);
}

}  // namespace

namespace {

// Writes the complete file under a hidden name in the folder. With
// `unnamed`, the bytes go into a file without a name, which gets its name
// only once it is complete and on disk; nothing is left if the program dies
// while writing. Gives the hidden name, or the reason of the failure.
std::optional<std::string> writeHidden(const std::string& folder, const std::string& target, std::string_view bytes,
                                       bool unnamed, int* err) {
    std::string temp;
    int fd = -1;
    if (unnamed) {
        fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    } else {
        temp = folder + "/.qingwu-" + std::to_string(::getpid()) + "-XXXXXX";
        fd = ::mkstemp(temp.data());
    }
    if (fd < 0) {
        *err = errno;
        return std::nullopt;
    }
    const auto fail = [&](int error) -> std::optional<std::string> {
        ::close(fd);
        if (!temp.empty()) ::unlink(temp.c_str());
        *err = error;
        return std::nullopt;
    };
    if (!writeAll(fd, bytes, err)) return fail(*err);
    takeOver(fd, target);
    if (::fsync(fd) != 0) return fail(errno);
    if (unnamed) {
        temp = freshName(folder);
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            temp.clear();
            return fail(errno);
        }
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        *err = error;
        return std::nullopt;
    }
    return temp;
}

}  // namespace

PreparedFile prepareFile(const std::string& path, std::string_view bytes) {
    PreparedFile prepared;
    const WriteTarget target = writeTargetOf(path);
    if (target.kind == WriteTargetKind::Refused || target.kind == WriteTargetKind::Stream) {
        prepared.result = {false, target.kind == WriteTargetKind::Refused ? target.reason : "这不是普通文件，不会被替换"};
        return prepared;
    }
    prepared.target = resolvedTarget(path);
    const std::string folder = folderOf(prepared.target);
    removeLeftovers(folder);
    int err = 0;
    std::optional<std::string> temp = writeHidden(folder, prepared.target, bytes, true, &err);
    // File systems without unnamed files, or no /proc to name one: a hidden
    // temporary file, removed again on every failure.
    if (!temp && err != ENOSPC && err != EDQUOT && err != EACCES && err != EPERM && err != EROFS) {
        temp = writeHidden(folder, prepared.target, bytes, false, &err);
    }
    if (!temp) {
        prepared.result = {false, reasonOf(err)};
        return prepared;
    }
    prepared.temp = std::move(*temp);
    prepared.result = {true, {}};
    return prepared;
}

FileResult commitFile(PreparedFile& file) {
    if (!file.result.ok || file.temp.empty()) return file.result.ok ? FileResult{false, reasonOf(ENOENT)} : file.result;
    if (::rename(file.temp.c_str(), file.target.c_str()) != 0) {
        const int err = errno;
        discardFile(file);
        return {false, reasonOf(err)};
    }
    file.temp.clear();
    syncFolder(folderOf(file.target));
    return {true, {}};
}

void discardFile(PreparedFile& file) {
    if (!file.temp.empty()) ::unlink(file.temp.c_str());
    file.temp.clear();
}

FileResult writeFileAtomically(const std::string& path, std::string_view bytes) {
    if (writeTargetOf(path).kind == WriteTargetKind::Stream) return writeStream(path, bytes);
    PreparedFile prepared = prepareFile(path, bytes);
    if (!prepared.result.ok) return prepared.result;
    return commitFile(prepared);
}

PairResult writeFilePairAtomically(const std::string& firstPath, std::string_view firstBytes,
                                   const std::string& secondPath, std::string_view secondBytes) {
    static const std::string kFirstKept = "另一个文件写不出，这个文件保持原样";
    PreparedFile first = prepareFile(firstPath, firstBytes);
    PreparedFile second = prepareFile(secondPath, secondBytes);
    if (!first.result.ok || !second.result.ok) {
        discardFile(first);
        discardFile(second);
        return {first.result.ok ? FileResult{false, kFirstKept, true} : first.result,
                second.result.ok ? FileResult{false, kFirstKept, true} : second.result};
    }
    // The old first file stays reachable until the second is in place.
    std::string kept;
    struct stat st {};
    if (::lstat(first.target.c_str(), &st) == 0) {
        kept = freshName(folderOf(first.target));
        if (::link(first.target.c_str(), kept.c_str()) != 0) kept.clear();
    }
    const FileResult firstDone = commitFile(first);
    if (!firstDone.ok) {
        discardFile(second);
        if (!kept.empty()) ::unlink(kept.c_str());
        return {firstDone, {false, kFirstKept, true}};
    }
    const FileResult secondDone = commitFile(second);
    if (!secondDone.ok) {
        if (!kept.empty()) {
            ::rename(kept.c_str(), first.target.c_str());
        } else {
            ::unlink(first.target.c_str());
        }
        syncFolder(folderOf(first.target));
        return {{false, kFirstKept, true}, secondDone};
    }
    if (!kept.empty()) ::unlink(kept.c_str());
    return {firstDone, secondDone};
}

}  // namespace qingwu
