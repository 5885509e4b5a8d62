#include "properties/property_views.h"

#include <optional>

#include "platform/text_conversion.h"
#include "model/component.h"
#include "model/component_record.h"
#include "model/property_table.h"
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

void addRow(PropertyView& view, int row, const char* name, const QString& value) {
    view.rows.push_back({row, u8(name), value});
}

// The overlay named in the property table.
std::optional<Overlay> overlayNamed(std::string_view name) {
    for (const OverlayInfo& info : overlayTable()) {
        if (name == info.name) return info.overlay;
    }
    return std::nullopt;
}

// What a row shows: the record's value where it has the field, otherwise
// the component's own value or the table's default.
QString rowValue(const PropertyRule& rule, const Component& c, const RecordValues& r, const QString& inputMode) {
    switch (rule.type) {
        case ValueType::Choice: return QString();  // the combo box over it shows the value
        case ValueType::Colour: return r.colourText(rule.field);
        default: break;
    }
    if (rule.live != Live::None) {
        const QString live = fromCore(liveText(c, rule.live));
        return rule.shown == "@record" ? r.text(rule.field, live) : live;
    }
    const QString fallback = rule.shown == "@mode" ? inputMode : fromCore(rule.shown);
    return r.text(rule.field, fallback);
}

// Sets the overlay lying over a row: a combo box to the row's value, a
// colour picker to the number its record field keeps.
void setOverlay(PropertyView& v, Overlay overlay, const PropertyRule& rule, const QString& value,
                const RecordValues& r) {
    v.shown.push_back(overlay);
    if (rule.type == ValueType::Colour) v.colours.push_back({overlay, r.colour(rule.field)});
    else if (rule.type == ValueType::ShownChoice) v.texts.push_back({overlay, value});
    else if (rule.type == ValueType::Choice) v.texts.push_back({overlay, r.text(rule.field, fromCore(rule.placed))});
}

}  // namespace

// The overlays' editors by name; the row each lies over and a combo box's
// items come from the property table.
const std::vector<OverlayInfo>& overlayTable() {
    using T = OverlayType;
    static const std::vector<OverlayInfo> table = [] {
        std::vector<OverlayInfo> t = {
            {Overlay::WindowColour, "底色颜色选择器", T::ColourPicker},
            {Overlay::WindowPicture, "添加背景通标签", T::AddLabel},
            {Overlay::ButtonType, "按钮方式组合框", T::ComboBox},
            {Overlay::InputMode, "输入方式组合框", T::ComboBox},
            {Overlay::Picture, "添加图片标签", T::AddLabel},
            {Overlay::BorderColour, "边框颜色选择器", T::ColourPicker},
            {Overlay::LightColour, "亮面颜色选择器", T::ColourPicker},
            {Overlay::DarkColour, "暗面颜色选择器", T::ColourPicker},
            {Overlay::TableBackground, "背景颜色选择器", T::ColourPicker},
            {Overlay::ComboItems, "添加组合框项目标签", T::AddLabel},
            {Overlay::MediaAddress, "影片地址标签", T::AddLabel},
            {Overlay::MediaStyle, "样式组合框", T::ComboBox},
            {Overlay::AutoPlay, "自动播放组合框", T::ComboBox},
            {Overlay::Repeat, "重复播放组合框", T::ComboBox},
            {Overlay::HidePicture, "隐藏画面组合框", T::ComboBox},
            {Overlay::TextColour, "文本颜色选择器", T::ColourPicker},
            {Overlay::Font, "字体组合框", T::ComboBox},
            {Overlay::FontSize, "文字型号组合框", T::ComboBox},
        };
        for (OverlayInfo& info : t) {
            const PropertyRule* rule = propertyOfOverlay(info.name);
            if (!rule) continue;
            info.row = rule->row;
            info.property = rule;
            for (std::string_view choice : rule->choices) info.items.push_back(fromCore(choice));
            // The edit box's chooser starts at its first mode.
            info.first = rule->placed.starts_with('@') || rule->choices.empty() ? info.items.value(0)
                                                                                 : fromCore(rule->placed);
        }
        return t;
    }();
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

namespace {

// The value a view shows in a row, or nothing for a row it does not write.
std::optional<QString> shownAt(const PropertyView& v, int row) {
    for (const PropertyRow& r : v.rows) {
        if (r.row == row) return r.value;
    }
    return std::nullopt;
}

// The overlay value a view gives the editor of the property `id`.
template <typename Value>
const Value* overlayValueFor(const std::vector<Value>& values, std::string_view id) {
    for (const Value& value : values) {
        const PropertyRule* rule = overlayInfo(value.overlay).property;
        if (rule && rule->id == id) return &value;
    }
    return nullptr;
}

}  // namespace

const PropertyRule* groupProperty(ComponentKind kind, int row, std::span<const ComponentKind> kinds) {
    const PropertyRule* rule = propertyAtRow(kind, row);
    if (!rule || rule->type == ValueType::Name) return nullptr;
    for (ComponentKind other : kinds) {
        const PropertyRule* same = property(other, rule->id);
        if (!same || same->row < 1 || same->type != rule->type) return nullptr;
    }
    return rule;
}

PropertyView groupView(std::span<const GroupMember> members, const QString& inputMode) {
    if (members.empty()) return {};
    std::vector<ComponentKind> kinds;
    std::vector<PropertyView> views;
    for (const GroupMember& m : members) {
        kinds.push_back(m.component->kind);
        views.push_back(componentView(*m.component, m.record, inputMode));
    }
    const ComponentKind kind = kinds.front();
    PropertyView v = std::move(views.front());
    // Whether every other member shows what `same` says the first shows.
    const auto alike = [&](const PropertyRule& rule, const auto& same) {
        for (size_t i = 1; i < members.size(); ++i) {
            if (!same(views[i], *property(kinds[i], rule.id))) return false;
        }
        return true;
    };

    for (PropertyRow& row : v.rows) {
        const PropertyRule* rule = groupProperty(kind, row.row, kinds);
        const bool shared = rule && alike(*rule, [&](const PropertyView& other, const PropertyRule& own) {
            return shownAt(other, own.row) == row.value;
        });
        if (!shared) row.value.clear();
    }

    const auto overGroupRow = [&](Overlay overlay) { return groupProperty(kind, overlayInfo(overlay).row, kinds); };
    std::erase_if(v.shown, [&](Overlay overlay) { return !overGroupRow(overlay); });
    // An overlay over a row some kind lacks keeps what it shows: it is hidden.
    std::erase_if(v.texts, [&](const OverlayText& t) { return !overGroupRow(t.overlay); });
    std::erase_if(v.colours, [&](const OverlayColour& c) { return !overGroupRow(c.overlay); });
    for (OverlayText& text : v.texts) {
        if (text.overlay == Overlay::InputMode) continue;
        const PropertyRule& rule = *overlayInfo(text.overlay).property;
        const bool shared = alike(rule, [&](const PropertyView& other, const PropertyRule& own) {
            const OverlayText* theirs = overlayValueFor(other.texts, own.id);
            return theirs && theirs->text == text.text;
        });
        if (!shared) text.text.clear();
    }
    return v;
}

PropertyView componentView(const Component& c, const ComponentRecord* record, const QString& inputMode) {
    PropertyView v;
    const RecordValues r(record);
    for (const PropertyRule& rule : propertiesOf(c.kind)) {
        if (rule.row < 1) continue;
        const QString value = rowValue(rule, c, r, inputMode);
        v.rows.push_back({rule.row, fromCore(rule.name), value});
        if (const auto overlay = overlayNamed(rule.overlay)) setOverlay(v, *overlay, rule, value, r);
    }
    return v;
}

}  // namespace qingwu::app
