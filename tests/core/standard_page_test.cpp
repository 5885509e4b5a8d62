// The standard page: pieces of Chinese-keyword and legacy HTML pages against
// the modern HTML they become. The whole page of every kind is judged by a
// browser, html5lib and tidy in the app tests.

#include <gtest/gtest.h>

#include "page/standard_page.h"

namespace qingwu {
namespace {

// What a standard page's body holds.
std::string bodyOf(std::string_view page) {
    // The text comes from standardPage with its default arguments, so no viewport line is written;
    // every case in the three tables below is judged only on what lands between the body tags.
    const std::string text = standardPage(page);
    // The search starts at the page's own body tag; the next line then skips past its closing ">",
    // so any style the page puts on the body stays out of the compared text.
    const size_t body = text.find("<body");
    const size_t from = text.find('>', body) + 1;
    // rfind takes the last "</body>", the page's own closing tag, so the cut ends just before it,
    // whatever the content holds.
    return text.substr(from, text.rfind("</body>") - from);
}

// One row of a table test: name is printed when the row fails, in is the source page piece, and
// out is the exact body text expected from it.
struct Case {
    const char* name;
    const char* in;
    const char* out;
};

TEST(StandardPage, PiecesOfPages) {
    // Each row pins one behaviour by exact string; attributes come out in the order shown in out,
    // and every value is written in double quotes, so a change in attribute order or quoting
    // breaks many rows at once.
    const Case cases[] = {
        {"keywords become lowercase names, every value quoted", "<定义元素 身份=标签1>x</定义元素>",
         "<div id=\"标签1\">x</div>"},
        {"style values are translated", "<输入域 类型=单行输入 样式=宽度:80px;高度:25px; >",
         "<input type=\"text\" style=\"width:80px;height:25px;\">"},
        {"quoted values are kept as typed", "<输入域 标题=\"OK　Go\">", "<input value=\"OK　Go\">"},
        {"a quote inside a single-quoted value", "<输入域 标题='say \"hi\"'>", "<input value=\"say &quot;hi&quot;\">"},
        {"bare attributes get an empty value", "<输入域 类型=单选框 checked >", "<input type=\"radio\" checked=\"\">"},
        {"no end tag for a void element; </br> is a line break, as in a browser",
         "<图片 路径=\"a.png\" 说明=a></图片><换行></换行>", "<img src=\"a.png\" alt=\"a\"><br><br>"},
        {"an open form is closed before the next and before its block ends",
         "<定义元素><表单 方式=post><输入域 类型=提交按钮></定义元素><表单><表单>",
         "<div><form method=\"post\"><input type=\"submit\"></form></div><form></form><form></form>"},
        {"text keeps full-width forms and quotes", "<段落>全角：ＡＢＣ “引号”</段落>", "<p>全角：ＡＢＣ “引号”</p>"},
        {"a < that begins no tag is escaped", "1 < 2 <段落>a</段落>", "1 &lt; 2 <p>a</p>"},
        {"obsolete elements become elements with style", "<设置文字 颜色=#FF0000 字体=宋体 大小=5>字</设置文字>",
         "<span style=\"color:#FF0000;font-family:宋体;font-size:x-large\">字</span>"},
        {"a font size that names no size says nothing, as in a browser", "<设置文字 大小=默认>字</设置文字><FONT size=+1>大</FONT>",
         "<span>字</span><span style=\"font-size:large\">大</span>"},
        {"centre and big", "<CENTER><BIG>大</BIG></CENTER>",
         "<div style=\"text-align:center\"><span style=\"font-size:larger\">大</span></div>"},
        {"a dropped element keeps its content", "<BASEFONT size=3>字", "字"},
        {"end tags out of order are closed in order", "<粗体><斜体>a</粗体></斜体>b", "<b><i>a</i></b>b"},
        {"end tags of nothing open are dropped", "</粗体>a</I>", "a"},
        {"table spacing, padding and border as style",
         "<表格 宽度=100 边框=1 间距=2 距离=3 背景颜色=#FFFFFF cellpadding=4><表格列><表格行>甲</表格行></表格列></表格>",
         "<table style=\"width:100px;border:1px outset;border-spacing:2px;background-color:#FFFFFF\"><tr>"
         "<td style=\"border:1px inset;padding:4px\">甲</td></tr></table>"},
        {"a table without border gives its cells none", "<TABLE border=0><TR><TD>a</TD></TR></TABLE>",
         "<table style=\"border:0px outset\"><tr><td>a</td></tr></table>"},
        {"cells and rows close each other", "<TABLE><TR><TD>a<TD>b<TR><TD>c</TABLE>",
         "<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>"},
        {"the player becomes a video of its size",
         "<多媒体 宽度=200 高度=150 路径=\"m/a b.mp3\" 开始时间=1 音量=20 风格=正常面板 播放=真 循环播放=假 >",
         "<video width=\"200\" height=\"150\" src=\"m/a%20b.mp3#t=1\" controls=\"\" autoplay=\"\"></video>"},
        {"a hidden player", "<EMBED src=a.mp3 hidden=true>", "<video src=\"a.mp3\" hidden=\"\"></video>"},
        {"addresses are percent-encoded", "<链接 超链接=\"首页.html\">首页</链接>",
         "<a href=\"%E9%A6%96%E9%A1%B5.html\">首页</a>"},
        {"script text is kept as written", "x<SCRIPT>if (a < b && c) x = \"<p>\";</SCRIPT>",
         "x<script>if (a < b && c) x = \"<p>\";</script>"},
        {"comments pass, declarations go", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">x<!-- 注释 <p> -->",
         "x<!-- 注释 <p> -->"},
        {"custom elements are kept", "<my-box data-x=值>a</my-box>", "<my-box data-x=\"值\">a</my-box>"},
        {"a mistyped or unknown tag is text", "<tabel>a</tabel>", "&lt;tabel>a&lt;/tabel>"},
        {"a Chinese name that is no keyword is text", "<未知 属性=值>a</未知>", "&lt;未知 属性=值>a&lt;/未知>"},
        {"headings are keywords too", "<1号>题</1号><６号>小</６号>", "<h1>题</h1><h6>小</h6>"},
        {"a centred table is centred by its margins, a picture floats only left or right",
         "<表格 水平位置=水平中间></表格><图片 水平位置=左边><图片 水平位置=垂直中间><IMG align=absmiddle>",
         "<table style=\"margin-left:auto;margin-right:auto\"></table><img style=\"float:left\">"
         "<img style=\"vertical-align:middle\"><img style=\"vertical-align:middle\">"},
        {"a tag over lines", "<链接\r\n 超链接=a.html>x</链接>", "<a href=\"a.html\">x</a>"},
        {"value words only where the attribute takes them", "<输入域 类型=普通按钮 标题=普通按钮 说明=真>",
         "<input type=\"button\" value=\"普通按钮\" alt=\"真\">"},
        {"a text line shaped like a style rule is text", "<段落>Note: one; two</段落>", "<p>Note: one; two</p>"},
        {"an unclosed tag at the end is text", "a <段落", "a &lt;段落"},
        {"lists close their items", "<UL><LI>a<LI>b</UL>", "<ul><li>a</li><li>b</li></ul>"},
        {"a block ends an open paragraph", "<P>a<DIV>b</DIV>", "<p>a</p><div>b</div>"},
        {"rows and cells outside a table get a table of their own, which ends before other content",
         "<表格行>甲</表格行><表格列><表格行>乙</表格行></表格列>后",
         "<table><tr><td>甲</td></tr><tr><td>乙</td></tr></table>后"},
        {"text and controls directly in a table's rows go into a cell",
         "<表格>字<输入域><表格列>x<表格行>y</表格行></表格列></表格>",
         "<table><tr><td>字<input></td></tr><tr><td>x</td><td>y</td></tr></table>"},
        {"a control in a list box ends the list box", "<组合框><选项>a<输入域>b",
         "<select><option>a</option></select><input>b"},
        {"an ampersand that starts no reference is written as one",
         "a & b &nbsp; &#65; &#x41; &#; &zz; &c", "a &amp; b &nbsp; &#65; &#x41; &amp;#; &amp;zz; &amp;c"},
        {"characters a page may not hold become U+FFFD", "a\x01" "b\x7F", "a\uFFFDb\uFFFD"},
        {"an unclosed comment ends with the page; dashes inside are parted", "a<!--b--c<段落>d",
         "a<!--b- -c<段落>d-->"},
        {"frames become inline frames, the markup for frameless browsers stays",
         "<框架设定 cols=\"50%,50%\"><框窗设定 路径=a.html><不支援框架><段落>无框架</段落></不支援框架></框架设定>",
         "<iframe src=\"a.html\"></iframe><p>无框架</p>"},
        {"a background sound plays as a hidden audio element", "<背景声音 路径=a.mid 循环播放=-1>后",
         "<audio autoplay=\"\" src=\"a.mid\" loop=\"\"></audio>后"},
        {"a player is closed at once, so it holds nothing after it", "<EMBED src=a.mp3><P>b",
         "<video src=\"a.mp3\"></video><p>b</p>"},
        {"an SVG picture is written as it stands, \"/>\" included", "<svg width=10><circle r=\"5\"/><g><path d=\"M0\" /></g></svg>x",
         "<svg width=\"10\"><circle r=\"5\"/><g><path d=\"M0\"/></g></svg>x"},
        {"an HTML block inside a picture ends the picture", "<svg><段落>a", "<svg></svg><p>a</p>"},
        {"attribute names a browser cannot read are left out", "<定义元素 a\"b=1 c<d=2 身份=x>y</定义元素>",
         "<div id=\"x\">y</div>"},
    };
    // EXPECT_EQ rather than ASSERT_EQ, so every row is checked even after one fails, and the
    // streamed name tells which behaviour broke.
    for (const Case& c : cases) EXPECT_EQ(bodyOf(c.in), c.out) << c.name;
}

// A reference a browser reads otherwise than it is typed, or only with a
// complaint, is written as the character the browser makes of it.
TEST(StandardPage, ReferencesShowWhatABrowserShows) {
    // Each row holds numeric or named character references, in text or in attribute values; out
    // shows the reference form the page is given, not the decoded character.
    const Case cases[] = {
        {"0x80-0x9F are the windows-1252 marks", "&#128;&#x80;&#150;&#x9F;", "&#8364;&#8364;&#8211;&#376;"},
        {"nothing, a surrogate or beyond Unicode is U+FFFD", "&#0;&#xD800;&#x110000;&#99999999999999999999;",
         "&#65533;&#65533;&#65533;&#65533;"},
        {"a carriage return is the space it shows as", "a&#13;b&#xD;&#10;c", "a b &#10;c"},
        {"a control or noncharacter is U+FFFD, as typed ones are", "&#1;&#127;&#129;&#xFFFE;",
         "&#65533;&#65533;&#65533;&#65533;"},
        {"a missing semicolon is added", "&#65 &#x4e2d-", "&#65; &#20013;-"},
        {"any number of leading zeros is kept", "&#0000000065;", "&#0000000065;"},
        {"no digits: no reference", "&#;&#x;&#xG;", "&amp;#;&amp;#x;&amp;#xG;"},
        {"in values too", "<输入域 标题=\"&#128;&#13;&#0\">", "<input value=\"&#8364; &#65533;\">"},
        {"names of older HTML without their semicolon, the longest", "&copy 2024 &notit; &ampx &frac12; &frac123",
         "&copy; 2024 &not;it; &amp;x &frac12; &frac12;3"},
        {"in a value, not before = or a letter", "<链接 超链接=\"?a=1&copy=2&ampb&reg.\">",
         "<a href=\"?a=1&amp;copy=2&amp;ampb&reg;.\"></a>"},
    };
    // Same row loop as above: all rows run and a failure reports the row's name.
    for (const Case& c : cases) EXPECT_EQ(bodyOf(c.in), c.out) << c.name;
}

// End tags a browser does not drop: </br> is a line break and a </p> with
// no paragraph open in the body an empty paragraph.
TEST(StandardPage, StrayEndTagsOfLineBreakAndParagraph) {
    // Rows here cover stray </br> and </p> end tags: </br> becomes a line break, and </p> behaves
    // differently before the body, inside a button or cell, inside a picture and inside a list
    // box.
    const Case cases[] = {
        {"</br> anywhere", "</换行>a</BR>b<P>c</br class=x>", "<br>a<br>b<p>c<br></p>"},
        {"</p> closes the open paragraph, then makes one", "<段落>a</段落></段落>b", "<p>a</p><p></p>b"},
        {"before the body a browser ignores </p>", "</P><TITLE>t</TITLE>a", "a"},
        {"a button or a cell hides the paragraph outside it", "<P><BUTTON>a</P></BUTTON><TABLE><TR><TD>b</P></TABLE>",
         "<p><button>a<p></p></button></p><table><tr><td>b<p></p></td></tr></table>"},
        {"a picture ends first", "<P>x</P><svg><circle></P>", "<p>x</p><svg><circle></circle></svg><p></p>"},
        {"inside a list box it is ignored", "<组合框><选项>a</P>b", "<select><option>ab</option></select>"},
    };
    // Same row loop as above: all rows run and a failure reports the row's name.
    for (const Case& c : cases) EXPECT_EQ(bodyOf(c.in), c.out) << c.name;
}

// Unlike the row tables, this test compares the whole page, so it also pins the doctype, the html
// and head structure and every CRLF kept from the input.
TEST(StandardPage, TheHeadGetsTheCharsetAndThePageRules) {
    // The input declares gb18030, but the expected head says utf-8; the link colour attribute on
    // the body keyword and its two background attributes must move into the page as a style rule
    // and a body style.
    const std::string page = standardPage(
        "<文件声明>\r\n<开头>\r\n<开头定义 字符集=gb18030>\r\n<标题>题</标题>\r\n</开头>\r\n"
        "<内容 背景颜色=#FF0000 背景图片=\"bg/天.jpg\" 链接前颜色=#0000FF>\r\n</内容>\r\n</文件声明>\r\n");
    // In the expected output the fixed box-sizing rule for form controls comes before the a:link
    // rule in one style element; any change to how the line ends around the head's tags pass
    // through will fail here.
    EXPECT_EQ(page,
              "<!DOCTYPE html>\r\n<html>\r\n<head><meta charset=\"utf-8\">\r\n<style>\r\n"
              "input,textarea,select,button{box-sizing:border-box}\r\na:link{color:#0000FF}\r\n</style>\r\n"
              "\r\n\r\n<title>题</title>\r\n\r\n</head>\r\n"
              "<body style=\"background-color:#FF0000;background-image:url('bg/天.jpg')\">\r\n\r\n\r\n</body>\r\n</html>\r\n");
}

// With the design's width the head carries a viewport line, so a phone
// scales the whole design to its screen; without it there is none.
// Text where the head stands starts the body; what belongs in the head
// stays there; the page's own html and body tags give their attributes once.
TEST(StandardPage, TextInTheHeadMovesToTheBody) {
    // The stray text 迷路 follows the title inside the head, the head definition tag comes after it,
    // and a second body keyword follows the first with another background colour.
    const std::string page = standardPage(
        "<文件声明 lang=zh><开头><标题>题</标题>迷路<开头定义 名称=a></开头><内容 背景颜色=#FFFFFF>正文</内容>"
        "<内容 背景颜色=#000000></文件声明>");
    // The lang attribute on the outer keyword must reach the html tag.
    EXPECT_NE(page.find("<html lang=\"zh\">"), std::string::npos) << page;
    // The title must be the last thing in the head; the text after it must not stay there.
    EXPECT_NE(page.find("<title>题</title></head>"), std::string::npos) << page;
    // The expected body shows the stray text first, the meta written in place behind it, then the
    // body's own text; only the first body keyword's background colour is used, and the second one
    // adds nothing.
    EXPECT_NE(page.find("<body style=\"background-color:#FFFFFF\">迷路<meta name=\"a\">正文</body>"),
              std::string::npos)
        << page;
}

// standardPage takes the design width as an optional second argument.
TEST(StandardPage, TheDesignWidthIsTheViewport) {
    // A width of 520 must give a viewport meta with exactly width=520.
    EXPECT_NE(standardPage("<段落>a</段落>", 520).find("<meta name=\"viewport\" content=\"width=520\">"),
              std::string::npos);
    // With the width left out, the word viewport appears nowhere in the page.
    EXPECT_EQ(standardPage("<段落>a</段落>").find("viewport"), std::string::npos);
}

TEST(StandardPage, StyleSheetsAreTranslatedAndAnythingIsSurvived) {
    // The style sheet keyword's text is translated: a keyword selector becomes the uppercase HTML
    // name and Chinese property names and values become CSS ones, while the CRLFs inside stay as
    // written.
    const std::string page = standardPage("<样式表>\r\n定义元素 {\r\n定位:绝对定位;\r\n}\r\n</样式表>");
    // The check is a find, so only the style element's content and its placement as one block are
    // pinned, not where the element sits in the page.
    EXPECT_NE(page.find("<style>\r\nDIV {\r\nposition:absolute;\r\n}\r\n</style>"), std::string::npos) << page;

    // Damaged input of every sort: never a crash, always a page.
    const char* damaged[] = {"<", "</", "<<<>>>", "<a b=\"", "<a =x>", "<!--", "<style>", "<a b='c' d=“e>",
                             "\xff\xfe<\xe6>", "<表格><表格行>", "</表格列></表格>", "<FONT size=+99999999999>"};
    // Each damaged input has to come back as a page that starts with the doctype; a crash or
    // exception would end the test run instead. The inputs include cut-off tags, unclosed quotes
    // and comments, a curly quote, invalid UTF-8 bytes, orphan table parts and a font size far
    // past int range.
    for (const char* text : damaged) EXPECT_TRUE(standardPage(text).starts_with("<!DOCTYPE html>")) << text;
}

}  // namespace
}  // namespace qingwu
