/*
 * Reads and writes property values as text, for a component (its own members plus its record) and
 * for the page's settings. The property table supplies the rules. setPropertyValue gathers every
 * row the view currently shows with ownValues, replaces the edited row and applies all rows to the
 * component. It then rebuilds the whole record, so unedited fields keep what they showed. The page
 * functions write PageSettings members directly, with no record.
 */
#include "model/property_values.h"

#include <algorithm>

#include "model/record_rebuild.h"
#include "text/text.h"

namespace qingwu {

namespace {

bool hasField(const ComponentRecord* record, const PropertyRule& rule) {
    // A field counts as present only if the record has at least that many fields; for example,
    // field 5 needs fieldCount() >= 5.
    return record && rule.inRecord() && record->fieldCount() >= rule.field;
}

// The number after a colour text ("#0000FF16711680" gives 16711680); none
// reads as 0, black.
std::uint32_t colourNumberOf(std::string_view value) {
    const std::string_view number = value.substr(colourTextOf(value).size());
    // The mask keeps the low 24 bits, the 0xBBGGRR colour, whatever larger number the text holds.
    return static_cast<std::uint32_t>(parseNumber(number)) & 0xFFFFFFu;
}

// The component's properties as its view shows them, by grid row: the cells
// and the overlays' values, which is what a record is rebuilt from.
void ownValues(const Component& c, const ComponentRecord* record, std::string_view inputMode, ViewRows& rows,
               OverlayValues& overlays) {
    for (const PropertyRule& rule : propertiesOf(c.kind)) {
        if (rule.row < 1) continue;
        // Grows the row vector so every shown row has a slot; rows 1 to 8 give a size of 9, with
        // slot 0 the heading.
        if (rows.values.size() <= static_cast<size_t>(rule.row)) rows.values.resize(static_cast<size_t>(rule.row) + 1);
        std::string value = propertyValue(c, record, rule, inputMode);
        if (rule.type == ValueType::Colour) overlays.colours[rule.row] = propertyColour(record, rule);
        // A Choice value goes only to the overlay and its cell stays empty. A ShownChoice value
        // goes to both, and rebuildRecord prefers the overlay text.
        if (rule.type == ValueType::Choice || rule.type == ValueType::ShownChoice) overlays.texts[rule.row] = value;
        if (rule.type != ValueType::Choice) rows.values[static_cast<size_t>(rule.row)] = std::move(value);
    }
}

std::string canonical(const PropertyRule& rule, std::string_view value) {
    // Number rows are stored in normal form: " 42 " becomes "42", and text that readNumber rejects
    // becomes "0".
    if (rule.type == ValueType::Number) return std::to_string(readNumber(value).value_or(0));
    return std::string(value);
}

}  // namespace

bool isSettable(const PropertyRule& rule) {
    // Choice and ShownChoice count as settable here although PropertyRule::readOnly is true for
    // them. setPropertyValue sets them through the overlays, while applyRows skips them.
    return rule.row > 0 && rule.type != ValueType::Name && rule.type != ValueType::Truth;
}

std::string propertyValue(const Component& c, const ComponentRecord* record, const PropertyRule& rule,
                          std::string_view inputMode) {
    const bool has = hasField(record, rule);
    const std::string_view field = has ? record->field(rule.field) : std::string_view{};
    switch (rule.type) {
        case ValueType::Colour: return std::string(has ? colourTextOf(field) : kUnchosenColour);
        case ValueType::Choice: return std::string(has ? field : rule.placed);
        default: break;
    }
    // Order matters: colour and choice values come from the record first, then a live value from
    // the component. A live rule whose shown value is "@record" prefers its record field when
    // there is one. Then the record field, and last the table default, with "@mode" replaced by
    // inputMode.
    if (rule.live != Live::None) return rule.shown == "@record" && has ? std::string(field) : liveText(c, rule.live);
    if (has) return std::string(field);
    return std::string(rule.shown == "@mode" ? inputMode : rule.shown);
}

std::uint32_t propertyColour(const ComponentRecord* record, const PropertyRule& rule) {
    return hasField(record, rule) ? colourNumberOf(record->field(rule.field)) : 0u;
}

ValueFault valueFault(const PropertyRule& rule, std::string_view value) {
    if (!isSettable(rule)) return ValueFault::ReadOnly;
    // Checks run in order and the first failure is returned, so a read-only property reports
    // ReadOnly even for text that would also break a record.
    if (!recordBreaker(value).empty()) return ValueFault::Breaks;
    if (rule.type == ValueType::Colour && !colourOfText(value)) return ValueFault::NotColour;
    if (rule.type != ValueType::Number) return ValueFault::None;
    const std::optional<std::int32_t> number = readNumber(value);
    if (!number) return ValueFault::NotNumber;
    if (rule.range && (*number < rule.range->least || *number > rule.range->most)) return ValueFault::OutOfRange;
    return ValueFault::None;
}

void setPropertyValue(Component& c, std::optional<ComponentRecord>& record, const PropertyRule& rule,
                      std::string_view value, std::string_view inputMode) {
    if (!isSettable(rule)) return;
    // old points at this copy, so ownValues and rebuildRecord both read the record as it was
    // before the edit. record itself is only overwritten at the end.
    const std::optional<ComponentRecord> before = record;
    const ComponentRecord* old = before ? &*before : nullptr;
    ViewRows rows;
    OverlayValues overlays;
    ownValues(c, old, inputMode, rows, overlays);
    const std::string text = canonical(rule, value);
    // The rule must be one of c.kind's shown properties. ownValues has only sized rows.values for
    // those rows.
    const auto at = static_cast<size_t>(rule.row);
    switch (rule.type) {
        case ValueType::Choice: overlays.texts[rule.row] = text; break;
        case ValueType::ShownChoice:
            overlays.texts[rule.row] = text;
            rows.values[at] = text;
            break;
        case ValueType::Colour:
            rows.values[at] = text;
            overlays.colours[rule.row] = colourOfText(text).value_or(0);
            // Marking the row as picked stops rebuildRecord from keeping an unchosen colour, so
            // even black becomes a chosen colour.
            overlays.pickedRow = rule.row;
            break;
        default: rows.values[at] = text; break;
    }
    // Every row the view applies, as an edit always applied them: a value
    // the record kept apart from the component's own (a loaded caption) is
    // the component's from the first edit on.
    applyRows(c, rows);
    record = rebuildRecord(c, rows, overlays, old);
}

namespace {

int* pageNumber(PageSettings& s, Live live) {
    switch (live) {
        case Live::Left: return &s.left;
        case Live::Top: return &s.top;
        case Live::Width: return &s.width;
        case Live::Height: return &s.height;
        default: return nullptr;
    }
}

constexpr std::string_view kBackground = "background";
constexpr std::string_view kBackgroundPicture = "backgroundPicture";

}  // namespace

std::string pagePropertyValue(const PageSettings& settings, const PropertyRule& rule) {
    // Only place and size map to PageSettings numbers. Anything else not matched below falls back
    // to the table's placed value.
    if (int* number = pageNumber(const_cast<PageSettings&>(settings), rule.live)) return std::to_string(*number);
    if (rule.live == Live::Caption) return settings.title;
    if (rule.live == Live::Visible) return std::string(truthText(true));  // the page's window is always shown
    if (rule.id == kBackground) return std::string(colourTextOf(settings.windowColourValue));
    if (rule.id == kBackgroundPicture) return settings.backgroundPicturePath;
    return std::string(rule.placed);
}

std::uint32_t pageColour(const PageSettings& settings) { return colourNumberOf(settings.windowColourValue); }

// The colour and the picture each set what the layout keeps and the
// attribute the page states, so the two never disagree.
void setPagePropertyValue(PageSettings& s, const PropertyRule& rule, std::string_view value) {
    if (!isSettable(rule)) return;
    if (int* number = pageNumber(s, rule.live)) {
        int n = readNumber(value).value_or(0);
        if (rule.range) n = std::clamp(n, rule.range->least, rule.range->most);
        *number = n;
    } else if (rule.live == Live::Caption) {
        s.title = std::string(value);
    } else if (rule.id == kBackground) {
        const std::optional<std::uint32_t> colour = colourOfText(value);
        // Text that is not "#RRGGBB" leaves both colour members as they were.
        if (!colour) return;
        // Stores the colour text followed by its 0xBBGGRR number: "#0000FF" is stored as
        // "#0000FF16711680", which colourNumberOf reads back as 0xFF0000.
        s.windowColourValue = std::string(value) + std::to_string(*colour);
        s.backgroundColourAttribute = backgroundColourAttribute(value);
    } else if (rule.id == kBackgroundPicture) {
        s.backgroundPicturePath = std::string(value);
        s.backgroundPictureAttribute = backgroundPictureAttribute(value);
    }
}

}  // namespace qingwu
