#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <utility>
#include <iterator>

#include "page/translator.h"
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

TEST(TranslatePage, TagsAndTheirAttributes) {
    const Case cases[] = {
        {"<定义元素 身份=标签1>\r\n", "<DIV id=标签1>\r\n"},
        {"<输入域 类型=单行输入 样式=宽度:80px;高度:25px; >\r\n",
         "<INPUT type=Text style=width:80px;height:25px; >\r\n"},
        {"<标题>网页</标题>\r\n", "<TITLE>网页</TITLE>\r\n"},
        {"<链接 超链接=\"a.htm\">首页</链接>", "<A href=\"a.htm\">首页</A>"},
        {"<表格标题>x</表格标题>", "<CAPTION>x</CAPTION>"},
        {"<嵌入对象>", "<OBJECT>"},                                  // the stored trailing spaces stay out
        {"  <段落>  \r\n", "  <P>  \r\n"},                            // spacing as typed
        {"<输入域 类型=选择框 检查>", "<INPUT type=Checkbox checked>"},  // a bare attribute
        {"<输入域 类型=选择框 未知词 >", "<INPUT type=Checkbox 未知词 >"},
        {"<换行/>", "<BR/>"},
        // a tag over several lines is one tag
        {"<链接\r\n  超链接=\"x.html\"\r\n  目标=_blank>x</链接>", "<A\r\n  href=\"x.html\"\r\n  target=_blank>x</A>"},
        {"<a\r\nhref=\"x.html\">", "<a\r\nhref=\"x.html\">"},
        // style words inside a style attribute, its spacing kept
        {"<定义元素 样式=\"定位: 绝对定位; 左边:1px\">", "<DIV style=\"position: absolute; left:1px\">"},
        {"<定义元素 样式=未知:1px;宽度:2px; >", "<DIV style=未知:1px;width:2px; >"},
        // a comment or a string in a style attribute is one piece of it
        {"<定义元素 样式=\"/* 宽度:1; */ 定位:绝对定位; 插入内容:'a;左边:b'\">",
         "<DIV style=\"/* 宽度:1; */ position:absolute; content:'a;左边:b'\">"},
        // English pages pass as they stand
        {"<TABLE border=1><TR><TD>x</TD></TR></TABLE>", "<TABLE border=1><TR><TD>x</TD></TR></TABLE>"},
        {"", ""},
        {"a\r\n\r\nb", "a\r\n\r\nb"},
    };
    for (const Case& c : cases) EXPECT_EQ(translatePage(c.in), c.out) << c.in;
}

// Full-width forms make markup where a Chinese input method types them: "＜"
// before a tag keyword (or "／" and a keyword), "＞", "＝", curly and
// full-width quotes, the ideographic space inside a tag, and full-width
// letters and digits in style words. Anywhere else they are the user's text.
TEST(TranslatePage, FullWidthFormsMakeMarkupOnlyInsideTags) {
    const Case cases[] = {
        {"＜定义元素　身份＝“甲”＞", "<DIV id=\"甲\">"},
        {"＜／定义元素＞", "</DIV>"},
        {"＜1号＞标题＜/1号＞", "<H1>标题</H1>"},
        {"<输入域 标题=“OK Go” >", "<INPUT value=\"OK Go\" >"},
        {"<输入域 标题=“他说\"好\"”>", "<INPUT value=\"他说&quot;好&quot;\">"},
        {"<定义元素 样式=“定位：绝对定位；左边：１０px”>", "<DIV style=\"position:absolute;left:10px\">"},
        {"<定义元素 身份＝ａ１>", "<DIV id=ａ１>"},  // an id is the user's own text
        // a full-width quote inside a style value cannot end the value
        {"<定义元素 样式=\"字体系列:＂宋体＂\">", "<DIV style=\"font-family:&quot;宋体&quot;\">"},
        // text: no keyword after "＜"
        {"＜注意＞请看", "＜注意＞请看"},
        {"１＜２", "１＜２"},
    };
    for (const Case& c : cases) EXPECT_EQ(translatePage(c.in), c.out) << c.in;
}

// What the user typed as text, in a comment, a title, a text area or a
// preformatted block reaches the page exactly.
TEST(TranslatePage, TextReachesThePageAsTyped) {
    const char* texts[] = {
        "你好，世界！", "价格：￥100", "★☆", "“确定”", "价格：100元；数量：2件", "Note: one; two",
        "1 < 2", "x <= y", "a = b", "x > y", "1 < 2 > 0", "他说\"好\"", "& &amp; &lt;", "  两个空格  ",
    };
    const std::pair<const char*, const char*> frames[] = {
        {"", ""},
        {"<段落>", "</段落>"},
        {"<预设格式>\r\n    ", "\r\n</预设格式>"},
        {"<文字区块>", "</文字区块>"},
        {"<标题>", "</标题>"},
        {"<!-- ", " -->"},
    };
    const std::pair<const char*, const char*> translated[] = {
        {"", ""}, {"<P>", "</P>"}, {"<PRE>\r\n    ", "\r\n</PRE>"},
        {"<TEXTAREA>", "</TEXTAREA>"}, {"<TITLE>", "</TITLE>"}, {"<!-- ", " -->"},
    };
    for (const char* text : texts) {
        for (size_t f = 0; f < std::size(frames); ++f) {
            const std::string page = std::string(frames[f].first) + text + frames[f].second;
            const std::string expected = std::string(translated[f].first) + text + translated[f].second;
            EXPECT_EQ(translatePage(page), expected) << page;
        }
    }
    const Case cases[] = {
        {"x > y <粗体>z</粗体>", "x > y <B>z</B>"},
        {"<预设格式>\r\n    <粗体>a</粗体>\r\n</预设格式>", "<PRE>\r\n    <B>a</B>\r\n</PRE>"},
        {"<文字区块><粗体>不是标签</粗体></文字区块>", "<TEXTAREA><粗体>不是标签</粗体></TEXTAREA>"},
        {"<!-- <表格> -->x", "<!-- <表格> -->x"},
        {"<!-- 没有结束 <表格>", "<!-- 没有结束 <表格>"},
        {"<段落>a<", "<P>a<"},
        {"<段落 未关", "<段落 未关"},
    };
    for (const Case& c : cases) EXPECT_EQ(translatePage(c.in), c.out) << c.in;
}

// Value words are translated only for the attributes that take them; a
// caption, a description, a name or a title is the user's text.
TEST(TranslatePage, ValueWordsOnlyWhereTheAttributeTakesThem) {
    for (const char* word : {"普通按钮", "提交按钮", "撤销按钮", "真", "假", "是", "否", "宽度", "左边", "单行输入"}) {
        for (const char* attribute : {"标题", "说明", "额外信息", "名称", "数目", "该项的数目", "超链接"}) {
            const std::string page = std::string("<输入域 ") + attribute + "=" + word + ">";
            const std::string out = translatePage(page);
            EXPECT_NE(out.find(std::string("=") + word + ">"), std::string::npos) << page << " -> " << out;
            const std::string quoted = std::string("<输入域 ") + attribute + "=\"" + word + "\">";
            EXPECT_NE(translatePage(quoted).find(std::string("=\"") + word + "\">"), std::string::npos) << quoted;
        }
    }
    const Case cases[] = {
        {"<输入域 类型=普通按钮 标题=普通按钮>", "<INPUT type=Button value=普通按钮>"},
        {"<输入域 类型=\"提交按钮\" 标题=\"提交按钮\">", "<INPUT type=\"Submit\" value=\"提交按钮\">"},
        {"<图片 水平位置=左边 说明=左边>", "<IMG align=left alt=左边>"},
        {"<表格行 垂直位置=上边>", "<TD valign=top>"},
        {"<多媒体 播放=真 循环播放=假 隐藏画面=真 风格=正常面板>",
         "<EMBED autostart=true loop=false hidden=true controls=console>"},
        {"<页内框架 显示滚动条=否>", "<IFRAME scrolling=no>"},
        {"<内容 背景图片滚动=固定>", "<BODY bgproperties=fixed>"},
        {"<输入域 类型=未知>", "<INPUT type=未知>"},
    };
    for (const Case& c : cases) EXPECT_EQ(translatePage(c.in), c.out) << c.in;
}

// A script is the user's own code; a style sheet inside the page is
// translated as a style sheet.
TEST(TranslatePage, ScriptsAndStyleSheets) {
    const char* script = "\r\nvar o = {a: 1}; f(o);\r\nhidden = 1;\r\n定位:绝对定位;\r\nif (a<b && c>d) x = \"<表格>\";\r\n";
    EXPECT_EQ(translatePage(std::string("<脚本>") + script + "</脚本>"), std::string("<SCRIPT>") + script + "</SCRIPT>");
    EXPECT_EQ(translatePage(std::string("<script>") + script + "</script>"), std::string("<script>") + script + "</script>");
    EXPECT_EQ(translatePage("<样式表>\r\n定义元素 {颜色:红色;}\r\n</样式表>"), "<STYLE>\r\nDIV{color:红色;}\r\n</STYLE>");
    // a line shaped like a style rule outside a style sheet is text
    EXPECT_EQ(translatePage("定位:绝对定位;\r\n"), "定位:绝对定位;\r\n");
}

// The golden page of every kind. Since pages are read by their structure it
// keeps the spacing inside tags as the generator wrote it and adds no space
// after a tag with attributes; nothing else of it changed.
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
        {"左边:1px; : }", "left:1px; : };\r\n"},  // a part without a name is kept
        {"背景图片滚动:窗体固定;", "background-attachment:fixed;\r\n"},
        // a call declaration: names translate, values stay
        {"背景图片:url(a.jpg);", "background-image:url(a.jpg);\r\n"},
        {"背景图片:url(a.jpg); 背景图片平铺 :横纵平铺;",
         "background-image:url(a.jpg); background-repeat :横纵平铺;\r\n"},
        {"图片地址(a) 未知:1", "图片地址(a) 未知:1\r\n"},
        // a value's own colons stay
        {"背景图片:url(http://a/b.png);", "background-image:url(http://a/b.png);\r\n"},
        {"插入内容:\"a:b\";", "content:\"a:b\";\r\n"},  // no ";": not a declaration line
        // a ";" inside a string cuts nothing
        {"插入内容:\"a;b\"; 定位:绝对定位;", "content:\"a;b\";position:absolute;\r\n"},
        {"段落 {插入内容:'x;y'; 颜色:红色;}", "P{content:'x;y';color:红色;}\r\n"},
        // comments pass as they stand, over several lines too
        {"/* 注意: 不要改; */", "/* 注意: 不要改; */\r\n"},
        {"/* 旧的:\r\n定位:绝对定位;\r\n*/\r\n定位:绝对定位;", "/* 旧的:\r\n定位:绝对定位;\r\n*/\r\nposition:absolute;\r\n"},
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
        {"段落,,定义元素 {颜色:红色;}", "P,,DIV{color:红色;}\r\n"},  // nothing typed is lost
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
    EXPECT_EQ(translatePage("<<<>>>"), "<<<>>>");
    EXPECT_EQ(translatePage("< =>"), "< =>");
    EXPECT_EQ(translateCss("{:;}"), "{:;}\r\n");
}
