#include "properties/property_views.h"

#include "platform/text_conversion.h"
#include "model/component.h"
#include "model/component_record.h"
#include "text/text.h"

namespace qingwu::app {

namespace {

using Overlay = PropertyGrid::Overlay;

QString u8(const char* text) { return QString::fromUtf8(text); }
QString truth(bool value) { return fromCore(truthText(value)); }

// The number that follows a colour text in a colour field ("#0000FF16711680"
// gives 16711680); a field without one reads as 0, black.
std::uint32_t colourNumberOf(std::string_view value) {
    const std::string_view number = value.substr(colourTextOf(value).size());
    return static_cast<std::uint32_t>(parseNumber(number)) & 0xFFFFFFu;
}

// Reads a component's record where it has the field; otherwise the default
// stands, so a short or missing record never blanks a row.
class RecordValues {
public:
    explicit RecordValues(const ComponentRecord* record) : m_record(record) {}

    bool has(int field) const { return m_record && m_record->fieldCount() >= field; }
    std::string_view raw(int field) const { return has(field) ? m_record->field(field) : std::string_view{}; }
    QString text(int field, const QString& fallback) const { return has(field) ? fromCore(raw(field)) : fallback; }
    QString colourText(int field) const {
        return has(field) ? fromCore(colourTextOf(raw(field))) : QStringLiteral("#000000");
    }
    std::uint32_t colour(int field) const { return has(field) ? colourNumberOf(raw(field)) : 0; }

private:
    const ComponentRecord* m_record;
};

// Sets a combo overlay to a record field, or to its first choice without one.
void setCombo(PropertyView& view, const RecordValues& record, Overlay overlay, int field) {
    view.texts.push_back({overlay, record.text(field, u8(overlayInfo(overlay).first))});
}

void addRow(PropertyView& view, int row, const char* name, const QString& value) {
    view.rows.push_back({row, u8(name), value});
}

void addNameAndGeometry(PropertyView& view, const QString& name, const Component& c) {
    addRow(view, 1, "名称", name);
    addRow(view, 2, "左边", QString::number(c.left));
    addRow(view, 3, "上边", QString::number(c.top));
    addRow(view, 4, "宽度", QString::number(c.width));
    addRow(view, 5, "高度", QString::number(c.height));
}

QString nameOf(const Component& c, bool withTag) {
    const QString word = fromCore(kindInfo(c.kind).word);
    return withTag ? word + fromCore(c.tag) : word;
}

void labelRows(PropertyView& v, const Component& c, const RecordValues& r) {
    addRow(v, 6, "标题", r.text(8, fromCore(c.caption)));
    addRow(v, 7, "可视", truth(c.visible));
    addRow(v, 8, "url地址", r.text(10, fromCore(kUnsetAddress)));
}

void buttonRows(PropertyView& v, const Component& c, const RecordValues& r) {
    addRow(v, 6, "标题", fromCore(c.caption));
    addRow(v, 7, "可视", truth(c.visible));
    addRow(v, 8, "按钮类型", QString());
    v.shown = {Overlay::ButtonType};
    setCombo(v, r, Overlay::ButtonType, 10);
}

void editBoxRows(PropertyView& v, const Component& c, const RecordValues& r, const QString& inputMode) {
    // Row 7 shows the mode the chooser is set to, so the two always agree.
    const QString mode = r.text(8, inputMode);
    addRow(v, 6, "可视", truth(c.visible));
    addRow(v, 7, "方式", mode);
    addRow(v, 8, "行数", r.text(9, QStringLiteral("1")));
    addRow(v, 9, "列数", r.text(10, QStringLiteral("10")));
    v.shown = {Overlay::InputMode};
    v.texts.push_back({Overlay::InputMode, mode});
}

void pictureBoxRows(PropertyView& v, const Component& c, const RecordValues& r) {
    const QString unset = fromCore(kUnsetAddress);
    addRow(v, 6, "可视", truth(c.visible));
    addRow(v, 7, "说明", r.text(8, unset));
    addRow(v, 8, "路劲", r.text(9, unset));
    addRow(v, 9, "url地址", r.text(10, unset));
    v.shown = {Overlay::Picture};
}

void tableRows(PropertyView& v, const Component& c, const RecordValues& r) {
    addRow(v, 6, "行高", r.text(7, QString::number(c.rowHeight)));
    addRow(v, 7, "列宽", r.text(8, QString::number(c.columnWidth)));
    addRow(v, 8, "行数", r.text(9, QString::number(c.rowCount)));
    addRow(v, 9, "列数", r.text(10, QString::number(c.columnCount)));
    addRow(v, 10, "边框", r.text(11, QStringLiteral("1")));
    addRow(v, 11, "间距", r.text(12, QStringLiteral("1")));
    addRow(v, 12, "边距", r.text(13, QStringLiteral("1")));
    static const struct {
        int row;
        const char* name;
        Overlay picker;
    } colours[] = {
        {13, "边框颜色", Overlay::BorderColour},
        {14, "左上颜色", Overlay::LightColour},
        {15, "右下颜色", Overlay::DarkColour},
        {16, "背景颜色", Overlay::TableBackground},
    };
    for (const auto& colour : colours) {
        const int field = colour.row + 1;
        addRow(v, colour.row, colour.name, r.colourText(field));
        v.shown.push_back(colour.picker);
        v.colours.push_back({colour.picker, r.colour(field)});
    }
}

void titledRows(PropertyView& v, const Component& c) {
    addRow(v, 6, "标题", fromCore(c.caption));
    addRow(v, 7, "可视", truth(c.visible));
}

void comboBoxRows(PropertyView& v, const Component& c, const RecordValues& r) {
    addRow(v, 6, "可视", truth(c.visible));
    addRow(v, 7, "项目", r.text(8, QStringLiteral("第一项")));
    v.shown = {Overlay::ComboItems};
}

void mediaPlayerRows(PropertyView& v, const Component& c, const RecordValues& r) {
    addRow(v, 6, "可视", truth(c.visible));
    addRow(v, 7, "路径：", r.text(8, QStringLiteral("媒体地址")));
    addRow(v, 8, "开始时间", r.text(9, QStringLiteral("1")));
    addRow(v, 9, "音量", r.text(10, QStringLiteral("20")));
    addRow(v, 10, "风格", QString());
    addRow(v, 11, "播放", QString());
    addRow(v, 12, "循环播放", QString());
    addRow(v, 13, "隐藏画面", QString());
    v.shown = {Overlay::MediaAddress, Overlay::MediaStyle, Overlay::AutoPlay, Overlay::Repeat, Overlay::HidePicture};
    setCombo(v, r, Overlay::MediaStyle, 11);
    setCombo(v, r, Overlay::AutoPlay, 12);
    setCombo(v, r, Overlay::Repeat, 13);
    setCombo(v, r, Overlay::HidePicture, 14);
}

void textBoxRows(PropertyView& v, const Component& c, const RecordValues& r) {
    addRow(v, 6, "可视", truth(c.visible));
    addRow(v, 7, "颜色", r.colourText(8));
    addRow(v, 8, "字体", QString());
    addRow(v, 9, "大小", QString());
    v.shown = {Overlay::TextColour, Overlay::Font, Overlay::FontSize};
    v.colours.push_back({Overlay::TextColour, r.colour(8)});
    setCombo(v, r, Overlay::Font, 9);
    setCombo(v, r, Overlay::FontSize, 10);
}

}  // namespace

const std::vector<OverlayInfo>& overlayTable() {
    using T = OverlayType;
    static const std::vector<OverlayInfo> table = {
        {Overlay::WindowColour, "底色颜色选择器", T::ColourPicker, 8, {}},
        {Overlay::WindowPicture, "添加背景通标签", T::AddLabel, 9, {}},
        {Overlay::ButtonType, "按钮方式组合框", T::ComboBox, 8, {"撤销按钮", "提交按钮", "普通按钮"}, "普通按钮"},
        {Overlay::InputMode, "输入方式组合框", T::ComboBox, 7, {"单行输入", "多行输入", "密码方式"}, "单行输入"},
        {Overlay::Picture, "添加图片标签", T::AddLabel, 8, {}},
        {Overlay::BorderColour, "边框颜色选择器", T::ColourPicker, 13, {}},
        {Overlay::LightColour, "亮面颜色选择器", T::ColourPicker, 14, {}},
        {Overlay::DarkColour, "暗面颜色选择器", T::ColourPicker, 15, {}},
        {Overlay::TableBackground, "背景颜色选择器", T::ColourPicker, 16, {}},
        {Overlay::ComboItems, "添加组合框项目标签", T::AddLabel, 7, {}},
        {Overlay::MediaAddress, "影片地址标签", T::AddLabel, 7, {}},
        {Overlay::MediaStyle, "样式组合框", T::ComboBox, 10,
         {"正常面板", "较小面板", "播放按钮", "暂停按钮", "停止按钮", "音量按钮"}, "正常面板"},
        {Overlay::AutoPlay, "自动播放组合框", T::ComboBox, 11, {"真", "假"}, "真"},
        {Overlay::Repeat, "重复播放组合框", T::ComboBox, 12, {"假", "真"}, "假"},
        {Overlay::HidePicture, "隐藏画面组合框", T::ComboBox, 13, {"假", "真"}, "假"},
        {Overlay::TextColour, "文本颜色选择器", T::ColourPicker, 7, {}},
        {Overlay::Font, "字体组合框", T::ComboBox, 8, {"宋体", "楷体", "幼圆", "默认"}, "默认"},
        {Overlay::FontSize, "文字型号组合框", T::ComboBox, 9, {"1", "2", "3", "4", "5", "6", "7", "默认"}, "默认"},
    };
    return table;
}

const OverlayInfo& overlayInfo(Overlay overlay) { return overlayTable()[static_cast<size_t>(overlay)]; }

PropertyView windowView(const PropertyGrid::WindowInfo& window, const std::string& picturePath) {
    PropertyView v;
    const QString windowWord = QStringLiteral("窗口");
    addRow(v, 1, "名称", windowWord);
    addRow(v, 2, "左边", QString::number(window.geometry.left()));
    addRow(v, 3, "上边", QString::number(window.geometry.top()));
    addRow(v, 4, "宽度", QString::number(window.geometry.width()));
    addRow(v, 5, "高度", QString::number(window.geometry.height()));
    addRow(v, 6, "标题", window.caption);
    addRow(v, 7, "可视", truth(window.visible));
    addRow(v, 8, "背景颜色", fromCore(colourText(window.backgroundColour)));
    addRow(v, 9, "背景图片", fromCore(picturePath));
    addRow(v, 10, "窗口类名", windowWord);
    v.shown = {Overlay::WindowColour, Overlay::WindowPicture};
    v.colours.push_back({Overlay::WindowColour, window.backgroundColour & 0xFFFFFFu});
    return v;
}

PropertyView componentView(const Component& c, const ComponentRecord* record, const QString& inputMode) {
    PropertyView v;
    const RecordValues r(record);
    switch (c.kind) {
        case ComponentKind::Label:
            addNameAndGeometry(v, nameOf(c, false), c);
            labelRows(v, c, r);
            break;
        case ComponentKind::Button:
            addNameAndGeometry(v, nameOf(c, false), c);
            buttonRows(v, c, r);
            break;
        case ComponentKind::EditBox:
            addNameAndGeometry(v, nameOf(c, true), c);
            editBoxRows(v, c, r, inputMode);
            break;
        case ComponentKind::PictureBox:
            addNameAndGeometry(v, nameOf(c, true), c);
            pictureBoxRows(v, c, r);
            break;
        case ComponentKind::Table:
            addNameAndGeometry(v, nameOf(c, true), c);
            tableRows(v, c, r);
            break;
        case ComponentKind::RadioButton:
        case ComponentKind::CheckBox:
            addNameAndGeometry(v, nameOf(c, false), c);
            titledRows(v, c);
            break;
        case ComponentKind::ComboBox:
            addNameAndGeometry(v, nameOf(c, true), c);
            comboBoxRows(v, c, r);
            break;
        case ComponentKind::MediaPlayer:
            addNameAndGeometry(v, nameOf(c, true), c);
            mediaPlayerRows(v, c, r);
            break;
        case ComponentKind::TextBox:
            addNameAndGeometry(v, nameOf(c, true), c);
            textBoxRows(v, c, r);
            break;
    }
    return v;
}

}  // namespace qingwu::app
