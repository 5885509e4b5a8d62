#include "page/page_generator.h"

#include <algorithm>
#include <initializer_list>
#include <span>
#include <unordered_map>
#include <vector>

#include "page/page_tokens.h"
#include "model/property_table.h"
#include "model/record_rebuild.h"
#include "page/style_attribute.h"
#include "model/table_grid.h"
#include "model/component_lines.h"
#include "model/component_style.h"
#include "page/phone_layout.h"
#include "text/text.h"

namespace qingwu {

namespace {

using K = ComponentKind;

// A component's values as the property table names them, read from the
// component and its record. field(id) is the value with its key in the
// mode's words, as the layout text has it (" 宽度=80"); value(id) the value
// alone. A property the kind lacks, or one no line holds, is empty.
class Fields {
public:
    Fields(const Component& c, const ComponentRecord* record, Mode mode) : c_(c), record_(record), mode_(mode) {}
    std::string field(std::string_view id) const {
        const PropertyRule* rule = lineRule(id);
        if (!rule) return {};
        std::string out(" ");
        out += modeKey(rule->chineseKey, rule->englishKey, mode_);
        out += '=';
        out += propertyText(*rule, c_, record_);
        return out;
    }
    std::string value(std::string_view id) const {
        const PropertyRule* rule = lineRule(id);
        return rule ? propertyText(*rule, c_, record_) : std::string();
    }

private:
    const PropertyRule* lineRule(std::string_view id) const {
        const PropertyRule* rule = property(c_.kind, id);
        return rule && rule->inLine() ? rule : nullptr;
    }

    const Component& c_;
    const ComponentRecord* record_;
    Mode mode_;
};

// "宽度:80px;" from " 宽度=80".
std::string cssFromField(std::string_view field) {
    size_t eq = field.find('=');
    std::string out(trimSpaces(field.substr(0, eq)));
    out += ':';
    if (eq != std::string_view::npos) out += field.substr(eq + 1);
    out += "px;";
    return out;
}

// A colour field keeps only its colour text, not the number that may follow.
std::string_view colourField(std::string_view field) {
    size_t eq = field.find('=');
    if (eq == std::string_view::npos) return field;
    return field.substr(0, eq + 1 + colourTextOf(field.substr(eq + 1)).size());
}

// What the user typed in the grid, written so the browser shows it as
// typed: "&", "<" and ">" as references, and "＜" too, because the
// translator and the standard writer read "＜" before a tag keyword as a
// tag (a Chinese input method types markup that way). A reference passes
// both of them untouched.
constexpr std::pair<std::string_view, std::string_view> kTextEscapes[] = {
    {"&", "&amp;"},
    {"<", "&lt;"},
    {">", "&gt;"},
    {"\xEF\xBC\x9C" /* ＜ */, "&#65308;"},
};

// Inside double quotes, also the characters that would end them early (a
// page's reader takes curly and full-width quotes for quotes too) and "＞",
// which ends a tag wherever quotes are not trusted.
constexpr std::pair<std::string_view, std::string_view> kQuoteEscapes[] = {
    {"\"", "&quot;"},
    {"\xEF\xBC\x82" /* ＂ */, "&#65282;"},
    {"\xE2\x80\x9C" /* “ */, "&#8220;"},
    {"\xE2\x80\x9D" /* ” */, "&#8221;"},
    {"\xEF\xBC\x9E" /* ＞ */, "&#65310;"},
};

using Escapes = std::span<const std::pair<std::string_view, std::string_view>>;

// Every escape begins with one of these bytes; the runs between them are
// copied whole, so a long value costs one pass.
constexpr std::string_view kEscapeLeads = "&<>\"\xEF\xE2";

void appendEscaped(std::string& out, std::string_view value, std::initializer_list<Escapes> tables) {
    for (size_t i = 0; i < value.size();) {
        const size_t lead = std::min(value.find_first_of(kEscapeLeads, i), value.size());
        out.append(value, i, lead - i);
        i = lead;
        if (i == value.size()) break;
        bool escaped = false;
        for (Escapes table : tables) {
            for (const auto& [from, to] : table) {
                if (!value.substr(i).starts_with(from)) continue;
                out += to;
                i += from.size();
                escaped = true;
                break;
            }
            if (escaped) break;
        }
        if (!escaped) out += value[i++];
    }
}

// A value the user typed, as an attribute value: always in double quotes,
// so an empty value or one holding blanks stays one value.
std::string attributeValue(std::string_view value) {
    std::string out = "\"";
    appendEscaped(out, value, {kTextEscapes, kQuoteEscapes});
    out += '"';
    return out;
}

// A value the program wrote (a number, a colour, a keyword) stays bare while
// it is one plain word; an empty one, or one a hand-edited project made
// into something else, is quoted like a typed value, so it never takes the
// next attribute for its own.
constexpr std::string_view kBreakers[] = {" ", "\"", "'", "<", ">", "=", "\t", "&", "`",
                                          "\xE3\x80\x80" /* 　 */, "\xEF\xBC\x82" /* ＂ */,
                                          "\xEF\xBC\x87" /* ＇ */, "\xEF\xBC\x9C" /* ＜ */,
                                          "\xEF\xBC\x9D" /* ＝ */, "\xEF\xBC\x9E" /* ＞ */,
                                          "\xE2\x80\x9C" /* “ */, "\xE2\x80\x9D" /* ” */};

std::string wordValue(std::string_view value);

// A whole field (" 宽度=80") with its value as wordValue writes it.
std::string wordField(std::string_view field) {
    size_t eq = field.find('=');
    if (eq == std::string_view::npos) return std::string(field);
    return std::string(field.substr(0, eq + 1)) + wordValue(field.substr(eq + 1));
}

// A whole field (" 说明=a b") with its value made an attribute value.
std::string attributeField(std::string_view field) {
    size_t eq = field.find('=');
    if (eq == std::string_view::npos) return std::string(field);
    return std::string(field.substr(0, eq + 1)) + attributeValue(field.substr(eq + 1));
}

std::string wordValue(std::string_view value) {
    bool plain = !value.empty();
    for (std::string_view b : kBreakers) plain = plain && value.find(b) == std::string_view::npos;
    return plain ? std::string(value) : attributeValue(value);
}

// Every radio button of a page belongs to this one group, so choosing one
// clears the others, as on the design window.
constexpr std::string_view kRadioGroupName = "单选组";

// A picture, a player or a text area is a box of its own, not a letter on
// a line of text: on a line it would sit on the baseline and leave the room
// below it that letters need, making its block taller than designed.
constexpr std::string_view kOwnBox[] = {"框类型:block;", "display:block;"};

// The kinds whose control draws its own box (a button, an input, a list).
bool drawsOwnBox(ComponentKind kind) { return kind == K::Button || kind == K::EditBox || kind == K::ComboBox; }

// The kinds whose element inside takes the look itself: a control draws its
// own box, and a picture's block is only as large as the picture, so a
// border there would make it larger than designed.
bool takesLookItself(ComponentKind kind) { return drawsOwnBox(kind) || kind == K::PictureBox; }

class PageWriter {
public:
    explicit PageWriter(Mode mode) : mode_(mode), zh_(mode == Mode::Chinese) {}

    void addComponent(const Component& c, const Fields& p, int layer);
    std::string document(const PageSettings& settings, std::string_view phone = {}) const;
    // What addComponent wrote: the element blocks and the style elements.
    std::string& body() { return body_; }
    std::string& styles() { return styles_; }

private:
    std::string_view pick(std::string_view chinese, std::string_view english) const { return zh_ ? chinese : english; }
    std::string_view ownBox() const { return pick(kOwnBox[0], kOwnBox[1]); }
    std::string sizeStyle(const Fields& p) const { return cssFromField(p.field("width")) + cssFromField(p.field("height")); }
    // A control's style attribute: its size, then the look its styles give.
    std::string controlStyle(const Component& c, std::string size) const {
        return wordValue(size + styleDeclarations(c, mode_));
    }
    void link(std::string_view url, bool opening);
    void nameOf(const Component& c);
    void appendFormed(std::string& page) const;
    std::string value(std::string_view v) const { return attributeValue(v); }

    void editBox(const Component& c, const Fields& p);
    void label(const Component& c, const Fields& p);
    void button(const Component& c, const Fields& p);
    void choice(const Component& c);
    void comboBox(const Component& c, const Fields& p);
    void textBox(const Component& c, const Fields& p);
    void pictureBox(const Component& c, const Fields& p);
    void mediaPlayer(const Fields& p);
    std::string choiceField(const Fields& p, std::string_view id) const;
    void table(const Component& c, const Fields& p);

    Mode mode_;
    bool zh_;
    bool hasSubmit_ = false;  // the page's controls go into one form
    std::string body_;
    std::string styles_;
};

void PageWriter::addComponent(const Component& c, const Fields& p, int layer) {
        const std::string id = elementId(c.kind, c.tag);

    body_ += zh_ ? "<定义元素 身份=" : "<DIV id=";
    body_ += id;
    body_ += ">\r\n";
    switch (c.kind) {
        case K::EditBox: editBox(c, p); break;
        case K::Label: label(c, p); break;
        case K::Button: button(c, p); break;
        case K::RadioButton:
        case K::CheckBox: choice(c); break;
        case K::ComboBox: comboBox(c, p); break;
        case K::TextBox: textBox(c, p); break;
        case K::PictureBox: pictureBox(c, p); break;
        case K::MediaPlayer: mediaPlayer(p); break;
        case K::Table: table(c, p); break;
    }
    body_ += pick("</定义元素>\r\n", "</DIV>\r\n");

    // A radio button or check box is sized by its block in both modes (its
    // caption inside takes the room the design gives it).
    const bool sized = c.kind == K::Label || c.kind == K::TextBox || c.kind == K::Table || c.kind == K::RadioButton ||
                       c.kind == K::CheckBox || (zh_ && c.kind == K::ComboBox);
    const std::string width = sized ? p.field("width") : std::string();
    const std::string height = sized ? p.field("height") : std::string();
    const auto ifSized = [sized](const std::string& field) {
        return sized ? std::optional<std::string_view>(field) : std::nullopt;
    };
    // A control draws its own box, so it takes the look itself (in its
    // style, beside its size); every other component's box is its block.
    const std::string look = takesLookItself(c.kind) ? std::string() : styleDeclarations(c, mode_);
    styles_ += styleBlock(mode_, p.field("left"), p.field("top"), ifSized(width), ifSized(height), id, layer, look);
}

void PageWriter::link(std::string_view url, bool opening) {
    if (url == kUnsetAddress) return;
    if (opening) {
        body_ += pick("<链接 超链接=", "<A href=");
        body_ += attributeValue(url);
        body_ += ">\r\n";
    } else {
        body_ += pick("</链接>\r\n", "</A>\r\n");
    }
}

void PageWriter::editBox(const Component& c, const Fields& p) {
    const std::string inputMode = p.value("inputMode");
    const std::string size = sizeStyle(p);
    if (inputMode == "单行输入") {
        if (zh_) {
            body_ += "<输入域 类型=";
            body_ += inputMode;
        } else {
            body_ += "<INPUT type=Text";
        }
        nameOf(c);
        if (!c.content.empty() && c.content != kCrLf) {
            const auto lines = splitLines(c.content);
            body_ += pick(" 标题=", " value=");
            if (!lines.empty()) body_ += value(lines.front());
        }
    } else if (inputMode == "密码方式") {
        if (zh_) {
            body_ += "<输入域 类型=";
            body_ += inputMode;
        } else {
            body_ += "<INPUT type=Password";
        }
        nameOf(c);
    } else {
        body_ += pick("<文字区块", "<TEXTAREA");
        nameOf(c);
        body_ += pick("  行=", "  rows=");
        body_ += wordValue(p.value("rows"));
        body_ += pick(" 列=", " cols=");
        body_ += wordValue(p.value("columns"));
        body_ += pick(" 样式=", " style=");
        body_ += controlStyle(c, size + std::string(ownBox()));
        // The line break after the start tag is not part of the value (a
        // browser drops it); one before the end tag would be, so the last
        // line runs into the end tag.
        body_ += " >\r\n";
        const auto lines = splitLines(c.content);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i > 0) body_ += kCrLf;
            body_ += pageText(lines[i]);
        }
        body_ += pick("</文字区块>\r\n", "</TEXTAREA>\r\n");
        return;
    }
    body_ += pick(" 样式=", " style=");
    body_ += controlStyle(c, size);
    body_ += " >\r\n";
}

void PageWriter::label(const Component&, const Fields& p) {
    link(p.value("address"), true);
    body_ += pageText(p.value("caption"));
    body_ += kCrLf;
    link(p.value("address"), false);
}

void PageWriter::button(const Component& c, const Fields& p) {
    const std::string type = p.value("buttonType");
    const bool submit = type == "提交按钮";
    hasSubmit_ = hasSubmit_ || submit;
    if (zh_) {
        body_ += "<输入域 类型=";
        body_ += type;
        body_ += " 标题=";
    } else if (submit) {
        body_ += "<INPUT type=Submit value=";
    } else if (type == kResetButton) {
        body_ += "<INPUT type=Reset value=";
    } else {
        body_ += "<INPUT type=Button  value=";
    }
    body_ += value(p.value("caption"));
    body_ += pick(" 样式=", " style=");
    body_ += controlStyle(c, sizeStyle(p));
    body_ += " >\r\n";
}

// The caption follows the box inside a label, so a click on the text ticks
// the box as it does on the design window. The label fills its block and
// draws box and caption as the design window does: on one line, centred
// from top to bottom, cut off at the block's edge rather than wrapped below
// it.
constexpr std::string_view kChoiceLook[] = {
    "框类型:flex;align-items:center;高度:100%;overflow:hidden;处理空格:nowrap;",
    "display:flex;align-items:center;height:100%;overflow:hidden;white-space:nowrap;"};

void PageWriter::choice(const Component& c) {
    const bool radio = c.kind == K::RadioButton;
    body_ += pick("<标注 样式=", "<LABEL style=");
    body_ += value(pick(kChoiceLook[0], kChoiceLook[1]));
    body_ += '>';
    if (zh_) {
        body_ += radio ? "<输入域 类型=单选框" : "<输入域 类型=选择框";
    } else {
        body_ += radio ? "<INPUT type=Radio" : "<INPUT type=Checkbox";
    }
    // A form sends a box under its name with its caption as the value (a box
    // without one sends its key, so the answer still says which box); the
    // radio buttons share one name, so one choice is sent.
    body_ += pick(" 名称=", " name=");
    body_ += radio ? std::string(kRadioGroupName) : c.key();
    body_ += pick(" 标题=", " value=");
    body_ += value(c.caption.empty() ? c.key() : c.caption);
    body_ += c.checked ? " checked >" : " >";
    body_ += pageText(c.caption);
    body_ += pick("</标注>\r\n", "</LABEL>\r\n");
}

void PageWriter::comboBox(const Component& c, const Fields& p) {
    const std::string items = p.value("items");
    // Named by its key, as every control; each option sends its own item.
    body_ += pick("<组合框 名称=", "<SELECT name=");
    body_ += c.key();
    body_ += pick(" 样式=", " style=");
    body_ += controlStyle(c, sizeStyle(p));
    body_ += " >\r\n";
    // One option per item the items window stored; a single item is one option.
    for (const std::string& item : comboItems(items)) {
        body_ += pick("<选项 标题=", "<OPTION value=");
        body_ += value(item);
        body_ += " >\r\n";
        body_ += pageText(item);
        body_ += kCrLf;
    }
    body_ += pick("</组合框>\r\n", "</SELECT>\r\n");
}

void PageWriter::textBox(const Component& c, const Fields& p) {
    body_ += pick("<设置文字 ", "<FONT ");
    body_ += wordField(colourField(p.field("colour")));
    body_ += ' ';
    body_ += attributeField(p.field("font"));
    body_ += wordField(p.field("fontSize"));
    // The old size attribute counts from a browser's 16 px; the style says
    // the size on the page's own scale, as the design window draws it.
    // Its letters take the text's styles here, where its own size and
    // colour would otherwise win over the block's.
    const std::string letters = styleDeclarations(c, mode_, StyleReach::Text);
    if (letters.empty()) {
        body_ += pick(" 样式=字体尺寸:", " style=font-size:");
        body_ += std::to_string(textBoxPixelSize(p.value("fontSize")));
        body_ += "px;";
    } else {
        body_ += pick(" 样式=", " style=");
        const bool sized = c.styles.contains("fontSize");
        body_ += wordValue((sized ? std::string() : std::string(pick("字体尺寸:", "font-size:")) +
                                                        std::to_string(textBoxPixelSize(p.value("fontSize"))) + "px;") +
                           letters);
    }
    body_ += " >\r\n";
    for (std::string_view line : splitLines(c.content)) {
        body_ += pageText(line);
        body_ += pick("<换行> \r\n", "<BR>\r\n");
    }
    body_ += pick("</设置文字>\r\n", "</FONT>\r\n");
}

void PageWriter::pictureBox(const Component& c, const Fields& p) {
    link(p.value("address"), true);
    body_ += pick("<图片 ", "<IMG ");
    body_ += wordField(p.field("width"));
    body_ += pick("  ", " ");
    body_ += wordField(p.field("height"));
    body_ += ' ';
    body_ += attributeField(p.field("description"));
    body_ += pick("  路径=", "  src=");
    body_ += attributeValue(p.value("path"));
    body_ += pick(" 样式=", " style=");
    body_ += controlStyle(c, std::string(ownBox()));
    body_ += " >\r\n";
    body_ += pick("</图片>\r\n", "</IMG>\r\n");
    link(p.value("address"), false);
}

// The player's choices in both modes' words: the Chinese page writes the
// stored word, the English page the word a browser's player takes for it,
// from the first row of the field whose Chinese word the stored field holds
// (an empty word holds for anything). A panel style is quoted, so one the
// table does not know is an empty value.
struct ChoiceWord {
    std::string_view field, chinese, english;
    bool quoted = false;
};

constexpr ChoiceWord kChoiceWords[] = {
    {"panel", "正常面板", "console", true},      {"panel", "较小面板", "smallconsole", true},
    {"panel", "播放按钮", "playbutton", true},    {"panel", "暂停按钮", "pausecutton", true},
    {"panel", "停止按钮", "stopbutton", true},    {"panel", "音量按钮", "volumelever", true},
    {"panel", "", "", true},
    {"autoPlay", kTrue, "true"},                 {"autoPlay", "", "false"},
    {"loop", kTrue, "true"},                     {"loop", "", "false"},
    {"hidePicture", kTrue, "true"},              {"hidePicture", "", "false"},
};

const ChoiceWord& choiceWord(std::string_view id, std::string_view field) {
    for (const ChoiceWord& w : kChoiceWords)
        if (w.field == id && field.find(w.chinese) != std::string_view::npos) return w;
    return kChoiceWords[std::size(kChoiceWords) - 1];
}

bool saysTrue(std::string_view field) { return field.find(kTrue) != std::string_view::npos; }

// A player's choice as an attribute (" 播放=真", " autostart=true").
std::string PageWriter::choiceField(const Fields& p, std::string_view id) const {
    const std::string field = p.field(id);
    if (zh_) return " " + wordField(field);
    const ChoiceWord& word = choiceWord(id, field);
    const std::string name = field.substr(0, field.find('=') + 1);
    return name + (word.quoted ? attributeValue(word.english) : std::string(word.english));
}

void PageWriter::mediaPlayer(const Fields& p) {
    body_ += pick("<多媒体  ", "<EMBED ");
    body_ += wordField(p.field("width"));
    body_ += pick("  ", " ");
    body_ += wordField(p.field("height"));
    body_ += ' ';
    body_ += attributeField(p.field("path"));
    body_ += ' ';
    body_ += wordField(p.field("startTime"));
    body_ += "  ";
    body_ += wordField(p.field("volume"));
    for (std::string_view id : {"panel", "autoPlay", "loop"}) body_ += choiceField(p, id);
    // hidden is a boolean attribute: present at all, even as hidden=false,
    // it hides the player. A style's display would show a hidden player.
    if (saysTrue(p.field("hidePicture"))) {
        body_ += choiceField(p, "hidePicture");
    } else {
        body_ += pick(" 样式=", " style=");
        body_ += ownBox();
    }
    body_ += pick(" >\r\n</多媒体>\r\n", " >\r\n</EMBED>\r\n");
}

// A cell's lines, cut at each line end it holds (CR LF, LF or CR).
std::vector<std::string_view> cellLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

void PageWriter::table(const Component& c, const Fields& p) {
    body_ += pick("<表格 ", "<TABLE ");
    body_ += wordField(p.field("width"));
    body_ += ' ';
    body_ += wordField(p.field("height"));
    body_ += ' ';
    body_ += wordField(p.field("border"));
    body_ += "  ";
    body_ += wordField(p.field("spacing"));
    body_ += ' ';
    body_ += wordField(p.field("padding"));
    for (std::string_view id : {"borderColour", "lightColour", "darkColour", "background"}) {
        if (p.value(id) == kUnchosenColour) continue;
        body_ += ' ';
        body_ += wordField(colourField(p.field(id)));
    }
    // A table's text takes the page's font of its own, not its block's: the
    // letters' styles are said here.
    if (const std::string letters = styleDeclarations(c, mode_, StyleReach::Text); !letters.empty()) {
        body_ += pick(" 样式=", " style=");
        body_ += wordValue(letters);
    }
    body_ += " >\r\n";
    // Each row and column takes the size the design window gives it, so an
    // empty one keeps its room instead of collapsing: the first row's cells
    // state the widths, each row's first cell its height, as outer sizes.
    const TableGrid grid = tableGrid(c.width, c.height, c.rowCount, c.columnCount, parseNumber(p.value("border")),
                                     parseNumber(p.value("spacing")));
    const std::string_view rowOpen = pick("<表格列>", "<TR>"), rowClose = pick("</表格列>", "</TR>");
    const std::string_view cellClose = pick("</表格行>", "</TD>");
    for (int r = 0; r < c.rowCount; ++r) {
        for (int k = 0; k < c.columnCount; ++k) {
            if (k == 0) body_ += rowOpen;
            body_ += pick("<表格行", "<TD");
            if (r == 0 || k == 0) {
                std::string look(pick("改变组成方式:border-box;", "box-sizing:border-box;"));
                if (r == 0) look += cssFromField(std::string(pick("宽度=", "width=")) + std::to_string(grid.columnWidths[static_cast<size_t>(k)]));
                if (k == 0) look += cssFromField(std::string(pick("高度=", "height=")) + std::to_string(grid.rowHeights[static_cast<size_t>(r)]));
                body_ += pick(" 样式=", " style=");
                body_ += value(look);
            }
            body_ += '>';
            // A line break typed in a cell is one in the page too.
            const std::vector<std::string_view> lines = cellLines(c.cell(r, k));
            for (size_t i = 0; i < lines.size(); ++i) {
                if (i > 0) body_ += pick("<换行>", "<BR>");
                body_ += pageText(lines[i]);
            }
            body_ += cellClose;
        }
        if (c.columnCount > 0) {
            body_ += rowClose;
            body_ += kCrLf;
        }
    }
    body_ += pick("</表格>\r\n", "</TABLE>\r\n");
}

// The English page writes the stored attribute's value after its own name:
// " 背景颜色=#FF0000" becomes " bgcolor=#FF0000".
std::string englishAttribute(std::string_view stored, std::string_view chineseName, std::string_view englishName) {
    if (stored.empty()) return {};
    std::string out(englishName);
    if (stored.starts_with(chineseName)) {
        out += stored.substr(chineseName.size());
    } else {
        size_t eq = stored.find('=');
        out += eq == std::string_view::npos ? std::string_view("=") : stored.substr(eq);
    }
    return out;
}

// One rule for the whole page: when it has a submit button, one form holds
// every control of the page, so the button sends them all.
void PageWriter::appendFormed(std::string& page) const {
    if (!hasSubmit_) {
        page += body_;
        return;
    }
    page += pick("<表单 名称=xxx 地址=xxx 方式=post >\r\n", "<FORM name=xxx action=xxx method=post >\r\n");
    page += body_;
    page += pick("</表单>\r\n", "</FORM>\r\n");
}

void PageWriter::nameOf(const Component& c) {
    body_ += pick(" 名称=", " name=");
    body_ += c.key();
}

// The head style block that states the design window's font for the
// page's text, controls and tables (controls and, in old browsers, tables
// do not take the page's font unless told).
std::string pageFontBlock(Mode mode) {
    const bool zh = mode == Mode::Chinese;
    std::string families;
    for (std::string_view family : kPageFontFamilies) {
        if (!families.empty()) families += ',';
        families += family.find(' ') == std::string_view::npos ? std::string(family) : '"' + std::string(family) + '"';
    }
    std::string block(zh ? "<样式表>\r\n内容,输入域,组合框,文字区块,表格 {\r\n字体系列:"
                         : "<STYLE>\r\nBODY,INPUT,SELECT,TEXTAREA,TABLE {\r\nfont-family:");
    block += families;
    block += zh ? "; 字体尺寸:" : "; font-size:";
    block += std::to_string(kPageFontPixels);
    block += "px;\r\n }\r\n";
    block += zh ? "</样式表>\r\n" : "</STYLE>\r\n";
    return block;
}

// The page's frame in each mode's keywords.
struct FrameWords {
    std::string_view start, charset, titleStart, titleEnd, headEndBodyStart, end;
};
constexpr FrameWords kChineseFrame{"<文件声明>\r\n<开头>\r\n", kChineseCharsetLine, "<标题>", "</标题>\r\n",
                                   "</开头>\r\n<内容", "</内容>\r\n</文件声明>\r\n"};
constexpr FrameWords kEnglishFrame{"<HTML>\r\n<HEAD>\r\n", kEnglishCharsetLine, "<TITLE>", "</TITLE>\r\n",
                                   "</HEAD>\r\n<BODY", "</BODY>\r\n</HTML>\r\n"};

std::string PageWriter::document(const PageSettings& s, std::string_view phone) const {
    // The body and the rules are copied into the page once, into room made
    // for them (the page is megabytes at thousands of components).
    std::string page;
    page.reserve(body_.size() + styles_.size() + s.title.size() * 2 + 1024);
    const FrameWords& w = zh_ ? kChineseFrame : kEnglishFrame;
    page += w.start;
    page += w.charset;
    if (!phone.empty()) page += viewportLine(mode_);
    page += w.titleStart;
    page += pageText(s.title);
    page += w.titleEnd;
    page += pageFontBlock(mode_);
    page += styles_;
    page += phone;
    page += w.headEndBodyStart;
    page += bodyAttributes(mode_, s);
    page += ">\r\n";
    appendFormed(page);
    page += w.end;
    return page;
}

}  // namespace

namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A tag opener ("<" or "＜") at `at` that the page reads as a tag: "<"
// before a letter, "!" or "?" (a tag, comment or declaration), or either
// opener before a tag keyword ("<表格>", "＜／表格＞"), with or without "/".
bool tagAt(std::string_view text, size_t at) {
    constexpr std::string_view kWideLess = "\xEF\xBC\x9C", kWideSlash = "\xEF\xBC\x8F";
    const bool ascii = text[at] == '<';
    if (!ascii && !text.substr(at).starts_with(kWideLess)) return false;
    std::string_view rest = text.substr(at + (ascii ? 1 : kWideLess.size()));
    if (ascii && !rest.empty() && (isLetter(rest.front()) || rest.front() == '!' || rest.front() == '?')) return true;
    const bool closing = rest.starts_with("/") || rest.starts_with(kWideSlash);
    if (closing) rest.remove_prefix(rest.starts_with("/") ? 1 : kWideSlash.size());
    if (ascii && closing && !rest.empty() && isLetter(rest.front())) return true;
    // A keyword is short: looking no further keeps a text of many "<" linear.
    rest = rest.substr(0, 68);
    size_t end = rest.size();
    for (std::string_view stop : {" ", ">", "\xEF\xBC\x9E", "\xE3\x80\x80"}) end = std::min(end, rest.find(stop));
    return end <= 64 && !keywordElement(rest.substr(0, end), closing).empty();
}

// "&name;" or "&#digits;" / "&#xhex;".
bool referenceAt(std::string_view text, size_t at) {
    if (text[at] != '&') return false;
    size_t i = at + 1;
    if (i < text.size() && text[i] == '#') {
        ++i;
        if (i < text.size() && (text[i] == 'x' || text[i] == 'X')) ++i;
    } else if (i >= text.size() || !isLetter(text[i])) {
        return false;
    }
    const size_t start = i;
    while (i < text.size() && i - start < 32 && (isLetter(text[i]) || isDigit(text[i]))) ++i;
    return i > start && i < text.size() && text[i] == ';';
}

}  // namespace

bool holdsMarkup(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i)
        if (tagAt(text, i) || referenceAt(text, i)) return true;
    return false;
}

std::vector<std::string> valuesWithMarkup(const PageModel& model) {
    std::vector<std::string> keys;
    if (holdsMarkup(model.settings.title)) keys.emplace_back("标题");
    for (ComponentKind kind : generatorOrder()) {
        for (const Component& c : model.components(kind)) {
            bool markup = holdsMarkup(c.caption) || holdsMarkup(c.content);
            for (const auto& row : c.cells)
                for (const std::string& cell : row) markup = markup || holdsMarkup(cell);
            const ComponentRecord* record = model.findRecord(kind, c.handle);
            for (std::string_view id : {"items", "description"})
                if (record && property(kind, id)) markup = markup || holdsMarkup(recordValue(record, kind, id));
            if (markup) keys.push_back(c.key());
        }
    }
    return keys;
}

std::string pageText(std::string_view typed) {
    std::string out;
    out.reserve(typed.size());
    appendEscaped(out, typed, {kTextEscapes});
    return out;
}

std::string bodyAttributes(Mode mode, const PageSettings& settings) {
    if (mode == Mode::Chinese) return settings.backgroundColourAttribute + settings.backgroundPictureAttribute;
    return englishAttribute(settings.backgroundColourAttribute, " 背景颜色", " bgcolor") +
           englishAttribute(settings.backgroundPictureAttribute, " 背景图片", " background");
}

int textBoxPixelSize(std::string_view sizeValue) {
    // A browser's sizes 1 to 7 at its base of 16 px, scaled to the page's;
    // 默认 and anything else that names no size is the page's own size.
    static constexpr int kSteps[] = {10, 13, 16, 18, 24, 32, 48};
    const int size = oldFontSize(sizeValue).value_or(3);
    return (kSteps[size - 1] * kPageFontPixels + 8) / 16;
}

std::string styleBlock(Mode mode, std::string_view leftField, std::string_view topField,
                       std::optional<std::string_view> widthField, std::optional<std::string_view> heightField,
                       std::string_view id, int layer, std::string_view declarations) {
    const bool zh = mode == Mode::Chinese;
    std::string block(zh ? "<样式表>" : "<STYLE>");
    block += "\r\n#";
    block += id;
    block += " {\r\n";
    block += zh ? "定位:绝对定位;" : "position:absolute;";
    block += kCrLf;
    block += cssFromField(leftField);
    block += ' ';
    block += cssFromField(topField);
    for (const auto& field : {widthField, heightField}) {
        if (!field) continue;
        block += ' ';
        block += cssFromField(*field);
    }
    if (layer > 0) {
        block += zh ? " 堆叠顺序:" : " z-index:";
        block += std::to_string(layer);
        block += ';';
    }
    if (!declarations.empty()) {
        block += ' ';
        block += declarations;
    }
    block += "\r\n }\r\n";
    block += zh ? "</样式表>" : "</STYLE>";
    block += kCrLf;
    return block;
}

std::string generatePageCode(const PageModel& model, Mode mode, const PageSettings& settings) {
    PageWriter writer(mode);
    // Room for what a component usually takes, so the texts seldom move.
    writer.body().reserve(model.componentCount() * 384);
    writer.styles().reserve(model.componentCount() * 128);
    // Each component's layer is its place in the page order, back to front.
    std::unordered_map<ControlRef, int> layers;
    for (ControlRef ref : model.pageOrder()) layers.emplace(ref, static_cast<int>(layers.size()) + 1);
    for (ComponentKind kind : generatorOrder()) {
        const KindRecords records(model, kind);
        for (const Component& c : model.components(kind)) {
            const auto layer = layers.find(c.handle);
            writer.addComponent(c, Fields(c, records.find(c), mode), layer == layers.end() ? 0 : layer->second);
        }
    }
    return writer.document(settings, hasPhoneLayout(model) ? phoneLayoutBlock(model, mode, settings) : std::string());
}

ComponentText generateComponentCode(const PageModel& model, const Component& component, Mode mode, int layer) {
    PageWriter writer(mode);
    writer.addComponent(component, Fields(component, model.findRecord(component.kind, component.handle), mode), layer);
    return {std::move(writer.body()), std::move(writer.styles())};
}

int componentLayer(const PageModel& model, ControlRef ref) {
    const auto& order = model.pageOrder();
    const auto it = std::find(order.begin(), order.end(), ref);
    return it == order.end() ? 0 : static_cast<int>(it - order.begin()) + 1;
}

std::string_view viewportLine(Mode mode) {
    return mode == Mode::Chinese ? kChineseViewportLine : kEnglishViewportLine;
}

namespace {

// The phone rules' words in each mode.
struct PhoneWords {
    std::string_view styleStart, left, top, width, height, hidden, narrowed, filled, scrolled, styleEnd;
};
constexpr PhoneWords kPhoneWords[] = {
    {"<样式表 身份=", "左边:", "上边:", "宽度:", "高度:", "框类型:无状态;", "最大宽度:100%;",
     "宽度:100%; 高度:100%;", "overflow:auto;", "</样式表>"},
    {"<STYLE id=", "left:", "top:", "width:", "height:", "display:none;", "max-width:100%;",
     "width:100%; height:100%;", "overflow:auto;", "</STYLE>"},
};

void appendPixels(std::string& out, std::string_view word, int value) {
    out += word;
    out += std::to_string(value);
    out += "px; ";
}

// One component's phone rules, each on a line of its own.
void appendPhoneRules(std::string& out, const Component& c, const PhoneWords& w) {
    const std::string id = elementId(c.kind, c.tag);
    out += '#';
    out += id;
    out += " { ";
    if (c.phone.hidden) {
        out += w.hidden;
    } else {
        appendPixels(out, w.left, c.phone.left);
        appendPixels(out, w.top, c.phone.top);
        appendPixels(out, w.width, c.phone.width);
        appendPixels(out, w.height, c.phone.height);
        if (c.kind == K::Table) out += w.scrolled;
    }
    if (out.back() != ' ') out += ' ';
    out += "}\r\n";
    if (c.phone.hidden) return;
    // What sizes itself inside the block follows the block: a control is
    // never wider than it, a picture or a player fills it.
    if (drawsOwnBox(c.kind)) {
        out += '#' + id + ">* { ";
        out += w.narrowed;
        out += " }\r\n";
    } else if (c.kind == K::PictureBox || c.kind == K::MediaPlayer) {
        out += '#' + id + " IMG, #" + id + " EMBED, #" + id + " VIDEO { ";
        out += w.filled;
        out += " }\r\n";
    }
}

}  // namespace

std::string phoneLayoutBlock(const PageModel& model, Mode mode, const PageSettings& settings) {
    const PhoneWords& w = kPhoneWords[mode == Mode::Chinese ? 0 : 1];
    std::string out(w.styleStart);
    out += kPhoneStyleId;
    out += ">\r\n@media (max-width:";
    out += std::to_string(std::max(1, settings.width) - 1);
    out += "px) {\r\n";
    for (ComponentKind kind : generatorOrder())
        for (const Component& c : model.components(kind))
            if (c.phone.placed) appendPhoneRules(out, c, w);
    out += "}\r\n";
    out += w.styleEnd;
    out += kCrLf;
    return out;
}

std::string_view emptyPageSkeleton(Mode mode) {
    if (mode == Mode::Chinese)
        return "<文件声明> \r\n<开头> \r\n<标题> 网页的标题 </标题> \r\n</开头> \r\n<内容> \r\n"
               "   在这里填写网页的内容， 作者：“北岭行客”\r\n</内容> \r\n</文件声明>";
    return "<HTML> \r\n<HEAD> \r\n<TITLE> 网页的标题 </TITLE> \r\n</HEAD> \r\n<BODY> \r\n"
           "   在这里填写网页的内容， 作者：“北岭行客”\r\n</BODY> \r\n</HTML>";
}

}  // namespace qingwu
