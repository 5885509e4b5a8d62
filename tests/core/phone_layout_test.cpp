// The phone layout and the style panel's styles in the core: how a project
// keeps them (and what an older reader sees), the automatic phone column,
// and the page code they give in both modes and both outputs.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "model/component_lines.h"
#include "model/component_style.h"
#include "page/page_follow.h"
#include "page/page_generator.h"
#include "page/phone_layout.h"
#include "page/standard_page.h"
#include "page/translator.h"
#include "project/layout_text.h"
#include "project/project_loader.h"
#include "project/project_reader.h"
#include "project/project_writer.h"
#include "text/codec.h"
#include "text/text.h"

namespace qingwu {
namespace {

using K = ComponentKind;

// A failed ASSERT here returns only from this helper, not from the calling test. The checks make
// every value a fixture sets pass the same check the style panel applies. That includes the empty
// value used later to clear a style.
void setStyle(Component& c, std::string_view id, std::string_view value) {
    const StyleRule* rule = styleRule(id);
    ASSERT_NE(rule, nullptr) << id;
    ASSERT_EQ(styleValueFault(*rule, value), ValueFault::None) << id << "=" << value;
    setStyleValue(c, *rule, value);
}

// One component of every kind down the page, two side by side at the top.
PageModel everyKindDesign() {
    PageModel m;
    m.settings.width = 800;
    m.settings.height = 600;
    int y = 10;
    // Each kind goes in the column at x 20. Rows step 34 for 24-px-high controls and 100 for the
    // 90-px picture, so every pair is 10 px apart vertically.
    for (K kind : allKinds()) {
        // Only the label is made 300 wide, so its caption (set in styledDesign) has room to wrap
        // differently on the phone.
        m.placeComponent(kind, 20, y, kind == K::Label ? 300 : 120, kind == K::PictureBox ? 90 : 24);
        y += kind == K::PictureBox ? 100 : 34;
    }
    // From x 400 to 1000 this button is wider than the phone column. It checks that a component's
    // phone width is capped.
    m.placeComponent(K::Button, 400, 10, 600, 30);  // wider than a phone
    return m;
}

// The design with a phone layout and styles on several kinds.
PageModel styledDesign() {
    // The caption is set before makePhoneLayout so the label's phone height is estimated from this
    // mixed Chinese and English text.
    PageModel m = everyKindDesign();
    m.component(m.components(K::Label)[0].handle)->caption = "欢迎来到我的网页，这里有很多有趣的内容 and some English words too";
    // The styles are set after the layout is made, so the label's phone height is based on the
    // unstyled caption.
    makePhoneLayout(m);
    Component* label = m.component(m.components(K::Label)[0].handle);
    setStyle(*label, "fontSize", "24");
    setStyle(*label, "borderRadius", "8");
    setStyle(*label, "color", "#FF0000");
    setStyle(*label, "backgroundColor", "#00FF00");
    setStyle(*label, "borderWidth", "2");
    setStyle(*label, "borderColor", "#0000FF");
    setStyle(*label, "fontFamily", "Noto Serif CJK SC");
    // Boolean styles take "真", shown as-is and stored as the CSS keyword, as the ComponentStyle
    // cases show.
    setStyle(*label, "bold", "真");
    setStyle(*label, "textAlign", "中");
    Component* button = m.component(m.components(K::Button)[0].handle);
    setStyle(*button, "borderStyle", "虚线");
    setStyle(*button, "boxShadow", "深");
    setStyle(*button, "padding", "4");
    setStyle(*button, "italic", "真");
    Component* picture = m.component(m.components(K::PictureBox)[0].handle);
    setStyle(*picture, "borderRadius", "6");
    setStyle(*picture, "borderWidth", "1");
    // Marking it refined with left 40 is what the page rule "#…{left:40px;" in the four-outputs
    // test looks for.
    picture->phone.refined = true;
    picture->phone.left = 40;
    Component* table = m.component(m.components(K::Table)[0].handle);
    // The hidden table is expected to come out as "display:none;" in the phone block.
    table->phone.hidden = true;
    return m;
}

// Writes the model as project files with a placeholder page code, then reads both files back into
// a fresh model. This goes the same way a saved project would be opened.
PageModel reopen(const PageModel& model, Mode mode) {
    const ProjectFiles files = buildProjectFiles(model, mode, "<code>");
    PageModel again;
    // The contents bytes are decoded to text before loading; the project bytes are parsed by
    // readProject.
    loadProject(again, readProject(files.projectBytes), decodeFileText(files.contentsBytes).text);
    return again;
}

// --- storage -----------------------------------------------------------------

TEST(PhoneStorage, PlacesAndStylesComeBackInBothModes) {
    const PageModel m = styledDesign();
    for (Mode mode : {Mode::Chinese, Mode::English}) {
        // Each mode writes its own file wording, so the round trip is checked separately for
        // Chinese and English.
        const PageModel again = reopen(m, mode);
        for (K kind : allKinds()) {
            ASSERT_EQ(again.components(kind).size(), m.components(kind).size());
            for (size_t i = 0; i < m.components(kind).size(); ++i) {
                const Component& a = m.components(kind)[i];
                const Component& b = again.components(kind)[i];
                // Components are matched by index within their kind. This relies on the loader
                // keeping the saved order.
                EXPECT_EQ(b.phone, a.phone) << a.key();
                EXPECT_EQ(b.styles, a.styles) << a.key();
            }
        }
        // Saved again and opened again, the same bytes: nothing drifts.
        EXPECT_EQ(buildLayoutText(reopen(again, mode), mode).layout, buildLayoutText(again, mode).layout);
    }
}

// The rules an older reader follows, written out on their own: a line is
// classified by its leading word and that kind's parts are taken by
// position, the value of each after its first "="; anything after them is
// never looked at.
struct OlderLine {
    // The first part of the line, usually the component's name plus number, kept whole.
    std::string first;
    // The values of the fixed parts after the first, each with the text up to its first "="
    // removed.
    std::vector<std::string> values;
    bool operator==(const OlderLine&) const = default;
};

std::vector<OlderLine> readAsAnOlderReader(std::string_view layout) {
    static constexpr std::pair<std::string_view, size_t> kWords[] = {
        {"标签", 10}, {"按钮", 10},   {"编辑框", 10}, {"图片框", 10},   {"单选框", 8},  {"选择框", 8},
        {"组合框", 8}, {"播放器", 14}, {"文本框", 10}, {"高级表格", 17}, {"窗口1", 8}};
    std::vector<OlderLine> lines;
    for (std::string_view line : splitLines(layout)) {
        // The first word the line starts with decides its kind. Lines matching none of the words
        // are skipped.
        const auto word = std::find_if(std::begin(kWords), std::end(kWords),
                                       [&](const auto& w) { return line.starts_with(w.first); });
        if (word == std::end(kWords)) continue;
        std::vector<std::string_view> parts;
        // The line is split on every "$kvotrep&". The last piece runs to the end of the line, so a
        // line with no separator gives one part.
        for (size_t at = 0;;) {
            const size_t sep = line.find("$kvotrep&", at);
            parts.push_back(line.substr(at, sep == std::string_view::npos ? std::string_view::npos : sep - at));
            if (sep == std::string_view::npos) break;
            // 9 is the length of the separator, so the next part starts right after it.
            at = sep + 9;
        }
        if (parts.size() < word->second) continue;
        OlderLine read{std::string(parts[0]), {}};
        // Only the first word->second parts are read. Any extra parts appended after them never
        // reach the result.
        for (size_t j = 1; j < word->second; ++j) {
            const size_t eq = parts[j].find('=');
            // A part without "=" is taken whole; otherwise the value is everything after the first
            // "=", so a value may itself contain "=".
            read.values.emplace_back(eq == std::string_view::npos ? parts[j] : parts[j].substr(eq + 1));
        }
        lines.push_back(std::move(read));
    }
    return lines;
}

TEST(PhoneStorage, AnOlderReaderSeesTheDesktopDesignUnchanged) {
    const PageModel styled = styledDesign();
    // plain is the same design with every phone place and style removed. It is the reference for
    // what the file looked like before these extras existed.
    PageModel plain = styled;
    for (K kind : allKinds())
        for (const Component& c : styled.components(kind)) {
            // Components are found by handle, which the copy shares with styled.
            Component* p = plain.component(c.handle);
            p->phone = {};
            p->styles.clear();
        }
    for (Mode mode : {Mode::Chinese, Mode::English}) {
        const LayoutText withExtras = buildLayoutText(styled, mode);
        const LayoutText without = buildLayoutText(plain, mode);
        // The extras are parts after all the parts read by position, and
        // nothing else of the file changes.
        EXPECT_NE(withExtras.layout, without.layout);
        // The phone place and the styles go into parts of their own, each after a separator and a
        // space, named 手机布局 and 样式.
        EXPECT_NE(withExtras.layout.find("$kvotrep& 手机布局="), std::string::npos);
        // Styles are stored as CSS declarations. Here the label's font-family comes before its
        // font-size, though font-size was set first.
        EXPECT_NE(withExtras.layout.find("$kvotrep& 样式=font-family:Noto Serif CJK SC;font-size:24px;"), std::string::npos);
        // Only the layout text carries the extras; the contents text is identical.
        EXPECT_EQ(withExtras.contents, without.contents);
        const auto older = readAsAnOlderReader(withExtras.layout);
        EXPECT_EQ(older, readAsAnOlderReader(without.layout));
        // One line beyond the components is matched, coming from a non-component entry in the word
        // list.
        EXPECT_EQ(older.size(), styled.componentCount() + 1);

        // Our reader taking only the parts by position agrees too: the same
        // components, records and places as the project without extras.
        const ProjectContents a = readLayoutText(withExtras.layout);
        const ProjectContents b = readLayoutText(without.layout);
        ASSERT_EQ(a.components.size(), b.components.size());
        // Our own reader gives the same positional values with or without the extras, so the
        // extras sit only in parts past the fixed ones.
        for (size_t i = 0; i < a.components.size(); ++i) EXPECT_EQ(a.components[i].values, b.components[i].values);
        PageModel loadedA, loadedB;
        loadProject(loadedA, a, withExtras.contents);
        loadProject(loadedB, b, without.contents);
        for (K kind : allKinds()) {
            // Records are compared kind by kind, by text, after loading both projects with their
            // own contents.
            ASSERT_EQ(loadedA.records(kind).size(), loadedB.records(kind).size());
            for (size_t i = 0; i < loadedA.records(kind).size(); ++i)
                EXPECT_EQ(loadedA.records(kind)[i].text, loadedB.records(kind)[i].text);
        }
    }
    // A project without phone places or styles is written as it always was.
    for (Mode mode : {Mode::Chinese, Mode::English})
        EXPECT_EQ(buildLayoutText(plain, mode).layout.find("手机布局"), std::string::npos);
}

TEST(PhoneStorage, DamagedExtrasSetNothingAndTheLineStillReads) {
    // A complete button line with its ten fixed parts. Each case appends damaged or extra parts to
    // it.
    const std::string line =
        "按钮1$kvotrep& 句柄=1$kvotrep& 名称=按钮$kvotrep& 左边=10$kvotrep& 上边=20$kvotrep& 宽度=80$kvotrep& "
        "高度=24$kvotrep& 标题=好$kvotrep& 可视=真$kvotrep& 按钮类型=普通按钮";
    struct Case {
        std::string extras;
        PhonePlace phone;
        std::map<std::string, std::string, std::less<>> styles;
    };
    // Expected results per case: a phone part with too few values or non-numbers sets nothing.
    // Numbers out of range are clamped; 99999 width comes back as 10000 and -5 height as 8. Only
    // style declarations that pass their checks are kept. Of two phone parts the later one wins,
    // and an unknown part is ignored.
    const Case cases[] = {
        {"$kvotrep& 手机布局=1,2,3", {}, {}},
        {"$kvotrep& 手机布局=a,b,c,d,0,0", {}, {}},
        {"$kvotrep& 手机布局=16,20,99999,-5,1,0", {true, 16, 20, 10000, 8, true, false}, {}},
        {"$kvotrep& 样式=font-size:abc;color:red;border-style:wavy;text-align:center;font-family:a}b;padding:7px",
         {},
         {{"textAlign", "center"}, {"padding", "7"}}},
        {"$kvotrep& 手机布局=1,1,1,1,1,1$kvotrep& 手机布局=16,12,80,24,0,1$kvotrep& 别的=x",
         {true, 16, 12, 80, 24, false, true},
         {}},
    };
    for (const Case& c : cases) {
        PageModel m;
        // Contents are empty, so only the layout line is loaded.
        loadProject(m, readLayoutText(line + c.extras + "\r\n"), "");
        ASSERT_EQ(m.components(K::Button).size(), 1u) << c.extras;
        const Component& b = m.components(K::Button)[0];
        // The fixed part 左边=10 is read whatever follows it.
        EXPECT_EQ(b.left, 10);
        // PhonePlace compares all its fields, so a partly applied damaged part would fail here.
        EXPECT_EQ(b.phone, c.phone) << c.extras;
        EXPECT_EQ(b.styles, c.styles) << c.extras;
    }
}

// --- styles --------------------------------------------------------------------

TEST(ComponentStyle, ValuesAreCheckedSetShownAndCleared) {
    struct Case {
        std::string_view id, value;
        ValueFault fault;
        std::string_view shown, stored;
    };
    // Each case gives the check result, what the panel shows and what is stored. Numbers are
    // trimmed, colours are upper-cased, and choices are shown in Chinese but stored as CSS
    // keywords. A value that fails any check is neither shown nor stored. Text that could end a
    // declaration or the style element is refused as Breaks.
    const Case cases[] = {
        {"fontSize", "24", ValueFault::None, "24", "24"},
        {"fontSize", " 18 ", ValueFault::None, "18", "18"},
        {"fontSize", "大", ValueFault::NotNumber, "", ""},
        {"fontSize", "0", ValueFault::OutOfRange, "", ""},
        {"borderRadius", "8", ValueFault::None, "8", "8"},
        {"color", "#ff0000", ValueFault::None, "#FF0000", "#FF0000"},
        {"color", "red", ValueFault::NotColour, "", ""},
        {"borderStyle", "点线", ValueFault::None, "点线", "dotted"},
        {"borderStyle", "波浪", ValueFault::NotChoice, "", ""},
        {"textAlign", "右", ValueFault::None, "右", "right"},
        {"bold", "真", ValueFault::None, "真", "bold"},
        {"fontFamily", "楷体", ValueFault::None, "楷体", "楷体"},
        {"fontFamily", "a;b", ValueFault::Breaks, "", ""},
        {"fontFamily", "a</style>", ValueFault::Breaks, "", ""},
    };
    for (const Case& c : cases) {
        const StyleRule* rule = styleRule(c.id);
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(styleValueFault(*rule, c.value), c.fault) << c.id << "=" << c.value;
        Component comp;
        // setStyleValue is called even for faulty values. The expected empty shown and stored
        // values mean it refuses them itself.
        setStyleValue(comp, *rule, c.value);
        EXPECT_EQ(styleValue(comp, *rule), c.shown) << c.id << "=" << c.value;
        const auto it = comp.styles.find(c.id);
        EXPECT_EQ(it == comp.styles.end() ? std::string() : it->second, c.stored);
        // Setting the empty value removes the entry rather than storing an empty string.
        setStyleValue(comp, *rule, "");
        EXPECT_TRUE(comp.styles.empty());
    }
    // Every style the panel names, and nothing else.
    std::vector<std::string_view> names;
    // styleRules() gives the panel's order; the names are compared as a full list, so an added or
    // reordered rule fails.
    for (const StyleRule& rule : styleRules()) names.push_back(rule.name);
    EXPECT_EQ(names, (std::vector<std::string_view>{"字体", "字号", "文字颜色", "背景颜色", "边框宽度", "边框颜色", "边框样式",
                                                    "圆角", "内边距", "阴影", "文字对齐", "粗体", "斜体"}));
}

TEST(ComponentStyle, DeclarationsInBothModesTranslateToTheEnglishOnes) {
    Component c;
    setStyle(c, "fontSize", "24");
    setStyle(c, "borderWidth", "2");
    setStyle(c, "borderColor", "#0000FF");
    setStyle(c, "borderStyle", "点线");
    setStyle(c, "textAlign", "中");
    setStyle(c, "bold", "真");
    setStyle(c, "italic", "真");
    setStyle(c, "boxShadow", "浅");
    setStyle(c, "backgroundColor", "#00FF00");
    setStyle(c, "borderRadius", "8");
    // Declarations come out in a fixed order, not the order the styles were set.
    // box-sizing:border-box is added once any border or padding style is present.
    const std::string english = styleDeclarations(c, Mode::English);
    EXPECT_EQ(english,
              "font-size:24px;background-color:#00FF00;border-width:2px;border-color:#0000FF;border-style:dotted;"
              "border-radius:8px;box-shadow:0px 1px 4px #00000040;text-align:center;font-weight:bold;"
              "font-style:italic;box-sizing:border-box;");
    const std::string chinese = styleDeclarations(c, Mode::Chinese);
    // In Chinese mode the declarations use Chinese property names, so no English "font" appears.
    EXPECT_EQ(chinese.find("font"), std::string::npos) << chinese;
    // The translator turns the Chinese words back, declaration by declaration.
    std::string translated = translator::translateDeclarations(chinese);
    // Spaces are removed from both sides because the translator and the generator may space
    // declarations differently. The translator also ends its output with "\r\n".
    std::erase(translated, ' ');
    std::string expected = english + "\r\n";
    std::erase(expected, ' ');
    EXPECT_EQ(translated, expected);
    // A border width alone draws a solid line; the letters' styles alone.
    Component w;
    setStyle(w, "borderWidth", "3");
    setStyle(w, "color", "#123456");
    // Without a border style set, border-style:solid is appended after box-sizing, so a width
    // alone still draws a line.
    EXPECT_EQ(styleDeclarations(w, Mode::English), "color:#123456;border-width:3px;box-sizing:border-box;border-style:solid;");
    // StyleReach::Text keeps only the declarations that style the letters; here the colour but not
    // the border.
    EXPECT_EQ(styleDeclarations(w, Mode::English, StyleReach::Text), "color:#123456;");
}

// --- the phone column ---------------------------------------------------------

TEST(PhoneLayout, TextHeightEstimate) {
    struct Case {
        std::string_view text;
        int font, width, height;
    };
    // Widths are in px. With font 12, 30 Chinese characters at 12 px in 120 px give 10 per row, so
    // 3 rows of 18 px make 54.
    const Case cases[] = {
        {"", 12, 358, 18},                          // one row even when empty
        {"中文", 12, 358, 18},                      // 24 px of 358
        {std::string_view("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十"), 12, 120, 54},  // 30 em at 10 a row
        {"aaaaaaaaaaaaaaaaaaaa", 10, 55, 30},       // 20 × 5.5 px = 110 px: two rows of 15 px
        {"一\r\n二\r\n三", 20, 358, 90},            // each line a row
    };
    for (const Case& c : cases)
        EXPECT_EQ(estimatedTextHeight(c.text, c.font, c.width), c.height) << c.text;
}

// A design as a list of desktop boxes, placed in order by designOf.
struct Design {
    const char* name;
    std::vector<std::tuple<K, int, int, int, int>> boxes;  // kind, left, top, width, height
};

// Designs chosen for the column rules: a single wide label, a row given out of order, overlapping
// boxes, components wider than a phone, and one of each kind already in a column.
const Design kDesigns[] = {
    {"one label", {{K::Label, 100, 100, 500, 40}}},
    {"a row read left to right", {{K::Button, 500, 50, 80, 24}, {K::Button, 100, 60, 80, 24}, {K::EditBox, 300, 40, 150, 30}}},
    {"overlapping on the desktop", {{K::PictureBox, 10, 10, 400, 300}, {K::Label, 50, 50, 200, 20}, {K::TextBox, 0, 0, 700, 500}}},
    {"wide picture and table", {{K::PictureBox, 0, 200, 1000, 500}, {K::Table, 0, 0, 900, 100}, {K::MediaPlayer, 10, 800, 200, 100}}},
    {"every kind in a column",
     {{K::Label, 10, 0, 100, 20}, {K::Button, 10, 30, 60, 20}, {K::EditBox, 10, 60, 100, 20}, {K::PictureBox, 10, 90, 50, 50},
      {K::RadioButton, 10, 150, 100, 20}, {K::CheckBox, 10, 180, 100, 20}, {K::ComboBox, 10, 210, 100, 20},
      {K::MediaPlayer, 10, 240, 100, 60}, {K::TextBox, 10, 310, 200, 60}, {K::Table, 10, 380, 200, 60}}},
};

PageModel designOf(const Design& d) {
    PageModel m;
    // 1000 px wide, so boxes up to x 1000 lie inside the desktop page.
    m.settings.width = 1000;
    for (const auto& [kind, left, top, width, height] : d.boxes) m.placeComponent(kind, left, top, width, height);
    return m;
}

// A component's phone box with right and bottom edges one past its last pixel.
struct Placed {
    const Component* c;
    int left, top, right, bottom;
};

// Only placed and not-hidden components take room in the column.
std::vector<Placed> phoneBoxes(const PageModel& m) {
    std::vector<Placed> out;
    for (K kind : allKinds())
        for (const Component& c : m.components(kind))
            if (c.phone.placed && !c.phone.hidden)
                out.push_back({&c, c.phone.left, c.phone.top, c.phone.left + c.phone.width, c.phone.top + c.phone.height});
    return out;
}

bool overlap(const Placed& a, const Placed& b) {
    // With strict comparisons, boxes that only touch at an edge do not overlap.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A column is sound when each visible box lies within the margins at left, right and top and no
// two overlap. Nothing bounds how far down the column runs.
void expectSoundColumn(const PageModel& m, const char* name) {
    const auto boxes = phoneBoxes(m);
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_GE(boxes[i].left, kPhoneMargin) << name;
        EXPECT_LE(boxes[i].right, kPhoneWidth - kPhoneMargin) << name << " " << boxes[i].c->key();
        EXPECT_GE(boxes[i].top, kPhoneMargin) << name;
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(overlap(boxes[i], boxes[j])) << name << ": " << boxes[i].c->key() << " and " << boxes[j].c->key();
    }
}

TEST(PhoneLayout, TheFirstLayoutIsOneColumnInReadingOrder) {
    for (const Design& d : kDesigns) {
        PageModel m = designOf(d);
        EXPECT_FALSE(hasPhoneLayout(m));
        makePhoneLayout(m);
        EXPECT_TRUE(hasPhoneLayout(m));
        expectSoundColumn(m, d.name);
        // Reading order: each next component lies below the one before, a
        // gap apart.
        const std::vector<ControlRef> order = readingOrder(m);
        // Every component, hidden or not, has a place in the reading order.
        ASSERT_EQ(order.size(), m.componentCount());
        for (size_t i = 1; i < order.size(); ++i) {
            const Component* before = m.component(order[i - 1]);
            const Component* next = m.component(order[i]);
            // Boxes are stacked with exactly kPhoneGap between them, nothing more.
            EXPECT_EQ(next->phone.top, before->phone.top + before->phone.height + kPhoneGap) << d.name;
        }
        for (ControlRef ref : order) {
            const Component* c = m.component(ref);
            if (c->kind == K::Label || c->kind == K::TextBox) {
                // Text components always take the full column width and grow in height, never
                // shrinking below their desktop height.
                EXPECT_EQ(c->phone.width, kPhoneColumnWidth) << d.name;
                EXPECT_GE(c->phone.height, c->height) << d.name;
            } else {
                // Other kinds keep their desktop width unless it is wider than the column.
                EXPECT_EQ(c->phone.width, std::min(c->width, kPhoneColumnWidth)) << d.name;
            }
            if (c->kind == K::PictureBox || c->kind == K::MediaPlayer) {
                // Within rounding of the desktop's aspect.
                EXPECT_NEAR(static_cast<double>(c->phone.height) / c->phone.width,
                            static_cast<double>(c->height) / c->width, 1.0 / c->phone.width) << d.name;
            }
        }
    }
    // Rows: the three of the second design read left to right.
    PageModel row = designOf(kDesigns[1]);
    // The row's tops are 50, 60 and 40, yet the reading order comes out by left edge.
    std::vector<int> lefts;
    for (ControlRef ref : readingOrder(row)) lefts.push_back(row.component(ref)->left);
    EXPECT_EQ(lefts, (std::vector<int>{100, 300, 500}));
}

TEST(PhoneLayout, TextGrowsToFitOnThePhone) {
    PageModel m;
    const ControlRef ref = m.placeComponent(K::Label, 0, 0, 900, 20);
    // 120 ASCII characters followed by 30 Chinese ones, far more than fits one line in the column.
    m.component(ref)->caption = std::string(40 * 3, 'x') + "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
    makePhoneLayout(m);
    const Component* c = m.component(ref);
    // With no style the estimate uses kPageFontPixels and the full column width.
    EXPECT_EQ(c->phone.height, estimatedTextHeight(c->caption, kPageFontPixels, kPhoneColumnWidth));
    EXPECT_GT(c->phone.height, c->height);
    // A bigger font and padding take more room.
    Component* styled = m.component(ref);
    setStyle(*styled, "fontSize", "24");
    setStyle(*styled, "padding", "10");
    makePhoneLayout(m);
    EXPECT_EQ(m.component(ref)->phone.height,
              estimatedTextHeight(styled->caption, 24, kPhoneColumnWidth - 20) + 20);
}

TEST(PhoneLayout, DesktopChangesNeverMoveRefinedComponentsAndNewOnesGoLast) {
    for (const Design& d : kDesigns) {
        PageModel m = designOf(d);
        makePhoneLayout(m);
        // The user moves the first component to the right on the phone.
        const std::vector<ControlRef> order = readingOrder(m);
        Component* refined = m.component(order.front());
        // The box is moved to the right margin and 40 px lower, keeping its size. Setting a place
        // by hand marks the component refined.
        setPhonePlace(*refined, kPhoneWidth - kPhoneMargin - refined->phone.width, refined->phone.top + 40,
                      refined->phone.width, refined->phone.height);
        EXPECT_TRUE(refined->phone.refined);
        const PhonePlace kept = refined->phone;
        // Then changes the desktop: everything moves and grows, one more
        // component comes.
        for (ControlRef ref : order) {
            Component* c = m.component(ref);
            c->left += 30;
            // Mirroring each top about 1000 reverses the desktop's vertical order, so a layout
            // that re-read the desktop would reorder the column.
            c->top = 1000 - c->top;
            c->height += 10;
        }
        // Placed after the phone layout exists, so it has no phone place until updatePhoneLayout
        // runs.
        const ControlRef added = m.placeComponent(K::Button, 0, 0, 70, 22);
        updatePhoneLayout(m);
        // The refined component's place is untouched by the update, all fields included.
        EXPECT_EQ(m.component(order.front())->phone, kept) << d.name;
        expectSoundColumn(m, d.name);
        // The others keep their phone order, whatever the desktop's is now.
        int lastTop = -1;
        for (size_t i = 1; i < order.size(); ++i) {
            const Component* c = m.component(order[i]);
            // Tops rise strictly in the old phone order despite the reversed desktop.
            EXPECT_GT(c->phone.top, lastTop) << d.name;
            lastTop = c->phone.top;
        }
        // The new one is last in the column.
        const Component* fresh = m.component(added);
        ASSERT_TRUE(fresh->phone.placed);
        for (const Placed& p : phoneBoxes(m)) {
            if (p.c != fresh) {
                // The new component goes below every other box, the refined one included, at least
                // one gap further down.
                EXPECT_GE(fresh->phone.top, p.bottom + kPhoneGap) << d.name;
            }
        }
    }
    // Without a phone layout a desktop change makes none.
    PageModel none = designOf(kDesigns[0]);
    // updatePhoneLayout only maintains an existing phone layout; on a design without one it
    // creates nothing.
    updatePhoneLayout(none);
    EXPECT_FALSE(hasPhoneLayout(none));
}

TEST(PhoneLayout, APastedCopyKeepsItsLookAndGoesToTheEnd) {
    PageModel m = designOf(kDesigns[1]);
    makePhoneLayout(m);
    const ControlRef first = m.components(K::Button)[0].handle;
    setStyle(*m.component(first), "borderRadius", "8");
    setPhonePlace(*m.component(first), 200, 16, 80, 24);
    // The copy is taken after the style and phone place are set, so both are in the snapshot.
    const ComponentSnapshot copied = *m.snapshot(first);
    const PlannedComponent planned = m.plannedPlacement(K::Button, 0, 0, 80, 24);
    // The pasted copy is built from the planned new component, offset by 10, 10 on the desktop.
    const ComponentSnapshot pasted = pastedComponent(copied, planned.snapshot, 10, 10);
    EXPECT_EQ(pasted.component.styles, copied.component.styles);
    // The copy's phone place is dropped, so like any new component it is placed at the next
    // update.
    EXPECT_FALSE(pasted.component.phone.placed);
}

TEST(PhoneLayout, HiddenComponentsTakeNoRoom) {
    PageModel m = designOf(kDesigns[4]);
    makePhoneLayout(m);
    const std::vector<ControlRef> order = readingOrder(m);
    Component* hidden = m.component(order[1]);
    // Hiding keeps the component's phone place as it was, so showing it again can bring it back
    // there.
    setHiddenOnPhone(*hidden, true);
    const PhonePlace kept = hidden->phone;
    updatePhoneLayout(m);
    EXPECT_EQ(m.component(order[1])->phone, kept);
    // The third component follows the first directly; the hidden second leaves no gap.
    EXPECT_EQ(m.component(order[2])->phone.top, m.component(order[0])->phone.top + m.component(order[0])->phone.height + kPhoneGap);
    // A place the user gives is kept in reach, its size never below the least.
    Component* c = m.component(order[0]);
    // A left far out of reach, a width of 2 and a height of 0.
    setPhonePlace(*c, -20000, 5, 2, 0);
    // Left is clamped to -kFarthestPlace, width and height are raised to kMinimumComponentSize,
    // and top 5 is kept. The place is marked refined and not hidden.
    EXPECT_EQ(c->phone, (PhonePlace{true, -kFarthestPlace, 5, kMinimumComponentSize, kMinimumComponentSize, false, true}));
}

// --- the page -------------------------------------------------------------------

std::string without(std::string text, std::string_view piece) {
    // Removes every occurrence, searching again from the start after each erase. Any occurrence
    // formed by joining the text on both sides is removed too.
    for (size_t at; (at = text.find(piece)) != std::string::npos;) text.erase(at, piece.size());
    return text;
}

TEST(PhonePage, DesktopRulesAreTheSameBytesAndTheExtrasAreAdded) {
    const PageModel styled = styledDesign();
    PageModel plain = styled;
    for (K kind : allKinds())
        for (const Component& c : styled.components(kind)) {
            plain.component(c.handle)->phone = {};
            plain.component(c.handle)->styles.clear();
        }
    for (Mode mode : {Mode::Chinese, Mode::English}) {
        // Both pages are generated from the same settings; only the phone places and styles
        // differ.
        const std::string page = generatePageCode(styled, mode, styled.settings);
        const std::string before = generatePageCode(plain, mode, plain.settings);
        // The viewport line is added only when a phone layout exists.
        EXPECT_EQ(before.find(viewportLine(mode)), std::string::npos);
        ASSERT_NE(page.find(viewportLine(mode)), std::string::npos);
        const std::string phone = phoneLayoutBlock(styled, mode, styled.settings);
        ASSERT_NE(page.find(phone), std::string::npos);
        // The phone block holds its rules in a media query that applies below 800 px.
        EXPECT_NE(phone.find("@media (max-width:799px) {"), std::string::npos);
        // Take out what the phone layout and the styles added: the page
        // without them is left, byte for byte.
        std::string stripped = without(without(page, viewportLine(mode)), phone);
        // Removing each component's declarations from the styled page should leave the plain page.
        // Order matters: the form with a leading space comes first, so the bare form does not
        // leave a stray space.
        for (K kind : allKinds())
            for (const Component& c : styled.components(kind)) {
                const std::string look = styleDeclarations(c, mode);
                // A component with no styles adds nothing to remove, and without() is only given
                // non-empty pieces.
                if (look.empty()) continue;
                stripped = without(stripped, " " + look);  // in a rule, after the layer
                stripped = without(stripped, look);         // in a control's style
                // Quotes are removed from the whole page, since a style with blanks needed
                // quoting. The plain page has its quotes removed the same way before comparing.
                stripped = without(stripped, "\"");          // the quotes its blanks needed
            }
        EXPECT_EQ(stripped, without(before, "\""));
    }
}

// A page that never had a phone layout still reads on a phone when it goes
// to a browser: it takes the layout made for it, and the project keeps none.
// A page with its own layout, or with nothing on it, goes as it stands.
TEST(PhonePage, APageWithoutAPhoneLayoutGoesToBrowsersWithTheOneMadeForIt) {
    // Styles are kept and only phone places cleared, so the design has styles but no phone layout.
    PageModel plain = styledDesign();
    for (K kind : allKinds())
        for (const Component& c : plain.components(kind)) plain.component(c.handle)->phone = {};
    ASSERT_FALSE(hasPhoneLayout(plain));
    for (Mode mode : {Mode::Chinese, Mode::English}) {
        const std::string code = generatePageCode(plain, mode, plain.settings);
        // For browsers the page gets the layout makePhoneLayout would make. The result equals
        // following that layout on a copy.
        const std::string shown = codeReadingOnPhones(code, plain, mode, plain.settings);
        PageModel made = plain;
        makePhoneLayout(made);
        EXPECT_EQ(shown, followPhoneLayout(code, made, mode, made.settings));
        EXPECT_NE(shown.find(viewportLine(mode)), std::string::npos);
        EXPECT_NE(shown.find(phoneLayoutBlock(made, mode, made.settings)), std::string::npos);
        // The layout made for browsers is not kept in the project's model.
        EXPECT_FALSE(hasPhoneLayout(plain));

        const PageModel own = styledDesign();
        const std::string ownCode = generatePageCode(own, mode, own.settings);
        // With its own phone layout the page code is returned unchanged.
        EXPECT_EQ(codeReadingOnPhones(ownCode, own, mode, own.settings), ownCode);
        const PageModel empty;
        // An empty design gives no layout to make, so the code is passed through.
        EXPECT_EQ(codeReadingOnPhones("<p>x</p>", empty, mode, empty.settings), "<p>x</p>");
    }
}

// The four outputs: both modes, each as the legacy page and the standard one.
std::vector<std::pair<std::string, std::string>> fourOutputs(const PageModel& m) {
    // The Chinese legacy page is the translated Chinese code. The standard pages are built from
    // the untranslated Chinese code and from the English code, each with the design width.
    const std::string zh = translatePage(generatePageCode(m, Mode::Chinese, m.settings));
    const std::string en = generatePageCode(m, Mode::English, m.settings);
    // Each output is named for the failure messages.
    return {{"zh legacy", zh}, {"en legacy", en},
            {"zh standard", standardPage(generatePageCode(m, Mode::Chinese, m.settings), m.settings.width)},
            {"en standard", standardPage(en, m.settings.width)}};
}

TEST(PhonePage, EveryOutputCarriesTheStylesThePhoneRulesAndOneViewport) {
    const PageModel m = styledDesign();
    const Component& label = m.components(K::Label)[0];
    const Component& table = m.components(K::Table)[0];
    const Component& picture = m.components(K::PictureBox)[0];
    for (const auto& [name, page] : fourOutputs(m)) {
        // Spaces and quotes are removed so each declaration can be found in one form whatever its
        // spacing in each output.
        std::string flat = without(without(page, " "), "\"");
        for (std::string_view declaration :
             {"font-size:24px;", "border-radius:8px;", "color:#FF0000;", "background-color:#00FF00;", "border-width:2px;",
              "border-color:#0000FF;", "border-style:solid;", "font-weight:bold;", "text-align:center;",
              "border-style:dashed;", "font-style:italic;", "padding:4px;", "box-shadow:0px4px12px#00000080;"})
            EXPECT_NE(flat.find(declaration), std::string::npos) << name << ": " << declaration;
        EXPECT_NE(flat.find("@media(max-width:799px){"), std::string::npos) << name;
        // The label's phone rule starts with its phone left and top and the full column width of
        // 358.
        const std::string labelRule = "#" + elementId(label.kind, label.tag) + "{left:" + std::to_string(label.phone.left) +
                                      "px;top:" + std::to_string(label.phone.top) + "px;width:358px;";
        EXPECT_NE(flat.find(labelRule), std::string::npos) << name << "\n" << page;
        // The hidden table gets display:none in the phone block.
        EXPECT_NE(flat.find("#" + elementId(table.kind, table.tag) + "{display:none;"), std::string::npos) << name;
        // The refined picture keeps the left of 40 set in styledDesign.
        EXPECT_NE(flat.find("#" + elementId(picture.kind, picture.tag) + "{left:40px;"), std::string::npos) << name;
        // One viewport, the device's width: not the design's.
        const size_t viewport = flat.find("viewport");
        // The word "viewport" appears exactly once, so the design's own viewport is not kept
        // alongside the phone one.
        ASSERT_NE(viewport, std::string::npos) << name;
        EXPECT_EQ(flat.find("viewport", viewport + 1), std::string::npos) << name;
        // The content searched for is content="width=device-width" with its quotes removed.
        EXPECT_NE(flat.find("content=width=device-width", viewport), std::string::npos) << name;
        // No Chinese style word is left untranslated.
        for (std::string_view word : {"字体尺寸", "圆角边框", "左边:", "框类型", "最大宽度", "粗体"})
            EXPECT_EQ(page.find(word), std::string::npos) << name << ": " << word;
    }
}

TEST(PhonePage, TheCodeFollowsStylesAndThePhoneBlockKeepingHandEdits) {
    PageModel m = styledDesign();
    for (Mode mode : {Mode::Chinese, Mode::English}) {
        // Each mode starts from a fresh copy of the styled design.
        PageModel design = m;
        const std::string generated = generatePageCode(design, mode, design.settings);
        // Hand edits: a comment at the end of the head and a declaration of
        // the user's in the label's rule.
        const std::string id = elementId(K::Label, design.components(K::Label)[0].tag);
        // Three hand edits: a comment before the head's end, a declaration at the start of the
        // label's rule, and a font in the picture's rule. The design writes no font for the
        // picture.
        std::string code = generated;
        const std::string hand = "<!-- 我的 -->\r\n";
        // The head's closing tag is written in the mode's own wording.
        code.insert(code.find(mode == Mode::Chinese ? "</开头>" : "</HEAD>"), hand);
        const std::string ruleStart = "#" + id + " {\r\n";
        const std::string mine = mode == Mode::Chinese ? "颜色:红色;" : "color:red;";
        // The user's colour goes first in the label's rule, before the declarations the design
        // writes there.
        code.insert(code.find(ruleStart) + ruleStart.size(), mine);
        // A font the user wrote into a rule the design writes no font in.
        const std::string pictureRule = "#" + elementId(K::PictureBox, design.components(K::PictureBox)[0].tag) + " {\r\n";
        const std::string font = mode == Mode::Chinese ? "字体系列:楷体;" : "font-family:楷体;";
        code.insert(code.find(pictureRule) + pictureRule.size(), font);

        // A style changes and another is cleared; a component is moved and
        // another hidden on the phone.
        Component* label = design.component(design.components(K::Label)[0].handle);
        // A changed value: the label's font size goes from 24 to 30.
        setStyle(*label, "fontSize", "30");
        // An empty value passes setStyle's check and clears the label's colour.
        setStyle(*label, "color", "");
        Component* button = design.component(design.components(K::Button)[0].handle);
        // Marking the button refined keeps its moved place through the layout.
        button->phone.refined = true;
        button->phone.top += 5;
        design.component(design.components(K::ComboBox)[0].handle)->phone.hidden = true;

        // followDesign brings the page's design rules up to date first. followPhoneLayout then
        // updates the viewport and phone block on that result.
        const FollowedPage followed = followDesign(code, design, mode, design.settings, {});
        const std::string result = followPhoneLayout(followed.code, design, mode, design.settings);
        // The expected page is a fresh generation with the same three hand edits, so every design
        // change is applied and every hand edit kept.
        std::string expected = generatePageCode(design, mode, design.settings);
        expected.insert(expected.find(mode == Mode::Chinese ? "</开头>" : "</HEAD>"), hand);
        expected.insert(expected.find(ruleStart) + ruleStart.size(), mine);
        expected.insert(expected.find(pictureRule) + pictureRule.size(), font);
        EXPECT_EQ(result, expected);

        // Without a phone layout the block and the viewport line go.
        for (K kind : allKinds())
            for (const Component& c : m.components(kind)) design.component(c.handle)->phone = {};
        // With no phone places left, following removes the phone block, found by kPhoneStyleId,
        // and the viewport line.
        const std::string noPhone = followPhoneLayout(result, design, mode, design.settings);
        EXPECT_EQ(noPhone.find(kPhoneStyleId), std::string::npos);
        EXPECT_EQ(noPhone.find(viewportLine(mode)), std::string::npos);
        // The hand comment stays in the head when the block goes.
        EXPECT_NE(noPhone.find(hand), std::string::npos);
        // And it comes back in its place.
        makePhoneLayout(design);
        // The new layout's block goes back before the head's end.
        std::string again = followPhoneLayout(noPhone, design, mode, design.settings);
        std::string regenerated = generatePageCode(design, mode, design.settings);
        // The block goes back before the head's end, after what the user
        // put there meanwhile.
        regenerated.insert(regenerated.find(phoneLayoutBlock(design, mode, design.settings)), hand);
        // In the regenerated page the hand comment goes before the phone block, matching where the
        // hand edit now sits.
        regenerated.insert(regenerated.find(ruleStart) + ruleStart.size(), mine);
        regenerated.insert(regenerated.find(pictureRule) + pictureRule.size(), font);
        // The viewport line and block are restored along with every hand edit.
        EXPECT_EQ(again, regenerated);
        // Following again changes nothing.
        EXPECT_TRUE(followPhoneLayoutEdits(again, design, mode, design.settings).empty());
    }
    // A page that lacks its head: both go in at the start, the viewport first.
    PageModel bare = styledDesign();
    // With no head element to hold them, the viewport line and then the phone block go before the
    // page's first text.
    const std::string page = followPhoneLayout("<p>x</p>", bare, Mode::English, bare.settings);
    EXPECT_EQ(page, std::string(viewportLine(Mode::English)) + phoneLayoutBlock(bare, Mode::English, bare.settings) + "<p>x</p>");
}

}  // namespace
}  // namespace qingwu
