// Project files: the layout text, the contents file, reading and loading,
// in both modes, including a project written by independent tools.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>

#include "page/page_generator.h"
#include "model/record_rebuild.h"
#include "project/cipher.h"
#include "project/contents_file.h"
#include "project/layout_text.h"
#include "project/project_loader.h"
#include "project/project_reader.h"
#include "project/project_writer.h"
#include "project/settings.h"
#include "text/codec.h"
#include "text/file_io.h"

namespace qingwu {
namespace {

using K = ComponentKind;
namespace fs = std::filesystem;

fs::path sampleProject() {
    // When QINGWU_TEST_DATA is unset the sample is looked up under the working directory, so a run
    // outside ctest must start where data/project exists.
    const char* tests = std::getenv("QINGWU_TEST_DATA");  // set by ctest
    return fs::path(tests ? tests : ".") / "data/project/示例.汀HTML";
}

// Writes the model as a project and opens it into a fresh model.
PageModel reopen(const PageModel& model, Mode mode, ProjectContents* read = nullptr, std::string_view code = "<code>") {
    // buildProjectFiles yields two byte strings: projectBytes, which readProject parses, and
    // contentsBytes, which is decoded to text before loadProject takes it. This mirrors the two
    // files a save leaves on disk.
    ProjectFiles files = buildProjectFiles(model, mode, code);
    ProjectContents project = readProject(files.projectBytes);
    PageModel again;
    loadProject(again, project, decodeFileText(files.contentsBytes).text);
    // The parsed project is copied out only when the caller asks for it. The model is still built
    // from the local copy, so passing nullptr changes nothing about the result.
    if (read) *read = project;
    return again;
}

// A page with every kind, edited the way the property grid and the design
// surface leave it.
PageModel everyKindPage() {
    PageModel m;
    m.settings.title = "测试页";
    m.settings.left = 214;
    m.settings.top = 96;
    m.settings.width = 547;
    m.settings.height = 397;
    // The window's colour and picture as the property grid sets them: the
    // page carries them, and so must the page made after reopening.
    m.settings.backgroundPicturePath = "bg/a.jpg";
    // The attribute is derived from the same path the settings hold, so the generated page and the
    // reopened settings can be compared against one value.
    m.settings.backgroundPictureAttribute = backgroundPictureAttribute("bg/a.jpg");
    // The reader test below shows this value is a colour text with a number run on after it. Only
    // the leading colour text feeds backgroundColourAttribute here.
    m.settings.windowColourValue = "#FFC0CB13353215";
    m.settings.backgroundColourAttribute = backgroundColourAttribute("#FFC0CB");
    int y = 0;
    // Two components are placed per kind, on the same row. The first is at x 10 sized 80 x 25 and
    // the second at x 100 sized 60 x 20. y grows by 30 for each kind, so the first kind sits at y
    // 30 and the next at y 60.
    for (K kind : allKinds()) {
        m.placeComponent(kind, 10, y += 30, 80, 25);
        m.placeComponent(kind, 100, y, 60, 20);
    }
    // Index 1 always exists because the loop above placed two of every kind. The lambda reads
    // components at call time, so it sees later edits.
    auto second = [&](K kind) { return m.components(kind)[1].handle; };
    m.component(second(K::Label))->caption = "首页";
    // The record is replaced wholesale after the caption edit, so record and live caption are set
    // separately. Field 8 agrees with the caption, and field 10 carries values the grid would
    // store.
    m.replaceRecord(K::Label, second(K::Label), ComponentRecord{"标签2|0|标签|100|60|60|20|首页|真|http://a.cn/"});
    m.replaceRecord(K::Button, second(K::Button), ComponentRecord{"按钮2|0|按钮|100|90|60|20|按钮2|真|提交按钮"});
    // This is the first edit box, not the second. The round trip therefore checks an edited
    // component at index 0, whose record is compared below.
    m.component(m.components(K::EditBox)[0].handle)->content = "一行\r\n两行";
    m.component(second(K::TextBox))->content = "你好\r\n世界";
    m.component(second(K::RadioButton))->caption = "男";
    m.component(second(K::CheckBox))->caption = "已读";
    // Only cells (0,0) and (1,1) are filled. The other two stay empty, which checks that empty
    // cells keep their place.
    Component* table = m.component(second(K::Table));
    table->rowCount = 2;
    table->columnCount = 2;
    table->setCell(0, 0, "甲");
    table->setCell(1, 1, "丁");
    return m;
}

// Fields 3 onwards: keys change form and handles are given anew each run.
std::string recordValues(const ComponentRecord& r) {
    // The second '|' ends the handle, and the substring keeps that '|'. "标签2|0|标签|100" gives
    // "|标签|100". With no '|' the first find is npos, and npos + 1 wraps to 0, so the second find
    // is also npos. With one '|' the second find misses. Either case yields an empty string.
    size_t handleEnd = r.text.find('|', r.text.find('|') + 1);
    return handleEnd == std::string::npos ? std::string() : r.text.substr(handleEnd);
}

TEST(LayoutText, LabelLineWindowLineAndModeLineInBothModes) {
    PageModel m;
    m.settings.title = "标题";
    ControlRef ref = m.placeComponent(K::Label, 10, 20, 80, 25);
    // The handle is a runtime value, so the expected line is assembled around its decimal text
    // rather than written as a literal.
    const std::string h = std::to_string(ref);
    // An untouched window writes zeros for place and size and white for its colour. These keys are
    // the same in both modes.
    const std::string window =
        "窗口1$kvotrep& 左边=0$kvotrep& 顶边=0$kvotrep& 宽度=0$kvotrep& 高度=0$kvotrep& 颜色=#FFFFFF16777215"
        "$kvotrep& 背景图地址=$kvotrep& 窗口标题=标题\r\n";
    // The layout ends with the component lines, then the window line, then the mode line. In
    // Chinese mode a label's place and size keys are 左边/上边/宽度/高度.
    EXPECT_EQ(buildLayoutText(m, Mode::Chinese).layout,
              "标签1$kvotrep& 句柄=" + h +
                  "$kvotrep& 名称=标签$kvotrep& 左边=10$kvotrep& 上边=20$kvotrep& 宽度=80$kvotrep& 高度=25"
                  "$kvotrep& 标题=标签1$kvotrep& 可视=真$kvotrep& 网页地址=XXX\r\n" +
                  window + "kvotrep|中文模式\r\n");
    // English mode changes only the four place and size keys of the component line. The window
    // line and the other keys stay identical.
    EXPECT_EQ(buildLayoutText(m, Mode::English).layout,
              "标签1$kvotrep& 句柄=" + h +
                  "$kvotrep& 名称=标签$kvotrep& left=10$kvotrep& top=20$kvotrep& width=80$kvotrep& height=25"
                  "$kvotrep& 标题=标签1$kvotrep& 可视=真$kvotrep& 网页地址=XXX\r\n" +
                  window + "kvotrep|英文模式\r\n");
}

// Every other kind's line as placed at (1, 2) sized 3 x 4, in both modes:
// the keys, their order and the blank before each.
TEST(LayoutText, ComponentLinesOfEveryKindInBothModes) {
    struct Case {
        K kind;
        std::string_view chinese, english;
    };
    // Each case lists the fields a fresh component of that kind writes. English keys replace only
    // some Chinese ones, such as rows/cols for an edit box and src/alt for a picture box.
    const Case cases[] = {
        {K::Button, "按钮1|句柄=1|名称=按钮|左边=1|上边=2|宽度=3|高度=4|标题=按钮1|可视=真|按钮类型=普通按钮",
         "按钮1|句柄=1|名称=按钮|left=1|top=2|width=3|height=4|标题=按钮1|可视=真|按钮类型=普通按钮"},
        {K::EditBox, "编辑框1|句柄=1|左边=1|上边=2|宽度=3|高度=4|可视=真|输入方式=单行输入|行数=1|列数=10|内容=",
         "编辑框1|句柄=1|left=1|top=2|width=3|height=4|可视=真|输入方式=单行输入|rows=1|cols=10|内容="},
        {K::PictureBox, "图片框1|句柄=1|左边=1|上边=2|宽度=3|高度=4|可视=真|说明=XXX|路径=XXX|网页地址=XXX",
         "图片框1|句柄=1|left=1|top=2|width=3|height=4|可视=真|alt=XXX|src=XXX|网页地址=XXX"},
        {K::RadioButton, "单选框1|句柄=1|左边=1|上边=2|宽度=3|高度=4|标题=单选框1|可视=真",
         "单选框1|句柄=1|left=1|top=2|width=3|height=4|标题=单选框1|可视=真"},
        {K::CheckBox, "选择框1|句柄=1|左边=1|上边=2|宽度=3|高度=4|标题=选择框1|可视=真",
         "选择框1|句柄=1|left=1|top=2|width=3|height=4|标题=选择框1|可视=真"},
        {K::ComboBox, "组合框1|句柄=1|左边=1|上边=2|宽度=3|高度=4|可视=真|项目=项目1",
         "组合框1|句柄=1|left=1|top=2|width=3|height=4|可视=真|项目=项目1"},
        {K::MediaPlayer,
         "播放器1|句柄=1|左边=1|上边=2|宽度=3|高度=4|可视=真|路径=媒体地址|开始时间=1|音量=20|风格=正常面板|播放=真"
         "|循环播放=假|隐藏画面=假",
         "播放器1|句柄=1|left=1|top=2|width=3|height=4|可视=真|src=媒体地址|starttime=1|volume=20|controls=正常面板"
         "|autostart=真|loop=假|hidden=假"},
        {K::TextBox, "文本框1|句柄=1|左边=1|上边=2|宽度=3|高度=4|可视=真|颜色=#000000|字体=默认|大小=默认",
         "文本框1|句柄=1|left=1|top=2|width=3|height=4|可视=真|color=#000000|face=默认|size=默认"},
        {K::Table,
         "高级表格1|句柄=1|左边=1|上边=2|宽度=3|高度=4|行高=18|列宽=64|行数=3|列数=3|边框=1|间距=1|距离=1"
         "|边框颜色=#000000|左上颜色=#000000|右下颜色=#000000|背景颜色=#000000",
         "高级表格1|句柄=1|left=1|top=2|width=3|height=4|行高=18|列宽=64|行数=3|列数=3|border=1|cellspacing=1"
         "|framespacing=1|bordercolor=#000000|bordercolorlight=#000000|bordercolordark=#000000|bgcolor=#000000"},
    };
    // "|" in the cases above stands for the separator and its blank.
    auto line = [](std::string_view parts) {
        std::string out;
        // Each '|' becomes the full separator including its trailing blank, and every other byte
        // is copied unchanged. "a|b" becomes "a$kvotrep& b".
        for (char ch : parts) out += ch == '|' ? std::string("$kvotrep& ") : std::string(1, ch);
        return out;
    };
    for (const Case& c : cases) {
        PageModel m;
        // A fresh model hands out handle 1 and tag 1, which is why every expected line reads 句柄=1
        // and ends its key with 1.
        ASSERT_EQ(m.placeComponent(c.kind, 1, 2, 3, 4), 1);
        // buildComponentLines returns one line per component of the kind, so a model with one
        // component must give a one-element vector.
        EXPECT_EQ(buildComponentLines(m, c.kind, Mode::Chinese), std::vector<std::string>{line(c.chinese)});
        EXPECT_EQ(buildComponentLines(m, c.kind, Mode::English), std::vector<std::string>{line(c.english)});
    }
}

TEST(LayoutText, ContentsEntriesComeInEditTextTableOrder) {
    PageModel m;
    // Placement order is table, text box, edit box. The expected contents still list edit box,
    // text box, table, so the writer orders entries by kind, not by placement.
    m.placeComponent(K::Table, 0, 0, 1, 1);
    m.placeComponent(K::TextBox, 0, 0, 1, 1);
    ControlRef edit = m.placeComponent(K::EditBox, 0, 0, 1, 1);
    m.component(edit)->content = "a\r\nb";
    // The table entry is keyed 表格1, not 高级表格1. Its three default rows of three empty cells each
    // write as "---" plus a line break, one '-' per cell.
    EXPECT_EQ(buildLayoutText(m, Mode::Chinese).contents,
              "编辑框1kvotrep开始#￥%*a\r\nb编辑框1kvotrep结束#￥%*\r\n"
              "文本框1kvotrep开始#￥%*文本框1kvotrep结束#￥%*\r\n"
              "表格1kvotrep开始#￥%*---\r\n---\r\n---\r\n表格1kvotrep结束#￥%*\r\n");
}

TEST(ProjectRoundTrip, BothModesReadBackToTheSamePage) {
    const PageModel original = everyKindPage();
    // The page code is generated once in Chinese mode from the original. It serves later both as
    // the code saved into the project and as the text a reopened page must reproduce.
    const std::string page = generatePageCode(original, Mode::Chinese, original.settings);
    for (Mode mode : {Mode::Chinese, Mode::English}) {
        ProjectContents read;
        PageModel again = reopen(original, mode, &read);
        SCOPED_TRACE(mode == Mode::Chinese ? "Chinese" : "English");
        // A project written by this code must parse with no line left over. Any skipped line would
        // mean writer and reader disagree on a layout.
        EXPECT_EQ(read.skippedLines, 0);
        EXPECT_EQ(read.htmlCode, "<code>");
        EXPECT_EQ(again.settings.mode, mode);
        EXPECT_EQ(again.settings.title, "测试页");
        EXPECT_EQ(again.settings.backgroundPicturePath, "bg/a.jpg");
        EXPECT_EQ(again.settings.width, 547);
        for (K kind : allKinds()) {
            const auto& before = original.components(kind);
            const auto& after = again.components(kind);
            // ASSERT stops this kind's checks when the counts differ, since the index loop below
            // would otherwise read past the shorter list.
            ASSERT_EQ(after.size(), before.size()) << kindInfo(kind).word;
            for (size_t i = 0; i < before.size(); ++i) {
                const Component &b = before[i], &a = after[i];
                EXPECT_EQ(a.tag, b.tag);
                EXPECT_EQ(a.caption, b.caption);
                EXPECT_EQ(a.content, b.content);
                EXPECT_EQ(std::tie(a.left, a.top, a.width, a.height), std::tie(b.left, b.top, b.width, b.height));
                EXPECT_EQ(std::tie(a.rowCount, a.columnCount), std::tie(b.rowCount, b.columnCount));
                for (int r = 0; r < b.rowCount; ++r)
                    for (int k = 0; k < b.columnCount; ++k) EXPECT_EQ(a.cell(r, k), b.cell(r, k));
                // The first of each kind was never edited: its record agrees
                // field for field; only the key's form differs (a label's bare
                // tag, a table's 高级表格) and the handle. Edited ones take their live values.
                if (i == 0) {
                    // Only the untouched first component is compared field for field. The second
                    // ones had their records replaced, and their live values are checked above
                    // instead.
                    EXPECT_EQ(recordValues(*again.findRecord(kind, a.handle)),
                              recordValues(*original.findRecord(kind, b.handle)));
                }
            }
            // A second round changes no record at all.
            const PageModel third = reopen(again, mode);
            for (size_t i = 0; i < after.size(); ++i)
                EXPECT_EQ(recordValues(*third.findRecord(kind, third.components(kind)[i].handle)),
                          recordValues(*again.findRecord(kind, after[i].handle)));
            // Tags 1 and 2 were loaded for every kind, so each counter resumes at 2 and the next
            // placement gets tag 3.
            EXPECT_EQ(again.counter(kind), 2);
        }
        // The file keeps each kind's order; the order across kinds (which
        // lies on top) comes back from the z-index of the saved page code.
        EXPECT_EQ(generatePageCode(reopen(original, mode, nullptr, page), Mode::Chinese, again.settings), page);
    }
    // The coloured, pictured window must surface both values on the page's content element.
    EXPECT_NE(page.find("<内容 背景颜色=#FFC0CB 背景图片=\"bg/a.jpg\">"), std::string::npos);

    // A colour nobody chose (white, or a new design window's grey):
    // reopened, the page still writes no colour, as it did before saving.
    for (const char* untouched : {"#FFFFFF16777215", "#EFEFEF15724527"}) {
        PageModel plain = everyKindPage();
        plain.settings.windowColourValue = untouched;
        // Clearing the attribute leaves the untouched value as the only colour source. Reopening
        // must not turn that value into a written colour.
        plain.settings.backgroundColourAttribute.clear();
        EXPECT_EQ(reopen(plain, Mode::Chinese).settings.backgroundColourAttribute, "") << untouched;
    }
}

TEST(ProjectRoundTrip, LabelRecordsAreRebuiltWithTheirBareTag) {
    PageModel m;
    m.placeComponent(K::Label, 0, 0, 1, 1);
    m.placeComponent(K::Label, 0, 0, 1, 1);
    m.placeComponent(K::Label, 0, 0, 1, 1);
    PageModel again = reopen(m, Mode::Chinese);
    ControlRef third = again.components(K::Label)[2].handle;
    // A label's key is its bare tag, "3" rather than 标签3. The default caption in field 8 still
    // carries the kind word.
    EXPECT_EQ(again.findRecord(K::Label, third)->key(), "3");
    EXPECT_EQ(again.findRecord(K::Label, third)->field(8), "标签3");
}

TEST(ProjectRoundTrip, CountersContinueFromTheHighestLoadedTag) {
    PageModel m;
    for (int i = 0; i < 5; ++i) m.placeComponent(K::Button, 0, 0, 1, 1);
    m.removeComponent(K::Button, m.components(K::Button)[2].handle);
    // The list shifts after the first removal, so index 2 removes tag 3 and then tag 4.
    m.removeComponent(K::Button, m.components(K::Button)[2].handle);  // tags 1, 2, 5 remain
    PageModel again = reopen(m, Mode::Chinese);
    ASSERT_EQ(again.components(K::Button).size(), 3u);
    EXPECT_EQ(again.components(K::Button)[2].tag, "5");
    // The next tag is the highest loaded tag plus one, 6, not the component count plus one, which
    // would be 4.
    EXPECT_EQ(again.component(again.placeComponent(K::Button, 0, 0, 1, 1))->tag, "6");
    // A kind with nothing loaded keeps its counter at 0.
    EXPECT_EQ(again.counter(K::Table), 0);
}

// A title that no longer begins with the kind word used to make the
// component vanish on reopening.
TEST(ProjectFaults, EditedRadioAndCheckTitlesSurviveAReopen) {
    PageModel m;
    ControlRef radio = m.placeComponent(K::RadioButton, 0, 0, 1, 1);
    ControlRef check = m.placeComponent(K::CheckBox, 0, 0, 1, 1);
    m.component(radio)->caption = "男";
    m.component(check)->caption = "同意";
    // English mode is used, so the edited captions travel through lines whose place keys differ
    // from the Chinese ones.
    PageModel again = reopen(m, Mode::English);
    ASSERT_EQ(again.components(K::RadioButton).size(), 1u);
    ASSERT_EQ(again.components(K::CheckBox).size(), 1u);
    EXPECT_EQ(again.components(K::RadioButton)[0].caption, "男");
    EXPECT_EQ(again.components(K::RadioButton)[0].tag, "1");
    EXPECT_EQ(again.components(K::CheckBox)[0].caption, "同意");
    // The record is checked as well as the live component, because a component without a record
    // would still be listed.
    EXPECT_NE(again.findRecord(K::RadioButton, again.components(K::RadioButton)[0].handle), nullptr);
}

TEST(ProjectFaults, OlderRadioLinesWithTheTitleFirstStillRead) {
    // Both lines share handle 9. The second begins with its title instead of the kind word and
    // tag, so it is not read as a second component.
    ProjectContents p = readLayoutText(
        "单选框3$kvotrep& 句柄=9$kvotrep& 左边=1$kvotrep& 上边=2$kvotrep& 宽度=3$kvotrep& 高度=4"
        "$kvotrep& 标题=单选框3$kvotrep& 可视=真\r\n"
        "男$kvotrep& 句柄=9$kvotrep& 左边=1$kvotrep& 上边=2$kvotrep& 宽度=3$kvotrep& 高度=4"
        "$kvotrep& 标题=男$kvotrep& 可视=真\r\n");
    ASSERT_EQ(p.components.size(), 1u);
    PageModel m;
    loadProject(m, p, "");
    // The tag comes from the first line's key, and the counter follows that tag, 3.
    EXPECT_EQ(m.components(K::RadioButton)[0].tag, "3");
    EXPECT_EQ(m.components(K::RadioButton)[0].caption, "单选框3");
    EXPECT_EQ(m.counter(K::RadioButton), 3);
}

TEST(ProjectFaults, TextBoxContentDoesNotGrowWithEachReopen) {
    PageModel m;
    m.component(m.placeComponent(K::TextBox, 0, 0, 1, 1))->content = "你好\r\n世界";
    // Two reopens in a row: content that grew on each load would show up here as doubled text.
    PageModel again = reopen(reopen(m, Mode::Chinese), Mode::Chinese);
    EXPECT_EQ(again.components(K::TextBox)[0].content, "你好\r\n世界");
}

TEST(ProjectFaults, EditBoxLineBreaksMakeNoPhantomLines) {
    PageModel m;
    ControlRef edit = m.placeComponent(K::EditBox, 0, 0, 1, 1);
    // The content holds a line break followed by text shaped exactly like a label line. If written
    // raw into the layout, it would read back as a label.
    m.component(edit)->content =
        "第一行\r\n标签9$kvotrep& 句柄=1$kvotrep& 名称=标签$kvotrep& 左边=1$kvotrep& 上边=1$kvotrep& 宽度=1"
        "$kvotrep& 高度=1$kvotrep& 标题=x$kvotrep& 可视=真$kvotrep& 网页地址=XXX";
    const std::string layout = buildLayoutText(m, Mode::Chinese).layout;
    // The layout never holds this text after a raw line break, so no extra line can start inside
    // the edit box's line.
    EXPECT_EQ(layout.find("\r\n标签9"), std::string::npos);
    ProjectContents read;
    PageModel again = reopen(m, Mode::Chinese, &read);
    EXPECT_TRUE(again.components(K::Label).empty());
    // Nothing is skipped either, so the content did not leak into the layout as a damaged line.
    EXPECT_EQ(read.skippedLines, 0);
    // The whole content still travels in the contents file.
    EXPECT_EQ(again.components(K::EditBox)[0].content, m.component(edit)->content);
}

TEST(ProjectFaults, ShortComponentLinesAreSkippedAndCounted) {
    // The lines have 3, 10, 2 and 1 fields. Only the ten-field button line is long enough to read.
    ProjectContents p = readLayoutText(
        "按钮1$kvotrep& 句柄=1$kvotrep& 名称=按钮\r\n"
        "按钮2$kvotrep& 句柄=1$kvotrep& 名称=按钮$kvotrep& 左边=1$kvotrep& 上边=2$kvotrep& 宽度=3$kvotrep& 高度=4"
        "$kvotrep& 标题=按钮2$kvotrep& 可视=真$kvotrep& 按钮类型=普通按钮\r\n"
        "高级表格1$kvotrep& 句柄=1\r\n"
        "窗口1$kvotrep& 左边=1\r\n"
        "kvotrep|英文模式\r\n");
    // The short button, table and window lines are the three skipped. The mode line is not a
    // component and is not counted.
    EXPECT_EQ(p.skippedLines, 3);
    ASSERT_EQ(p.components.size(), 1u);
    EXPECT_EQ(p.components[0].tag, "2");
    EXPECT_FALSE(p.window.has_value());
    // A damaged window line leaves no window, yet the mode line after it is still read.
    EXPECT_EQ(p.mode, Mode::English);
}

TEST(ProjectReader, OtherLinesAreIgnoredAndTheCodeFollowsTheMarker) {
    ProjectContents p = readLayoutText(
        "随便什么\r\nkvotrep|中文模式 \r\n@#￥代码开始%&*\r\n标签1$kvotrep&\r\n<p>\r\n");
    EXPECT_TRUE(p.components.empty());
    EXPECT_EQ(p.skippedLines, 0);
    EXPECT_FALSE(p.mode.has_value());
    EXPECT_TRUE(p.hasCode);
    EXPECT_EQ(p.htmlCode, "标签1$kvotrep&\r\n<p>\r\n");
}

// Part 6 is a colour text and a number run together; part 7 is the path
// after its key, "=" and all.
TEST(ProjectReader, WindowLineColourAndPicture) {
    struct Case {
        std::string_view colour, picture;
        std::string_view colourText;
        std::int32_t number;
        std::string_view path;
    };
    // The first case splits the picture at the first '=' only, keeping "a=b.jpg" whole. The second
    // has no number after the colour, which reads as 0. The third has a hand-written colour and an
    // unfamiliar picture key, yet the path after '=' still comes through.
    const Case cases[] = {
        {"#0000FF16711680", " 背景图地址=a=b.jpg", "#0000FF", 16711680, "a=b.jpg"},
        {"#FFFFFF", " 背景图地址=", "#FFFFFF", 0, ""},
        {"蓝色的", " 图=c.jpg", "蓝色", 0, "c.jpg"},  // hand-edited: no character is cut in half
    };
    for (const Case& c : cases) {
        ProjectContents p = readLayoutText("窗口1$kvotrep& 左边=1$kvotrep& 顶边=2$kvotrep& 宽度=3$kvotrep& 高度=4$kvotrep& 颜色=" +
                                           std::string(c.colour) + "$kvotrep&" + std::string(c.picture) +
                                           "$kvotrep& 窗口标题=页\r\n");
        ASSERT_TRUE(p.window.has_value()) << c.colour;
        EXPECT_EQ(p.window->colourValue, c.colour);
        EXPECT_EQ(p.window->colourText, c.colourText);
        EXPECT_EQ(p.window->colour, c.number);
        EXPECT_EQ(p.window->picturePath, c.path);
        EXPECT_EQ(p.window->caption, "页");
    }
}

TEST(ProjectReader, UndecipherableOrRandomBytesGiveAnEmptyPage) {
    // Bytes that do not decipher mark the project undecipherable and give no components and no
    // code.
    ProjectContents p = readProject("not a project");
    EXPECT_TRUE(p.undecipherable);
    EXPECT_TRUE(p.components.empty());
    EXPECT_FALSE(p.hasCode);
    // An empty file is damaged too: a project always holds its lines.
    EXPECT_TRUE(readProject("").undecipherable);

    // Any bytes, enciphered or not, read without a crash.
    std::mt19937 random(7);
    // The pool holds fragments of real keys, separators and the code marker. Random inputs built
    // from it hit the parser's branches more often than pure noise would.
    const std::string seed = "标签1$kvotrep& 左边=窗口1$kvotrep&高级表格1\r\n@#￥代码开始%&*\r\n|=-";
    for (int i = 0; i < 300; ++i) {
        std::string bytes;
        // Lengths run from 0 to 199 bytes, so empty input is among the cases.
        const int n = static_cast<int>(random() % 200);
        for (int k = 0; k < n; ++k)
            bytes += random() % 2 ? seed[random() % seed.size()] : static_cast<char>(random() % 256);
        // Each input is tried raw and enciphered with the project password. The enciphered form
        // gets past deciphering and exercises the line parser.
        for (const std::string& input : {bytes, encipherData(bytes, kProjectPassword)}) {
            ProjectContents read = readProject(input);
            PageModel m;
            // The raw bytes double as contents text, so the contents index also sees arbitrary
            // input.
            loadProject(m, read, bytes);
            // This check cannot fail for a non-negative count. What the loop tests is that reading
            // and loading return at all.
            EXPECT_GE(read.skippedLines, 0);
        }
    }
}

TEST(ProjectReader, HugeTableCountsAreBounded) {
    ProjectContents p = readLayoutText(
        "高级表格1$kvotrep& 句柄=1$kvotrep& 左边=1$kvotrep& 上边=1$kvotrep& 宽度=1$kvotrep& 高度=1$kvotrep& 行高=1"
        "$kvotrep& 列宽=1$kvotrep& 行数=2000000000$kvotrep& 列数=-5$kvotrep& 边框=1$kvotrep& 间距=1$kvotrep& 距离=1"
        "$kvotrep& 边框颜色=#000000$kvotrep& 左上颜色=#000000$kvotrep& 右下颜色=#000000$kvotrep& 背景颜色=#000000\r\n");
    PageModel m;
    loadProject(m, p, "");
    // A row count of two billion is capped at kMaxTableRows, and a negative column count becomes
    // 0.
    EXPECT_EQ(m.components(K::Table)[0].rowCount, kMaxTableRows);
    EXPECT_EQ(m.components(K::Table)[0].columnCount, 0);
}

TEST(ContentsFile, EntriesAreFoundByTheirWholeKey) {
    const std::string contents =
        "编辑框12kvotrep开始#￥%*十二编辑框12kvotrep结束#￥%*\r\n"
        "编辑框1kvotrep开始#￥%*一\r\n二编辑框1kvotrep结束#￥%*\r\n"
        "文本框1kvotrep开始#￥%*含有编辑框2kvotrep开始#￥%*的文本文本框1kvotrep结束#￥%*\r\n"
        "表格x1kvotrep开始#￥%*a-表格x1kvotrep结束#￥%*\r\n"
        "编辑框3kvotrep开始#￥%*没有结束键\r\n";
    // The index is built once over the whole text and then queried by kind and tag.
    const ContentsIndex index(contents);
    struct Case {
        K kind;
        std::string_view tag, expected;
    };
    const Case cases[] = {
        {K::EditBox, "12", "十二"},
        {K::EditBox, "1", "一\r\n二"},
        {K::EditBox, "2", ""},  // its start key sits inside another entry, but has no end key
        {K::TextBox, "1", "含有编辑框2kvotrep开始#￥%*的文本"},
        {K::Table, "x1", "a-"},
        {K::EditBox, "3", ""},
        {K::TextBox, "12", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(index.entry(c.kind, c.tag), c.expected) << c.tag;
}

// Damaged and hand-cut contents files: keys without partners, keys inside
// keys, tags that are not numbers, end keys before their start keys.
TEST(ContentsFile, DamagedEntriesReadAsAPlainSearchWould) {
    const std::string S = "kvotrep开始#￥%*";
    const std::string E = "kvotrep结束#￥%*";
    // Each fragment is built to trip a naive search: an end key before its start, a tag with a
    // space, a key inside a longer one, a doubled start, and an end key belonging to another tag.
    const std::string contents = "表格3" + E + "表格3" + S + "a-" + "表格3" + E +  // end key first
                                 "编辑框a b" + S + "有空格" + "编辑框a b" + E +         // a tag with a space
                                 "文本框编辑框7" + S + "七" + "编辑框7" + E +           // a key inside a longer one
                                 "编辑框8" + S + "八" + "编辑框8" + S + "又八" + "编辑框8" + E +
                                 "编辑框9" + S + "九" + "编辑框90" + E +                // another tag's end key
                                 "文本框" + S + "无标签" + "文本框" + E;
    const ContentsIndex index(contents);
    struct Case {
        K kind;
        std::string_view tag;
        std::string expected;
    };
    const Case cases[] = {
        {K::Table, "3", "a-"},
        {K::EditBox, "a b", "有空格"},
        {K::EditBox, "a", ""},
        {K::EditBox, "7", "七"},
        {K::TextBox, "编辑框7", ""},
        {K::EditBox, "8", "八编辑框8" + std::string("kvotrep开始#￥%*") + "又八"},
        {K::EditBox, "9", ""},
        {K::EditBox, "90", ""},
        {K::TextBox, "", "无标签"},
        {K::Table, "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(index.entry(c.kind, c.tag), c.expected) << c.tag;
}

TEST(ContentsFile, TableCellsSplitAtDashesAndLineBreaks) {
    using Rows = std::vector<std::vector<std::string>>;
    // Every cell ends with '-' and every row with a line break. The last case shows a final row
    // without a trailing '-' or break still yields both cells.
    EXPECT_EQ(parseTableCells("a-b-\r\nc-d-\r\n"), (Rows{{"a", "b"}, {"c", "d"}}));
    EXPECT_EQ(parseTableCells("--\r\n--\r\n--\r\n"), (Rows{{"", ""}, {"", ""}, {"", ""}}));
    EXPECT_EQ(parseTableCells("a-b"), (Rows{{"a", "b"}}));

    // Every cell comes back as typed: "-", line breaks and "&" included;
    // each is written as a reference a reader that cuts at "-" keeps whole.
    PageModel m;
    Component* t = m.component(m.placeComponent(K::Table, 0, 0, 1, 1));
    t->rowCount = 3;
    t->columnCount = 2;
    // The typed values cover a leading '-', an embedded line break, text that already looks like a
    // reference, and a bare '&'. The empty cell writes as a lone '-'.
    const std::string typed[3][2] = {{"2024-01-01", "c\r\nd"}, {"-", "&#45; & &#38; &amp;"}, {"", "a&b"}};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 2; ++k) t->setCell(r, k, typed[r][k]);
    EXPECT_EQ(tableCellText(*t),
              "2024&#45;01&#45;01-c&#13;&#10;d-\r\n&#45;-&#38;#45; & &#38;#38; &amp;-\r\n-a&b-\r\n");
    const PageModel again = reopen(m, Mode::Chinese);
    const Component& back = again.components(K::Table)[0];
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 2; ++k) EXPECT_EQ(back.cell(r, k), typed[r][k]) << r << "," << k;
}

// A project written from the file format alone, by make_sample.py.
TEST(SampleProject, LoadsAsTheFormatSays) {
    PageModel m;
    std::vector<size_t> progress;
    LoadResult r = loadProjectFile(m, sampleProject().string(), [&](size_t done, size_t total) {
        // The callback runs once per component with the same total, ten, matching componentCount
        // below.
        EXPECT_EQ(total, 10u);
        progress.push_back(done);
    });
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.warnings, "");
    EXPECT_EQ(progress, (std::vector<size_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The code is everything after the marker line, kept with its line breaks.
    EXPECT_EQ(r.htmlCode, "<文件声明>\r\n<内容>\r\n<定义元素 身份=标签3>\r\n首页\r\n</定义元素>\r\n</内容>\r\n</文件声明>\r\n");
    EXPECT_EQ(m.settings.mode, Mode::Chinese);
    EXPECT_EQ(m.settings.title, "我的网页");
    EXPECT_EQ(m.settings.backgroundPicturePath, "bg/天空.jpg");
    EXPECT_EQ(m.settings.windowColourValue, "#FFFFFF16777215");
    EXPECT_EQ(std::tie(m.settings.left, m.settings.top, m.settings.width, m.settings.height),
              std::make_tuple(214, 96, 547, 397));

    const Component& label = m.components(K::Label).at(0);
    EXPECT_EQ(label.tag, "3");
    EXPECT_EQ(label.caption, "首页");
    // The record text is compared whole, so the key, handle and trailing fields must load exactly
    // as the sample holds them.
    EXPECT_EQ(m.findRecord(K::Label, label.handle)->text, "3|1001|标签|10|20|80|25|首页|真|http://a.cn/");
    EXPECT_EQ(m.components(K::EditBox).at(0).content, "第一行\r\n第二行");
    EXPECT_EQ(m.components(K::TextBox).at(0).content, "你好\r\n世界");
    const Component& check = m.components(K::CheckBox).at(0);
    EXPECT_TRUE(check.visible);
    EXPECT_EQ(m.findRecord(K::CheckBox, check.handle)->field(8), "假");
    EXPECT_EQ(m.findRecord(K::ComboBox, m.components(K::ComboBox).at(0).handle)->field(8), "億元");
    const Component& table = m.components(K::Table).at(0);
    EXPECT_EQ(table.cell(1, 0), "丙");
    EXPECT_EQ(table.cell(1, 1), "丁");
    // A table's record key keeps the kind word, unlike the bare tag of a label's key.
    EXPECT_EQ(m.findRecord(K::Table, table.handle)->key(), "高级表格1");
    // Counters follow the highest tag read, not how many components of a kind were loaded. The
    // page holds ten components in all, yet this counter is 12.
    EXPECT_EQ(m.counter(K::EditBox), 12);
    EXPECT_EQ(m.counter(K::Label), 3);
    EXPECT_EQ(m.componentCount(), 10u);
}

TEST(SampleProject, MissingContentsFileIsAWarningNotAFailure) {
    // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array, not a string
    // literal.
    char pattern[] = "/tmp/qingwu-project-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    // Only the project file is copied, so its .JM contents file is absent.
    fs::copy_file(sampleProject(), dir / "a.汀HTML");
    PageModel m;
    LoadResult r = loadProjectFile(m, (dir / "a.汀HTML").string());
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.contentsMissing);
    EXPECT_NE(r.warnings, "");
    // Without the contents file the text box loads with empty content, but the components
    // themselves still load.
    EXPECT_EQ(m.components(K::TextBox).at(0).content, "");
    // A project file that does not exist fails the open outright, unlike a missing contents file.
    EXPECT_FALSE(loadProjectFile(m, (dir / "missing.汀HTML").string()).ok);

    // A damaged .JM is named as itself, not as the project file.
    std::ofstream(dir / "a.JM", std::ios::binary) << "\x81\x20 broken";
    r = loadProjectFile(m, (dir / "a.汀HTML").string());
    // The warning must name the contents file by its own name and must not blame the project file.
    EXPECT_NE(r.warnings.find("内容文件 a.JM 中有无法识别的文字"), std::string::npos) << r.warnings;
    EXPECT_EQ(r.warnings.find("项目文件中有无法识别的文字"), std::string::npos) << r.warnings;
    fs::remove_all(dir);
}

// A contents file that is there but cannot be read fails the open and is
// named: opening without it, the next save would replace it with nothing.
TEST(SampleProject, AContentsFileThatCannotBeReadFailsTheOpen) {
    char pattern[] = "/tmp/qingwu-project-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    fs::copy_file(sampleProject(), dir / "a.汀HTML");
    const std::vector<std::function<void(const fs::path&)>> kinds = {
        [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },  // would wait for a writer
        [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },      // would never end
        [](const fs::path& p) {
            { std::ofstream created(p); }
            // 300 << 20 is 314572800 bytes. A sparse file reaches that size without using the disk
            // space.
            fs::resize_file(p, size_t{300} << 20);  // beyond the bound, sparse
        },
        [](const fs::path& p) { fs::create_directory(p); },
    };
    for (size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(i);
        // The previous kind's path is removed first, since mkfifo, create_symlink and
        // create_directory fail on a path that already exists.
        fs::remove_all(dir / "a.JM");
        kinds[i](dir / "a.JM");
        PageModel m;
        const LoadResult r = loadProjectFile(m, (dir / "a.汀HTML").string());
        EXPECT_FALSE(r.ok);
        // The error names a.JM, so the user knows which file blocked the open.
        EXPECT_NE(r.error.find("a.JM"), std::string::npos) << r.error;
    }
    fs::remove_all(dir);
}

TEST(ProjectWriter, WritesBothFilesBesideEachOther) {
    char pattern[] = "/tmp/qingwu-project-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    // The contents path swaps the project's extension for .JM, or adds .JM when there is none.
    EXPECT_EQ(contentsPathFor("/x/页.汀HTML"), "/x/页.JM");
    EXPECT_EQ(contentsPathFor("/x/页"), "/x/页.JM");

    PageModel m = everyKindPage();
    const ProjectFiles files = buildProjectFiles(m, Mode::Chinese, "代码");
    // saveProjectFiles derives the .JM path beside the project path and reports each file's result
    // separately.
    ProjectSaveResult saved = saveProjectFiles((dir / "页.汀HTML").string(), files);
    EXPECT_TRUE(saved.project.ok && saved.contents.ok);
    EXPECT_EQ(readWholeFile((dir / "页.汀HTML").string()), files.projectBytes);
    EXPECT_EQ(readWholeFile((dir / "页.JM").string()), files.contentsBytes);
    // The project file deciphers to GB18030 text ending with the marker line and the code.
    const std::string plain = decipherData(files.projectBytes, kProjectPassword);
    EXPECT_TRUE(plain.ends_with(encodeFileText("kvotrep|中文模式\r\n@#￥代码开始%&*\r\n代码").bytes));

    // A folder that does not exist fails both writes, and each result reports the failure on its
    // own.
    ProjectSaveResult failed = saveProjectFiles((dir / "无此文件夹/页.汀HTML").string(), files);
    EXPECT_FALSE(failed.project.ok);
    EXPECT_FALSE(failed.contents.ok);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qingwu
