#include "model/record_rebuild.h"

#include <algorithm>

#include "text/text.h"

namespace qingwu {

namespace {

using K = ComponentKind;

struct RowRule {
    ViewKind view;
    std::vector<int> readOnly;
    std::vector<int> numbers;
};

// Read-only: the name row, the visible row (shown, never applied) and the
// rows whose value cell lies under a combo box overlay, which edits them.
const std::vector<RowRule>& rowRules() {
    static const std::vector<RowRule> rules = {
        {kWindowView, {1, 7, 10}, {2, 3, 4, 5}},
        {K::Label, {1, 7}, {2, 3, 4, 5}},
        {K::Button, {1, 7, 8}, {2, 3, 4, 5}},
        {K::RadioButton, {1, 7}, {2, 3, 4, 5}},
        {K::CheckBox, {1, 7}, {2, 3, 4, 5}},
        {K::EditBox, {1, 6, 7}, {2, 3, 4, 5, 8, 9}},
        {K::PictureBox, {1, 6}, {2, 3, 4, 5}},
        {K::TextBox, {1, 6, 8, 9}, {2, 3, 4, 5}},
        {K::ComboBox, {1, 6}, {2, 3, 4, 5}},
        {K::MediaPlayer, {1, 6, 10, 11, 12, 13}, {2, 3, 4, 5, 8, 9}},
        {K::Table, {1}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    return rules;
}

const RowRule& ruleOf(ViewKind view) {
    const auto& rules = rowRules();
    return *std::find_if(rules.begin(), rules.end(), [view](const RowRule& r) { return r.view == view; });
}

bool contains(const std::vector<int>& rows, int row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); }

int numberOf(const ViewRows& rows, int row) { return parseNumber(rows.row(row)); }

std::string orUnset(const std::string& value) { return value.empty() ? std::string(kUnsetAddress) : value; }

// A colour row followed by its colour as a decimal number. A row holding a
// colour text gives the number itself, so a hand-typed colour and the
// picker never disagree; otherwise the picker's colour follows.
std::string colourField(const std::string& row, std::uint32_t picker) {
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
    return n >= 0 && static_cast<size_t>(n) < values.size() ? values[static_cast<size_t>(n)] : empty;
}

bool isReadOnlyRow(ViewKind view, int row) { return contains(ruleOf(view).readOnly, row); }

bool isNumberRow(ViewKind view, int row) { return contains(ruleOf(view).numbers, row); }

std::optional<NumberRange> numberRange(ViewKind, int row) {
    if (row == 2 || row == 3) return NumberRange{-kFarthestPlace, kFarthestPlace};
    if (row == 4 || row == 5) return NumberRange{kMinimumComponentSize, kFarthestPlace};
    return std::nullopt;
}

std::optional<std::int32_t> readNumber(std::string_view text) {
    const std::string_view trimmed = trimSpaces(text);
    std::string_view digits = trimmed;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return parseNumber(trimmed);
}

std::string_view recordBreaker(std::string_view value) {
    static constexpr std::string_view breakers[] = {"|", "$kvotrep&", "\r", "\n"};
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
        rgb = rgb << 4 | static_cast<std::uint32_t>(digit);
    }
    return (rgb >> 16 & 0xFFu) | (rgb & 0xFF00u) | (rgb & 0xFFu) << 16;
}

void applyRows(Component& c, const ViewRows& rows) {
    c.left = numberOf(rows, 2);
    c.top = numberOf(rows, 3);
    c.width = std::max(kMinimumComponentSize, numberOf(rows, 4));
    c.height = std::max(kMinimumComponentSize, numberOf(rows, 5));
    switch (c.kind) {
        case K::Label:
        case K::Button:
        case K::RadioButton:
        case K::CheckBox:
            c.caption = rows.row(6);
            break;
        case K::Table:
            c.rowHeight = numberOf(rows, 6);
            c.columnWidth = numberOf(rows, 7);
            c.rowCount = std::clamp(numberOf(rows, 8), 0, kMaxTableRows);
            c.columnCount = std::clamp(numberOf(rows, 9), 0, kMaxTableColumns);
            break;
        default:
            break;
    }
}

void applyWindowRows(PageSettings& s, const ViewRows& rows) {
    s.left = numberOf(rows, 2);
    s.top = numberOf(rows, 3);
    s.width = numberOf(rows, 4);
    s.height = numberOf(rows, 5);
    s.title = rows.row(6);
    s.backgroundColourAttribute = backgroundColourAttribute(rows.row(8));
    s.backgroundPictureAttribute = backgroundPictureAttribute(rows.row(9));
}

std::string backgroundColourAttribute(std::string_view colour) {
    return colour.empty() ? std::string() : " 背景颜色=" + std::string(colour);
}

std::string backgroundPictureAttribute(std::string_view path) {
    return path.empty() ? std::string() : " 背景图片=\"" + std::string(path) + "\"";
}

ComponentRecord rebuildRecord(const Component& c, const ViewRows& r, const OverlayValues& o) {
    const std::string key = c.key();
    const std::string handle = std::to_string(c.handle);
    const std::string left = std::to_string(c.left), top = std::to_string(c.top);
    const std::string width = std::to_string(c.width), height = std::to_string(c.height);
    const std::string visible(truthText(c.visible));

    std::vector<std::string> f = {key, handle};
    auto add = [&f](std::initializer_list<std::string> more) { f.insert(f.end(), more); };
    switch (c.kind) {
        case K::Label:
            add({r.row(1), left, top, width, height, c.caption, visible, orUnset(r.row(8))});
            break;
        case K::Button:
            add({r.row(1), left, top, width, height, c.caption, visible, o.buttonType});
            break;
        case K::EditBox:
            add({left, top, width, height, visible, o.inputMode, r.row(8), r.row(9)});
            break;
        case K::PictureBox:
            add({left, top, width, height, visible, r.row(7), r.row(8), orUnset(r.row(9))});
            break;
        case K::RadioButton:
        case K::CheckBox:
            add({left, top, width, height, c.caption, visible});
            break;
        case K::ComboBox:
            add({left, top, width, height, visible, r.row(7)});
            break;
        case K::MediaPlayer:
            add({left, top, width, height, visible, r.row(7), r.row(8), r.row(9), o.mediaStyle, o.autoPlay, o.repeat,
                 o.hidePicture});
            break;
        case K::TextBox:
            add({left, top, width, height, visible, colourField(r.row(7), o.textColour), o.font, o.fontSize});
            break;
        case K::Table:
            add({left, top, width, height, std::to_string(c.rowHeight), std::to_string(c.columnWidth),
                 std::to_string(c.rowCount), std::to_string(c.columnCount), r.row(10), r.row(11), r.row(12)});
            for (int i = 0; i < 4; ++i) f.push_back(colourField(r.row(13 + i), o.tableColours[static_cast<size_t>(i)]));
            break;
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
