// 检查网页: a table of pages, each seeded with one problem and with a clean
// twin that differs only a little; the contrast arithmetic against WCAG's
// published ratios; the fixes a button would make.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "check/page_check.h"
#include "page/phone_layout.h"
#include "model/property_table.h"
#include "model/property_values.h"
#include "page/page_generator.h"
#include "text/text.h"

namespace qingwu {
namespace {

namespace fs = std::filesystem;
using K = ComponentKind;

// A small sign-up page that has nothing wrong: a title, a labelled edit box,
// a described picture whose file is there, a submit button, a text box.
struct Page {
    // The design that check() reads alongside the code; cases change it before calling check().
    PageModel model;
    std::string code;  // generated from the design unless a case writes it
    // Once true, check() keeps the string as it stands and does not regenerate it from the design,
    // so lines a case appended survive. It is set by appendCode or directly by a test.
    bool ownCode = false;
    // Holds the folder that relative file paths are resolved against, the site's page names that
    // link targets are matched to, and this page's own name.
    CheckContext context;
    // Handles of the five starting components. Cases seed problems on them and compare them with
    // the component a problem reports.
    ControlRef label = 0, edit = 0, picture = 0, button = 0, text = 0;

    // The label runs from x 20 to 80 and the edit box starts at 84 on the same row. The
    // control-name case that moves the label away shows this placement is what names the edit box.
    explicit Page(const fs::path& folder) {
        model.settings = newPageSettings();
        model.settings.title = "报名";
        label = model.placeComponent(K::Label, 20, 20, 60, 24);
        model.component(label)->caption = "姓名";
        edit = model.placeComponent(K::EditBox, 84, 20, 120, 24);
        // The picture's path is relative, so it resolves against context.folder, where the
        // fixture's SetUp writes 山.png.
        picture = model.placeComponent(K::PictureBox, 20, 60, 100, 80);
        set(picture, "description", "山");
        set(picture, "path", "山.png");
        button = model.placeComponent(K::Button, 20, 160, 80, 28);
        model.component(button)->caption = "提交";
        set(button, "buttonType", "提交按钮");
        text = model.placeComponent(K::TextBox, 140, 60, 200, 40);
        model.component(text)->content = "欢迎报名";
        context.folder = folder.string();
        // Only 首页 and 报名 are site pages, so in the link cases 报名.html counts as present and
        // 不在.html does not.
        context.sitePages = {"首页", "报名"};
        context.pageName = "报名";
    }

    // Looks up the property rule for the component's kind by id and writes the value through that
    // rule's record field. The result of property() is dereferenced unchecked, so the id must
    // exist for the kind.
    void set(ControlRef ref, std::string_view id, std::string_view value) {
        const Component* c = model.component(ref);
        model.setRecordField(ref, property(c->kind, id)->field, value);
    }
    // An empty caption leaves whatever placeComponent gave the component. The radio-value case
    // relies on this when it places a radio button "captioned with its own name".
    ControlRef place(K kind, int left, int top, int width, int height, std::string caption = {}) {
        const ControlRef ref = model.placeComponent(kind, left, top, width, height);
        if (!caption.empty()) model.component(ref)->caption = std::move(caption);
        return ref;
    }
    // A line added at the end of the page's code; returns its line number.
    int appendCode(std::string_view line) {
        // The first append generates the page from the design, so the new line follows the
        // generated code. Later appends keep extending the same string.
        if (!ownCode) code = generatePageCode(model, Mode::Chinese, model.settings);
        ownCode = true;
        const int number = static_cast<int>(std::count(code.begin(), code.end(), '\n')) + 1;
        code += line;
        // Ending each appended line with a break keeps the next append's count one higher.
        code += "\r\n";
        return number;
    }
    std::vector<PageProblem> check() {
        // Regenerating on every call means design edits made after construction are seen. Code
        // that a case wrote is left alone.
        if (!ownCode) code = generatePageCode(model, Mode::Chinese, model.settings);
        return checkPage(model, code, context);
    }
};

// Writes one line per problem, and an empty string means no problems. Clean-page assertions
// compare against "", and a failure prints every problem found.
std::string describe(const std::vector<PageProblem>& problems) {
    std::string out;
    for (const PageProblem& p : problems) out += p.id + " " + p.componentName + " 第" + std::to_string(p.line) + "行: " + p.message + "\n";
    return out;
}

// Each test gets a fresh temporary folder holding 山.png, and TearDown deletes the folder with
// everything in it.
class PageCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the XXXXXX in the array itself, so afterwards pattern holds the
        // created folder's path.
        char pattern[] = "/tmp/qingwu-check-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        // The file's bytes are the three letters "png", not an image; the page's picture path only
        // needs the file to be there.
        std::ofstream(folder / "山.png") << "png";
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

// The baseline every other test depends on: twins and fixed pages are expected to come back to
// this same empty result.
TEST_F(PageCheck, TheCleanPageHasNoProblem) {
    Page page(folder);
    EXPECT_EQ(describe(page.check()), "");
}

// One row per way of triggering a problem. Several rows share an id, so the test labels each row
// with its index as well.
struct Seeded {
    std::string_view id;
    // Makes the page hold the problem (seeded) or its near miss (the twin);
    // returns the component it names (0: the page) and the code line (0: none).
    std::function<std::pair<ControlRef, int>(Page&, bool seeded)> make;
};

// Each row's twin sits one small step on the clean side of the rule. The outside row, for example,
// gives the 200-wide text box a left of 350, which passes at a right edge of 550, and 351, which
// fails at 551.
const Seeded kSeeded[] = {
    {"img-alt", [](Page& p, bool s) { p.set(p.picture, "description", s ? "XXX" : "青山"); return std::pair{p.picture, 0}; }},
    {"img-alt", [](Page& p, bool s) { p.set(p.picture, "description", s ? " " : "x"); return std::pair{p.picture, 0}; }},
    // #777 on white is 4.48:1, just short; #757575 is 4.6:1.
    {"contrast", [](Page& p, bool s) { p.set(p.text, "colour", s ? "#777777" : "#757575"); return std::pair{p.text, 0}; }},
    // Large text (size 6 is 24 px) needs only 3:1: #949494 is 3.03:1, #999999 2.85:1.
    {"contrast", [](Page& p, bool s) {
         p.set(p.text, "fontSize", "6");
         p.set(p.text, "colour", s ? "#999999" : "#949494");
         return std::pair{p.text, 0};
     }},
    // Black text on a table's dark blue that lies under it.
    {"contrast", [](Page& p, bool s) {
         // The table spans x 300 to 500 and y 200 to 300, and the label at 320,220 lies wholly on
         // it. The label is placed after the table, so it is in front.
         const ControlRef table = p.place(K::Table, 300, 200, 200, 100);
         p.set(table, "background", s ? "#000080" : "#C0C0FF");
         const ControlRef label = p.place(K::Label, 320, 220, 100, 24, "说明文字");
         return std::pair{label, 0};
     }},
    {"contrast-unknown", [](Page& p, bool s) { return std::pair{p.place(K::Label, s ? 30 : 300, s ? 70 : 300, 60, 24, "图上字"), 0}; }},
    {"control-name", [](Page& p, bool s) {
         // The combo box has no caption of its own. In the twin, a label 城市 ends at x 290 on the
         // same row, 10 px before the combo box starts.
         const ControlRef combo = p.place(K::ComboBox, 300, 300, 120, 24);
         if (!s) p.place(K::Label, 230, 300, 60, 24, "城市");
         return std::pair{combo, 0};
     }},
    {"control-name", [](Page& p, bool s) {
         p.model.component(p.label)->top = s ? 200 : 0;  // above the edit box it names, or nowhere near
         return std::pair{p.edit, 0};
     }},
    {"control-name", [](Page& p, bool s) { return std::pair{p.place(K::CheckBox, 300, 300, 80, 22, s ? " " : "同意"), 0}; }},
    {"link-empty", [](Page& p, bool s) { p.set(p.label, "address", s ? "#" : "首页.html"); return std::pair{p.label, 0}; }},
    {"link-empty", [](Page& p, bool s) { p.set(p.picture, "address", s ? "" : "XXX"); return std::pair{p.picture, 0}; }},
    {"link-missing", [](Page& p, bool s) { p.set(p.label, "address", s ? "不在.html" : "报名.html?x=1"); return std::pair{p.label, 0}; }},
    {"link-missing", [](Page& p, bool s) { p.set(p.label, "address", s ? "图/山.png" : "%E5%B1%B1.png"); return std::pair{p.label, 0}; }},
    {"file-missing", [](Page& p, bool s) { p.set(p.picture, "path", s ? "丢了.png" : p.context.folder + "/山.png"); return std::pair{p.picture, 0}; }},
    {"file-missing", [](Page& p, bool s) {
         // An empty path in the twin means no background picture, so there is nothing to look for.
         p.model.settings.backgroundPicturePath = s ? "没有.png" : "";
         return std::pair{ControlRef{0}, 0};
     }},
    {"file-unset", [](Page& p, bool s) {
         const ControlRef player = p.place(K::MediaPlayer, 300, 300, 100, 40);
         p.set(player, "path", s ? "媒体地址" : "山.png");
         return std::pair{player, 0};
     }},
    {"outside", [](Page& p, bool s) { p.model.component(p.text)->left = s ? 351 : 350; return std::pair{p.text, 0}; }},
    {"outside-negative", [](Page& p, bool s) { p.model.component(p.button)->left = s ? -1 : 0; return std::pair{p.button, 0}; }},
    // On the phone layout: past the 390 px screen (to the pixel), and two
    // components put on each other there.
    {"phone-outside", [](Page& p, bool s) {
         // Gives every component a phone placement, which the following lines then edit for the
         // button.
         makePhoneLayout(p.model);
         PhonePlace& phone = p.model.component(p.button)->phone;
         // The right edge is left plus width. The twin's button ends exactly at kPhoneWidth and
         // the seeded one ends a pixel past it.
         phone.left = (s ? kPhoneWidth + 1 : kPhoneWidth) - phone.width;
         return std::pair{p.button, 0};
     }},
    {"phone-overlap", [](Page& p, bool s) {
         makePhoneLayout(p.model);
         const PhonePlace& under = p.model.component(p.picture)->phone;
         PhonePlace& over = p.model.component(p.button)->phone;
         over.top = under.top;
         over.height = under.height;
         over.width = 10;
         // The button shares the picture's top and height and starts at the picture's right edge:
         // touching in the twin, one pixel inside it when seeded.
         over.left = under.left + under.width - (s ? 1 : 0);
         return std::pair{p.button, 0};
     }},
    {"title-default", [](Page& p, bool s) { p.model.settings.title = s ? "窗口" : "窗口一"; return std::pair{ControlRef{0}, 0}; }},
    {"title-empty", [](Page& p, bool s) { p.model.settings.title = s ? " " : "报名表"; return std::pair{ControlRef{0}, 0}; }},
    {"form-names", [](Page& p, bool s) {
         // The problem is expected on the edit box, at the appended line. The twin's radio input,
         // with a different name, draws nothing.
         const int line = p.appendCode(s ? "<输入域 类型=单行输入 名称=编辑框1>" : "<输入域 类型=单选框 名称=单选组>");
         return std::pair{p.edit, line};
     }},
    {"radio-value", [](Page& p, bool s) {
         const ControlRef first = p.place(K::RadioButton, 300, 300, 80, 22);  // captioned with its own name
         p.place(K::RadioButton, 300, 330, 80, 22, s ? "" : "女");
         return std::pair{first, 0};
     }},
    {"small-text", [](Page& p, bool s) { p.set(p.text, "fontSize", s ? "2" : "3"); return std::pair{p.text, 0}; }},
    {"code-comment", [](Page& p, bool s) { return std::pair{ControlRef{0}, p.appendCode(s ? "<!-- 没写完" : "<!-- 写完 -->")}; }},
    {"code-unclosed", [](Page& p, bool s) { return std::pair{ControlRef{0}, p.appendCode(s ? "<script>x = 1;" : "<script>x = 1;</script>")}; }},
    {"code-tag", [](Page& p, bool s) { return std::pair{ControlRef{0}, p.appendCode(s ? "<tabel>" : "<table></table>")}; }},
    {"code-tag", [](Page& p, bool s) { return std::pair{p.label, p.appendCode(s ? "<dvi id=标签1>" : "<div id=标签1>")}; }},
    {"code-keyword", [](Page& p, bool s) { return std::pair{ControlRef{0}, p.appendCode(s ? "<表各>" : "<表格></表格>")}; }},
    {"code-open-tag", [](Page& p, bool s) { return std::pair{ControlRef{0}, p.appendCode(s ? "<a href=x" : "<a href=x>")}; }},
};

// Every row is built twice, each on a fresh page. The twin must be clean. The seeded page must
// give exactly one problem whose id, component, name, line, message and fix match the row.
TEST_F(PageCheck, EachSeededProblemIsFoundAndNamedAndItsTwinIsClean) {
    for (size_t i = 0; i < std::size(kSeeded); ++i) {
        const Seeded& seeded = kSeeded[i];
        SCOPED_TRACE(std::string(seeded.id) + " #" + std::to_string(i));
        Page twin(folder);
        seeded.make(twin, false);
        EXPECT_EQ(describe(twin.check()), "");

        Page page(folder);
        const auto [ref, line] = seeded.make(page, true);
        const std::vector<PageProblem> problems = page.check();
        ASSERT_EQ(problems.size(), 1u) << describe(problems);
        const PageProblem& p = problems.front();
        EXPECT_EQ(p.id, seeded.id);
        EXPECT_EQ(p.component, ref);
        // A ref of 0 stands for the page itself, whose problems carry an empty component name.
        EXPECT_EQ(p.componentName, ref ? page.model.component(ref)->key() : "");
        EXPECT_EQ(p.line, line);
        EXPECT_FALSE(p.message.empty());
        EXPECT_FALSE(p.fix.empty());
        EXPECT_EQ(p.message.find('{'), std::string::npos) << p.message;
    }
}

// The covering picture spans x 30 to 50 and y 25 to 35, inside the label's box of x 20 to 80 and y
// 20 to 44. Placed last, it starts in front of the label.
TEST_F(PageCheck, OnlyTextThatSomethingCoversIsAnOverlap) {
    // A button placed over the label (in front of it) hides its text.
    Page page(folder);
    const ControlRef cover = page.place(K::PictureBox, 30, 25, 20, 10);
    page.set(cover, "description", "点");
    page.set(cover, "path", "山.png");
    std::vector<PageProblem> problems = page.check();
    ASSERT_EQ(problems.size(), 1u) << describe(problems);
    EXPECT_EQ(problems[0].id, "overlap");
    EXPECT_EQ(problems[0].component, page.label);
    EXPECT_EQ(problems[0].other, cover);
    // The cover is the second picture box on the page, after the starting one.
    EXPECT_EQ(problems[0].otherName, "图片框2");

    // The same picture behind the label: the text lies on it (the contrast
    // check says it cannot be measured), nothing covers it.
    PageModel& m = page.model;
    // Moving the cover to the start of pageOrder puts it behind the label, as the contrast-unknown
    // result that follows shows.
    std::vector<ControlRef> order = m.pageOrder();
    std::erase(order, cover);
    order.insert(order.begin(), cover);
    m.setPageOrder(order);
    problems = page.check();
    ASSERT_EQ(problems.size(), 1u) << describe(problems);
    EXPECT_EQ(problems[0].id, "contrast-unknown");

    // Touching edges do not overlap; a hidden component covers nothing.
    m.component(cover)->top = 44;
    EXPECT_EQ(describe(page.check()), "");
    m.component(cover)->top = 25;
    m.component(cover)->visible = false;
    EXPECT_EQ(describe(page.check()), "");
}

TEST_F(PageCheck, ManyComponentsOverOneTextAreCountedPastTheFirstFive) {
    Page page(folder);
    std::vector<ControlRef> covers;
    // The eight 10×10 buttons step one pixel right from x 22, so all lie inside the label and
    // overlap each other.
    for (int i = 0; i < 8; ++i) covers.push_back(page.place(K::Button, 22 + i, 22, 10, 10, "按"));
    const std::vector<PageProblem> problems = page.check();
    std::vector<std::string> aboutLabel;
    for (const PageProblem& p : problems)
        if (p.component == page.label) aboutLabel.push_back(p.id + (p.otherName.empty() ? "" : " " + p.otherName));
    // The buttons also cover each other's text (each pair once).
    EXPECT_EQ(aboutLabel, (std::vector<std::string>{"overlap 按钮2", "overlap 按钮3", "overlap 按钮4", "overlap 按钮5",
                                                    "overlap 按钮6", "overlap-many"}));
    for (const PageProblem& p : problems)
        if (p.id == "overlap-many" && p.component == page.label) {
            // 8 covers minus the 5 listed one by one leaves the 3 in the message.
            EXPECT_NE(p.message.find("3 个"), std::string::npos) << p.message;
        }
}

TEST_F(PageCheck, FixesAreThePropertyChangesThatRemoveTheProblem) {
    struct Case {
        std::string_view id;
        std::function<void(Page&)> seed;
    };
    // Each case seeds exactly one problem whose fixChanges should be enough to make the page clean
    // again.
    const Case cases[] = {
        {"title-default", [](Page& p) { p.model.settings.title = "窗口"; }},
        {"outside", [](Page& p) { p.model.component(p.text)->left = 500; p.model.component(p.text)->top = 400; }},
        {"outside-negative", [](Page& p) { p.model.component(p.button)->left = -30; }},
        {"small-text", [](Page& p) { p.set(p.text, "fontSize", "1"); }},
        {"contrast", [](Page& p) {
             p.model.settings.backgroundColourAttribute = " 背景颜色=#202020";
             p.model.settings.windowColourValue = "#2020202105376";
             // Removing the label and the edit box leaves the dark page background as the only
             // thing the check can report, a single contrast problem.
             for (ControlRef ref : {p.label, p.edit}) p.model.removeComponent(p.model.component(ref)->kind, ref);
         }},
        {"link-empty", [](Page& p) { p.set(p.label, "address", "http://"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id));
        Page page(folder);
        c.seed(page);
        std::vector<PageProblem> problems = page.check();
        ASSERT_EQ(problems.size(), 1u) << describe(problems);
        ASSERT_EQ(problems[0].id, c.id);
        ASSERT_FALSE(problems[0].fixChanges.empty());
        for (const PropertyChange& change : problems[0].fixChanges) {
            // kNoControl marks a page-level change, which is applied to the settings through the
            // window view's rule.
            if (change.component == kNoControl) {
                setPagePropertyValue(page.model.settings, *property(kWindowView, change.property), change.value);
                continue;
            }
            // The change is made on a snapshot copy and written back with restore, not edited in
            // place.
            ComponentSnapshot s = *page.model.snapshot(change.component);
            const PropertyRule* rule = property(s.component.kind, change.property);
            ASSERT_NE(rule, nullptr) << change.property;
            setPropertyValue(s.component, s.record, *rule, change.value, "单行输入");
            page.model.restore(s);
        }
        EXPECT_EQ(describe(page.check()), "");
    }
}

TEST_F(PageCheck, TheCodeOfAnEnglishPageIsReadTooAndEachCheckListsAtMostAHundred) {
    Page page(folder);
    // Replacing the code with the English generation and setting ownCode stops check() from
    // regenerating it in Chinese.
    page.code = generatePageCode(page.model, Mode::English, page.model.settings);
    page.ownCode = true;
    const int line = page.appendCode("<INPUT type=Text name=编辑框1>");
    std::vector<PageProblem> problems = page.check();
    ASSERT_EQ(problems.size(), 1u) << describe(problems);
    EXPECT_EQ(problems[0].id, "form-names");
    EXPECT_EQ(problems[0].line, line);
    EXPECT_EQ(problems[0].component, page.edit);

    // 300 misspelled tags are appended, but the count below shows a single check reports at most
    // 100 of them.
    for (int i = 0; i < 300; ++i) page.appendCode("<tabel>");
    problems = page.check();
    EXPECT_EQ(std::count_if(problems.begin(), problems.end(), [](const PageProblem& p) { return p.id == "code-tag"; }), 100);
    EXPECT_EQ(problems.front().id, "form-names");  // by line
    // 101 errors are the one form-names problem plus the 100 listed code-tag problems.
    EXPECT_EQ(problemSummary(problems), "检查网页：101 个错误");
    page.model.settings.title = "窗口";
    problems = page.check();
    // The default title adds a warning, not a 101st... the two counts are kept apart in the
    // summary.
    EXPECT_EQ(problemSummary(problems), "检查网页：101 个错误，1 个警告");
    EXPECT_EQ(problemSummary({}), "检查网页：没有发现问题");
    // The last problem is on the hundredth appended tag, so the hundred kept are the first ones in
    // line order.
    EXPECT_EQ(problems.back().line, line + 100);
}

TEST_F(PageCheck, WithoutAFolderOnlyAbsolutePathsAreLookedFor) {
    Page page(folder);
    // With no folder, the relative path 丢了.png is not looked up at all. The absolute path into the
    // temp folder is looked up and found missing.
    page.context.folder.clear();
    page.set(page.picture, "path", "丢了.png");
    EXPECT_EQ(describe(page.check()), "");
    page.set(page.picture, "path", (folder / "丢了.png").string());
    const std::vector<PageProblem> problems = page.check();
    ASSERT_EQ(problems.size(), 1u) << describe(problems);
    EXPECT_EQ(problems[0].id, "file-missing");
}

// At width 600 the box cannot fit the width that allows a right edge of 550 at any left, so the
// check reports it but offers no move.
TEST_F(PageCheck, AComponentWiderThanThePageIsNotMovedByAFix) {
    Page page(folder);
    page.model.component(page.text)->width = 600;
    const std::vector<PageProblem> problems = page.check();
    ASSERT_EQ(problems.size(), 1u) << describe(problems);
    EXPECT_EQ(problems[0].id, "outside");
    EXPECT_TRUE(problems[0].fixChanges.empty());
}

// Ratios are checked to within 0.01. Both orders of a pair give the same ratio, and lower-case hex
// parses too.
TEST(Contrast, RatiosAreWcags) {
    struct Pair {
        std::string_view a, b;
        double ratio;
    };
    // Published ratios (WebAIM's checker, the WCAG understanding documents).
    const Pair pairs[] = {
        {"#000000", "#FFFFFF", 21.0}, {"#FFFFFF", "#000000", 21.0}, {"#777777", "#FFFFFF", 4.48},
        {"#767676", "#FFFFFF", 4.54}, {"#FF0000", "#FFFFFF", 4.0},  {"#0000FF", "#FFFFFF", 8.59},
        {"#808080", "#000000", 5.32}, {"#FFFFFF", "#FFFFFF", 1.0},  {"#0000EE", "#ffffff", 9.4},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(std::string(p.a) + " " + std::string(p.b));
        // pageColourRgb returns an optional, dereferenced here because every listed colour is
        // valid.
        EXPECT_NEAR(contrastRatio(*pageColourRgb(p.a), *pageColourRgb(p.b)), p.ratio, 0.01);
    }
    EXPECT_NEAR(relativeLuminance(0xFFFFFF), 1.0, 1e-9);
    EXPECT_NEAR(relativeLuminance(0x000000), 0.0, 1e-9);
    // A five-digit colour and one with a non-hex digit both give no value.
    EXPECT_FALSE(pageColourRgb("#12345"));
    EXPECT_FALSE(pageColourRgb("#12345G"));
}

// Every rule must have a message and a fix, and every id the seeded table uses, plus overlap-many,
// must be a registered rule.
TEST(PageChecks, EveryCheckHasItsWordsAndTheGeneratedPageReadsClean) {
    std::vector<std::string> ids;
    for (const CheckRule& rule : checkRules()) {
        ids.push_back(rule.id);
        EXPECT_FALSE(rule.message.empty()) << rule.id;
        EXPECT_FALSE(rule.fix.empty()) << rule.id;
    }
    for (const Seeded& s : kSeeded) EXPECT_NE(std::find(ids.begin(), ids.end(), s.id), ids.end()) << s.id;
    EXPECT_NE(std::find(ids.begin(), ids.end(), "overlap-many"), ids.end());

    // Every kind on a page, in both modes' code: no code problem.
    PageModel model;
    model.settings = newPageSettings();
    // The components are 40 wide and 50 apart at top 300, so none overlap. A code problem would be
    // one with a non-zero line.
    int left = 0;
    for (ComponentKind kind : allKinds()) {
        model.placeComponent(kind, left, 300, 40, 40);
        left += 50;
    }
    for (Mode mode : {Mode::Chinese, Mode::English})
        for (const PageProblem& p : checkPage(model, generatePageCode(model, mode, model.settings), {}))
            EXPECT_EQ(p.line, 0) << p.id << " " << p.message;
}

}  // namespace
}  // namespace qingwu
