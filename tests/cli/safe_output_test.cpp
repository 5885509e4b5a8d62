// An output never destroys an input, never replaces what is not a regular
// file, and a write killed at any moment leaves either the old file or the
// new one and nothing else.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "cli_runner.h"

using namespace clitest;

namespace {

using SafeOutput = CliFixture;

std::vector<std::string> listFolder(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// OUT may be the input itself, a symbolic link to it or a hard link to it:
// every command refuses, names the file, and the input keeps its bytes.
TEST_F(SafeOutput, NoCommandWritesOverItsInput) {
    const std::string page = "<\xB6\xCE\xC2\xE4>\r\n";  // <段落>, GBK
    writeBytes(dir / "in.txt", page);
    fs::create_symlink(dir / "in.txt", dir / "link.txt");
    fs::create_hard_link(dir / "in.txt", dir / "hard.txt");
    fs::copy_file(QINGWU_TEST_DATA_DIR "/core/data/project/示例.汀HTML", dir / "p.汀HTML");
    fs::copy_file(QINGWU_TEST_DATA_DIR "/core/data/project/示例.JM", dir / "p.JM");
    const std::string project = readBytes(dir / "p.汀HTML");
    const std::string contents = readBytes(dir / "p.JM");
    struct Case {
        std::vector<std::string> args;
        fs::path input;
    };
    const std::vector<Case> cases = {
        {{"encipher", path("in.txt"), path("in.txt")}, dir / "in.txt"},
        {{"encipher", path("in.txt"), path("link.txt")}, dir / "in.txt"},
        {{"decipher", path("in.txt"), path("hard.txt")}, dir / "in.txt"},
        {{"translate-page", path("in.txt"), path("in.txt")}, dir / "in.txt"},
        {{"translate-css", path("in.txt"), path("link.txt")}, dir / "in.txt"},
        {{"generate", path("p.汀HTML"), path("p.汀HTML")}, dir / "p.汀HTML"},
        {{"generate", path("p.汀HTML"), path("p.JM")}, dir / "p.JM"},
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.code, 1) << c.args[0] << " " << c.args[2];
        EXPECT_NE(r.err.find(c.args[2]), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    EXPECT_EQ(readBytes(dir / "in.txt"), page);
    EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
    EXPECT_EQ(readBytes(dir / "p.汀HTML"), project);
    EXPECT_EQ(readBytes(dir / "p.JM"), contents);
    // A different file is fine.
    EXPECT_EQ(run({"translate-page", path("in.txt"), path("out.txt")}).code, 0);
}

// Writing through a symbolic link replaces its target, not the link.
TEST_F(SafeOutput, WritesThroughASymbolicLink) {
    writeBytes(dir / "plain", "abc");
    writeBytes(dir / "target", "old");
    fs::create_symlink("target", dir / "out");
    ASSERT_EQ(run({"encipher", path("plain"), path("out")}).code, 0);
    EXPECT_TRUE(fs::is_symlink(dir / "out"));
    EXPECT_EQ(readBytes(dir / "target").size(), 8u);
}

// The CLI enciphering a large file is killed at many moments: the output is
// always the old file or the complete new one, and no temporary file stays.
TEST_F(SafeOutput, AKilledWriteLeavesTheOldOrTheNewFileAndNothingElse) {
    std::string big(48 << 20, 'x');
    for (size_t i = 0; i < big.size(); i += 4096) big[i] = static_cast<char>(i / 4096);
    writeBytes(dir / "big", big);
    writeBytes(dir / "out", "old");
    ASSERT_EQ(run({"encipher", path("big"), path("new")}).code, 0);
    const std::string complete = readBytes(dir / "new");
    fs::remove(dir / "new");
    int oldSeen = 0, newSeen = 0;
    for (int delay = 0; delay < 400; delay += 25) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            execl(QINGWU_CLI, "qingwu-cli", "encipher", path("big").c_str(), path("out").c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const std::string now = readBytes(dir / "out");
        ASSERT_TRUE(now == "old" || now == complete) << "after " << delay << " ms: " << now.size() << " bytes";
        (now == "old" ? oldSeen : newSeen)++;
        EXPECT_EQ(listFolder(dir), (std::vector<std::string>{"big", "out"})) << "after " << delay << " ms";
        writeBytes(dir / "out", "old");
    }
    EXPECT_GT(oldSeen, 0);
}

// What stands at OUT decides what a write may do: a regular file is
// replaced and a new one made; a pipe (a FIFO, /dev/stdout into a pipe) is
// written to; a device, a folder or a loop of links is refused with one
// line and left as it was. Every command that writes an OUT, every kind.
TEST_F(SafeOutput, EveryKindOfOutIsTreatedByWhatItIs) {
    writeBytes(dir / "page.txt", "<\xB6\xCE\xC2\xE4>\r\n");  // <段落>, GBK
    fs::copy_file(QINGWU_TEST_DATA_DIR "/core/data/project/示例.汀HTML", dir / "p.汀HTML");
    fs::copy_file(QINGWU_TEST_DATA_DIR "/core/data/project/示例.JM", dir / "p.JM");
    ASSERT_EQ(run({"encipher", path("page.txt"), path("sealed")}).code, 0);
    const std::vector<std::vector<std::string>> commands = {
        {"encipher", path("page.txt")},      {"decipher", path("sealed")},      {"translate-page", path("page.txt")},
        {"translate-css", path("page.txt")}, {"convert-page", path("page.txt")}, {"convert-css", path("page.txt")},
        {"generate", path("p.汀HTML")},
    };
    fs::create_directory(dir / "folder");
    fs::create_symlink(dir / "loop2", dir / "loop1");
    fs::create_symlink(dir / "loop1", dir / "loop2");
    // A device node of our own with /dev/full's numbers: refusing it is
    // tested without going near the machine's devices.
    ASSERT_EQ(::mknod(path("device").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);

    for (const auto& command : commands) {
        SCOPED_TRACE(command[0]);
        std::vector<std::string> args = command;
        args.push_back(path("made"));
        ASSERT_EQ(run(args).code, 0) << "a new file";
        const std::string expected = readBytes(dir / "made");
        fs::remove(dir / "made");

        writeBytes(dir / "old", "old bytes");
        fs::create_hard_link(dir / "old", dir / "old-twin");
        args.back() = path("old");
        EXPECT_EQ(run(args).code, 0) << "a regular file";
        EXPECT_EQ(readBytes(dir / "old"), expected);
        EXPECT_EQ(readBytes(dir / "old-twin"), "old bytes");  // the other name keeps its own bytes
        fs::remove(dir / "old");
        fs::remove(dir / "old-twin");

        for (const char* refused : {"device", "folder", "loop1"}) {
            args.back() = path(refused);
            const CliRun r = run(args);
            EXPECT_EQ(r.code, 1) << refused;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
            EXPECT_NE(r.err.find(path(refused)), std::string::npos) << r.err;
        }
        EXPECT_TRUE(fs::is_character_file(dir / "device"));
        EXPECT_TRUE(fs::is_directory(dir / "folder") && fs::is_empty(dir / "folder"));
        EXPECT_TRUE(fs::is_symlink(dir / "loop1") && fs::is_symlink(dir / "loop2"));

        // A FIFO is written to when a reader has it open (the page is far
        // smaller than the pipe's buffer, so it is read after the run).
        const int reader = ::open(path("fifo").c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        args.back() = path("fifo");
        EXPECT_EQ(run(args).code, 0) << "a FIFO";
        std::string streamed;
        char buffer[4096];
        for (ssize_t got; (got = ::read(reader, buffer, sizeof buffer)) > 0;) streamed.append(buffer, size_t(got));
        ::close(reader);
        EXPECT_EQ(streamed, expected);
        EXPECT_TRUE(fs::is_fifo(dir / "fifo"));

        // /dev/stdout when standard output is a pipe.
        std::string line = "'" QINGWU_CLI "'";
        for (size_t i = 0; i + 1 < args.size(); ++i) line += " '" + args[i] + "'";
        line += " /dev/stdout 2>/dev/null | cat > '" + path("piped") + "'";
        EXPECT_EQ(std::system(line.c_str()), 0);
        EXPECT_EQ(readBytes(dir / "piped"), expected);
    }
}

// compile never writes its page over its own source, however they are linked.
TEST_F(SafeOutput, CompileKeepsItsSourceWhenThePageIsLinkedToIt) {
    fs::copy_file(QINGWU_TEST_DATA_DIR "/core/data/project/示例.汀HTML", dir / "示例.汀HTML");
    fs::copy_file(QINGWU_TEST_DATA_DIR "/core/data/project/示例.JM", dir / "示例.JM");
    const std::string source = readBytes(dir / "示例.汀HTML");
    fs::create_symlink(dir / "示例.汀HTML", dir / "示例.html");
    const CliRun r = run({"compile", path("示例.汀HTML")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(readBytes(dir / "示例.汀HTML"), source);
    fs::remove(dir / "示例.html");
    fs::create_hard_link(dir / "示例.汀HTML", dir / "示例.html");
    EXPECT_EQ(run({"compile", path("示例.汀HTML")}).code, 1);
    EXPECT_EQ(readBytes(dir / "示例.汀HTML"), source);
}

// An endless input stops at the documented bound with one line, exit 1.
TEST_F(SafeOutput, EndlessInputStopsAtTheBound) {
    for (const char* in : {"/dev/zero", "-"}) {
        std::string line = std::string("yes | '" QINGWU_CLI "' encipher ") + in + " '" + path("out") + "' 2>'" +
                           path("err") + "'";
        const int status = std::system(line.c_str());
        EXPECT_EQ(WEXITSTATUS(status), 1) << in;
        const std::string err = readBytes(dir / "err");
        EXPECT_NE(err.find("256 MiB"), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_FALSE(fs::exists(dir / "out"));
    }
}

// A hidden file that a killed write left behind is removed by the next
// write into the folder once its process is gone, and only when it is
// provably the program's (its name carries its own inode number): a file
// merely named like one stays. An empty project file is refused like any
// damaged one.
TEST_F(SafeOutput, LeftoversOfAKilledWriteGoAndEmptyProjectsAreRefused) {
    const pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    writeBytes(dir / "partial", "partial");
    struct stat st {};
    ASSERT_EQ(::stat(path("partial").c_str(), &st), 0);
    const std::string leftover = ".qingwu-tmp-" + std::to_string(gone) + "-" + std::to_string(st.st_ino) + "-1";
    fs::rename(dir / "partial", dir / leftover);
    const std::string alive = ".qingwu-tmp-" + std::to_string(getpid()) + "-1-1";
    const std::string lookalike = ".qingwu-" + std::to_string(gone) + "-abc123";
    writeBytes(dir / alive, "still being written");
    writeBytes(dir / lookalike, "the user's");
    writeBytes(dir / "plain", "abc");
    ASSERT_EQ(run({"encipher", path("plain"), path("out")}).code, 0);
    EXPECT_FALSE(fs::exists(dir / leftover));
    EXPECT_TRUE(fs::exists(dir / alive));
    EXPECT_TRUE(fs::exists(dir / lookalike));

    writeBytes(dir / "empty.汀HTML", "");
    const CliRun r = run({"generate", path("empty.汀HTML"), path("page.txt")});
    EXPECT_EQ(r.code, 1);
    EXPECT_FALSE(fs::exists(dir / "page.txt"));
}

// One table of what may stand at OUT. A descriptor the caller opened
// (/dev/stdout, /dev/fd/N) is written through, so `>> log` keeps the log's
// earlier lines; a FIFO nobody reads fails at once with one line instead of
// waiting; a missing folder and a folder are refused with one line naming
// OUT and left as they were; a regular file is replaced; a symbolic link is
// written through to its target.
TEST_F(SafeOutput, EachKindOfOutIsWrittenAsItMustBe) {
    writeBytes(dir / "plain", "abc");
    ASSERT_EQ(run({"encipher", path("plain"), path("expected")}).code, 0);
    const std::string expected = readBytes(dir / "expected");
    writeBytes(dir / "regular", "old");
    writeBytes(dir / "log", "earlier\n");
    writeBytes(dir / "log3", "earlier\n");
    writeBytes(dir / "fresh", "stale bytes, longer than the new ones");
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    writeBytes(dir / "target", "old");
    fs::create_symlink("target", dir / "link");
    const std::string quiet = ">/dev/null";
    struct Case {
        const char* kind;
        std::string out;       // OUT as given
        std::string redirect;  // the shell's redirections of standard output and others
        int code;
        std::string file;      // a file to look at afterwards, and what it must hold
        std::string bytes;
    };
    const Case cases[] = {
        {"regular file", path("regular"), quiet, 0, "regular", expected},
        {"/dev/stdout opened for appending", "/dev/stdout", ">>'" + path("log") + "'", 0, "log", "earlier\n" + expected},
        {"/dev/fd/3 opened for appending", "/dev/fd/3", quiet + " 3>>'" + path("log3") + "'", 0, "log3",
         "earlier\n" + expected},
        {"/dev/stdout opened anew", "/dev/stdout", ">'" + path("fresh") + "'", 0, "fresh", expected},
        {"/dev/fd/5 not open", "/dev/fd/5", quiet, 1, {}, {}},
        {"FIFO without a reader", path("fifo"), quiet, 1, {}, {}},
        {"missing folder", path("missing/out"), quiet, 1, {}, {}},
        {"folder", path("folder"), quiet, 1, {}, {}},
        {"symbolic link", path("link"), quiet, 0, "target", expected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The bound only keeps a broken build from hanging the suite.
        const std::string line = "timeout 60 '" QINGWU_CLI "' encipher '" + path("plain") + "' '" + c.out + "' " +
                                 c.redirect + " 2>'" + dir.string() + ".err'";
        const int status = std::system(line.c_str());
        const std::string err = readBytes(dir.string() + ".err");
        fs::remove(dir.string() + ".err");
        EXPECT_EQ(WEXITSTATUS(status), c.code) << err;
        if (c.code != 0) {
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
            EXPECT_NE(err.find(c.out), std::string::npos) << err;
        }
        if (!c.file.empty()) {
            EXPECT_EQ(readBytes(dir / c.file), c.bytes);
        }
    }
    EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
    EXPECT_FALSE(fs::exists(dir / "missing"));
    EXPECT_TRUE(fs::is_directory(dir / "folder") && fs::is_empty(dir / "folder"));
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
}
