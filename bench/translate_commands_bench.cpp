// translate-page, translate-page --standard, convert-page and translate-css
// on generated Chinese-keyword pages of 1, 10 and 100 MB, each against an
// iconv(3) GB18030 -> UTF-8 -> GB18030 round trip of the same input in the
// same run. Each command runs its whole core path (GB18030 bytes in, bytes
// out, as qingwu-cli does without the file system) in a fresh child process,
// so the child's RSS high-water mark (VmHWM) is that command's peak memory. Reports CPU time (user + system) as a ratio to iconv and peak
// memory beyond the child's start as a ratio to the input's size.
// Budget: both ratios at most 2 at every size.
// Run: build/bench/translate_commands_bench [sizes in MB, default 1 10 100]

#include <iconv.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "page/converter.h"
#include "page/translator.h"
#include "project/compile_writer.h"
#include "text/codec.h"
#include "text/file_io.h"
#include "text/text.h"

namespace {

using namespace qingwu;

// One component block as the generator writes it in Chinese mode.
std::string pageBlock(int n) {
    const std::string id = "标签" + std::to_string(n);
    return "<样式表>\r\n#" + id + " {\r\n定位:绝对定位;\r\n左边:10px; 上边:20px; 宽度:80px; 高度:25px;\r\n }\r\n</样式表>\r\n"
           "<定义元素 身份=" + id + ">\r\n"
           "<输入域 类型=单行输入 标题=你好 样式=宽度:80px;高度:25px; >\r\n"
           "<链接 超链接=\"a.htm\">首页</链接>\r\n"
           "<表格列><表格行>a</表格行><表格行>b</表格行></表格列>\r\n"
           "这里是一段普通的文字，没有标记。\r\n"
           "</定义元素>\r\n";
}

std::string cssBlock(int n) {
    return "定义元素 {\r\n  定位:绝对定位;\r\n  左边:" + std::to_string(n) + "px; 上边:20px;\r\n}\r\n"
           "段落 {颜色:红色; 背景颜色:#FFFFFF;}\r\n"
           "链接:hover {文本装饰:下划线;}\r\n"
           "背景图片:url(a.jpg);\r\n";
}

// GB18030 bytes of about `bytes` bytes.
std::string buildGb(size_t bytes, std::string (*block)(int)) {
    std::string text;
    for (int n = 1; text.size() < bytes * 3 / 2; ++n) text += block(n);  // UTF-8 Chinese is ~1.5x GB18030
    std::string gb = encodeFileText(text).bytes;
    gb.resize(std::min(gb.size(), bytes));
    // Cut at a block end so the page stays whole.
    const size_t end = gb.rfind("\r\n");
    if (end != std::string::npos) gb.resize(end + 2);
    return gb;
}

std::string iconvAll(const char* to, const char* from, const std::string& in) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) { std::perror("iconv_open"); std::exit(2); }
    std::string out(in.size() * 2 + 16, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1)) { std::perror("iconv"); std::exit(2); }
    out.resize(out.size() - dstLeft);
    iconv_close(cd);
    return out;
}

// Each command's core path, as qingwu-cli runs it between reading and writing the file.
std::string runCommand(const std::string& command, std::string bytes) {
    if (command == "iconv") {
        std::string utf8 = iconvAll("UTF-8", "GB18030", bytes);
        std::string().swap(bytes);
        return iconvAll("GB18030", "UTF-8", utf8);
    }
    if (command == "convert-page") {
        Decoded text = decodePageText(bytes);
        std::string().swap(bytes);
        return encodeFileText(convertPage(toCrLfReusing(std::move(text.text)), TagReading::Html)).bytes;
    }
    Decoded decoded = decodeFileText(bytes);
    std::string().swap(bytes);
    std::string text = toCrLfReusing(std::move(decoded.text));
    std::string out;
    if (command == "translate-page" || command == "translate-page --standard") {
        out = compiledPage(Mode::Chinese, text, command != "translate-page");
        std::string().swap(text);
        return pageFileBytesReusing(std::move(out));
    }
    if (command == "translate-css") {
        out = translateCss(text);
        std::string().swap(text);
        return encodeFileText(out).bytes;
    }
    std::fprintf(stderr, "unknown command %s\n", command.c_str());
    std::exit(2);
}

double cpuSeconds(const rusage& u) {
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The process's RSS high-water mark in KiB, from /proc/self/status
// (VmHWM). Not getrusage's ru_maxrss: a child started by fork and exec
// inherits there the parent's mark at the fork.
long highWaterKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmHWM:")) return std::atol(line.c_str() + 6);
    return 0;
}

// Child: read the input, run, print "cpu_seconds peak_extra_kib output_bytes".
int child(const std::string& command, const char* path) {
    rusage start{};
    getrusage(RUSAGE_SELF, &start);
    const long startKiB = highWaterKiB();
    std::optional<std::string> bytes = readWholeFile(path);  // as qingwu-cli reads it
    if (!bytes) return 2;
    const std::string output = runCommand(command, std::move(*bytes));
    rusage end{};
    getrusage(RUSAGE_SELF, &end);
    const size_t out = output.size();
    // QINGWU_BENCH_OUTPUT=path keeps the output, to compare two builds byte for byte.
    if (const char* keep = std::getenv("QINGWU_BENCH_OUTPUT")) std::ofstream(keep, std::ios::binary) << output;
    std::printf("%f %ld %zu\n", cpuSeconds(end) - cpuSeconds(start), highWaterKiB() - startKiB, out);
    return 0;
}

struct Run {
    double cpu = 0;
    double peakKiB = 0;
};

Run runChild(const char* self, const std::string& command, const std::string& path) {
    int fds[2];
    if (pipe(fds) != 0) std::exit(2);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        execl(self, self, "--child", command.c_str(), path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char buffer[256] = {};
    const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    Run run;
    long peak = 0;
    size_t out = 0;
    if (n <= 0 || std::sscanf(buffer, "%lf %ld %zu", &run.cpu, &peak, &out) != 3) {
        std::fprintf(stderr, "%s failed\n", command.c_str());
        std::exit(2);
    }
    run.peakKiB = static_cast<double>(peak);
    return run;
}

Run median(const char* self, const std::string& command, const std::string& path, int repeats) {
    std::vector<Run> runs;
    for (int i = 0; i < repeats; ++i) runs.push_back(runChild(self, command, path));
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.cpu < b.cpu; });
    return runs[runs.size() / 2];
}

// The three inputs of `mb` MB written to `stem`.page, .html and .css.
void writeInputs(int mb, const std::string& stem) {
    const size_t bytes = static_cast<size_t>(mb) * 1024 * 1024;
    const std::string page = buildGb(bytes, pageBlock);
    std::ofstream(stem + ".page", std::ios::binary) << page;
    // convert-page reads a page from elsewhere: the HTML the translator makes of it.
    std::ofstream(stem + ".html", std::ios::binary) << encodeFileText(translatePage(decodeFileText(page).text)).bytes;
    std::ofstream(stem + ".css", std::ios::binary) << buildGb(bytes, cssBlock);
}

}  // namespace

// --inputs MB STEM writes the inputs; --child COMMAND FILE runs one command
// (QINGWU_BENCH_OUTPUT=path keeps its output).
int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) return child(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "--inputs") == 0) return writeInputs(std::atoi(argv[2]), argv[3]), 0;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {1, 10, 100};

    const char* self = "/proc/self/exe";
    char exe[4096] = {};
    const ssize_t len = readlink(self, exe, sizeof exe - 1);
    if (len > 0) self = exe;

    std::printf("%-27s %6s %9s %9s %9s %9s\n", "command", "MB", "cpu s", "x iconv", "peak MiB", "x input");
    for (int mb : sizes) {
        const std::string stem = "/tmp/qingwu_translate_bench_" + std::to_string(getpid());
        writeInputs(mb, stem);
        const std::string pagePath = stem + ".page", htmlPath = stem + ".html", cssPath = stem + ".css";
        const int repeats = mb >= 50 ? 1 : 3;
        struct Case {
            const char* command;
            const std::string& path;
        };
        const Case cases[] = {{"translate-page", pagePath},
                              {"translate-page --standard", pagePath},
                              {"convert-page", htmlPath},
                              {"translate-css", cssPath}};
        for (const Case& c : cases) {
            const double input = static_cast<double>(std::ifstream(c.path, std::ios::binary | std::ios::ate).tellg());
            const Run anchor = median(self, "iconv", c.path, repeats);
            const Run run = median(self, c.command, c.path, repeats);
            std::printf("%-27s %6d %9.3f %9s %9.1f %9.2f\n", "  iconv round trip", mb, anchor.cpu, "1.00",
                        anchor.peakKiB / 1024, anchor.peakKiB * 1024 / input);
            std::printf("%-27s %6d %9.3f %9.2f %9.1f %9.2f\n", c.command, mb, run.cpu, run.cpu / anchor.cpu,
                        run.peakKiB / 1024, run.peakKiB * 1024 / input);
            std::fflush(stdout);
        }
        std::remove(pagePath.c_str());
        std::remove(cssPath.c_str());
        std::remove(htmlPath.c_str());
    }
    return 0;
}
