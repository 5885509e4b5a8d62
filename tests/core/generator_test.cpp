// The page code generator: every kind in both modes, against pages written
// out by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "page/page_follow.h"
#include "page/page_generator.h"
#include "model/table_grid.h"
#include "project/project_loader.h"
#include "text/text.h"

namespace qingwu {
namespace {

using K = ComponentKind;

// Expected pages are written with "\n" and converted, because the generator ends its lines with
// "\r\n".
std::string crlf(std::string_view text) { return toCrLf(text); }

// The head block every page has, which states the design window's font.
constexpr std::string_view kChineseFontLf =
    "<样式表>\n内容,输入域,组合框,文字区块,表格 {\n字体系列:\"Noto Sans CJK SC\",\"WenQuanYi Micro Hei\",sans-serif; "
    "字体尺寸:12px;\n }\n</样式表>\n";
// The LF form is kept for expectations whose whole text goes through crlf; the CRLF form is for
// concatenation with literal CRLF text.
const std::string kChineseFont = toCrLf(kChineseFontLf);
// The same block in English words: each Chinese selector and property is replaced, and the font
// names stay the same.
const std::string kEnglishFont = toCrLf(
    "<STYLE>\nBODY,INPUT,SELECT,TEXTAREA,TABLE {\nfont-family:\"Noto Sans CJK SC\",\"WenQuanYi Micro Hei\",sans-serif; "
    "font-size:12px;\n }\n</STYLE>\n");

// Loads data/project/示例.汀HTML under the folder in QINGWU_TEST_DATA, or under the current directory
// when that variable is unset. A failed load is only an EXPECT, so the page comparisons that
// follow fail as well.
PageModel sampleModel() {
    const char* tests = std::getenv("QINGWU_TEST_DATA");
    PageModel m;
    LoadResult r = loadProjectFile(
        m, (std::filesystem::path(tests ? tests : ".") / "data/project/示例.汀HTML").string());
    EXPECT_TRUE(r.ok) << r.error;
    return m;
}

// The sample project holds one component of every kind.
TEST(GeneratePage, EveryKindInChineseMode) {
    // Each component gets its own style block, in body order rather than stacking order: 编辑框12
    // comes first with 堆叠顺序 3. Only some blocks carry width and height. Here 组合框1 carries 90x20,
    // but the English page at 429 leaves them out.
    PageModel m = sampleModel();
    EXPECT_EQ(generatePageCode(m, Mode::Chinese, m.settings), crlf(R"(<文件声明>
<开头>
<开头定义 字符集=gb18030>
<标题>我的网页</标题>
<样式表>
内容,输入域,组合框,文字区块,表格 {
字体系列:"Noto Sans CJK SC","WenQuanYi Micro Hei",sans-serif; 字体尺寸:12px;
 }
</样式表>
<样式表>
#编辑框12 {
定位:绝对定位;
左边:100px; 上边:20px; 堆叠顺序:3;
 }
</样式表>
<样式表>
#标签3 {
定位:绝对定位;
左边:10px; 上边:20px; 宽度:80px; 高度:25px; 堆叠顺序:1;
 }
</样式表>
<样式表>
#按钮1 {
定位:绝对定位;
左边:10px; 上边:60px; 堆叠顺序:2;
 }
</样式表>
<样式表>
#单选框2 {
定位:绝对定位;
左边:10px; 上边:100px; 宽度:70px; 高度:20px; 堆叠顺序:5;
 }
</样式表>
<样式表>
#选择框1 {
定位:绝对定位;
左边:90px; 上边:100px; 宽度:70px; 高度:20px; 堆叠顺序:6;
 }
</样式表>
<样式表>
#组合框1 {
定位:绝对定位;
左边:170px; 上边:100px; 宽度:90px; 高度:20px; 堆叠顺序:7;
 }
</样式表>
<样式表>
#文本框1 {
定位:绝对定位;
左边:220px; 上边:130px; 宽度:150px; 高度:60px; 堆叠顺序:9;
 }
</样式表>
<样式表>
#图片框1 {
定位:绝对定位;
左边:240px; 上边:20px; 堆叠顺序:4;
 }
</样式表>
<样式表>
#播放器1 {
定位:绝对定位;
左边:10px; 上边:130px; 堆叠顺序:8;
 }
</样式表>
<样式表>
#高级表格1 {
定位:绝对定位;
左边:220px; 上边:200px; 宽度:160px; 高度:60px; 堆叠顺序:10;
 }
</样式表>
</开头>
<内容 背景图片="bg/天空.jpg">
<表单 名称=xxx 地址=xxx 方式=post >
<定义元素 身份=编辑框12>
<文字区块 名称=编辑框12  行=3 列=20 样式=宽度:120px;高度:60px;框类型:block; >
第一行
第二行</文字区块>
</定义元素>
<定义元素 身份=标签3>
<链接 超链接="http://a.cn/">
首页
</链接>
</定义元素>
<定义元素 身份=按钮1>
<输入域 类型=提交按钮 标题="提交" 样式=宽度:75px;高度:25px; >
</定义元素>
<定义元素 身份=单选框2>
<标注 样式="框类型:flex;align-items:center;高度:100%;overflow:hidden;处理空格:nowrap;"><输入域 类型=单选框 名称=单选组 标题="单选框2" >单选框2</标注>
</定义元素>
<定义元素 身份=选择框1>
<标注 样式="框类型:flex;align-items:center;高度:100%;overflow:hidden;处理空格:nowrap;"><输入域 类型=选择框 名称=选择框1 标题="选择框1" >选择框1</标注>
</定义元素>
<定义元素 身份=组合框1>
<组合框 名称=组合框1 样式=宽度:90px;高度:20px; >
<选项 标题="億元" >
億元
</组合框>
</定义元素>
<定义元素 身份=文本框1>
<设置文字  颜色=#00FF00  字体="宋体" 大小=3 样式=字体尺寸:12px; >
你好<换行> 
世界<换行> 
</设置文字>
</定义元素>
<定义元素 身份=图片框1>
<图片  宽度=100   高度=80  说明="风景"  路径="img/a.jpg" 样式=框类型:block; >
</图片>
</定义元素>
<定义元素 身份=播放器1>
<多媒体   宽度=200   高度=150  路径="m/a.mp3"  开始时间=1   音量=20  风格=较小面板  播放=真  循环播放=假 样式=框类型:block; >
</多媒体>
</定义元素>
<定义元素 身份=高级表格1>
<表格  宽度=160  高度=60  边框=1   间距=2  距离=3  边框颜色=#FF0000  背景颜色=#FFFFFF >
<表格列><表格行 样式="改变组成方式:border-box;宽度:76px;高度:26px;">甲</表格行><表格行 样式="改变组成方式:border-box;宽度:76px;">乙</表格行></表格列>
<表格列><表格行 样式="改变组成方式:border-box;高度:26px;">丙</表格行><表格行>丁</表格行></表格列>
</表格>
</定义元素>
</表单>
</内容>
</文件声明>
)"));
}

// Tags, attributes and keyword values are translated, for example 风格=较小面板 to
// controls="smallconsole" and 播放=真 to autostart=true. Ids, names, captions and paths stay Chinese.
// 表格列 becomes TR and 表格行 becomes TD, and <BR> lines have no trailing space, unlike "<换行> ".
TEST(GeneratePage, EveryKindInEnglishMode) {
    PageModel m = sampleModel();
    EXPECT_EQ(generatePageCode(m, Mode::English, m.settings), crlf(R"(<HTML>
<HEAD>
<META charset=gb18030>
<TITLE>我的网页</TITLE>
<STYLE>
BODY,INPUT,SELECT,TEXTAREA,TABLE {
font-family:"Noto Sans CJK SC","WenQuanYi Micro Hei",sans-serif; font-size:12px;
 }
</STYLE>
<STYLE>
#编辑框12 {
position:absolute;
left:100px; top:20px; z-index:3;
 }
</STYLE>
<STYLE>
#标签3 {
position:absolute;
left:10px; top:20px; width:80px; height:25px; z-index:1;
 }
</STYLE>
<STYLE>
#按钮1 {
position:absolute;
left:10px; top:60px; z-index:2;
 }
</STYLE>
<STYLE>
#单选框2 {
position:absolute;
left:10px; top:100px; width:70px; height:20px; z-index:5;
 }
</STYLE>
<STYLE>
#选择框1 {
position:absolute;
left:90px; top:100px; width:70px; height:20px; z-index:6;
 }
</STYLE>
<STYLE>
#组合框1 {
position:absolute;
left:170px; top:100px; z-index:7;
 }
</STYLE>
<STYLE>
#文本框1 {
position:absolute;
left:220px; top:130px; width:150px; height:60px; z-index:9;
 }
</STYLE>
<STYLE>
#图片框1 {
position:absolute;
left:240px; top:20px; z-index:4;
 }
</STYLE>
<STYLE>
#播放器1 {
position:absolute;
left:10px; top:130px; z-index:8;
 }
</STYLE>
<STYLE>
#高级表格1 {
position:absolute;
left:220px; top:200px; width:160px; height:60px; z-index:10;
 }
</STYLE>
</HEAD>
<BODY background="bg/天空.jpg">
<FORM name=xxx action=xxx method=post >
<DIV id=编辑框12>
<TEXTAREA name=编辑框12  rows=3 cols=20 style=width:120px;height:60px;display:block; >
第一行
第二行</TEXTAREA>
</DIV>
<DIV id=标签3>
<A href="http://a.cn/">
首页
</A>
</DIV>
<DIV id=按钮1>
<INPUT type=Submit value="提交" style=width:75px;height:25px; >
</DIV>
<DIV id=单选框2>
<LABEL style="display:flex;align-items:center;height:100%;overflow:hidden;white-space:nowrap;"><INPUT type=Radio name=单选组 value="单选框2" >单选框2</LABEL>
</DIV>
<DIV id=选择框1>
<LABEL style="display:flex;align-items:center;height:100%;overflow:hidden;white-space:nowrap;"><INPUT type=Checkbox name=选择框1 value="选择框1" >选择框1</LABEL>
</DIV>
<DIV id=组合框1>
<SELECT name=组合框1 style=width:90px;height:20px; >
<OPTION value="億元" >
億元
</SELECT>
</DIV>
<DIV id=文本框1>
<FONT  color=#00FF00  face="宋体" size=3 style=font-size:12px; >
你好<BR>
世界<BR>
</FONT>
</DIV>
<DIV id=图片框1>
<IMG  width=100  height=80  alt="风景"  src="img/a.jpg" style=display:block; >
</IMG>
</DIV>
<DIV id=播放器1>
<EMBED  width=200  height=150  src="m/a.mp3"  starttime=1   volume=20 controls="smallconsole" autostart=true loop=false style=display:block; >
</EMBED>
</DIV>
<DIV id=高级表格1>
<TABLE  width=160  height=60  border=1   cellspacing=2  framespacing=3  bordercolor=#FF0000  bgcolor=#FFFFFF >
<TR><TD style="box-sizing:border-box;width:76px;height:26px;">甲</TD><TD style="box-sizing:border-box;width:76px;">乙</TD></TR>
<TR><TD style="box-sizing:border-box;height:26px;">丙</TD><TD>丁</TD></TR>
</TABLE>
</DIV>
</FORM>
</BODY>
</HTML>
)"));
}

// An empty design gives the head with the font block and an empty body. Background attributes are
// stored in Chinese with a leading space. English writes them as bgcolor and background, Chinese
// writes them as stored, and the colour comes before the picture.
TEST(GeneratePage, EmptyDesignsAndBackgroundAttributes) {
    PageModel m;
    m.settings.title = "T";
    EXPECT_EQ(generatePageCode(m, Mode::English, m.settings),
              "<HTML>\r\n<HEAD>\r\n<META charset=gb18030>\r\n<TITLE>T</TITLE>\r\n" + kEnglishFont + "</HEAD>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n");
    m.settings.backgroundColourAttribute = " 背景颜色=#FF0000";
    m.settings.backgroundPictureAttribute = " 背景图片=\"a.jpg\"";
    EXPECT_EQ(generatePageCode(m, Mode::English, m.settings),
              "<HTML>\r\n<HEAD>\r\n<META charset=gb18030>\r\n<TITLE>T</TITLE>\r\n" + kEnglishFont + "</HEAD>\r\n<BODY bgcolor=#FF0000 background=\"a.jpg\">\r\n"
              "</BODY>\r\n</HTML>\r\n");
    EXPECT_EQ(generatePageCode(m, Mode::Chinese, m.settings),
              "<文件声明>\r\n<开头>\r\n<开头定义 字符集=gb18030>\r\n<标题>T</标题>\r\n" + kChineseFont + "</开头>\r\n<内容 背景颜色=#FF0000 背景图片=\"a.jpg\">\r\n"
              "</内容>\r\n</文件声明>\r\n");
}

// The first label gets key 标签1 and stacking order 1. With no address, its body is its caption
// alone, with no link tag.
TEST(GeneratePage, OneLabelInChineseMode) {
    PageModel m;
    m.placeComponent(K::Label, 10, 20, 80, 25);
    EXPECT_EQ(generatePageCode(m, Mode::Chinese, m.settings),
              crlf("<文件声明>\n<开头>\n<开头定义 字符集=gb18030>\n<标题></标题>\n" + std::string(kChineseFontLf) + "<样式表>\n#标签1 {\n定位:绝对定位;\n"
                   "左边:10px; 上边:20px; 宽度:80px; 高度:25px; 堆叠顺序:1;\n }\n</样式表>\n</开头>\n<内容>\n"
                   "<定义元素 身份=标签1>\n标签1\n</定义元素>\n</内容>\n</文件声明>\n"));
}

// The body markup of single components, each placed at (1, 2) sized 30 x 40
// on an empty page and edited as given.
struct MarkupCase {
    // Labels the case in a failure message; the name need not be unique.
    const char* name;
    K kind;
    Mode mode;
    // Applied after placing, to change content, caption, checked state or record fields.
    void (*edit)(PageModel&, ControlRef);
    // The expected markup in LF form, without the 定义元素 or DIV lines around it.
    const char* body;
};

// Record field numbers differ by kind. In these cases, edit box field 8 picks the input kind,
// label and button field 10 holds the address or button kind, and media player fields 9 to 14 hold
// its settings.
void setRecord(PageModel& m, ControlRef ref, int field, std::string_view value) { m.setRecordField(ref, field, value); }

const MarkupCase kMarkupCases[] = {
    {"single line, empty", K::EditBox, Mode::Chinese, [](PageModel&, ControlRef) {},
     "<输入域 类型=单行输入 名称=编辑框1 样式=宽度:30px;高度:40px; >\n"},
    {"single line, only a line end", K::EditBox, Mode::English,
     [](PageModel& m, ControlRef r) { m.component(r)->content = "\r\n"; },
     "<INPUT type=Text name=编辑框1 style=width:30px;height:40px; >\n"},
    {"single line, first line as title", K::EditBox, Mode::Chinese,
     [](PageModel& m, ControlRef r) { m.component(r)->content = "甲\r\n乙"; },
     "<输入域 类型=单行输入 名称=编辑框1 标题=\"甲\" 样式=宽度:30px;高度:40px; >\n"},
    {"single line, first line as value", K::EditBox, Mode::English,
     [](PageModel& m, ControlRef r) { m.component(r)->content = "甲\r\n乙"; },
     "<INPUT type=Text name=编辑框1 value=\"甲\" style=width:30px;height:40px; >\n"},
    {"password", K::EditBox, Mode::English,
     [](PageModel& m, ControlRef r) {
         // In password mode the content is not written out, so "secret" does not appear in the
         // page.
         setRecord(m, r, 8, "密码方式");
         m.component(r)->content = "secret";
     },
     "<INPUT type=Password name=编辑框1 style=width:30px;height:40px; >\n"},
    {"password, Chinese", K::EditBox, Mode::Chinese, [](PageModel& m, ControlRef r) { setRecord(m, r, 8, "密码方式"); },
     "<输入域 类型=密码方式 名称=编辑框1 样式=宽度:30px;高度:40px; >\n"},
    {"multi-line keeps every letter", K::EditBox, Mode::English,
     [](PageModel& m, ControlRef r) {
         // A multi-line box becomes a text area with rows=1 cols=10, and its content is written
         // between the tags.
         setRecord(m, r, 8, "多行输入");
         m.component(r)->content = "abc";
     },
     "<TEXTAREA name=编辑框1  rows=1 cols=10 style=width:30px;height:40px;display:block; >\nabc</TEXTAREA>\n"},
    {"multi-line, empty", K::EditBox, Mode::Chinese, [](PageModel& m, ControlRef r) { setRecord(m, r, 8, "多行输入"); },
     "<文字区块 名称=编辑框1  行=1 列=10 样式=宽度:30px;高度:40px;框类型:block; >\n</文字区块>\n"},
    {"label without address", K::Label, Mode::English, [](PageModel&, ControlRef) {}, "标签1\n"},
    {"renamed label with address", K::Label, Mode::Chinese,
     [](PageModel& m, ControlRef r) {
         // The caption replaces the label text, and an address in field 10 wraps it in a link.
         m.component(r)->caption = "首页";
         setRecord(m, r, 10, "index.html");
     },
     "<链接 超链接=\"index.html\">\n首页\n</链接>\n"},
    {"an address holding a double quote stays one value", K::Label, Mode::English,
     [](PageModel& m, ControlRef r) { setRecord(m, r, 10, "a\"b.html"); },
     "<A href=\"a&quot;b.html\">\n标签1\n</A>\n"},
    {"ordinary button", K::Button, Mode::English, [](PageModel&, ControlRef) {},
     "<INPUT type=Button  value=\"按钮1\" style=width:30px;height:40px; >\n"},
    {"reset button passes through in Chinese", K::Button, Mode::Chinese,
     [](PageModel& m, ControlRef r) { setRecord(m, r, 10, "撤销按钮"); },
     "<输入域 类型=撤销按钮 标题=\"按钮1\" 样式=宽度:30px;高度:40px; >\n"},
    {"reset button in English", K::Button, Mode::English,
     [](PageModel& m, ControlRef r) { setRecord(m, r, 10, "撤销按钮"); },
     "<INPUT type=Reset value=\"按钮1\" style=width:30px;height:40px; >\n"},
    {"button caption with a space is quoted", K::Button, Mode::English,
     [](PageModel& m, ControlRef r) { m.component(r)->caption = "OK Go"; },
     "<INPUT type=Button  value=\"OK Go\" style=width:30px;height:40px; >\n"},
    {"quotes inside a quoted caption", K::Button, Mode::Chinese,
     [](PageModel& m, ControlRef r) { m.component(r)->caption = "say \"hi\" “好”"; },
     "<输入域 类型=普通按钮 标题=\"say &quot;hi&quot; &#8220;好&#8221;\" 样式=宽度:30px;高度:40px; >\n"},
    {"a full-width space counts in Chinese", K::EditBox, Mode::Chinese,
     [](PageModel& m, ControlRef r) { m.component(r)->content = "你　好"; },
     "<输入域 类型=单行输入 名称=编辑框1 标题=\"你　好\" 样式=宽度:30px;高度:40px; >\n"},
    {"edit box value with a space", K::EditBox, Mode::English,
     [](PageModel& m, ControlRef r) { m.component(r)->content = "hello world"; },
     "<INPUT type=Text name=编辑框1 value=\"hello world\" style=width:30px;height:40px; >\n"},
    {"checked radio button with its caption and group", K::RadioButton, Mode::Chinese,
     [](PageModel& m, ControlRef r) { m.component(r)->checked = true; },
     "<标注 样式=\"框类型:flex;align-items:center;高度:100%;overflow:hidden;处理空格:nowrap;\"><输入域 类型=单选框 名称=单选组 标题=\"单选框1\" checked >单选框1</标注>\n"},
    {"checked check box with its caption", K::CheckBox, Mode::English,
     [](PageModel& m, ControlRef r) {
         // A checked box adds a bare "checked", and its caption serves as both the value and the
         // label text.
         m.component(r)->checked = true;
         m.component(r)->caption = "已读";
     },
     "<LABEL style=\"display:flex;align-items:center;height:100%;overflow:hidden;white-space:nowrap;\"><INPUT type=Checkbox name=选择框1 value=\"已读\" checked >已读</LABEL>\n"},
    {"text box colour keeps six digits", K::TextBox, Mode::English,
     [](PageModel& m, ControlRef r) {
         // The 11-character colour is expected to keep only "#00FF00"; the case below expects
         // "黑色的" to keep whole characters, "黑色".
         setRecord(m, r, 8, "#00FF0065280");
         m.component(r)->content = "a";
     },
     "<FONT  color=#00FF00  face=\"默认\" size=默认 style=font-size:12px; >\na<BR>\n</FONT>\n"},
    {"hand-edited text box colour is not cut inside a character", K::TextBox, Mode::Chinese,
     [](PageModel& m, ControlRef r) { setRecord(m, r, 8, "黑色的"); },
     "<设置文字  颜色=黑色  字体=\"默认\" 大小=默认 样式=字体尺寸:12px; >\n</设置文字>\n"},
    {"picture with a link", K::PictureBox, Mode::Chinese,
     [](PageModel& m, ControlRef r) { setRecord(m, r, 10, "b.html"); },
     "<链接 超链接=\"b.html\">\n<图片  宽度=30   高度=40  说明=\"XXX\"  路径=\"XXX\" 样式=框类型:block; >\n</图片>\n</链接>\n"},
    {"media player defaults", K::MediaPlayer, Mode::English, [](PageModel&, ControlRef) {},
     "<EMBED  width=30  height=40  src=\"媒体地址\"  starttime=1   volume=20 controls=\"console\" autostart=true "
     "loop=false style=display:block; >\n</EMBED>\n"},
    {"hidden media player", K::MediaPlayer, Mode::Chinese, [](PageModel& m, ControlRef r) { setRecord(m, r, 14, "真"); },
     "<多媒体   宽度=30   高度=40  路径=\"媒体地址\"  开始时间=1   音量=20  风格=正常面板  播放=真  循环播放=假  隐藏画面=真 "
     ">\n</多媒体>\n"},
    {"media player without a known style", K::MediaPlayer, Mode::English,
     [](PageModel& m, ControlRef r) {
         // An unknown style gives controls="", and "真" in field 13 gives loop=true.
         setRecord(m, r, 11, "别的");
         setRecord(m, r, 13, "真");
     },
     "<EMBED  width=30  height=40  src=\"媒体地址\"  starttime=1   volume=20 controls=\"\" autostart=true "
     "loop=true style=display:block; >\n</EMBED>\n"},
    {"combo box", K::ComboBox, Mode::Chinese, [](PageModel&, ControlRef) {},
     "<组合框 名称=组合框1 样式=宽度:30px;高度:40px; >\n<选项 标题=\"项目1\" >\n项目1\n</组合框>\n"},
    {"combo item with a space", K::ComboBox, Mode::Chinese, [](PageModel& m, ControlRef r) { setRecord(m, r, 8, "项目 一"); },
     "<组合框 名称=组合框1 样式=宽度:30px;高度:40px; >\n<选项 标题=\"项目 一\" >\n项目 一\n</组合框>\n"},
    {"combo box with three items", K::ComboBox, Mode::English,
     [](PageModel& m, ControlRef r) { setRecord(m, r, 8, "北京,上海,广州"); },
     "<SELECT name=组合框1 style=width:30px;height:40px; >\n<OPTION value=\"北京\" >\n北京\n"
     "<OPTION value=\"上海\" >\n上海\n<OPTION value=\"广州\" >\n广州\n</SELECT>\n"},
    {"table of two rows and one column", K::Table, Mode::English,
     [](PageModel& m, ControlRef r) {
         // From tableGrid with border 1 and spacing 1, a 30x40 box gives column width 30-2-2=26.
         // The two row heights share 40-2-3=35: 18 and 17, the first taking the odd pixel.
         Component* t = m.component(r);
         t->rowCount = 2;
         t->columnCount = 1;
         t->setCell(0, 0, "a");
         t->setCell(1, 0, "b");
     },
     // A new table's colours were never chosen: the page leaves them out.
     "<TABLE  width=30  height=40  border=1   cellspacing=1  framespacing=1 >\n<TR><TD style=\"box-sizing:border-box;width:26px;height:18px;\">a</TD></TR>\n"
     "<TR><TD style=\"box-sizing:border-box;height:17px;\">b</TD></TR>\n</TABLE>\n"},
    // What the user typed is shown as typed: nothing in it becomes markup,
    // after the translator ("＜" before a keyword is a tag to it) or in a
    // browser, and an empty value is one empty value.
    {"a label's markup is text", K::Label, Mode::Chinese,
     [](PageModel& m, ControlRef r) { m.component(r)->caption = "x<y & ＜表格＞ &amp;"; },
     "x&lt;y &amp; &#65308;表格＞ &amp;amp;\n"},
    // The layout text's part separator is text like any other: the values
    // after it stay where they are.
    {"a caption holding the part separator", K::Button, Mode::Chinese,
     [](PageModel& m, ControlRef r) { m.component(r)->caption = "甲$kvotrep& 宽度=9"; },
     "<输入域 类型=普通按钮 标题=\"甲$kvotrep&amp; 宽度=9\" 样式=宽度:30px;高度:40px; >\n"},
    {"an empty caption is an empty value", K::Button, Mode::English,
     [](PageModel& m, ControlRef r) { m.component(r)->caption.clear(); },
     "<INPUT type=Button  value=\"\" style=width:30px;height:40px; >\n"},
    {"an empty alt text is an empty value", K::PictureBox, Mode::Chinese, [](PageModel& m, ControlRef r) { setRecord(m, r, 8, ""); },
     "<图片  宽度=30   高度=40  说明=\"\"  路径=\"XXX\" 样式=框类型:block; >\n</图片>\n"},
    {"markup in a value stays inside its quotes", K::EditBox, Mode::Chinese,
     [](PageModel& m, ControlRef r) { m.component(r)->content = "\"><script>＂＞"; },
     "<输入域 类型=单行输入 名称=编辑框1 标题=\"&quot;&gt;&lt;script&gt;&#65282;&#65310;\" 样式=宽度:30px;高度:40px; >\n"},
    {"a text area's markup is text", K::EditBox, Mode::English,
     [](PageModel& m, ControlRef r) {
         setRecord(m, r, 8, "多行输入");
         m.component(r)->content = "</TEXTAREA>\r\n&lt;";
     },
     "<TEXTAREA name=编辑框1  rows=1 cols=10 style=width:30px;height:40px;display:block; >\n&lt;/TEXTAREA&gt;\n"
     "&amp;lt;</TEXTAREA>\n"},
    {"a combo item's markup is text", K::ComboBox, Mode::English, [](PageModel& m, ControlRef r) { setRecord(m, r, 8, "<b>"); },
     "<SELECT name=组合框1 style=width:30px;height:40px; >\n<OPTION value=\"&lt;b&gt;\" >\n&lt;b&gt;\n</SELECT>\n"},
    {"a text box's markup is text", K::TextBox, Mode::Chinese, [](PageModel& m, ControlRef r) { m.component(r)->content = "<换行>"; },
     "<设置文字  颜色=#000000  字体=\"默认\" 大小=默认 样式=字体尺寸:12px; >\n&lt;换行&gt;<换行> \n</设置文字>\n"},
    {"a check box without a caption sends its key", K::CheckBox, Mode::English,
     [](PageModel& m, ControlRef r) { m.component(r)->caption.clear(); },
     "<LABEL style=\"display:flex;align-items:center;height:100%;overflow:hidden;white-space:nowrap;\">"
     "<INPUT type=Checkbox name=选择框1 value=\"选择框1\" ></LABEL>\n"},
    {"a number a hand edit emptied is an empty value", K::MediaPlayer, Mode::English,
     [](PageModel& m, ControlRef r) {
         // An emptied number is written as "", and "20 autostart=false" stays one quoted volume
         // value instead of adding an attribute.
         setRecord(m, r, 9, "");
         setRecord(m, r, 10, "20 autostart=false");
     },
     "<EMBED  width=30  height=40  src=\"媒体地址\"  starttime=\"\"   volume=\"20 autostart=false\" controls=\"console\" "
     "autostart=true loop=false style=display:block; >\n</EMBED>\n"},
    // Each mode writes the player's choices in its own words.
    {"a hidden player with a small panel", K::MediaPlayer, Mode::English,
     [](PageModel& m, ControlRef r) {
         setRecord(m, r, 11, "较小面板");
         setRecord(m, r, 14, "真");
     },
     "<EMBED  width=30  height=40  src=\"媒体地址\"  starttime=1   volume=20 controls=\"smallconsole\" autostart=true "
     "loop=false hidden=true >\n</EMBED>\n"},
    {"a hidden player with a small panel", K::MediaPlayer, Mode::Chinese,
     [](PageModel& m, ControlRef r) {
         setRecord(m, r, 11, "较小面板");
         setRecord(m, r, 14, "真");
     },
     "<多媒体   宽度=30   高度=40  路径=\"媒体地址\"  开始时间=1   音量=20  风格=较小面板  播放=真  循环播放=假  隐藏画面=真 >\n"
     "</多媒体>\n"},
    {"a line break in a cell is one in the page", K::Table, Mode::Chinese,
     [](PageModel& m, ControlRef r) {
         Component* t = m.component(r);
         t->rowCount = 1;
         t->columnCount = 1;
         // A CRLF and a lone LF each become one 换行 tag, and "<中>" is escaped. The single cell gets
         // 30-2-2=26 by 40-2-2=36.
         t->setCell(0, 0, "上\r\n<中>\n下");
     },
     "<表格  宽度=30  高度=40  边框=1   间距=1  距离=1 >\n<表格列><表格行 样式=\"改变组成方式:border-box;宽度:26px;高度:36px;\">"
     "上<换行>&lt;中&gt;<换行>下</表格行></表格列>\n</表格>\n"},
};

// Takes the text between the body's opening and closing lines, drops its first line (the element's
// opening tag) and a trailing element close. It returns empty when either body line is missing.
std::string bodyOf(const std::string& page, Mode mode) {
    const std::string open = mode == Mode::Chinese ? "<内容>\r\n" : "<BODY>\r\n";
    const std::string close = mode == Mode::Chinese ? "</内容>\r\n" : "</BODY>\r\n";
    size_t start = page.find(open);
    size_t end = page.find(close);
    if (start == std::string::npos || end == std::string::npos) return {};
    std::string body = page.substr(start + open.size(), end - start - open.size());
    // Drop the element's opening and closing lines.
    body = body.substr(body.find("\r\n") + 2);
    const std::string divClose = mode == Mode::Chinese ? "</定义元素>\r\n" : "</DIV>\r\n";
    return body.ends_with(divClose) ? body.substr(0, body.size() - divClose.size()) : body;
}

// A fresh model per case makes every key end in 1, such as 编辑框1 or 标签1, as the expected bodies
// assume.
TEST(GeneratePage, MarkupOfEachKind) {
    for (const MarkupCase& c : kMarkupCases) {
        PageModel m;
        ControlRef ref = m.placeComponent(c.kind, 1, 2, 30, 40);
        c.edit(m, ref);
        EXPECT_EQ(bodyOf(generatePageCode(m, c.mode, m.settings), c.mode), crlf(c.body)) << c.name;
    }
}

// Both buttons join group 单选组, and only the second one, which was set checked, writes "checked".
TEST(GeneratePage, EachRadioButtonsOwnStateDecides) {
    PageModel m;
    m.placeComponent(K::RadioButton, 0, 0, 1, 1);
    m.component(m.placeComponent(K::RadioButton, 0, 0, 1, 1))->checked = true;
    const std::string page = generatePageCode(m, Mode::English, m.settings);
    EXPECT_NE(page.find("<DIV id=单选框1>\r\n<LABEL style=\"display:flex;align-items:center;height:100%;overflow:hidden;white-space:nowrap;\"><INPUT type=Radio name=单选组 value=\"单选框1\" >"), std::string::npos);
    EXPECT_NE(page.find("<DIV id=单选框2>\r\n<LABEL style=\"display:flex;align-items:center;height:100%;overflow:hidden;white-space:nowrap;\"><INPUT type=Radio name=单选组 value=\"单选框2\" checked >"), std::string::npos);
}

// The title is typed text too, in the generated page and when the code
// follows a new title.
TEST(GeneratePage, TheTitleShowsAsTyped) {
    // The same escape is expected when followFrame swaps the title into existing code: '<', '>'
    // and '&' become references and a full-width "＜" a numeric one.
    PageModel m;
    m.settings.title = "<b>&amp;</b>＜标题＞";
    const std::string escaped = "&lt;b&gt;&amp;amp;&lt;/b&gt;&#65308;标题＞";
    EXPECT_NE(generatePageCode(m, Mode::English, m.settings).find("<TITLE>" + escaped + "</TITLE>"), std::string::npos);
    EXPECT_NE(followFrame("<标题>旧</标题>", Mode::Chinese, m.settings).find("<标题>" + escaped + "</标题>"),
              std::string::npos);
    // Following again changes nothing.
    const std::string once = followFrame("<TITLE>old</TITLE>", Mode::English, m.settings);
    // A second follow with the same settings must leave the text unchanged.
    EXPECT_EQ(followFrame(once, Mode::English, m.settings), once);
}

// What a page would once have read as markup in a typed value: tags,
// comments, "＜" before a keyword, references. Not a lone "<", "&" or "＜".
TEST(TypedMarkup, IsFoundWhereAPageWouldReadIt) {
    const std::pair<const char*, bool> cases[] = {
        {"<b>粗</b>", true},  {"</p>", true},     {"<!-- x -->", true}, {"＜表格＞", true},
        {"＜／表格＞", true}, {"＜表格 边框=1＞", true}, {"a &amp; b", true}, {"&#60;", true},
        {"&#x3C;", true},     {"1 < 2", false},   {"x<=y", false},      {"R&D", false},
        {"& ;", false},       {"＜不是关键字＞", false}, {"价格：＜100", false}, {"", false},
        {"<", false},         {"&", false},       {"＜", false},        {"<表格>", true},
        {"</表格>", true},    {"<乙>", false},    {"</ p>", false},
    };
    // "<表格>" counts but "<乙>" does not, and "＜不是关键字＞" does not, so only tags of known keywords,
    // comments, references and full-width-bracketed keywords are markup.
    for (const auto& [text, markup] : cases) EXPECT_EQ(holdsMarkup(text), markup) << text;

    PageModel m;
    m.settings.title = "<i>";
    m.component(m.placeComponent(K::Label, 0, 0, 10, 10))->caption = "plain";
    m.component(m.placeComponent(K::Button, 0, 0, 10, 10))->caption = "a&lt;b";
    const ControlRef table = m.placeComponent(K::Table, 0, 0, 10, 10);
    m.component(table)->rowCount = 1;
    m.component(table)->columnCount = 1;
    m.component(table)->setCell(0, 0, "<br>");
    m.setRecordField(m.placeComponent(K::ComboBox, 0, 0, 10, 10), 8, "甲,<表格>");
    m.setRecordField(m.placeComponent(K::PictureBox, 0, 0, 10, 10), 8, "风景");
    // Expected are "标题" for the title first and then the keys of the button ("a&lt;b"), combo box
    // ("<表格>") and table ("<br>"). The label "plain" and the picture "风景" are not listed.
    std::vector<std::string> found = valuesWithMarkup(m);
    // Both lists are sorted after their first entry, since the title comes first and the order of
    // the keys is not fixed.
    std::sort(found.begin() + 1, found.end());
    std::vector<std::string> expected = {"标题", "按钮1", "组合框1", componentKey(K::Table, "1")};
    std::sort(expected.begin() + 1, expected.end());
    EXPECT_EQ(found, expected);
}

// A table's rows and columns as the design window draws them: the box less
// the border on each side and the spacing around the cells, shared equally,
// the first ones taking the odd pixels; nothing below zero.
TEST(TableGrid, SharesTheBoxEquallyAmongRowsAndColumns) {
    struct Case {
        int width, height, rows, columns, border, spacing;
        std::vector<int> rowHeights, columnWidths;
    };
    // Each share is the side less twice the border and spacing times count plus one, split
    // equally. For example, 300 by 3 columns with 1 and 1 gives (300-2-4)/3=98 each, and 100 by 3
    // rows gives 94/3, that is 32, 31, 31. Case four goes below zero and gives zeros, and negative
    // border and spacing act as zero.
    const Case cases[] = {
        {300, 100, 3, 3, 1, 1, {32, 31, 31}, {98, 98, 98}},
        {251, 131, 4, 2, 3, 4, {27, 26, 26, 26}, {117, 116}},
        {120, 61, 2, 5, 0, 0, {31, 30}, {24, 24, 24, 24, 24}},
        {10, 10, 3, 2, 4, 3, {0, 0, 0}, {0, 0}},
        {100, 100, 0, 0, 1, 1, {}, {}},
        {100, 50, 1, 1, -5, -5, {50}, {100}},
    };
    for (const Case& c : cases) {
        const TableGrid grid = tableGrid(c.width, c.height, c.rows, c.columns, c.border, c.spacing);
        EXPECT_EQ(grid.rowHeights, c.rowHeights) << c.width << "x" << c.height;
        EXPECT_EQ(grid.columnWidths, c.columnWidths) << c.width << "x" << c.height;
    }
}

// Each given field comes as an attribute fragment such as " left=10" and is written as
// "left:10px". Missing width and height are left out, and negative or zero values are copied as
// given.
TEST(StyleBlock, PlacesTheGivenFieldsOnly) {
    EXPECT_EQ(styleBlock(Mode::English, " left=10", " top=20", std::nullopt, std::nullopt, "按钮1"),
              "<STYLE>\r\n#按钮1 {\r\nposition:absolute;\r\nleft:10px; top:20px;\r\n }\r\n</STYLE>\r\n");
    EXPECT_EQ(styleBlock(Mode::Chinese, " 左边=-4", " 上边=0", " 宽度=80", " 高度=25", "标签1"),
              "<样式表>\r\n#标签1 {\r\n定位:绝对定位;\r\n左边:-4px; 上边:0px; 宽度:80px; 高度:25px;\r\n }\r\n"
              "</样式表>\r\n");
}

}  // namespace
}  // namespace qingwu
