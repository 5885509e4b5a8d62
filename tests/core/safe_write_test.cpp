#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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
