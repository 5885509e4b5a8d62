// An output never destroys an input, and a write killed at any moment
// leaves either the old file or the new one and nothing else.

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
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
