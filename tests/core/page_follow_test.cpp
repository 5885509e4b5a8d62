// The page's code follows the design: generated pages become the new
// design's page, and whatever the user wrote by hand stays byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "page/page_follow.h"
#include "page/page_generator.h"
#include "model/property_table.h"

namespace qingwu {
namespace {

using K = ComponentKind;
using Ids = std::vector<std::string>;

// A thin wrapper so cases read alike; the field number is passed through unchanged.
void setRecord(PageModel& m, ControlRef ref, int field, std::string_view value) { m.setRecordField(ref, field, value); }

// Design A: 标签1, 按钮1 and, in front of both, 标签2. With `submit` the
// button sends a form, so the page's body is one form.
struct Design {
    PageModel model;
    // Each ref stays 0 until placeComponent returns one for it.
    ControlRef label1 = 0, button = 0, label2 = 0;
};

// Components get their ids in placing order per kind, so the pages here hold 标签1, 按钮1 and 标签2,
// which the other helpers cut by.
Design designA(bool submit) {
    Design d;
    d.label1 = d.model.placeComponent(K::Label, 10, 20, 80, 25);
    d.button = d.model.placeComponent(K::Button, 10, 60, 75, 25);
    d.label2 = d.model.placeComponent(K::Label, 10, 100, 80, 25);
    if (submit) setRecord(d.model, d.button, 10, "提交按钮");
    return d;
}

// The generator's page for the model's own settings, used as the reference every follow is
// compared with.
std::string gen(const Design& d, Mode mode) { return generatePageCode(d.model, mode, d.model.settings); }

// gone lists the ids of components deleted since the code was generated; their blocks are to be
// taken out.
FollowedPage follow(std::string_view code, const Design& d, Mode mode, const Ids& gone = {}) {
    return followDesign(code, d.model, mode, d.model.settings, gone);
}

// The piece of `page` from `from` through the first `to` after it.
std::string cut(const std::string& page, std::string_view from, std::string_view to) {
    // When from is absent, end is set to npos as well, so the EXPECT flags it and an empty string
    // comes back.
    const size_t begin = page.find(from);
    const size_t end = begin == std::string::npos ? begin : page.find(to, begin);
    EXPECT_NE(end, std::string::npos) << from;
    if (end == std::string::npos) return {};
    // The length reaches through the end of to, so to is included: in "ab#x {c }\r\n" with from
    // "#x {" at 2 and to " }\r\n" at 7, the length is 7 + 4 - 2 = 9, giving "#x {c }\r\n".
    return page.substr(begin, end + to.size() - begin);
}

// The block ends at the first closing tag of its keyword after the start tag, in the mode's
// keywords.
std::string blockOf(const std::string& page, Mode mode, std::string_view id) {
    const bool zh = mode == Mode::Chinese;
    return cut(page, std::string(zh ? "<定义元素 身份=" : "<DIV id=") + std::string(id) + ">",
               zh ? "</定义元素>\r\n" : "</DIV>\r\n");
}
std::string ruleOf(const std::string& page, std::string_view id) { return cut(page, "#" + std::string(id) + " {", " }\r\n"); }
// The tests erase this text from generated pages, which only works when the generator writes each
// rule in a style element of its own, in the same mode's keyword.
std::string sheetOf(const std::string& page, Mode mode, std::string_view id) {
    const std::string rule = ruleOf(page, id);
    return mode == Mode::Chinese ? "<样式表>\r\n" + rule + "</样式表>\r\n" : "<STYLE>\r\n" + rule + "</STYLE>\r\n";
}

// Only the first match is replaced; a missing from is flagged and the text comes back unchanged.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}
std::string erased(std::string text, std::string_view what) { return replaced(std::move(text), what, ""); }

// Generated page A with the user's hand on it: a paragraph before the
// blocks, a script between them (naming a block in its text), a paragraph
// after them with a line end of its own, a comment inside 标签1's style
// sheet, a comment naming a block, and attributes on the body.
std::string handEdited(const Design& d, Mode mode) {
    const bool zh = mode == Mode::Chinese;
    std::string page = gen(d, mode);
    // replaced acts on the first match, so the comment lands in front of 标签1's rule and so inside
    // its style sheet.
    page = replaced(page, "#标签1 {", "/* 顶部的标题 */\r\n#标签1 {");
    page = replaced(page, zh ? "<内容>" : "<BODY>", zh ? "<内容 class=main onload=\"go()\">" : "<BODY class=main onload=\"go()\">");
    // The script holds a bare < and a quoted DIV start naming 按钮1, and the comment names 标签2;
    // neither must be taken for a block when the page is followed.
    page = replaced(page, blockOf(page, mode, "标签1"), "<P>欢迎</P>\r\n" + blockOf(page, mode, "标签1") +
                                                          "<SCRIPT>\r\nif (a < b) w('<DIV id=按钮1>');\r\n</SCRIPT>\r\n"
                                                          "<!-- <DIV id=标签2> -->\r\n");
    // This paragraph ends with LF alone, unlike the generator's CR LF, so a follower that
    // normalised line ends would fail these tests.
    page = replaced(page, blockOf(page, mode, "按钮1"), blockOf(page, mode, "按钮1") + "<P>完</P>\n");
    return page;
}

constexpr Mode kModes[] = {Mode::Chinese, Mode::English};

TEST(FollowDesign, GeneratedPageBecomesTheNewDesignsPage) {
    for (Mode mode : kModes) {
        for (bool submit : {false, true}) {
            SCOPED_TRACE(testing::Message() << (mode == Mode::Chinese ? "Chinese" : "English") << (submit ? ", form" : ""));
            Design d = designA(submit);
            const std::string before = gen(d, mode);
            // B: 标签1 moves, the button's caption changes, 标签2 is deleted,
            // a label and an edit box (first in the generator's order) are new.
            d.model.component(d.label1)->left = 200;
            // The new caption holds a space, so a caption written unquoted or cut at the space
            // would fail the comparison.
            d.model.component(d.button)->caption = "发送 出去";
            d.model.removeComponent(K::Label, d.label2);
            d.model.placeComponent(K::Label, 300, 20, 80, 25);
            d.model.placeComponent(K::EditBox, 300, 60, 120, 25);
            // 标签2 is passed as gone so its block and rule leave the code.
            const FollowedPage after = follow(before, d, mode, {"标签2"});
            EXPECT_EQ(after.code, gen(d, mode));
            // writtenAgain lists the new blocks in the generator's order, not in placing order, so
            // the edit box placed last comes first; the new label is 标签3.
            EXPECT_EQ(after.writtenAgain, (Ids{"编辑框1", "标签3"}));
        }
    }
}

TEST(FollowDesign, HandWrittenPartsStayByteForByte) {
    for (Mode mode : kModes) {
        SCOPED_TRACE(mode == Mode::Chinese ? "Chinese" : "English");
        Design d = designA(true);
        const std::string page = handEdited(d, mode);
        const std::string before = gen(d, mode);
        d.model.component(d.label1)->top = 333;
        d.model.component(d.button)->caption = "好";
        const std::string after = gen(d, mode);
        // These checks stop the test unless both changes really alter the generated text, so the
        // comparison below is not met by accident.
        ASSERT_NE(ruleOf(before, "标签1"), ruleOf(after, "标签1"));
        ASSERT_NE(blockOf(before, mode, "按钮1"), blockOf(after, mode, "按钮1"));

        // The expected page is the hand-edited one with just the changed rule and the changed
        // button block swapped for their new forms; every hand-written byte around them stays.
        std::string expected = replaced(page, ruleOf(before, "标签1"), ruleOf(after, "标签1"));
        expected = replaced(expected, blockOf(before, mode, "按钮1"), blockOf(after, mode, "按钮1"));
        const FollowedPage followed = follow(page, d, mode);
        EXPECT_EQ(followed.code, expected);
        EXPECT_TRUE(followed.writtenAgain.empty());
    }
}

TEST(FollowDesign, UnchangedDesignLeavesTheCodeAsItIs) {
    for (Mode mode : kModes) {
        const Design d = designA(true);
        // The plain generated page and the hand-edited one must both come back byte for byte when
        // the design has not moved.
        for (const std::string& page : {gen(d, mode), handEdited(d, mode)}) {
            const FollowedPage followed = follow(page, d, mode);
            EXPECT_EQ(followed.code, page);
            EXPECT_TRUE(followed.writtenAgain.empty());
        }
    }
}

// 标签2 lies in front, so deleting it changes no other component's layer.
TEST(FollowDesign, DeletedComponentsBlocksGoAndNothingElse) {
    for (Mode mode : kModes) {
        SCOPED_TRACE(mode == Mode::Chinese ? "Chinese" : "English");
        const bool zh = mode == Mode::Chinese;
        Design d = designA(false);
        const std::string before = gen(d, mode);
        // The user's own element and rule with an id that is no component.
        const std::string ownBlock = zh ? "<定义元素 身份=广告>\r\n广告\r\n</定义元素>\r\n" : "<DIV id=广告>\r\n广告\r\n</DIV>\r\n";
        const std::string ownRule = "#广告 { color:red; }\r\n";
        std::string page = handEdited(d, mode);
        page = replaced(page, blockOf(page, mode, "按钮1"), blockOf(page, mode, "按钮1") + ownBlock);
        page = replaced(page, ruleOf(page, "标签1"), ruleOf(page, "标签1") + ownRule);
        d.model.removeComponent(K::Label, d.label2);

        // 标签2 was alone in its style element, so the whole element goes with its block, while the
        // user's 广告 block and rule stay.
        const std::string expected = erased(erased(page, sheetOf(before, mode, "标签2")), blockOf(before, mode, "标签2"));
        // 标签7 has no block in the page, so listing it as gone changes nothing.
        const FollowedPage followed = follow(page, d, mode, {"标签2", "标签7"});
        EXPECT_EQ(followed.code, expected);
        EXPECT_TRUE(followed.writtenAgain.empty());

        // A gone rule that shares its style sheet with the user's goes alone.
        const std::string shared = replaced(page, ruleOf(page, "标签2"), ruleOf(page, "标签2") + ownRule);
        EXPECT_EQ(follow(shared, d, mode, {"标签2"}).code,
                  erased(erased(shared, ruleOf(before, "标签2")), blockOf(before, mode, "标签2")));
    }
}

// What the user writes inside a component's own rule and element stays
// byte for byte whatever the design does to that component, and the
// design's values are right: taken out again, the page is the generator's
// page for the new design.
TEST(FollowDesign, HandEditsInsideABlockSurviveDesignChanges) {
    // Where in the component's rule or element the user writes: after (or
    // before) `anchor`, the first one after the rule's or element's start.
    struct HandEdit {
        const char* name;
        bool inRule;
        const char* anchorZh;
        const char* anchorEn;
        bool before;
        const char* textZh;
        const char* textEn;
    };
    // Each row gives the anchor in both modes because Chinese pages use the Chinese keywords;
    // before says whether the text goes in front of the anchor or after it.
    const HandEdit edits[] = {
        {"a declaration added", true, "{", "{", false, " 边框:1px 实线 红色;", " border:1px solid red;"},
        {"a comment inside the rule", true, "定位:绝对定位;", "position:absolute;", false, " /* 手写 */", " /* 手写 */"},
        // A ";" inside brackets cuts no declaration: what follows it is no
        // layout declaration of the design's, though it reads like one.
        {"a url(...) holding a \";\"", true, "{", "{", false, " 背景:url(data:text/plain;上边:0);",
         " background:url(data:text/plain;top:0);"},
        {"an attribute on the element", false, "<输入域", "<INPUT", false, " onclick=\"打招呼()\"", " onclick=\"打招呼()\""},
        {"an attribute on the block", false, ">", ">", true, " title=\"提示\"", " title=\"提示\""},
        {"text and a tag where the design writes none", false, "</定义元素>", "</DIV>", true, "<B>点我</B>\r\n",
         "<B>点我</B>\r\n"},
    };
    // 按钮1, 文本框1 and 标签1; each change is made to 按钮1 or 文本框1.
    struct Page {
        PageModel model;
        ControlRef button = 0, textBox = 0, label = 0;
    };
    // The button is placed first and the label last, so the ids are 按钮1, 文本框1 and 标签1, and the
    // restack case reverses this order.
    auto page = [] {
        Page p;
        p.button = p.model.placeComponent(K::Button, 10, 60, 75, 25);
        p.textBox = p.model.placeComponent(K::TextBox, 100, 60, 120, 40);
        p.label = p.model.placeComponent(K::Label, 10, 10, 80, 25);
        return p;
    };
    struct Change {
        const char* name;
        bool onTextBox;
        void (*make)(Page&);
    };
    // A null make marks the delete and undo case, handled apart below.
    const Change changes[] = {
        {"move", false, [](Page& p) { p.model.component(p.button)->left = 240; }},
        {"resize", false, [](Page& p) {
             p.model.component(p.button)->width = 130;
             p.model.component(p.button)->height = 40;
         }},
        {"caption", false, [](Page& p) { p.model.component(p.button)->caption = "好 的"; }},
        {"colour", true, [](Page& p) { setRecord(p.model, p.textBox, 8, "#FF0000"); }},
        {"restack", false, [](Page& p) { p.model.setPageOrder({p.textBox, p.label, p.button}); }},
        {"delete and undo", false, nullptr},
    };
    for (Mode mode : kModes) {
        const bool zh = mode == Mode::Chinese;
        for (const Change& change : changes) {
            for (const HandEdit& edit : edits) {
                SCOPED_TRACE(testing::Message() << edit.name << " × " << change.name << (zh ? ", Chinese" : ", English"));
                Page p = page();
                const std::string id = change.onTextBox ? "文本框1" : "按钮1";
                const std::string before = generatePageCode(p.model, mode, p.model.settings);
                // The user's edit, made on the generated page.
                const std::string start = edit.inRule ? "#" + id + " {" : std::string(zh ? "身份=" : "id=") + id;
                const std::string anchor = zh ? edit.anchorZh : edit.anchorEn;
                const std::string text = zh ? edit.textZh : edit.textEn;
                // The text box's element holds no input tag, so edits anchored at a tag opening
                // with < are skipped for it.
                if (change.onTextBox && !edit.inRule && anchor.starts_with("<")) continue;  // no input in a text box
                const size_t from = before.find(start);
                ASSERT_NE(from, std::string::npos);
                const size_t at = before.find(anchor, from);
                ASSERT_NE(at, std::string::npos);
                std::string edited = before;
                // For "an attribute on the block" the anchor is the first > after id=按钮1, the end
                // of the DIV start tag; inserting in front of it puts title="提示" inside that tag.
                edited.insert(edit.before ? at : at + anchor.size(), text);

                std::string followed;
                if (change.make) {
                    change.make(p);
                    followed = followDesign(edited, p.model, mode, p.model.settings, {}).code;
                } else {
                    // Deleted, then brought back by an undo with the code the
                    // deletion took out.
                    const ComponentSnapshot snapshot = *p.model.snapshot(p.button);
                    p.model.removeComponent(K::Button, p.button);
                    // With the button's id gone, its rule and element leave the code, the hand
                    // edit with them, and removed holds exactly one entry for it.
                    const FollowedPage deleted = followDesign(edited, p.model, mode, p.model.settings, {id});
                    ASSERT_EQ(deleted.code.find(text), std::string::npos);
                    ASSERT_EQ(deleted.removed.size(), 1u);
                    p.model.restore(snapshot);
                    // deleted.removed is passed back so the restored component gets the code the
                    // deletion took out, hand edit included, instead of fresh generated code.
                    followed = followDesign(deleted.code, p.model, mode, p.model.settings, {}, deleted.removed).code;
                }
                // The edit must appear once; cutting it out must leave exactly the generator's
                // page, so every design value around it has been brought up to date.
                const size_t kept = followed.find(text);
                ASSERT_NE(kept, std::string::npos) << followed;
                EXPECT_EQ(followed.find(text, kept + 1), std::string::npos);
                std::string designOnly = followed;
                designOnly.erase(kept, text.size());
                EXPECT_EQ(designOnly, generatePageCode(p.model, mode, p.model.settings));
                // Following again changes nothing.
                EXPECT_EQ(followDesign(followed, p.model, mode, p.model.settings, {}).code, followed);
            }
        }
    }
}

// Every kind, through changes that add or take out the design's own
// attributes and tags (a value, a checked mark, rows, items, a link, a
// hidden player, colours, another input mode): the generated page becomes
// the new design's page, and the user's attribute on the element and
// declaration in the rule stay, once each.
TEST(FollowDesign, EveryKindsChangesReachItsBlock) {
    auto field = [](PageModel& m, ControlRef ref, K kind, std::string_view id, std::string_view value) {
        // ASSERT_NE inside this lambda returns only from the lambda, so a missing property skips
        // the set but the test goes on and fails on its later checks.
        const PropertyRule* rule = property(kind, id);
        ASSERT_NE(rule, nullptr) << id;
        m.setRecordField(ref, rule->field, value);
    };
    struct Case {
        const char* name;
        K kind;
        // before shapes the component before the first page is generated; after is the change the
        // follow has to carry into the code.
        std::function<void(PageModel&, ControlRef)> before, after;
    };
    auto none = [](PageModel&, ControlRef) {};
    const Case cases[] = {
        {"label caption emptied and linked", K::Label, none,
         [&](PageModel& m, ControlRef r) {
             m.component(r)->caption = "";
             field(m, r, K::Label, "address", "http://例子.cn/");
         }},
        {"label's link taken out", K::Label, [&](PageModel& m, ControlRef r) { field(m, r, K::Label, "address", "a.html"); },
         [&](PageModel& m, ControlRef r) { field(m, r, K::Label, "address", "XXX"); }},
        {"edit box given a value", K::EditBox, none, [](PageModel& m, ControlRef r) { m.component(r)->content = "值"; }},
        {"edit box's value taken out", K::EditBox, [](PageModel& m, ControlRef r) { m.component(r)->content = "值"; },
         [](PageModel& m, ControlRef r) { m.component(r)->content = ""; }},
        {"edit box made many lines", K::EditBox, none,
         [&](PageModel& m, ControlRef r) { field(m, r, K::EditBox, "inputMode", "多行输入"); }},
        {"edit box made a password", K::EditBox, none,
         [&](PageModel& m, ControlRef r) { field(m, r, K::EditBox, "inputMode", "密码方式"); }},
        {"button made to reset", K::Button, none, [](PageModel& m, ControlRef r) { m.setRecordField(r, 10, "撤销按钮"); }},
        {"radio checked", K::RadioButton, none, [](PageModel& m, ControlRef r) { m.component(r)->checked = true; }},
        {"check box unchecked", K::CheckBox, [](PageModel& m, ControlRef r) { m.component(r)->checked = true; },
         [](PageModel& m, ControlRef r) {
             m.component(r)->checked = false;
             m.component(r)->caption = "新的 标题";
         }},
        {"combo box items added", K::ComboBox, none,
         [&](PageModel& m, ControlRef r) { field(m, r, K::ComboBox, "items", "甲,乙,丙"); }},
        {"combo box items taken out", K::ComboBox, [&](PageModel& m, ControlRef r) { field(m, r, K::ComboBox, "items", "甲,乙,丙"); },
         [&](PageModel& m, ControlRef r) { field(m, r, K::ComboBox, "items", "乙"); }},
        {"text box lines taken out", K::TextBox, [](PageModel& m, ControlRef r) { m.component(r)->content = "一\r\n二\r\n三"; },
         [](PageModel& m, ControlRef r) { m.component(r)->content = "二"; }},
        {"picture described", K::PictureBox, none,
         [&](PageModel& m, ControlRef r) { field(m, r, K::PictureBox, "description", "一张图"); }},
        {"player hidden", K::MediaPlayer, none, [&](PageModel& m, ControlRef r) { field(m, r, K::MediaPlayer, "hidePicture", "真"); }},
        {"table grown, cells filled, coloured", K::Table, none,
         [&](PageModel& m, ControlRef r) {
             m.component(r)->rowCount = 5;
             m.component(r)->columnCount = 4;
             m.component(r)->setCell(4, 3, "角");
             field(m, r, K::Table, "borderColour", "#FF0000");
         }},
        {"table shrunk, a cell emptied, colour taken out", K::Table,
         [&](PageModel& m, ControlRef r) {
             m.component(r)->setCell(0, 0, "甲");
             field(m, r, K::Table, "borderColour", "#FF0000");
         },
         [&](PageModel& m, ControlRef r) {
             m.component(r)->rowCount = 2;
             m.component(r)->columnCount = 1;
             m.component(r)->setCell(0, 0, "");
             field(m, r, K::Table, "borderColour", "#000000");
         }},
        {"table's rows added", K::Table, none, [](PageModel& m, ControlRef r) { m.component(r)->rowCount = 6; }},
        {"table's columns taken out, resized", K::Table, [](PageModel& m, ControlRef r) { m.component(r)->columnCount = 5; },
         [](PageModel& m, ControlRef r) {
             m.component(r)->columnCount = 2;
             m.component(r)->width = 200;
             m.component(r)->height = 97;
         }},
        {"cells broken into lines and given markup", K::Table, none,
         [](PageModel& m, ControlRef r) {
             m.component(r)->setCell(0, 0, "一\r\n二");
             m.component(r)->setCell(1, 1, "a<b & <表格> \"x\"");
         }},
        {"a cell's line breaks taken out", K::Table, [](PageModel& m, ControlRef r) { m.component(r)->setCell(1, 0, "一\r\n二\n三"); },
         [](PageModel& m, ControlRef r) { m.component(r)->setCell(1, 0, "一 二"); }},
        {"label given markup", K::Label, none, [](PageModel& m, ControlRef r) { m.component(r)->caption = "x<y & <表格>"; }},
        {"button's caption emptied", K::Button, none, [](PageModel& m, ControlRef r) { m.component(r)->caption = ""; }},
        {"radio's caption emptied", K::RadioButton, [](PageModel& m, ControlRef r) { m.component(r)->caption = "男"; },
         [](PageModel& m, ControlRef r) { m.component(r)->caption = ""; }},
        {"check box captioned with quotes and markup", K::CheckBox, none,
         [](PageModel& m, ControlRef r) { m.component(r)->caption = "说 \"好\" ＜表格＞ &"; }},
        {"edit box's value quoted", K::EditBox, none, [](PageModel& m, ControlRef r) { m.component(r)->content = "“引” <b>"; }},
        {"picture's description taken out", K::PictureBox,
         [&](PageModel& m, ControlRef r) { field(m, r, K::PictureBox, "description", "一张图"); },
         [&](PageModel& m, ControlRef r) { field(m, r, K::PictureBox, "description", ""); }},
        {"combo box items with markup", K::ComboBox, none,
         [&](PageModel& m, ControlRef r) { field(m, r, K::ComboBox, "items", "<甲>,&乙"); }},
        {"text box lines with markup", K::TextBox, none, [](PageModel& m, ControlRef r) { m.component(r)->content = "a<b\r\n&c"; }},
    };
    for (Mode mode : kModes) {
        const bool zh = mode == Mode::Chinese;
        const std::string declaration = zh ? " 边框:1px 实线 红色;" : " border:1px solid red;";
        const std::string attribute = " title=\"提示\"";
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (zh ? ", Chinese" : ", English"));
            PageModel m;
            // This label stands apart from the component under test, so the page always holds
            // another component's block and rule that must stay untouched.
            m.placeComponent(K::Label, 300, 300, 80, 25);
            const ControlRef ref = m.placeComponent(c.kind, 10, 10, 120, 60);
            c.before(m, ref);
            // The id is the one the generator writes for this kind and tag, used to find the
            // element and rule below.
            const std::string id = elementId(c.kind, m.component(ref)->tag);
            const std::string before = generatePageCode(m, mode, m.settings);
            std::string edited = before;
            const size_t element = edited.find(std::string(zh ? "<定义元素 身份=" : "<DIV id=") + id + ">");
            ASSERT_NE(element, std::string::npos);
            // The attribute goes in front of the id attribute inside the element's start tag.
            edited.insert(edited.find(zh ? " 身份=" : " id=", element), attribute);
            // "#" + id + " {" is id.size() + 3 bytes long, id counted in bytes, so the declaration
            // lands right after the {: for 标签1, seven bytes in UTF-8, ten bytes past the #.
            edited.insert(edited.find("#" + id + " {") + id.size() + 3, declaration);
            c.after(m, ref);
            const std::string after = generatePageCode(m, mode, m.settings);
            // Each change must alter the generated page, or following it would prove nothing.
            ASSERT_NE(before, after);

            // The untouched page must follow into the new page exactly, before any hand edits are
            // involved.
            EXPECT_EQ(followDesign(before, m, mode, m.settings, {}).code, after);
            std::string followed = followDesign(edited, m, mode, m.settings, {}).code;
            EXPECT_EQ(followDesign(followed, m, mode, m.settings, {}).code, followed);
            // Each hand piece must appear once, and with both cut out the rest must equal the new
            // design's page.
            for (const std::string& mine : {attribute, declaration}) {
                const size_t at = followed.find(mine);
                ASSERT_NE(at, std::string::npos) << followed;
                EXPECT_EQ(followed.find(mine, at + 1), std::string::npos);
                followed.erase(at, mine.size());
            }
            EXPECT_EQ(followed, after);
        }
    }
}

// A value the design owns is the design's again after the user changed it
// by hand; one it no longer writes goes; the user's own stay in place.
TEST(FollowDesign, TheDesignTakesBackWhatItOwns) {
    struct Case {
        const char* name;
        const char* from;  // in the generated English page
        const char* to;    // the user's edit
        const char* after; // after the design's change, in place of `to`
    };
    // Each row swaps from for to in the generated English page, follows the unchanged design, and
    // expects after in place: the design's own values come back, extra ones it no longer writes
    // go, and the user's additions stay. In the first row left returns to 10px while color:red
    // stays; in the second the removed position comes back before the user's color.
    const Case cases[] = {
        {"a declaration of the design's edited", "left:10px;", "left:99px; color:red;", "left:10px; color:red;"},
        {"a declaration of the design's taken out and one added", "position:absolute;\r\nleft:10px;",
         "color:red;\r\nleft:10px;", "position:absolute;\r\ncolor:red;\r\nleft:10px;"},
        {"an attribute of the design's edited", "type=Checkbox name=选择框1", "type=Radio  name=别的 accesskey=k",
         "type=Checkbox name=选择框1 accesskey=k"},
        {"a caption edited by hand", ">选择框1</LABEL>", ">别的<I>字</I></LABEL>", ">选择框1</LABEL>"},
        {"a checked mark the design no longer writes", "value=\"选择框1\" >",
         "value=\"选择框1\" checked tabindex=2 >", "value=\"选择框1\" tabindex=2 >"},
        {"the caption's look edited by hand", "overflow:hidden;white-space:nowrap;\">",
         "overflow:visible;\" class=k>", "overflow:hidden;white-space:nowrap;\" class=k>"},
        {"a cell's size edited by hand", "<TD style=\"box-sizing:border-box;", "<TD style=\"", "<TD style=\"box-sizing:border-box;"},
        {"a size given by hand to a cell the design sizes not", "</TD><TD>", "</TD><TD style=\"height:50px\" class=k>",
         "</TD><TD class=k>"},
    };
    PageModel m;
    const ControlRef box = m.placeComponent(K::CheckBox, 10, 10, 80, 25);
    m.component(box)->caption = "选择框1";
    m.placeComponent(K::Table, 200, 10, 120, 60);
    // The design never changes in this test, so every difference from the page comes from the hand
    // edit.
    const std::string page = generatePageCode(m, Mode::English, m.settings);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // replaced flags any from missing from the generated page, so these rows must keep
        // matching the generator's output.
        const std::string edited = replaced(page, c.from, c.to);
        const std::string followed = followDesign(edited, m, Mode::English, m.settings, {}).code;
        EXPECT_EQ(followed, replaced(page, c.from, c.after));
    }
}

// Blocks and rules the user deleted by hand come back where the generator
// writes them; the blocks are reported.
TEST(FollowDesign, WhatTheUserDeletedIsWrittenAgain) {
    struct Case {
        const char* name;
        // Order matters because writtenAgain is compared as a list.
        Ids blocks;  // deleted by hand, in the generator's order
        Ids rules;
    };
    const Case cases[] = {
        {"a block between blocks", {"标签2"}, {}},
        {"the first block", {"标签1"}, {}},
        {"the last block", {"按钮1"}, {}},
        {"every block", {"标签1", "标签2", "按钮1"}, {}},
        {"a rule", {}, {"标签2"}},
        {"every rule", {}, {"标签1", "标签2", "按钮1"}},
        {"a block and another's rule", {"标签2"}, {"标签1"}},
    };
    for (Mode mode : kModes) {
        for (bool submit : {false, true}) {
            const Design d = designA(submit);
            const std::string page = gen(d, mode);
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << c.name << (mode == Mode::Chinese ? ", Chinese" : ", English")
                                                << (submit ? ", form" : ""));
                std::string edited = page;
                // Pieces are cut from the unedited page, so each erase removes exactly one
                // generated block, and its whole style element for rules.
                for (const std::string& id : c.blocks) edited = erased(edited, blockOf(page, mode, id));
                for (const std::string& id : c.rules) edited = erased(edited, sheetOf(page, mode, id));
                const FollowedPage followed = follow(edited, d, mode);
                // Every deleted piece returns to where the generator writes it, giving back the
                // generated page exactly.
                EXPECT_EQ(followed.code, page);
                EXPECT_EQ(followed.writtenAgain, c.blocks);
            }
        }
    }
}

// How blocks are found, on one label in English: {T} is its generated
// block, {R} its rule, {S} the rule in a style element of its own.
TEST(FollowDesign, BlocksAreFoundByThePagesStructure) {
    struct Case {
        const char* name;
        const char* code;
        Ids gone;
        const char* expected;
        Ids writtenAgain;
    };
    // Among the rows: a missing rule gets a new style element in front of the body, or inside HEAD
    // before its end when there is no body; a lone unfinished script or unended comment pushes the
    // new block in front of it; an empty page becomes just the new style element and block.
    const Case cases[] = {
        {"rules for another id, a descendant, a typed or a grouped selector are the user's",
         "<STYLE>\r\n#标签12 { a:1 }\r\n#标签1 .x { b:2 }\r\ndiv#标签1 { c:3 }\r\n#标签1, p { d:4 }\r\n</STYLE>\r\n<BODY>\r\n{T}</BODY>\r\n",
         {},
         "<STYLE>\r\n#标签12 { a:1 }\r\n#标签1 .x { b:2 }\r\ndiv#标签1 { c:3 }\r\n#标签1, p { d:4 }\r\n</STYLE>\r\n{S}<BODY>\r\n{T}</BODY>\r\n",
         {}},
        {"the rule among others, after a comment, with braces in a string and a comment",
         "<STYLE><!--\r\np { x:1 }\r\n/* c */ #标签1   {\r\ncontent:\"}\"; /* } */ left:1px; }\r\nh1 { y:2 }\r\n--></STYLE>\r\n<BODY>\r\n{T}</BODY>\r\n",
         {},
         "<STYLE><!--\r\np { x:1 }\r\n/* c */ #标签1   {\r\nposition:absolute;\r\ncontent:\"}\"; /* } */ left:10px; top:20px; "
         "width:80px; height:25px; z-index:1; }\r\nh1 { y:2 }\r\n--></STYLE>\r\n<BODY>\r\n{T}</BODY>\r\n",
         {}},
        {"a rule whose } never comes runs to the end of its sheet",
         "<STYLE>\r\n#标签1 { left:1px;\r\n</STYLE>\r\n<BODY>\r\n{T}</BODY>\r\n", {}, "{S}<BODY>\r\n{T}</BODY>\r\n", {}},
        {"nested elements of the same name, in any letter case or as the keyword",
         "{S}<BODY>\r\n<div ID=标签1>\r\n<DIV>a</DIV><定义元素>b</定义元素>\r\n</div>\r\n<P>x</P>\r\n</BODY>\r\n",
         {},
         "{S}<BODY>\r\n<div id=标签1>\r\n标签1\r\n</div>\r\n<P>x</P>\r\n</BODY>\r\n",
         {}},
        {"the first of two blocks with one id counts",
         "{S}<BODY>\r\n<DIV id=\"标签1\">old</DIV>\r\n<DIV id=标签1>second</DIV>\r\n</BODY>\r\n",
         {},
         "{S}<BODY>\r\n{T}<DIV id=标签1>second</DIV>\r\n</BODY>\r\n",
         {}},
        {"an id in a comment, a script or a text is no block",
         "{S}<BODY>\r\n<!-- <DIV id=标签1>c</DIV> -->\r\n<SCRIPT>w('<DIV id=标签1>s</DIV>')</SCRIPT>\r\nid=标签1\r\n</BODY>\r\n",
         {},
         "{S}<BODY>\r\n<!-- <DIV id=标签1>c</DIV> -->\r\n<SCRIPT>w('<DIV id=标签1>s</DIV>')</SCRIPT>\r\nid=标签1\r\n{T}</BODY>\r\n",
         {"标签1"}},
        {"a block whose end tag never comes is its start tag",
         "{S}<BODY>\r\n<DIV id=标签1>\r\nold\r\n</BODY>\r\n", {}, "{S}<BODY>\r\n{T}old\r\n</BODY>\r\n", {}},
        {"a component's block inside a deleted one goes with it and is written again",
         "{S}<BODY>\r\n<DIV id=标签9>\r\n<DIV id=标签1>x</DIV>\r\n</DIV>\r\n<P>p</P>\r\n</BODY>\r\n",
         {"标签9"},
         "{S}<BODY>\r\n<P>p</P>\r\n{T}</BODY>\r\n",
         {"标签1"}},
        {"what stood around a deleted block does not run together into a tag",
         "{S}<BODY>\r\n<P>a <<DIV id=标签9>x</DIV>b</P>\r\n{T}</BODY>\r\n", {"标签9"},
         "{S}<BODY>\r\n<P>a < b</P>\r\n{T}</BODY>\r\n", {}},
        {"after a quote that never closes nothing changes",
         "<BODY>\r\n<DIV id=标签1>old</DIV>\r\n<P title=\"never closed>\r\n<DIV id=标签1>x</DIV><DIV id=标签9></DIV>\r\n</BODY>",
         {"标签9"},
         "{S}<BODY>\r\n{T}<P title=\"never closed>\r\n<DIV id=标签1>x</DIV><DIV id=标签9></DIV>\r\n</BODY>",
         {}},
        {"before a comment that never ends go the blocks it hides",
         "<BODY>\r\n<!-- open\r\n<DIV id=标签1>x</DIV>\r\n</BODY>", {},
         "{S}<BODY>\r\n{T}<!-- open\r\n<DIV id=标签1>x</DIV>\r\n</BODY>", {"标签1"}},
        {"a style sheet whose end tag holds a quote that never closes hides the rest",
         "<STYLE>\r\n#标签1 {}\r\n</STYLE title=\"x>\r\n<BODY>\r\n</BODY>", {},
         "{S}{T}<STYLE>\r\n#标签1 {}\r\n</STYLE title=\"x>\r\n<BODY>\r\n</BODY>", {"标签1"}},
        {"a script that never ends hides the rest", "<HEAD></HEAD>\r\n<SCRIPT>\r\n<DIV id=标签1>x</DIV>", {},
         "<HEAD>{S}</HEAD>\r\n{T}<SCRIPT>\r\n<DIV id=标签1>x</DIV>", {"标签1"}},
        {"nothing at all", "", {}, "{S}{T}", {"标签1"}},
    };
    PageModel m;
    m.placeComponent(K::Label, 10, 20, 80, 25);
    const std::string page = generatePageCode(m, Mode::English, m.settings);
    const std::string block = blockOf(page, Mode::English, "标签1");
    const std::string rule = ruleOf(page, "标签1");
    // Each marker is replaced wherever it occurs, searching from the start each time, with {T}
    // done first; {S} is the rule wrapped in a style element of its own.
    auto expand = [&](std::string text) {
        for (const auto& [mark, with] : {std::pair<std::string, std::string>{"{T}", block}, {"{R}", rule},
                                         {"{S}", "<STYLE>\r\n" + rule + "</STYLE>\r\n"}})
            for (size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), with);
        return text;
    };
    for (const Case& c : cases) {
        // gone is passed to the second follow too, so both see the same deletions.
        const FollowedPage followed = followDesign(expand(c.code), m, Mode::English, m.settings, c.gone);
        EXPECT_EQ(followed.code, expand(c.expected)) << c.name;
        EXPECT_EQ(followed.writtenAgain, c.writtenAgain) << c.name;
        // Following again changes nothing.
        EXPECT_EQ(followDesign(followed.code, m, Mode::English, m.settings, c.gone).code, followed.code) << c.name;
    }
}

// Shapes that cost a reader that looks back or searches again on every
// piece: deep nesting that never closes, a long style sheet prelude of ";",
// "<" that opens no tag, and many deleted blocks in a row.
// The blocks the design window and the editor point at: for each component
// its rule and its element, in page order; a second copy the user made is
// not the component's, and an id in a comment is no block.
// The page's title and background follow the design window; the user's
// own attributes and every other byte stay.
TEST(FollowFrame, TitleAndBackgroundFollowTheDesignWindow) {
    PageSettings red;
    red.title = "新标题";
    // The attribute carries its leading space and the Chinese keyword; English pages get bgcolor
    // in its place, as the third case shows.
    red.backgroundColourAttribute = " 背景颜色=#FF0000";
    PageSettings plain;
    plain.title = "页";
    struct Case {
        const char* name;
        Mode mode;
        const char* code;
        const PageSettings* settings;
        const char* expected;
    };
    // Only the first real body start is touched: a body tag in a comment is skipped, a title with
    // no end is left alone, and a page with neither changes nothing.
    const Case cases[] = {
        {"title and colour written", Mode::Chinese, "<开头><标题>页</标题></开头>\r\n<内容>\r\n你好</内容>", &red,
         "<开头><标题>新标题</标题></开头>\r\n<内容 背景颜色=#FF0000>\r\n你好</内容>"},
        {"a colour taken out, the user's attribute kept", Mode::Chinese,
         "<标题>页</标题><内容 背景颜色=#00FF00 onload=\"开始()\">x</内容>", &plain,
         "<标题>页</标题><内容 onload=\"开始()\">x</内容>"},
        {"English keywords, an empty title", Mode::English, "<HTML><TITLE></TITLE><BODY bgcolor=#000000 >a", &red,
         "<HTML><TITLE>新标题</TITLE><BODY bgcolor=#FF0000 >a"},
        {"a title that never ends stays", Mode::English, "<TITLE>页<BODY>a", &red,
         "<TITLE>页<BODY>a"},
        {"only the first body counts; a body in a comment is none", Mode::English,
         "<!-- <BODY> --><BODY><p>x</p><BODY bgcolor=#111111>", &red,
         "<!-- <BODY> --><BODY bgcolor=#FF0000><p>x</p><BODY bgcolor=#111111>"},
        {"no frame at all: nothing changes", Mode::Chinese, "只有文字 <段落>", &red, "只有文字 <段落>"},
    };
    for (const Case& c : cases) {
        // Following again must give the same bytes, so the follow leaves no trace of its own.
        const std::string followed = followFrame(c.code, c.mode, *c.settings);
        EXPECT_EQ(followed, c.expected) << c.name;
        EXPECT_EQ(followFrame(followed, c.mode, *c.settings), followed) << c.name << ": followed again";
    }
}

// The generator's page for one window is, followed, the generator's page for
// the other, in both modes.
TEST(FollowFrame, GeneratedPageBecomesTheNewWindowsPage) {
    PageModel model;
    model.placeComponent(ComponentKind::Label, 10, 10, 80, 20);
    PageSettings before;
    before.title = "旧";
    PageSettings after;
    after.title = "新的 标题";
    after.backgroundColourAttribute = " 背景颜色=#336699";
    // Only after carries a background picture, so each direction must add or take out that
    // attribute as well as the colour and title.
    after.backgroundPictureAttribute = " 背景图片=\"图/底.png\"";
    for (Mode mode : {Mode::Chinese, Mode::English}) {
        EXPECT_EQ(followFrame(generatePageCode(model, mode, before), mode, after), generatePageCode(model, mode, after));
        EXPECT_EQ(followFrame(generatePageCode(model, mode, after), mode, before), generatePageCode(model, mode, before));
    }
}

TEST(ComponentBlocks, EachComponentsRuleAndElementOnce) {
    const Design d = designA(false);
    for (Mode mode : {Mode::Chinese, Mode::English}) {
        std::string code = gen(d, mode);
        const std::string body = mode == Mode::Chinese ? "</内容>" : "</BODY>";
        // The copy is another element with button 1's id, after a comment naming it; it lies
        // outside every block reported.
        const std::string copy = mode == Mode::Chinese ? "<!-- 按钮1 --><定义元素 身份=按钮1>再来一个</定义元素>\r\n"
                                                       : "<!-- 按钮1 --><DIV id=按钮1>again</DIV>\r\n";
        // rfind puts the copy before the last body end.
        code.insert(code.rfind(body), copy);
        const std::vector<ComponentBlock> blocks = componentBlocks(code, d.model);
        ASSERT_EQ(blocks.size(), 6u);  // three components, a rule and an element each
        // Blocks come back in the order they stand in the page, each with begin before the next
        // one's.
        for (size_t i = 1; i < blocks.size(); ++i) EXPECT_LT(blocks[i - 1].begin, blocks[i].begin);
        for (const ComponentBlock& b : blocks) {
            const std::string text = code.substr(b.begin, b.end - b.begin);
            // rfind with position 0 only matches at the start, so a rule's text must begin with
            // "#id {"; an element's text must hold the id followed by >.
            if (b.rule) EXPECT_EQ(text.rfind("#" + b.id + " {", 0), 0u) << text;
            else EXPECT_NE(text.find(b.id + ">"), std::string::npos) << text;
            EXPECT_EQ(text.find("again"), std::string::npos);
            EXPECT_EQ(text.find("再来一个"), std::string::npos);
        }
    }
}

TEST(FollowDesign, LargePagesOfAwkwardShapes) {
    // 40000 of each shape: a prelude of a; pieces, 1<2 pieces whose < opens no tag, deleted 标签9
    // blocks in a row, and DIV starts that never close.
    constexpr int kCount = 40000;
    PageModel m;
    m.placeComponent(K::Label, 10, 20, 80, 25);
    const std::string page = generatePageCode(m, Mode::English, m.settings);
    const std::string block = blockOf(page, Mode::English, "标签1");
    const std::string sheet = sheetOf(page, Mode::English, "标签1");
    std::string css, text, divs, gone;
    for (int i = 0; i < kCount; ++i) {
        css += "a;";
        text += "1<2 ";
        divs += "<DIV>";
        gone += "<DIV id=标签9>x</DIV>";
    }
    const std::string code = "<STYLE>" + css + "</STYLE>\r\n<BODY>\r\n" + text + gone + divs + "</BODY>\r\n";
    // The style element stays and the label's sheet follows it; every 标签9 block goes; the label's
    // block goes after the unclosed DIVs, before the body end.
    const std::string expected = "<STYLE>" + css + "</STYLE>\r\n" + sheet + "<BODY>\r\n" + text + divs + block + "</BODY>\r\n";
    const FollowedPage followed = followDesign(code, m, Mode::English, m.settings, {"标签9"});
    // Compared without printing megabytes when they differ.
    const auto [wrong, _] = std::mismatch(expected.begin(), expected.end(), followed.code.begin(), followed.code.end());
    EXPECT_TRUE(followed.code == expected) << "first difference at byte " << wrong - expected.begin();

    // A block the user filled: a rule of many declarations and comments, a
    // tag of many attributes, many tags of the user's inside the element.
    const ControlRef button = m.placeComponent(K::Button, 10, 60, 75, 25);
    const std::string before = generatePageCode(m, Mode::English, m.settings);
    std::string declarations, attributes, tags;
    for (int i = 0; i < kCount; ++i) {
        declarations += " a:1; /**/";
        attributes += " a=1";
        tags += "<B>";
    }
    // Declarations go right after the { of the button's rule, attributes right after the six bytes
    // of <INPUT, and tags before the first </DIV> after the button's element starts.
    auto filled = [&](std::string page) {
        page.insert(page.find("{", page.find("#按钮1 {")) + 1, declarations);
        page.insert(page.find("<INPUT", page.find("<DIV id=按钮1>")) + 6, attributes);
        page.insert(page.find("</DIV>", page.find("<DIV id=按钮1>")), tags);
        return page;
    };
    // Only the caption changes, so the follow must rewrite the button's element around all the
    // filled pieces and leave them in place.
    m.component(button)->caption = "好";
    const std::string after = followDesign(filled(before), m, Mode::English, m.settings, {}).code;
    const std::string wanted = filled(generatePageCode(m, Mode::English, m.settings));
    // The same filling on the new generated page is the expected result; EXPECT_TRUE on == keeps a
    // failure from printing both huge strings.
    EXPECT_TRUE(after == wanted);
}

}  // namespace
}  // namespace qingwu
