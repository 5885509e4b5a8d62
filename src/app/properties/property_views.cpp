/*
 * Turns the page model into PropertyView data for the grid to lay out. componentView and
 * windowView walk a kind's property rules and add a row for each rule placed on a row above 0,
 * with the overlay the rule names, looked up in overlayTable. componentView then appends the style
 * rows below. groupView builds every member's component view and keeps, from the first member's
 * view, only what the others match. overlayTable is built once, on first use, and overlayInfo
 * indexes it by the Overlay value, so its entries must stay in the enum's order.
 */
#include "properties/property_views.h"

#include <algorithm>
#include <optional>

#include "platform/text_conversion.h"
#include "model/component.h"
#include "model/component_style.h"
#include "model/component_record.h"
#include "model/page_settings.h"
#include "model/property_table.h"
#include "model/property_values.h"
#include "text/text.h"

namespace qingwu::app {

namespace {

using Overlay = PropertyGrid::Overlay;

// The overlay named in the property table.
std::optional<Overlay> overlayNamed(std::string_view name) {
    // A linear walk by name; a name that matches no entry gives no overlay, and addProperty then
    // adds the row alone.
    for (const OverlayInfo& info : overlayTable()) {
        if (name == info.name) return info.overlay;
    }
    return std::nullopt;
}

// A property's row and the overlay over it: a choice is shown by its combo
// box alone, a colour by its text and its picker's colour.
void addProperty(PropertyView& v, const PropertyRule& rule, const std::string& value, std::uint32_t colour) {
    const QString text = fromCore(value);
    // A choice's cell stays empty because the combo box over it shows the value; every other type
    // shows its text in the cell.
    v.rows.push_back({rule.row, fromCore(rule.name), rule.type == ValueType::Choice ? QString() : text});
    const std::optional<Overlay> overlay = overlayNamed(rule.overlay);
    if (!overlay) return;
    v.shown.push_back(*overlay);
    // A colour rule gives its picker a colour and no text, a combo box gets the text, and an add
    // label is only listed as shown.
    if (rule.type == ValueType::Colour) v.colours.push_back({*overlay, colour});
    else if (overlayInfo(*overlay).type == OverlayType::ComboBox) v.texts.push_back({*overlay, text});
}

// The style rows of a component view, from the row below its last own row
// on: the heading, then each style with the value `valueOf` gives it.
template <typename ValueOf>
void addStyleRows(PropertyView& v, ValueOf valueOf) {
    int last = 0;
    // The heading goes one row below the highest own row, so own rows up to 12 put the heading on
    // 13 and the first style on 14; a view with no rows puts the heading on 1.
    for (const PropertyRow& row : v.rows) last = std::max(last, row.row);
    v.styleHeading = last + 1;
    v.rows.push_back({v.styleHeading, styleHeadingName(), QString()});
    int row = v.styleHeading;
    for (const StyleRule& rule : styleRules()) {
        const QString value = valueOf(rule);
        // Every style gets a row and a StyleRow, but only a number or colour style puts its value
        // in the cell; the StyleRow keeps the value for the overlay in every case.
        v.rows.push_back({++row, fromCore(rule.name), styleShownInCell(rule) ? value : QString()});
        v.styles.push_back({row, &rule, value});
    }
}

}  // namespace

bool styleShownInCell(const StyleRule& rule) {
    return rule.type == StyleType::Number || rule.type == StyleType::Colour;
}

QString styleHeadingName() { return QStringLiteral("样式"); }
QString styleUnsetWord() { return QStringLiteral("默认"); }
QStringList styleFontChoices() {
    return {QStringLiteral("宋体"),  QStringLiteral("黑体"),         QStringLiteral("楷体"),
            QStringLiteral("仿宋"),  QStringLiteral("微软雅黑"),     QStringLiteral("Arial"),
            QStringLiteral("Verdana"), QStringLiteral("Georgia"), QStringLiteral("Times New Roman"),
            QStringLiteral("Courier New"), QStringLiteral("sans-serif"), QStringLiteral("serif"),
            QStringLiteral("monospace")};
}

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
            {Overlay::LabelLink, "标签链接组合框", T::ComboBox},
            {Overlay::PictureLink, "图片链接组合框", T::ComboBox},
        };
        for (OverlayInfo& info : t) {
            const PropertyRule* rule = propertyOfOverlay(info.name);
            // An entry whose property the table lacks keeps row 0, no items, an empty first choice
            // and a null property.
            if (!rule) continue;
            info.row = rule->row;
            info.property = rule;
            // Items follow the rule's choices in order; the first choice is the rule's placed
            // value, unless that starts with '@' or there are no choices, and then it is the first
            // item.
            for (std::string_view choice : rule->choices) info.items.push_back(fromCore(choice));
            // The edit box's chooser starts at its first mode.
            info.first = rule->placed.starts_with('@') || rule->choices.empty() ? info.items.value(0)
                                                                                 : fromCore(rule->placed);
        }
        return t;
    }();
    return table;
}

// Indexes by the enum's value, so table entry n must be overlay number n; the first call builds
// the table.
const OverlayInfo& overlayInfo(Overlay overlay) { return overlayTable()[static_cast<size_t>(overlay)]; }

PropertyView windowView(const PageSettings& settings) {
    PropertyView v;
    for (const PropertyRule& rule : propertiesOf(kWindowView)) {
        // Rows placed at 0 or below are left out, and every colour rule of the window view gets
        // the same page colour.
        if (rule.row > 0) addProperty(v, rule, pagePropertyValue(settings, rule), pageColour(settings));
    }
    return v;
}

namespace {

// The value a view shows in a row, or nothing for a row it does not write.
std::optional<QString> shownAt(const PropertyView& v, int row) {
    for (const PropertyRow& r : v.rows) {
        // The first row with that number is used; nullopt, for a row the view lacks, never equals
        // a written value.
        if (r.row == row) return r.value;
    }
    return std::nullopt;
}

// The overlay value a view gives the editor of the property `id`.
template <typename Value>
const Value* overlayValueFor(const std::vector<Value>& values, std::string_view id) {
    for (const Value& value : values) {
        // Overlays that edit no property are passed over.
        const PropertyRule* rule = overlayInfo(value.overlay).property;
        if (rule && rule->id == id) return &value;
    }
    return nullptr;
}

}  // namespace

const PropertyRule* groupProperty(ComponentKind kind, int row, std::span<const ComponentKind> kinds) {
    const PropertyRule* rule = propertyAtRow(kind, row);
    // The name row never groups, and every listed kind must place a property of the same id and
    // type on a row of 1 or more.
    if (!rule || rule->type == ValueType::Name) return nullptr;
    for (ComponentKind other : kinds) {
        const PropertyRule* same = property(other, rule->id);
        if (!same || same->row < 1 || same->type != rule->type) return nullptr;
    }
    return rule;
}

PropertyView groupView(std::span<const GroupMember> members, std::string_view inputMode) {
    if (members.empty()) return {};
    std::vector<ComponentKind> kinds;
    std::vector<PropertyView> views;
    for (const GroupMember& m : members) {
        kinds.push_back(m.component->kind);
        views.push_back(componentView(*m.component, m.record, inputMode));
    }
    const ComponentKind kind = kinds.front();
    // The first member's view becomes the result; the other views are only read for comparison.
    PropertyView v = std::move(views.front());
    // Whether every other member shows what `same` says the first shows.
    const auto alike = [&](const PropertyRule& rule, const auto& same) {
        for (size_t i = 1; i < members.size(); ++i) {
            // Each member is checked at its own kind's property of that id, so a property on row 3
            // of the first kind and row 5 of another is compared by reading row 5 of that member's
            // view.
            if (!same(views[i], *property(kinds[i], rule.id))) return false;
        }
        return true;
    };

    for (PropertyRow& row : v.rows) {
        // A row without a group property, or whose values differ, is emptied; the styles loop
        // below rewrites every style row's cell afterwards, so this step does not decide them.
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
    // Combo texts are matched by property id across views, and a member whose view gives no text
    // for it counts as different; colours are not compared.
    for (OverlayText& text : v.texts) {
        const PropertyRule& rule = *overlayInfo(text.overlay).property;
        const bool shared = alike(rule, [&](const PropertyView& other, const PropertyRule& own) {
            const OverlayText* theirs = overlayValueFor(other.texts, own.id);
            return theirs && theirs->text == text.text;
        });
        if (!shared) text.text.clear();
    }
    // Every kind has every style: a style the members share shows its value.
    for (StyleRow& style : v.styles) {
        bool shared = true;
        for (size_t i = 1; i < members.size() && shared; ++i)
            shared = fromCore(styleValue(*members[i].component, *style.rule)) == style.value;
        if (!shared) style.value.clear();
        style.mixed = !shared;
        for (PropertyRow& row : v.rows) {
            // Mirrors addStyleRows: only a number or colour style puts its value in the cell.
            if (row.row == style.row) row.value = styleShownInCell(*style.rule) ? style.value : QString();
        }
    }
    return v;
}

PropertyView componentView(const Component& c, const ComponentRecord* record, std::string_view inputMode) {
    PropertyView v;
    for (const PropertyRule& rule : propertiesOf(c.kind)) {
        // Uses the same row rule as windowView, but each colour rule takes its colour from the
        // record for that rule.
        if (rule.row > 0) addProperty(v, rule, propertyValue(c, record, rule, inputMode), propertyColour(record, rule));
    }
    // Style values come from the component, not the record, and their rows always follow the own
    // rows.
    addStyleRows(v, [&c](const StyleRule& rule) { return fromCore(styleValue(c, rule)); });
    return v;
}

}  // namespace qingwu::app
