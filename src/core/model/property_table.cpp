/*
 * Turns the embedded property data text into a table of PropertyRule values, built once on first
 * use. Each line is split into 14 bar-separated fields, then filed under the window or a component
 * kind, with a second index by overlay name. The public functions look up rules by view, row, id
 * or overlay. They move values between a Component's own members and the text the grid and records
 * use. The rules' string views point into the data text, which is never copied.
 */
#include "model/property_table.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "model/component_record.h"
#include "text/text.h"

namespace qingwu::data {
extern const std::string_view keyword_component_properties;
}  // namespace qingwu::data

namespace qingwu {
namespace {

// A line whose first field equals this word is filed under the window view rather than a kind.
constexpr std::string_view kWindowWord = "窗口";
// In the data text a lone dash marks an empty cell: orEmpty turns it into an empty view, and
// numberOrZero turns it into 0.
constexpr std::string_view kNone = "-";

struct Named {
    std::string_view word;
    int value;
};

constexpr std::array<Named, 11> kTypes = {{
    {"name", int(ValueType::Name)},
    {"number", int(ValueType::Number)},
    {"text", int(ValueType::Text)},
    {"truth", int(ValueType::Truth)},
    {"address", int(ValueType::Address)},
    {"colour", int(ValueType::Colour)},
    {"choice", int(ValueType::Choice)},
    {"shown-choice", int(ValueType::ShownChoice)},
    {"items", int(ValueType::Items)},
    {"path", int(ValueType::Path)},
    {"content", int(ValueType::Content)},
}};

constexpr std::array<Named, 14> kLives = {{
    {"-", int(Live::None)},
    {"word", int(Live::Word)},
    {"key", int(Live::Key)},
    {"left", int(Live::Left)},
    {"top", int(Live::Top)},
    {"width", int(Live::Width)},
    {"height", int(Live::Height)},
    {"caption", int(Live::Caption)},
    {"visible", int(Live::Visible)},
    {"rowheight", int(Live::RowHeight)},
    {"columnwidth", int(Live::ColumnWidth)},
    {"rowcount", int(Live::RowCount)},
    {"columncount", int(Live::ColumnCount)},
    {"content", int(Live::Content)},
}};

// Linear scan of a small word table; returns the first match, or nothing when no word is equal.
template <size_t N>
std::optional<int> lookUp(const std::array<Named, N>& names, std::string_view word) {
    for (const Named& n : names) {
        if (n.word == word) return n.value;
    }
    return std::nullopt;
}

std::string_view orEmpty(std::string_view text) { return text == kNone ? std::string_view{} : text; }

int numberOrZero(std::string_view text) { return text == kNone ? 0 : parseNumber(text); }

// A range is written "least..most"; for example "1..100" gives {1, 100}. Text without ".." gives
// no range, so setLive and the page setters leave the value unclamped.
std::optional<NumberRange> rangeOf(std::string_view text) {
    const size_t dots = text.find("..");
    if (dots == std::string_view::npos) return std::nullopt;
    return NumberRange{parseNumber(text.substr(0, dots)), parseNumber(text.substr(dots + 2))};
}

// Splits on commas and keeps empty pieces. "a,,b" gives "a", "", "b", and "a," gives "a" and "".
// The loop runs while start <= size so that a trailing empty piece is kept.
std::vector<std::string_view> choicesOf(std::string_view text) {
    std::vector<std::string_view> choices;
    if (text == kNone || text.empty()) return choices;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        choices.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return choices;
}

std::optional<ViewKind> viewOfWord(std::string_view word) {
    if (word == kWindowWord) return std::optional<ViewKind>(std::in_place, kWindowView);
    for (ComponentKind kind : allKinds()) {
        if (kindInfo(kind).word == word) return std::optional<ViewKind>(std::in_place, kind);
    }
    return std::nullopt;
}

// One line of the data file; nothing for a comment or a line that does not
// name a known kind, type and value (a test checks that the file has none).
std::optional<PropertyRule> ruleOfLine(std::string_view line) {
    std::vector<std::string_view> f;
    size_t start = 0;
    // Same comma-style split on '|'. An empty last field still counts, which keeps the field count
    // exact.
    while (start <= line.size()) {
        const size_t bar = std::min(line.find('|', start), line.size());
        f.push_back(line.substr(start, bar - start));
        start = bar + 1;
    }
    // The id in f[1] must not be empty. Erasing it shifts every later field down by one, so from
    // here on f[1] is the row, f[4] the type, f[5] the live value and f[12] the choices.
    if (f.size() != 14 || f[1].empty()) return std::nullopt;
    const auto view = viewOfWord(f[0]);
    const std::string_view id = f[1];
    f.erase(f.begin() + 1);
    const auto type = lookUp(kTypes, f[4]);
    const auto live = lookUp(kLives, f[5]);
    if (!view || !type || !live) return std::nullopt;
    PropertyRule rule;
    rule.view = *view;
    rule.id = id;
    rule.row = numberOrZero(f[1]);
    rule.name = f[2];
    rule.field = numberOrZero(f[3]);
    rule.type = static_cast<ValueType>(*type);
    rule.live = static_cast<Live>(*live);
    rule.placed = orEmpty(f[6]);
    // "=" in the shown column copies the placed value, so a default need not be written twice.
    rule.shown = f[7] == "=" ? rule.placed : orEmpty(f[7]);
    rule.range = rangeOf(f[8]);
    rule.chineseKey = orEmpty(f[9]);
    rule.englishKey = orEmpty(f[10]);
    rule.overlay = orEmpty(f[11]);
    rule.choices = choicesOf(f[12]);
    return rule;
}

// Index 0 is the window, 1 to 10 the kinds.
size_t slotOf(ViewKind view) { return view ? static_cast<size_t>(kindIndex(*view)) + 1 : 0; }

struct Table {
    std::array<std::vector<PropertyRule>, kKindCount + 1> views;
    std::unordered_map<std::string_view, const PropertyRule*> byOverlay;
};

const Table& table() {
    // A function-local static is initialised exactly once, even with concurrent first calls. Every
    // caller then shares the same rules, and pointers to them stay valid.
    static const Table built = [] {
        Table t;
        std::string_view rows = data::keyword_component_properties;
        while (!rows.empty()) {
            const std::string_view line = takeLine(rows);
            // Blank lines and lines starting with '#' are skipped before splitting. Lines that
            // ruleOfLine rejects are dropped without notice.
            if (line.empty() || line.front() == '#') continue;
            if (auto rule = ruleOfLine(line)) t.views[slotOf(rule->view)].push_back(std::move(*rule));
        }
        // The overlay index is filled only after every rule has been pushed. It stores pointers
        // into the vectors, and a later push_back could reallocate and leave them dangling. With a
        // repeated overlay name, emplace keeps the first rule met, window first.
        for (const auto& rules : t.views) {
            for (const PropertyRule& rule : rules) {
                if (!rule.overlay.empty()) t.byOverlay.emplace(rule.overlay, &rule);
            }
        }
        return t;
    }();
    return built;
}

}  // namespace

std::span<const PropertyRule> propertiesOf(ViewKind view) { return table().views[slotOf(view)]; }

const PropertyRule* propertyAtRow(ViewKind view, int row) {
    // Rules with row 0 are not shown in the grid. Without this check, asking for row 0 would
    // return one of them.
    if (row < 1) return nullptr;
    for (const PropertyRule& rule : propertiesOf(view)) {
        if (rule.row == row) return &rule;
    }
    return nullptr;
}

const PropertyRule* property(ViewKind view, std::string_view id) {
    for (const PropertyRule& rule : propertiesOf(view)) {
        if (rule.id == id) return &rule;
    }
    return nullptr;
}

std::string_view recordValue(const ComponentRecord* record, ComponentKind kind, std::string_view id) {
    const PropertyRule* rule = property(kind, id);
    // A Content rule has a field number but no record field, because inRecord excludes it, so it
    // reads as empty here.
    return record && rule && rule->inRecord() ? record->field(rule->field) : std::string_view{};
}

const PropertyRule* propertyOfOverlay(std::string_view overlay) {
    const auto& byOverlay = table().byOverlay;
    auto it = byOverlay.find(overlay);
    return it == byOverlay.end() ? nullptr : it->second;
}

int recordFieldCount(ComponentKind kind) {
    // Starts at 1, so a kind with no record fields still reports one field.
    int last = 1;
    for (const PropertyRule& rule : propertiesOf(kind)) {
        if (rule.inRecord()) last = std::max(last, rule.field);
    }
    return last;
}

// Returns a pointer into the component, so the caller can read or write the member directly.
// Returns null for None, Word, Key, Caption, Visible and Content.
int* liveNumber(Component& c, Live live) {
    switch (live) {
        case Live::Left: return &c.left;
        case Live::Top: return &c.top;
        case Live::Width: return &c.width;
        case Live::Height: return &c.height;
        case Live::RowHeight: return &c.rowHeight;
        case Live::ColumnWidth: return &c.columnWidth;
        case Live::RowCount: return &c.rowCount;
        case Live::ColumnCount: return &c.columnCount;
        default: return nullptr;
    }
}

std::string liveText(const Component& c, Live live) {
    switch (live) {
        case Live::None: return {};
        case Live::Word: return std::string(kindInfo(c.kind).word);
        case Live::Key: return c.key();
        case Live::Caption: return c.caption;
        case Live::Visible: return std::string(truthText(c.visible));
        case Live::Content: return c.content;
        default: break;
    }
    // Every Live value not handled above has a number member, so the pointer is never null here.
    // The const_cast only lets this function reuse liveNumber; the value is only read.
    return std::to_string(*liveNumber(const_cast<Component&>(c), live));
}

void setLive(Component& c, const PropertyRule& rule, std::string_view text) {
    if (rule.live == Live::Caption) {
        c.caption = std::string(text);
        return;
    }
    if (rule.live == Live::Content) {
        c.content = std::string(text);
        return;
    }
    // Word, Key, Visible and None have no number, so an edit to them changes nothing. Numbers are
    // clamped to the rule's range: with 1..100, "250" is stored as 100.
    int* number = liveNumber(c, rule.live);
    if (!number) return;
    int value = parseNumber(text);
    if (rule.range) value = std::clamp(value, rule.range->least, rule.range->most);
    *number = value;
}

Component componentWithDefaults(ComponentKind kind, std::string tag) {
    Component c;
    c.kind = kind;
    c.tag = std::move(tag);
    c.visible = true;
    c.multiLine = true;
    for (const PropertyRule& rule : propertiesOf(kind)) {
        // Only rules that follow a live value and have a placed default are applied. "@key" takes
        // the component's own key; the temporary string lives until setLive returns.
        if (rule.live == Live::None || rule.placed.empty()) continue;
        setLive(c, rule, rule.placed == "@key" ? std::string_view(c.key()) : rule.placed);
    }
    return c;
}

}  // namespace qingwu
