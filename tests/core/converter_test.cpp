// 转换: English pages and style sheets into Chinese keywords, and back
// through the translator.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "page/converter.h"
#include "page/translator.h"
#include "text/file_io.h"
#include "text/text.h"

namespace qingwu {
namespace {

struct Case {
    const char* name;
    const char* in;
    const char* out;
};

TEST(ConvertPage, PiecesOfPages) {
    const Case cases[] = {
        {"a tag and its attribute", "<TABLE border=1>", "<表格 边框=1>"},
        {"lower case, text between tags kept", "<p>Hello</p>", "<段落>Hello</段落>"},
        {"quoted and plain values kept", "<a href=\"x y.html\" class=note>Link</a>",
         "<链接 超链接=\"x y.html\" 类名=note>Link</链接>"},
        {"a value word where the attribute takes one", "<input type=text name=table value=submit>",
         "<输入域 类型=单行输入 名称=table 数目=submit>"},
        {"a bare attribute", "<input type=checkbox checked>", "<输入域 类型=选择框 检查>"},
        {"unknown tags and attributes stay", "<custom foo=1>x</custom>", "<custom foo=1>x</custom>"},
        {"text that looks like a tag name stays", "Tables are fun: <b>yes</b>", "Tables are fun: <粗体>yes</粗体>"},
        {"comments stay", "<!-- <b>bold</b> border=1 -->", "<!-- <b>bold</b> border=1 -->"},
        {"a self-closing tag", "<br />", "<换行 />"},
        {"a tag over lines", "<a\r\n  href=\"x.html\"\r\n>x</a>", "<链接\r\n  超链接=\"x.html\"\r\n>x</链接>"},
        {"a style sheet in the page", "<style>\r\np { position:absolute; }\r\n</style>",
         "<样式表>\r\n段落 { 定位:absolute; }\r\n</样式表>"},
        {"a style attribute", "<div style=\"position: absolute; color:red\">", "<定义元素 样式表=\"定位: 绝对定位; 颜色:red\">"},
        {"a style rule outside a style sheet is text", "Note: one; position:absolute;", "Note: one; position:absolute;"},
        {"a script stays", "<script>var o = {a: 1}; f(o); hidden = 1;</script>",
         "<脚本>var o = {a: 1}; f(o); hidden = 1;</脚本>"},
        {"line ends are kept", "<p>\r\n<br>\n", "<段落>\r\n<换行>\n"},
        {"a comment over lines", "<!-- one\n<b>two</b>\n-->\n<b>", "<!-- one\n<b>two</b>\n-->\n<粗体>"},
        {"text with < stays", "1 < 2 and x <= y", "1 < 2 and x <= y"},
    };
    for (const Case& c : cases) EXPECT_EQ(convertPage(c.in, TagReading::Html), c.out) << c.name;
}

// An English page read as a browser reads it: a "<" before a tag keyword is
// text there, so it is written as a reference and stays text after
// compiling. A page already in keywords keeps its keyword tags.
TEST(ConvertPage, KeywordsInAnEnglishPageAreText) {
    const Case cases[] = {
        {"text", "1<表格>2</表格><b>x</b>", "1&lt;表格>2&lt;/表格><粗体>x</粗体>"},
        {"full-width forms", "＜表格＞＜／1号＞<／b>", "&#xFF1C;表格＞&#xFF1C;／1号＞&lt;／b>"},
        {"a keyword with attributes, a tag inside", "<表格 边框=\"<b>\">", "&lt;表格 边框=\"<粗体>\">"},
        {"a title and a text area read references", "<title>a<表格></title><textarea></表格></textarea>",
         "<标题>a&lt;表格></标题><文字区块>&lt;/表格></文字区块>"},
        {"a keyword end tag does not end a title", "<title>a</标题>b</title>", "<标题>a&lt;/标题>b</标题>"},
        {"a value and a comment stay", "<p title=\"<表格>\"><!--<表格>-->", "<段落 额外信息=\"<表格>\"><!--<表格>-->"},
        {"a keyword end tag does not end a script", "<script>s = '</脚本>';</script>",
         "<脚本>s = '<\\/脚本>';</脚本>"},
        {"what is no tag stays", "1 < 2, 1<表 <b", "1 < 2, 1<表 <b"},
    };
    for (const Case& c : cases) {
        const std::string converted = convertPage(c.in, TagReading::Html);
        EXPECT_EQ(converted, c.out) << c.name;
    }
    // Compiled, the text is text: no table appears.
    EXPECT_EQ(translatePage(convertPage("1<表格>2", TagReading::Html)), "1&lt;表格>2");
    // Opened as a page in keywords, the same text stays text; the rest is
    // as it stands.
    EXPECT_EQ(keywordSafePage("1<表格>2<b>x</b><script>'</脚本>'</script>"),
              "1&lt;表格>2<b>x</b><script>'<\\/脚本>'</script>");
    // A keyword page converted again keeps its tags.
    EXPECT_EQ(convertPage("1<表格>2<b>x</b>", TagReading::Keywords), "1<表格>2<粗体>x</粗体>");
}

TEST(ConvertCss, LinesOfEveryShape) {
    const Case cases[] = {
        {"selector line", "div {", "定义元素 {"},
        {"declarations, value words only without spaces", "position:absolute; color: red;", "定位:绝对定位; 颜色: red;"},
        {"a one-line rule: values stay", "td { text-align:center; }", "表格栏 { 文本水平位置:center; }"},
        {"a class of an element", "div.note {", "div.note {"},
        {"lengths stay", "width:10px;", "宽度:10px;"},
        {"a call", "background-image:url(a.png);", "背景图片:url(a.png);"},
        {"unknown properties stay", "zoom:2; -webkit-x:1;", "zoom:2; -webkit-x:1;"},
        {"anything else", "/* a comment */", "/* a comment */"},
        {"a comment's words stay", "/* position:absolute; */", "/* position:absolute; */"},
        {"a comment over lines", "/* was:\r\nposition:absolute;\r\n*/\r\nposition:absolute;",
         "/* was:\r\nposition:absolute;\r\n*/\r\n定位:绝对定位;"},
        {"a string's \";\" cuts nothing", "content:\"a;color:b\"; color: red;", "插入内容:\"a;color:b\"; 颜色: red;"},
    };
    for (const Case& c : cases) EXPECT_EQ(convertCss(c.in), c.out) << c.name;
}

// What the translator leaves out of the comparison: letter case and spacing.
std::string comparable(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

std::string readPage(const char* name) {
    const char* tests = std::getenv("QINGWU_TEST_DATA");
    auto bytes = readWholeFile((std::filesystem::path(tests ? tests : ".") / "data/pages" / name).string());
    return bytes ? toCrLf(*bytes) : std::string();
}

// Pages written for this test in the way real pages are written: converted
// and translated back, each gives itself again; and the converted page is
// mostly Chinese keywords.
TEST(ConvertPage, RoundTripOfWholePages) {
    for (const char* name : {"blog.html", "form.html", "layout.html"}) {
        SCOPED_TRACE(name);
        const std::string page = readPage(name);
        ASSERT_FALSE(page.empty());
        const std::string converted = convertPage(page, TagReading::Html);
        EXPECT_NE(converted, page);
        EXPECT_EQ(converted.find("<table"), std::string::npos);
        EXPECT_EQ(comparable(translatePage(converted)), comparable(page));
    }
    // Converting twice changes nothing more.
    const std::string once = convertPage(readPage("form.html"), TagReading::Html);
    EXPECT_EQ(convertPage(once, TagReading::Keywords), once);
}

TEST(ConvertCss, RoundTripOfAStyleSheet) {
    const std::string sheet = toCrLf(
        "body {\nmargin:0;\nbackground-color:#fafaf0;\n}\nh1 { color:green; }\ndiv {\nposition:absolute;\n"
        "left:20px;\ntext-align:center;\n}\np:hover { color:blue; }\n");
    const std::string converted = convertCss(sheet);
    EXPECT_NE(converted.find("定位:绝对定位;"), std::string::npos) << converted;
    EXPECT_EQ(comparable(translateCss(converted)), comparable(sheet));
}

}  // namespace
}  // namespace qingwu
