#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "project/project_loader.h"
#include "project/project_writer.h"
#include "text/file_io.h"

using namespace qingwu;
namespace fs = std::filesystem;

namespace {

class SafeWrite : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("qingwu_safe_write_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void write(const fs::path& p, std::string_view bytes) { std::ofstream(p, std::ios::binary) << bytes; }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path dir;
};

}  // namespace

// The contents file cannot be renamed into place (a folder stands there):
// the project file is put back as it was, and no temporary file is left.
TEST_F(SafeWrite, AProjectIsSavedWholeOrNotAtAll) {
    write(dir / "页.汀HTML", "old project");
    fs::create_directory(dir / "页.JM");
    const ProjectSaveResult failed = saveProjectFiles((dir / "页.汀HTML").string(), {"new project", "new contents"});
    EXPECT_FALSE(failed.project.ok);
    EXPECT_FALSE(failed.contents.ok);
    EXPECT_FALSE(failed.contents.error.empty());
    EXPECT_EQ(read(dir / "页.汀HTML"), "old project");
    EXPECT_EQ(names(), (std::vector<std::string>{"页.JM", "页.汀HTML"}));

    fs::remove(dir / "页.JM");
    const ProjectSaveResult saved = saveProjectFiles((dir / "页.汀HTML").string(), {"new project", "new contents"});
    EXPECT_TRUE(saved.project.ok && saved.contents.ok);
    EXPECT_EQ(read(dir / "页.汀HTML"), "new project");
    EXPECT_EQ(read(dir / "页.JM"), "new contents");
    EXPECT_EQ(names(), (std::vector<std::string>{"页.JM", "页.汀HTML"}));

    // A page too large to encipher gives no bytes: nothing is replaced.
    const ProjectSaveResult tooLarge = saveProjectFiles((dir / "页.汀HTML").string(), {"", "x"});
    EXPECT_FALSE(tooLarge.project.ok);
    EXPECT_EQ(read(dir / "页.汀HTML"), "new project");
}

// A new project whose contents cannot be written leaves no project file.
TEST_F(SafeWrite, ANewProjectIsNotLeftHalfWritten) {
    fs::create_directory(dir / "新.JM");
    const ProjectSaveResult failed = saveProjectFiles((dir / "新.汀HTML").string(), {"project", "contents"});
    EXPECT_FALSE(failed.project.ok);
    EXPECT_EQ(names(), std::vector<std::string>{"新.JM"});
}

// Mode and owner of the replaced file stay; a symbolic link stays a link.
TEST_F(SafeWrite, ReplacingKeepsModeOwnerAndLinks) {
    write(dir / "file", "old");
    fs::permissions(dir / "file", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("file", dir / "link");
    ASSERT_TRUE(writeFileAtomically((dir / "link").string(), "new").ok);
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    EXPECT_EQ(read(dir / "file"), "new");
    EXPECT_EQ(fs::status(dir / "file").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(names(), (std::vector<std::string>{"file", "link"}));
}

namespace {

// The hidden files of the program left in `dir`.
std::vector<std::string> hiddenIn(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with(".qingwu-")) out.push_back(e.path().filename().string());
    return out;
}

// Saves the pair in a child process that stops for good between the two
// renames, as a kill or a power cut would stop it. With `relative`, the
// child saves by a path relative to the project's folder.
void saveAndStopHalfway(const fs::path& project, const ProjectFiles& files, bool relative) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setPairWriteStop([] { ::_exit(0); });
        if (relative && ::chdir(project.parent_path().c_str()) != 0) ::_exit(2);
        saveProjectFiles(relative ? project.filename().string() : project.string(), files);
        ::_exit(1);  // the stop was never reached
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace

// A save stopped between its two renames leaves a new project file beside
// the old contents file. The next open or the next write into the folder
// finds the pair mixed and finishes the save with the new contents file that
// was already complete on disk; when that file is gone, the old pair comes
// back from its kept link. The user is told; no hidden file stays.
TEST_F(SafeWrite, ASaveStoppedBetweenItsTwoFilesIsSettledNextTime) {
    enum class Next { Open, WriteBeside };
    struct Case {
        const char* name;
        bool oldPair;             // a pair was saved before
        bool newContentsLost;     // the new contents file is gone meanwhile
        bool relative;            // saved by a relative path, settled by another
        Next next;
        const char* project;      // then expected
        const char* contents;
        const char* note;         // in the note to the user
    };
    const Case cases[] = {
        {"finished on open", true, false, false, Next::Open, "new project", "new contents", "已补完"},
        {"finished by a write", true, false, false, Next::WriteBeside, "new project", "new contents", nullptr},
        {"a first save finished", false, false, false, Next::Open, "new project", "new contents", "已补完"},
        {"old pair back", true, true, false, Next::Open, "old project", "old contents", "已恢复"},
        {"saved by a relative path", true, false, true, Next::Open, "new project", "new contents", "已补完"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (c.oldPair) {
            write(dir / "页.汀HTML", "old project");
            write(dir / "页.JM", "old contents");
        }
        saveAndStopHalfway(dir / "页.汀HTML", {"new project", "new contents"}, c.relative);
        // Mixed: the new project file, the old (or no) contents file.
        EXPECT_EQ(read(dir / "页.汀HTML"), "new project");
        EXPECT_EQ(fs::exists(dir / "页.JM") ? read(dir / "页.JM") : "", c.oldPair ? "old contents" : "");
        ASSERT_FALSE(hiddenIn(dir).empty());
        if (c.newContentsLost) {
            for (const std::string& name : hiddenIn(dir))
                if (read(dir / name) == "new contents") fs::remove(dir / name);
        }

        if (c.next == Next::Open) {
            PageModel model;
            const LoadResult loaded = loadProjectFile(model, (dir / "页.汀HTML").string());
            EXPECT_TRUE(loaded.ok) << loaded.error;
            EXPECT_NE(loaded.warnings.find(c.note), std::string::npos) << loaded.warnings;
            EXPECT_NE(loaded.warnings.find("页.汀HTML 和 页.JM"), std::string::npos) << loaded.warnings;
        } else {
            ASSERT_TRUE(writeFileAtomically((dir / "其他").string(), "x").ok);
            fs::remove(dir / "其他");
        }
        EXPECT_EQ(read(dir / "页.汀HTML"), c.project);
        EXPECT_EQ(read(dir / "页.JM"), c.contents);
        EXPECT_EQ(names(), (std::vector<std::string>{"页.JM", "页.汀HTML"}));
    }
}

// Clean-up removes only what the program provably made: a temporary file
// whose name carries its own inode number and that has no other name, and
// the files a journal of ours names. Files merely named like ours stay, and
// so does the kept old copy of a pair whose journal is not ours.
TEST_F(SafeWrite, CleanUpRemovesOnlyTheProgramsOwnLeftovers) {
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string dead = std::to_string(gone);

    // Made like ours: named after its own inode, by a process that is gone.
    write(dir / "made", "partial");
    struct stat st {};
    ASSERT_EQ(::stat((dir / "made").c_str(), &st), 0);
    const std::string ours = ".qingwu-tmp-" + dead + "-" + std::to_string(st.st_ino) + "-1";
    fs::rename(dir / "made", dir / ours);
    // Named like ours with another file's inode number.
    const std::string lookalike = ".qingwu-tmp-" + dead + "-" + std::to_string(st.st_ino) + "-2";
    write(dir / lookalike, "the user's");
    // Ours, but the user gave it a second name.
    write(dir / "made2", "linked");
    ASSERT_EQ(::stat((dir / "made2").c_str(), &st), 0);
    const std::string linked = ".qingwu-tmp-" + dead + "-" + std::to_string(st.st_ino) + "-3";
    fs::rename(dir / "made2", dir / linked);
    fs::create_hard_link(dir / linked, dir / "kept by the user");
    // A running process's file, an old copy without a journal, a journal
    // that is not ours, and an older naming.
    const std::vector<std::string> stay = {
        "kept by the user",
        lookalike,
        linked,
        ".qingwu-tmp-" + std::to_string(::getpid()) + "-1-1",
        ".qingwu-kept-" + dead + "-1",
        ".qingwu-pair-" + dead + "-2",
        ".qingwu-" + dead + "-abc123",
    };
    for (size_t i = 3; i < stay.size(); ++i) write(dir / stay[i], "x");

    ASSERT_TRUE(writeFileAtomically((dir / "out").string(), "new").ok);
    EXPECT_FALSE(fs::exists(dir / ours));
    for (const std::string& name : stay) EXPECT_TRUE(fs::exists(dir / name)) << name;
}

// Every read stops at the bound; a read of a file the program found by
// itself takes only a regular file and never waits (a FIFO without a writer,
// a device); a read of a named input may take a stream, up to the bound.
TEST_F(SafeWrite, ReadsTakeOnlyWhatTheyMayUpToTheBound) {
    write(dir / "plain", "abc");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "zero");
    { std::ofstream(dir / "huge"); }
    fs::resize_file(dir / "huge", (size_t{300} << 20));  // sparse: no 300 MB written
    fs::create_directory(dir / "folder");
    struct Case {
        const char* name;
        ReadKinds kinds;
        const char* error;  // in the reason, or nullptr when it reads
    };
    const Case cases[] = {
        {"plain", ReadKinds::RegularFiles, nullptr},
        {"plain", ReadKinds::AlsoStreams, nullptr},
        {"fifo", ReadKinds::RegularFiles, "不是普通文件"},
        {"zero", ReadKinds::RegularFiles, "不是普通文件"},
        {"zero", ReadKinds::AlsoStreams, "256 MiB"},
        {"huge", ReadKinds::RegularFiles, "256 MiB"},
        {"huge", ReadKinds::AlsoStreams, "256 MiB"},
        {"folder", ReadKinds::RegularFiles, "文件夹"},
        {"folder", ReadKinds::AlsoStreams, "文件夹"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.kinds == ReadKinds::AlsoStreams ? " (streams too)" : ""));
        std::string error;
        const std::optional<std::string> bytes = readWholeFile((dir / c.name).string(), &error, c.kinds);
        if (!c.error) {
            EXPECT_EQ(bytes, "abc");
        } else {
            EXPECT_FALSE(bytes);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

namespace {
int g_haltedPipe = -1;
}  // namespace

// A save that is still running (its process halted between the renames, not
// gone) is left alone by an open or a write beside it; once its process is
// gone, the next open finishes it.
TEST_F(SafeWrite, ASaveStillRunningIsLeftAlone) {
    write(dir / "页.汀HTML", "old project");
    write(dir / "页.JM", "old contents");
    int halted[2];
    ASSERT_EQ(::pipe(halted), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        g_haltedPipe = halted[1];
        setPairWriteStop([] {
            const char byte = 1;
            if (::write(g_haltedPipe, &byte, 1) == 1) ::pause();
            ::_exit(3);
        });
        saveProjectFiles((dir / "页.汀HTML").string(), {"new project", "new contents"});
        ::_exit(1);
    }
    ::close(halted[1]);
    char byte = 0;
    ASSERT_EQ(::read(halted[0], &byte, 1), 1);  // the child now waits between its renames
    ::close(halted[0]);

    EXPECT_TRUE(settleInterruptedWrites((dir / "页.汀HTML").string()).empty());
    ASSERT_TRUE(writeFileAtomically((dir / "其他").string(), "x").ok);
    EXPECT_EQ(read(dir / "页.汀HTML"), "new project");
    EXPECT_EQ(read(dir / "页.JM"), "old contents");
    EXPECT_FALSE(hiddenIn(dir).empty());

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const std::vector<std::string> notes = settleInterruptedWrites((dir / "页.汀HTML").string());
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("已补完"), std::string::npos) << notes[0];
    EXPECT_EQ(read(dir / "页.JM"), "new contents");
    EXPECT_TRUE(hiddenIn(dir).empty());
}
