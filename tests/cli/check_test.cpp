// qingwu-cli check: a page project or a site folder in, one problem a line
// (or a JSON array) out; exit 1 with an 错误, 0 without, 2 when a page
// cannot be read.

#include "cli_runner.h"

#include "model/property_table.h"
#include "page/page_generator.h"
#include "project/project_writer.h"

namespace clitest {
namespace {

using namespace qingwu;

// Tests the check command through the CliFixture runner: each test builds its pages with page() in
// the fixture's temporary folder, then reads the exit code and output.
class CheckCli : public CliFixture {
protected:
    // A page with a title, a labelled edit box and a described picture that
    // is there; `spoil` may add a problem before it is saved with its code.
    void page(const fs::path& folder, std::string_view name, void (*spoil)(PageModel&) = nullptr) {
        fs::create_directories(folder);
        // The picture file the page names is written beside the page, so the page used as the
        // clean case has its picture in place.
        writeBytes(folder / "山.png", "png");
        PageModel m;
        m.settings = newPageSettings();
        m.settings.title = std::string(name);
        const ControlRef label = m.placeComponent(ComponentKind::Label, 20, 20, 60, 24);
        m.component(label)->caption = "姓名";
        m.placeComponent(ComponentKind::EditBox, 84, 20, 120, 24);
        const ControlRef picture = m.placeComponent(ComponentKind::PictureBox, 20, 60, 100, 80);
        m.setRecordField(picture, property(ComponentKind::PictureBox, "description")->field, "山");
        m.setRecordField(picture, property(ComponentKind::PictureBox, "path")->field, "山.png");
        // Runs before the code is generated, so both the design and the saved code carry the
        // spoiled value.
        if (spoil) spoil(m);
        const std::string code = generatePageCode(m, Mode::Chinese, m.settings);
        const std::string file = (folder / (std::string(name) + ".汀HTML")).string();
        // Saving under an existing name replaces that project, which the first test relies on when
        // it saves 关于 twice.
        ASSERT_TRUE(saveProjectFiles(file, buildProjectFiles(m, Mode::Chinese, code)).project.ok);
    }
};

void withoutAlt(PageModel& m) {
    const ControlRef picture = m.components(ComponentKind::PictureBox).front().handle;
    // The description becomes "XXX", which the check reports as an img-alt 错误 for 图片框1.
    m.setRecordField(picture, property(ComponentKind::PictureBox, "description")->field, "XXX");
}
// The page's default title, reported as a title-default 警告.
void defaultTitle(PageModel& m) { m.settings.title = "窗口"; }

TEST_F(CheckCli, AProjectGivesOneLinePerProblemAndExitsOneOnAnError) {
    page(dir / "site", "首页");
    CliRun r = run({"check", path("site/首页.汀HTML")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");

    // The spoiled page sits beside the clean 首页; only the file named on the command line is
    // checked.
    page(dir / "site", "关于", withoutAlt);
    r = run({"check", path("site/关于.汀HTML")});
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_EQ(r.out, path("site/关于.汀HTML") + "\t图片框1\timg-alt\t错误\t图片 图片框1 没有说明，看不见图片的人不知道它是什么\n");

    // Only a 警告: exit 0, the page named as 网页.
    page(dir / "site", "关于", defaultTitle);
    // 关于 was just saved again with only the default title, so the earlier img-alt 错误 is gone.
    r = run({"check", path("site/关于.汀HTML")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, path("site/关于.汀HTML") + "\t网页\ttitle-default\t警告\t网页的标题还是默认的“窗口”\n");
}

TEST_F(CheckCli, ASiteFolderChecksEveryPageAndJsonSaysTheSame) {
    page(dir / "site", "首页");
    page(dir / "site", "关于", withoutAlt);
    // With a folder, only the spoiled page yields a line, and its path is the folder joined to the
    // file name with "/".
    CliRun r = run({"check", path("site")});
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_EQ(r.out, path("site") + "/关于.汀HTML\t图片框1\timg-alt\t错误\t图片 图片框1 没有说明，看不见图片的人不知道它是什么\n");

    r = run({"check", path("site"), "--json"});
    EXPECT_EQ(r.code, 1) << r.err;
    // The JSON form adds a fix and a line number, 0 here, that the tab-separated line leaves out.
    EXPECT_EQ(r.out, "[\n  {\"file\": \"" + path("site") +
                         "/关于.汀HTML\", \"component\": \"图片框1\", \"id\": \"img-alt\", \"severity\": \"错误\", "
                         "\"message\": \"图片 图片框1 没有说明，看不见图片的人不知道它是什么\", "
                         "\"fix\": \"在属性表的“说明”里写一句话说明图片的内容\", \"line\": 0}\n]\n");

    // With the only faulty page gone, the folder still has 首页, so the result is an empty array and
    // exit 0.
    fs::remove(dir / "site" / "关于.汀HTML");
    r = run({"check", path("site"), "--json"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "[]\n");
}

TEST_F(CheckCli, UnusableInputExitsTwo) {
    fs::create_directories(dir / "empty");
    // An empty project file, which the check cannot decipher.
    writeBytes(dir / "junk.汀HTML", "");
    struct Case {
        std::vector<std::string> args;
        std::string_view says;
    };
    const Case cases[] = {
        {{"check", path("none.汀HTML")}, "文件不存在"},
        {{"check", path("empty")}, "没有网页项目"},
        {{"check", path("junk.汀HTML")}, "无法解密"},
        {{"check"}, "check needs PROJECT_OR_SITE"},
        {{"check", path("empty"), "--xml"}, "check needs PROJECT_OR_SITE"},
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.code, 2) << c.args.back();
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
}  // namespace clitest
