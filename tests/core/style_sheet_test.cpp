// The one reader of style text: declaration lists and style sheets, read by
// their structure into spans.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "page/style_sheet.h"

namespace qingwu {
namespace {

using Sv = std::string_view;

// A declaration as the cases write it: its whole text, name and value, and
// whether a ";" ends it.
struct Declared {
    // Spans are turned into strings so a case can be compared and printed without the source text
    // beside it.
    std::string whole, name, value;
    bool ended;
    // The defaulted comparison lets EXPECT_EQ compare whole vectors of these.
    bool operator==(const Declared&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Declared& d) {
    // Lets gtest print each field of a mismatched declaration, with ended shown as 0 or 1.
    return out << "{" << d.whole << " | " << d.name << " | " << d.value << " | " << d.ended << "}";
}

std::vector<Declared> declared(Sv text) {
    std::vector<Declared> out;
    // Each span is cut out of text with of(text), so the spans must refer to positions in this
    // same string.
    for (const CssDeclaration& d : readDeclarationList(text))
        out.push_back({std::string(d.whole.of(text)), std::string(d.name.of(text)), std::string(d.value.of(text)), d.ended});
    return out;
}

TEST(DeclarationList, CutsAtSemicolonsOutsideStringsCommentsAndBrackets) {
    struct Case {
        Sv text;
        // The cases show that whole keeps leading spaces and comments but not the ";", that name
        // and value are trimmed of spaces and comments, and that an empty text or a trailing ";"
        // still yields a final empty, unended declaration.
        std::vector<Declared> expected;
    } cases[] = {
        {"宽度:80px; 定位:绝对定位", {{"宽度:80px", "宽度", "80px", true}, {" 定位:绝对定位", "定位", "绝对定位", false}}},
        {"a:b;", {{"a:b", "a", "b", true}, {"", "", "", false}}},
        {"", {{"", "", "", false}}},
        {"content:\"a;b\"; x:1", {{"content:\"a;b\"", "content", "\"a;b\"", true}, {" x:1", "x", "1", false}}},
        {"content:'it\\'s;' ;", {{"content:'it\\'s;' ", "content", "'it\\'s;'", true}, {"", "", "", false}}},
        {"background:url(a;b.png);x:y", {{"background:url(a;b.png)", "background", "url(a;b.png)", true}, {"x:y", "x", "y", false}}},
        {"/* a;b: */ color : red /* c */",
         {{"/* a;b: */ color : red /* c */", "color", "red", false}}},
        {"noColon; :v", {{"noColon", "noColon", "", true}, {" :v", "", "v", false}}},
        {"a:b:c", {{"a:b:c", "a", "b:c", false}}},
        // a line end breaks a string that never closes, as CSS reads it
        {"x:\"open\ny:1;z:2", {{"x:\"open\ny:1", "x", "\"open\ny:1", true}, {"z:2", "z", "2", false}}},
        // a bracket that never closes holds the rest
        {"x:f(1;y:2", {{"x:f(1;y:2", "x", "f(1;y:2", false}}},
        {"x:1}; y:2", {{"x:1}", "x", "1}", true}, {" y:2", "y", "2", false}}},
        {"/* never closed; x:1", {{"/* never closed; x:1", "", "", false}}},
    };
    for (const Case& c : cases) EXPECT_EQ(declared(c.text), c.expected) << c.text;
}

TEST(DeclarationList, StatementsRunFromTheirCodeThroughTheirSemicolon) {
    const Sv text = "{ /* lead */ left:1px ; top : 2px /* tail */ }";
    // The span {1, size - 1} limits reading to the text between the braces, so neither brace is
    // part of any declaration.
    const auto list = readDeclarationList(text, {1, text.size() - 1});
    ASSERT_EQ(list.size(), 2u);
    // statement() skips the leading comment and space and runs through the semicolon, including
    // the space before it.
    EXPECT_EQ(list[0].statement().of(text), "left:1px ;");
    // With no semicolon, the statement ends at the last code character, so the trailing comment is
    // left out.
    EXPECT_EQ(list[1].statement().of(text), "top : 2px");
    // whole still runs to the end of the given span, just before "}", so it keeps the trailing
    // comment and space.
    EXPECT_EQ(list[1].whole.end, text.size() - 1);
}

// An item as the cases write it: its kind, whole text, prelude and block.
struct Item {
    CssItemKind kind;
    std::string whole, prelude, block;
    // closed is false when the item's comment or block never ends before the text does.
    bool closed;
    bool operator==(const Item&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Item& i) {
    // The kind is printed as int because gtest has no printer for the enum.
    return out << "{" << int(i.kind) << " | " << i.whole << " | " << i.prelude << " | " << i.block << " | " << i.closed << "}";
}

std::vector<Item> items(Sv css) {
    std::vector<Item> out;
    for (const CssItem& i : readStyleSheet(css).items)
        out.push_back({i.kind, std::string(i.whole.of(css)), std::string(i.prelude.of(css)), std::string(i.block.of(css)), i.closed});
    return out;
}

TEST(StyleSheet, ReadsRulesAtRulesCommentsAndStrayText) {
    using enum CssItemKind;
    struct Case {
        Sv css;
        // The cases show that a prelude excludes the ";" and the block, that an at-rule without a
        // block has an empty block, that the HTML comment markers "<!--" and "-->" produce no
        // item, and that text with no block is a Stray item.
        std::vector<Item> expected;
    } cases[] = {
        {"#a {\r\nx:1;\r\n }\r\n#b{y:2}", {{Rule, "#a {\r\nx:1;\r\n }", "#a", "{\r\nx:1;\r\n }", true}, {Rule, "#b{y:2}", "#b", "{y:2}", true}}},
        {"@import url(x);\n@media s { #a {x:1} }",
         {{AtRule, "@import url(x);", "@import url(x)", "", true}, {AtRule, "@media s { #a {x:1} }", "@media s", "{ #a {x:1} }", true}}},
        {"@charset \"a;b\"; p {}", {{AtRule, "@charset \"a;b\";", "@charset \"a;b\"", "", true}, {Rule, "p {}", "p", "{}", true}}},
        {"<!--\n#a {x:1}\n-->", {{Rule, "#a {x:1}", "#a", "{x:1}", true}}},
        {"/* c */ #a /* d */ {x:\"}\"}",
         {{Comment, "/* c */", "", "", true}, {Rule, "#a /* d */ {x:\"}\"}", "#a /* d */", "{x:\"}\"}", true}}},
        {"#a { x:1", {{Rule, "#a { x:1", "#a", "{ x:1", false}}},
        {"} #a {}", {{Stray, "}", "", "", true}, {Rule, "#a {}", "#a", "{}", true}}},
        {"#a", {{Stray, "#a", "#a", "", false}}},
        {"/* open", {{Comment, "/* open", "", "", false}}},
        {"", {}},
    };
    // Same loop pattern: all cases run and the css text names a failure.
    for (const Case& c : cases) EXPECT_EQ(items(c.css), c.expected) << c.css;
}

TEST(StyleSheet, FindsEveryCommentAndTheLinesInsideThem) {
    const Sv css = "/* a */\np { /* b; */ x:1 }\n/* c\nd:e;\n*/ q {}";
    const CssSheet sheet = readStyleSheet(css);
    std::vector<std::string> comments;
    // sheet.comments lists comments inside rule blocks as well as at top level, in text order.
    for (TextSpan s : sheet.comments) comments.emplace_back(s.of(css));
    EXPECT_EQ(comments, (std::vector<std::string>{"/* a */", "/* b; */", "/* c\nd:e;\n*/"}));

    // CssCommentLines is fed lines one at a time in order and carries state between them: "d:e;"
    // can only be seen as inside a comment because an earlier line opened it.
    CssCommentLines lines(css);
    std::vector<bool> inside;
    // Running while start <= size includes the final line, which has no "\n"; min turns find's
    // npos into the text end, and start then passes size to end the loop.
    for (size_t start = 0; start <= css.size();) {
        const size_t end = std::min(css.find('\n', start), css.size());
        inside.push_back(lines.inComment(css.substr(start, end - start)));
        start = end + 1;
    }
    EXPECT_EQ(inside, (std::vector<bool>{true, false, true, true, false}));
}

// Unclosed strings, comments and blocks by the thousand read in one pass.
TEST(StyleSheet, ReadsAnyTextInOnePass) {
    for (Sv unit : {"/*", "{", "'", "\"", "(", "}", ";", "@", "<!--"}) {
        std::string text;
        // 100000 copies of one opener or closer; a reader that rescanned the rest of the text for
        // each unclosed one would be far too slow here.
        for (int i = 0; i < 100000; ++i) text += unit;
        const CssSheet sheet = readStyleSheet(text);
        // Repeated "<!--" markers are skipped like the HTML comment markers above, so no item is
        // read.
        if (unit == Sv("<!--")) EXPECT_TRUE(sheet.items.empty());
        else EXPECT_EQ(sheet.items.back().whole.end, text.size()) << unit;
        const auto list = readDeclarationList(text);
        // back() is safe because a declaration list always holds at least one entry, as the
        // empty-text case shows; its last entry must also end at the text end.
        EXPECT_EQ(list.back().whole.end, text.size());
    }
}

}  // namespace
}  // namespace qingwu
