#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "model/translator.h"
#include "text/text.h"

using namespace qingwu;
using namespace qingwu::translator;

namespace {

std::string readTestFile(const std::string& name) {
    std::ifstream in(std::string(QINGWU_TEST_DATA_DIR) + "/core/data/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Case {
    const char* in;
    const char* out;
};

}  // namespace

TEST(TranslatePage, GeneratedLinesTranslate) {
    const Case cases[] = {
        {"<定义元素 身份=标签1>\r\n", "<DIV id=标签1> \r\n"},
        {"<输入域 类型=单行输入 样式=宽度:80px;高度:25px; >\r\n",
         "<INPUT type=Text style=width:80px;height:25px; >\r\n"},
        {"定位:绝对定位;\r\n", "position:absolute;\r\n"},
        {"左边:10px; 上边:20px;\r\n", "left:10px;top:20px;\r\n"},
        {"<标题>网页</标题>\r\n", "<TITLE>网页</TITLE>\r\n"},
        {"<链接 超链接=\"a.htm\">首页</链接>\r\n", "<A href=\"a.htm\"> 首页</A>\r\n"},
        {"<表格标题>x</表格标题>\r\n", "<CAPTION>x</CAPTION>\r\n"},
        {"<嵌入对象>\r\n", "<OBJECT> \r\n"},                // stored trailing space
        {"  <段落>  \r\n", "<P>\r\n"},                       // a tag line is trimmed
        {"#标签1 {\r\n", "#标签1 {\r\n"},                    // not a tag line, not a style line
        {"普通文字\r\n", "普通文字\r\n"},
        {"", ""},
        {"a\r\n\r\nb", "a\r\n\r\nb\r\n"},                    // empty lines stay, last line gets its break
    };
    for (const Case& c : cases) EXPECT_EQ(translatePage(c.in), c.out) << c.in;
}

TEST(TranslatePage, QuotesAndFullWidthFormsAreNormalisedFirst) {
    EXPECT_EQ(translatePage("<链接 超链接=“a.htm”>首页</链接>"), "<A href=\"a.htm\"> 首页</A>\r\n");
    EXPECT_EQ(translatePage("<定义元素 身份＝ａ１>"), "<DIV id=a1> \r\n");
    // Straight quotes are untouched when no opening curly quote is present.
    EXPECT_EQ(translatePage("x”y"), "x”y\r\n");
}

TEST(TranslatePage, UserTextIsNeverDropped) {
    const Case cases[] = {
        // bare tokens inside a tag: the checked state reaches the page
        {"<输入域 类型=单选框 checked >", "<INPUT type=Radio checked >\r\n"},
        {"<输入域 类型=选择框 检查 >", "<INPUT type=Checkbox checked  >\r\n"},
        {"<输入域 类型=选择框 检查>", "<INPUT type=Checkbox checked > \r\n"},
        {"<输入域 类型=选择框 未知词 >", "<INPUT type=Checkbox 未知词 >\r\n"},
        // text with a space and "=" but no ">" before the first "<"
        {"a = b <粗体>c</粗体>", "a = b <B>c</B>\r\n"},
        // text after a tag that holds a ">" itself
        {"<段落>1 > 0</段落>", "<P>1 > 0</P>\r\n"},
        // a line ending in "<" keeps its line break
        {"<段落>a<\r\nb", "<P>a\r\nb\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(translatePage(c.in), c.out) << c.in;
}

// A quoted value holds what would otherwise end it; quotes outside a tag,
// or that never close, mean what they always did.
TEST(TranslatePage, QuotedValuesStayWhole) {
    const Case cases[] = {
        {"<输入域 类型=单行输入 标题=\"hello world\" 样式=宽度:80px; >",
         "<INPUT type=Text value=\"hello world\" style=width:80px; >\r\n"},
        {"<输入域 类型=普通按钮 标题=\"a > b = c < d\" >", "<INPUT type=Button value=\"a > b = c < d\" >\r\n"},
        {"<选项 标题='项目 一' >项目 一", "<OPTION value='项目 一' >项目 一\r\n"},
        {"<链接 超链接=\"a b.htm\">首页</链接>", "<A href=\"a b.htm\"> 首页</A>\r\n"},
        {"<输入域 类型=撤销按钮 标题=\"重 来\">", "<INPUT type=Reset value=\"重 来\"> \r\n"},
        // curly quotes become plain ones first, so they quote as well
        {"<输入域 标题=“OK Go” >", "<INPUT value=\"OK Go\" >\r\n"},
        // not after "=": text quotes, and an unclosed quote
        {"他说\"<粗体>好</粗体>\"", "他说\"<B>好</B>\"\r\n"},
        {"<输入域 标题=\"a b >", "<INPUT value=\"a b >\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(translatePage(c.in), c.out) << c.in;
}

TEST(TranslatePage, StyleInsideAnAttributeStaysOnOneLine) {
    // An unknown declaration is followed by a line break in a style sheet;
    // inside an attribute value that break would end the value.
    EXPECT_EQ(translatePage("<定义元素 样式=未知:1px;宽度:2px; >"),
              "<DIV style=未知:1px;width:2px; >\r\n");
    // Many unknown declarations: every break goes, every declaration stays
    // in its place (the breaks are dropped in one pass over the value).
    std::string value;
    std::string expected;
    for (int i = 0; i < 500; ++i) {
        value += "未知" + std::to_string(i) + ":1;";
        expected += "未知" + std::to_string(i) + ":1;";
    }
    EXPECT_EQ(translatePage("<定义元素 样式=" + value + "宽度:2px; >"),
              "<DIV style=" + expected + "width:2px; >\r\n");
}

TEST(TranslatePage, WholeGeneratedPageOfEveryKind) {
    const std::string page = toCrLf(readTestFile("page_zh.txt"));
    const std::string expected = toCrLf(readTestFile("page_zh_translated.txt"));
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(translatePage(page), expected);
}

TEST(TranslateCss, LinesOfEveryShape) {
    const Case cases[] = {
        // declaration lines
        {"定位:绝对定位;", "position:absolute;\r\n"},
        {"左边:10px; 上边:20px; 宽度:80px; 高度:25px;", "left:10px;top:20px;width:80px;height:25px;\r\n"},
        {"未知:1; 左边:2px;", "未知:1;\r\nleft:2px;\r\n"},
        {"左边:2px; ", "left:2px;\r\n"},
        {"背景图片滚动:窗体固定;", "background-attachment:fixed;\r\n"},
        // a call declaration: names translate, values stay
        {"背景图片:url(a.jpg);", "background-image:url(a.jpg);\r\n"},
        {"背景图片:url(a.jpg); 背景图片平铺 :横纵平铺;",
         "background-image:url(a.jpg); background-repeat :横纵平铺;\r\n"},
        {"图片地址(a) 未知:1", "图片地址(a) 未知:1\r\n"},  // no ";": not a declaration line
        // selector lines
        {"定义元素 {", "DIV {\r\n"},
        {"#标签1 {", "#标签1 {\r\n"},
        {"}", "}\r\n"},
        // one-line rules
        {"定义元素 {颜色:红色;}", "DIV{color:红色;}\r\n"},
        // the last declaration without ";" before "}" is kept
        {"定义元素 {颜色:红色; 左边:1px}", "DIV{color:红色;left:1px}\r\n"},
        // values of the value table are translated, spaces kept
        {"#a { 定位:绝对定位; 左边: 1px; }", "#a{position:absolute;left: 1px; }\r\n"},
        {"段落 {文本水平位置: 水平居中 ;}", "P{text-align: center ;}\r\n"},
        {"表格标题 {颜色:红色;}", "CAPTION{color:红色;}\r\n"},
        {"#表格 {颜色:红色;}", "#TABLE{color:红色;}\r\n"},
        {".段落 {颜色:红色;}", ".P{color:红色;}\r\n"},
        {".提示 {颜色:红色;}", ".提示{color:红色;}\r\n"},
        {"段落. {颜色:红色;}", "P.{color:红色;}\r\n"},
        {"段落,定义元素 {颜色:红色;}", "P,DIV{color:红色;}\r\n"},
        {"定义元素 段落 {颜色:红色;}", "DIV P{color:红色;}\r\n"},
        {"定义元素>段落 {颜色:红色;}", "DIV>P{color:红色;}\r\n"},
        {"链接:hover {颜色:红色;}", "A:hover{color:红色;}\r\n"},
        {"段落::first-line {颜色:红色;}", "P::first-line{color:红色;}\r\n"},
        {"输入域[类型=text] {颜色:红色;}", "INPUT[type=text]{color:红色;}\r\n"},
        {"输入域[类型~=a] {颜色:红色;}", "INPUT[type~=a]{color:红色;}\r\n"},
        {"输入域[未知=a] {颜色:红色;}", "INPUT[未知=a]{color:红色;}\r\n"},
        // selectors without an element are kept as written
        {"[类型=text] {颜色:红色;}", "[类型=text]{color:红色;}\r\n"},
        {":hover {颜色:红色;}", ":hover{color:红色;}\r\n"},
        {"* {颜色:红色;}", "*{color:红色;}\r\n"},
        // anything else
        {"/* 注释 */", "/* 注释 */\r\n"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(translateCss(c.in), c.out) << c.in;
}

TEST(TranslateCss, AWholeStyleSheet) {
    const std::string sheet =
        "定义元素 {\r\n"
        "  定位:绝对定位;\r\n"
        "  左边:10px; 上边:20px;\r\n"
        "}\r\n"
        "段落 {颜色:红色;}\r\n";
    EXPECT_EQ(translateCss(sheet),
              "DIV {\r\n"
              "position:absolute;\r\n"
              "left:10px;top:20px;\r\n"
              "}\r\n"
              "P{color:红色;}\r\n");
}

TEST(TranslatorParts, TokensAndValues) {
    EXPECT_EQ(translateTag("定义元素>"), "<DIV>");
    EXPECT_EQ(translateTag("标题>网页"), "<TITLE>网页");
    EXPECT_EQ(translateTag("未知>x"), "<未知>x");
    EXPECT_EQ(translateTag("没有尖括号"), "没有尖括号");

    EXPECT_EQ(translateAttribute("身份=标签1"), "id=标签1 ");
    EXPECT_EQ(translateAttribute("未知=单行输入"), "未知=Text ");
    EXPECT_EQ(translateAttribute("=x"), "");
    EXPECT_EQ(translateAttribute(""), "");

    EXPECT_EQ(translateAttributeValue(" 真 "), "true");
    EXPECT_EQ(translateAttributeValue("\"单行输入\""), "\"Text\"");
    EXPECT_EQ(translateAttributeValue("标签1>"), "标签1>");
    EXPECT_EQ(translateAttributeValue("\"宽度:1px;\""), "\"width:1px;\"");
    EXPECT_EQ(translateAttributeValue("\""), "\"");
    EXPECT_EQ(translateAttributeValue(""), "");

    EXPECT_EQ(translateCssValue(":绝对定位"), ":absolute");
    EXPECT_EQ(translateCssValue(":10px"), ":10px");
    EXPECT_EQ(translateCssValue(":绝对定位;x"), ":absolute");
    EXPECT_EQ(translateCssValue(":未知"), ":未知");

    EXPECT_EQ(translateAttributeSelector("[类型]"), "[type]");
    EXPECT_EQ(translateAttributeSelector("[类型^=a]"), "[type^=a]");
    EXPECT_EQ(translateAttributeSelector("[=a]"), "[=a]");
    EXPECT_EQ(translateDeclarationBlock("{颜色:红色;未知:1;}"), "{color:红色;未知:1;}");
    EXPECT_EQ(translateDeclarationBlock("{定位:绝对定位}"), "{position:absolute}");
    EXPECT_EQ(translateDeclarationBlock("{"), "{}");
}

TEST(TranslatorParts, MalformedLinesNeverFail) {
    // Lines the dispatch never hands over still give a sensible result.
    EXPECT_EQ(translateSelectorLine("没有括号"), "没有括号\r\n");
    EXPECT_EQ(translateRuleLine("没有括号"), "没有括号\r\n");
    EXPECT_EQ(translatePage("<<<>>>"), "<>>>\r\n");
    EXPECT_EQ(translatePage("< =>"), "< >\r\n");
    EXPECT_EQ(translateCss("{:;}"), "{:;}\r\n");
}
