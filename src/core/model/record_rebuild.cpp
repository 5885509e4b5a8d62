/*
 * Builds and reads the plain-text pieces behind property edits: grid rows by number, overlay
 * values, numbers, colours, combo box items and page attributes. applyRows copies editable live
 * rows into a Component. rebuildRecord then writes the key, the handle and one field per in-record
 * property, in the table's order. Live fields come from the component, so applyRows must run first
 * for an edit to reach the record.
 */
#include "model/record_rebuild.h"

#include <algorithm>

#include "text/text.h"

namespace qingwu {

namespace {

std::string orUnset(const std::string& value) { return value.empty() ? std::string(kUnsetAddress) : value; }

// A colour row followed by its colour as a decimal number. A row holding a
// colour text gives the number itself, so a hand-typed colour and the
// picker never disagree; otherwise the picker's colour follows.
std::string colourField(const std::string& row, std::uint32_t picker) {
    // A colour text in the row takes precedence over the picker. "#FF0000" gives "#FF0000255"
    // whatever the picker holds; any other row text is followed by the picker's colour.
    const std::uint32_t colour = colourOfText(row).value_or(picker & 0xFFFFFFu);
    return row + std::to_string(colour);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

const std::string& ViewRows::row(int n) const {
    static const std::string empty;
    // Negative or out-of-range rows return a shared static empty string, so callers can read any
    // row without checking its size.
    return n >= 0 && static_cast<size_t>(n) < values.size() ? values[static_cast<size_t>(n)] : empty;
}

bool isReadOnlyRow(ViewKind view, int row) {
    const PropertyRule* rule = propertyAtRow(view, row);
    // A row with no rule counts as read-only, as well as those the rule marks read-only.
    return !rule || rule->readOnly();
}

std::optional<std::int32_t> readNumber(std::string_view text) {
    const std::string_view trimmed = trimSpaces(text);
    std::string_view digits = trimmed;
    // At most one sign is allowed, and at least one digit must follow it: "+" alone and "1.5" give
    // nothing, while " -12 " gives -12.
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return parseNumber(trimmed);
}

std::string_view recordBreaker(std::string_view value) {
    static constexpr std::string_view breakers[] = {"|", "$kvotrep&", "\r", "\n"};
    // Checks the breakers in array order and returns the first one found.
    for (std::string_view b : breakers) {
        if (value.find(b) != std::string_view::npos) return b;
    }
    return {};
}

std::optional<std::uint32_t> colourOfText(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    std::uint32_t rgb = 0;
    for (char c : text.substr(1)) {
        const int digit = hexDigit(c);
        if (digit < 0) return std::nullopt;
        // Builds 0xRRGGBB from the six digits; the return then swaps the red and blue bytes. For
        // example, "#102030" gives 0x302010.
        rgb = rgb << 4 | static_cast<std::uint32_t>(digit);
    }
    return (rgb >> 16 & 0xFFu) | (rgb & 0xFF00u) | (rgb & 0xFFu) << 16;
}

void applyRows(Component& c, const ViewRows& rows) {
    for (const PropertyRule& rule : propertiesOf(c.kind)) {
        if (rule.row > 0 && rule.live != Live::None && !rule.readOnly()) setLive(c, rule, rows.row(rule.row));
    }
}

std::string backgroundColourAttribute(std::string_view colour) {
    return colour.empty() ? std::string() : " 背景颜色=" + std::string(colour);
}

std::string backgroundPictureAttribute(std::string_view path) {
    return path.empty() ? std::string() : " 背景图片=\"" + std::string(path) + "\"";
}

std::string OverlayValues::text(int row) const {
    auto it = texts.find(row);
    return it == texts.end() ? std::string() : it->second;
}

std::uint32_t OverlayValues::colour(int row) const {
    auto it = colours.find(row);
    return it == colours.end() ? 0u : it->second;
}

namespace {

bool staysUnchosen(const PropertyRule& rule, const std::string& row, const OverlayValues& o,
                   const ComponentRecord* before) {
    // Stays unchosen only when the old field and the row both hold kUnchosenColour and this row's
    // picker was not the one just used.
    return before && before->field(rule.field) == kUnchosenColour && row == kUnchosenColour && o.pickedRow != rule.row;
}

std::string rebuiltField(const PropertyRule& rule, const Component& c, const ViewRows& r, const OverlayValues& o,
                         const ComponentRecord* before) {
    // Live values come from the component, not the row, so what applyRows stored wins over the row
    // text.
    if (rule.live != Live::None) return liveText(c, rule.live);
    const std::string& row = r.row(rule.row);
    switch (rule.type) {
        case ValueType::Choice:
            // A Choice with no overlay entry falls back to the table default. A ShownChoice falls
            // back to its row text.
            return o.texts.contains(rule.row) ? o.text(rule.row) : std::string(rule.placed);
        case ValueType::ShownChoice: return o.texts.contains(rule.row) ? o.text(rule.row) : row;
        case ValueType::Colour:
            return staysUnchosen(rule, row, o, before) ? row : colourField(row, o.colour(rule.row));
        case ValueType::Address: return orUnset(row);
        default: return row;
    }
}

}  // namespace

ComponentRecord rebuildRecord(const Component& c, const ViewRows& r, const OverlayValues& o,
                              const ComponentRecord* before) {
    std::vector<std::string> f = {c.key(), std::to_string(c.handle)};
    for (const PropertyRule& rule : propertiesOf(c.kind)) {
        if (rule.inRecord()) f.push_back(rebuiltField(rule, c, r, o, before));
    }
    return ComponentRecord::fromFields(f);
}

std::vector<std::string> comboItems(std::string_view itemsText) {
    std::vector<std::string> items;
    size_t start = 0;
    while (start <= itemsText.size()) {
        const size_t comma = std::min(itemsText.find(kItemSeparator, start), itemsText.size());
        items.emplace_back(itemsText.substr(start, comma - start));
        start = comma + 1;
    }
    // Without this, an empty text would give one empty item. "a,,b" still gives three items, one
    // of them empty.
    if (itemsText.empty()) items.clear();
    return items;
}

std::string joinComboItems(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        const std::string_view trimmed = trimSpaces(item);
        if (trimmed.empty()) continue;
        if (!text.empty()) text += kItemSeparator;
        text += trimmed;
    }
    return text;
}

}  // namespace qingwu
