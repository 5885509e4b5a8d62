/*
 * Loads the style rules once from embedded data text, one rule per '|'-separated line of at least
 * eight fields. A component keeps each set style in stored form: a number without its unit, a
 * colour as "#RRGGBB", a choice as its CSS word, a font name trimmed. The functions here convert
 * between the panel's shown text, that stored form and a CSS value in either mode. Everything
 * entering the map goes through styleValueFault first, both from the panel (setStyleValue) and
 * from a saved line (readStyleStorage). styleStorageText writes the English declarations that
 * readStyleStorage reads back.
 */
#include "model/component_style.h"

#include <algorithm>

#include "model/record_rebuild.h"
#include "text/text.h"

namespace qingwu::data {
extern const std::string_view keyword_component_styles;
}  // namespace qingwu::data

namespace qingwu {

namespace {

constexpr std::string_view kPixels = "px";

// Empty pieces are kept, so "a||b" gives three pieces and empty text gives one empty piece.
std::vector<std::string_view> cut(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        pieces.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return pieces;
        start = at + 1;
    }
}

// Any word other than the three listed, including a misspelt one, makes a text rule.
StyleType typeOf(std::string_view word) {
    if (word == "number") return StyleType::Number;
    if (word == "colour") return StyleType::Colour;
    if (word == "choice") return StyleType::Choice;
    return StyleType::Text;
}

// A line with fewer than eight fields yields no rule, and the table loader drops it.
std::optional<StyleRule> ruleOfLine(std::string_view line) {
    const auto f = cut(line, '|');
    if (f.size() < 8) return std::nullopt;
    StyleRule rule;
    rule.id = f[0];
    rule.name = f[1];
    rule.css = f[2];
    rule.chineseCss = f[3];
    rule.type = typeOf(f[4]);
    // A range is written "least..most", with both ends read by parseNumber.
    if (const size_t dots = f[5].find(".."); dots != std::string_view::npos)
        rule.range = NumberRange{parseNumber(f[5].substr(0, dots)), parseNumber(f[5].substr(dots + 2))};
    // "-" means no choices. Each choice needs exactly three '/'-separated pieces; any other count
    // is skipped.
    if (f[6] != "-") {
        for (std::string_view choice : cut(f[6], ',')) {
            const auto parts = cut(choice, '/');
            if (parts.size() == 3) rule.choices.push_back({parts[0], parts[1], parts[2]});
        }
    }
    // Anything but "text" in the last field makes the rule reach the box.
    rule.reach = f[7] == "text" ? StyleReach::Text : StyleReach::Box;
    return rule;
}

// Built on first use and kept for the run; blank lines and lines starting with '#' are skipped.
// Rules keep table order, which also fixes the order of written declarations.
const std::vector<StyleRule>& table() {
    static const std::vector<StyleRule> built = [] {
        std::vector<StyleRule> rules;
        std::string_view rows = data::keyword_component_styles;
        while (!rows.empty()) {
            const std::string_view line = takeLine(rows);
            if (line.empty() || line.front() == '#') continue;
            if (auto rule = ruleOfLine(line)) rules.push_back(std::move(*rule));
        }
        return rules;
    }();
    return built;
}

// Both searches are linear and return the first match, or null when nothing matches.
const StyleChoice* choiceByWord(const StyleRule& rule, std::string_view word) {
    for (const StyleChoice& c : rule.choices)
        if (c.word == word) return &c;
    return nullptr;
}

const StyleChoice* choiceByCss(const StyleRule& rule, std::string_view css) {
    for (const StyleChoice& c : rule.choices)
        if (c.css == css) return &c;
    return nullptr;
}

// What would end the declaration, the rule or the style element early, or
// the line of the project file, in a typed font name.
bool breaksDeclaration(std::string_view value) {
    return value.find_first_of(";{}<>\"'\\\r\n|") != std::string_view::npos ||
           value.find("$kvotrep&") != std::string_view::npos;
}

// The stored value, read back from a declaration's value ("24px" → "24").
std::string storedOfCss(const StyleRule& rule, std::string_view css) {
    // Only a number rule strips "px"; a number without it, such as "24", stays as it is.
    css = trimSpaces(css);
    if (rule.type == StyleType::Number && css.ends_with(kPixels)) css.remove_suffix(kPixels.size());
    return std::string(css);
}

// What the panel shows for a stored value; empty for a choice it lacks.
std::string shownOfStored(const StyleRule& rule, const std::string& stored) {
    if (rule.type != StyleType::Choice) return stored;
    const StyleChoice* choice = choiceByCss(rule, stored);
    return choice ? std::string(choice->word) : std::string();
}

// A number gets "px" appended ("24" → "24px"). A choice is swapped for its Chinese CSS only in
// Chinese mode and only when the stored word is a known choice; everything else passes through
// unchanged.
std::string cssValue(const StyleRule& rule, std::string_view stored, Mode mode) {
    if (rule.type == StyleType::Number) return std::string(stored) + std::string(kPixels);
    if (rule.type == StyleType::Choice) {
        const StyleChoice* c = choiceByCss(rule, stored);
        if (c && mode == Mode::Chinese) return std::string(c->chineseCss);
    }
    return std::string(stored);
}

}  // namespace

std::span<const StyleRule> styleRules() { return table(); }

// Found by a linear search on id; an unknown id gives null.
const StyleRule* styleRule(std::string_view id) {
    for (const StyleRule& rule : table())
        if (rule.id == id) return &rule;
    return nullptr;
}

// An unset style reads as empty, the same as a choice the rule no longer has.
std::string styleValue(const Component& c, const StyleRule& rule) {
    const auto it = c.styles.find(rule.id);
    return it == c.styles.end() ? std::string() : shownOfStored(rule, it->second);
}

ValueFault styleValueFault(const StyleRule& rule, std::string_view value) {
    // An empty value is never a fault, because an empty value means clearing the style.
    if (value.empty()) return ValueFault::None;
    switch (rule.type) {
        case StyleType::Number: {
            const std::optional<std::int32_t> number = readNumber(value);
            if (!number) return ValueFault::NotNumber;
            // The range is inclusive: with a range of 0..100, "100" passes and "101" is out of
            // range.
            if (rule.range && (*number < rule.range->least || *number > rule.range->most)) return ValueFault::OutOfRange;
            return ValueFault::None;
        }
        case StyleType::Colour: return colourOfText(value) ? ValueFault::None : ValueFault::NotColour;
        case StyleType::Choice: return choiceByWord(rule, value) ? ValueFault::None : ValueFault::NotChoice;
        case StyleType::Text: return breaksDeclaration(value) ? ValueFault::Breaks : ValueFault::None;
    }
    return ValueFault::None;
}

void setStyleValue(Component& c, const StyleRule& rule, std::string_view value) {
    // A faulty value is dropped without a word, leaving any earlier value in place.
    if (styleValueFault(rule, value) != ValueFault::None) return;
    const std::string id(rule.id);
    if (value.empty()) {
        c.styles.erase(id);
        return;
    }
    switch (rule.type) {
        // The dereferences below cannot fail, because the fault check above already parsed the
        // number, the colour and the choice. A number is rewritten from its parsed value, and a
        // colour is cut to its seven-byte colour text.
        case StyleType::Number: c.styles[id] = std::to_string(*readNumber(value)); break;
        case StyleType::Colour: c.styles[id] = colourText(*colourOfText(value)).substr(0, 7); break;
        case StyleType::Choice: c.styles[id] = std::string(choiceByWord(rule, value)->css); break;
        case StyleType::Text: c.styles[id] = std::string(trimSpaces(value)); break;
    }
}

namespace {

// Written beside the table's declarations: the box keeps its designed size
// when it has a border or padding, and a border with only a width shows.
constexpr std::string_view kBorderBox[] = {"改变组成方式:border-box;", "box-sizing:border-box;"};
constexpr std::string_view kSolidBorder[] = {"边框样式:实线;", "border-style:solid;"};
constexpr std::string_view kImpliedNames[] = {"改变组成方式", "box-sizing"};

// Declarations follow table order, not map order, so the same styles always give the same text.
// When reach is nullopt every rule is written; comparing nullopt with StyleReach::Text is false,
// so a whole-style call still gets the implied extras.
void appendDeclarations(std::string& out, const Component& c, Mode mode, std::optional<StyleReach> reach,
                        bool implied) {
    for (const StyleRule& rule : table()) {
        if (reach && rule.reach != *reach) continue;
        const auto it = c.styles.find(rule.id);
        if (it == c.styles.end()) continue;
        out += mode == Mode::Chinese ? rule.chineseCss : rule.css;
        out += ':';
        out += cssValue(rule, it->second, mode);
        out += ';';
    }
    if (!implied || reach == StyleReach::Text) return;
    const size_t m = mode == Mode::Chinese ? 0 : 1;
    // border-box is added when a border width or padding is set. solid is added only when a border
    // width has no explicit style, so a chosen style is never overridden.
    if (c.styles.contains("borderWidth") || c.styles.contains("padding")) out += kBorderBox[m];
    if (c.styles.contains("borderWidth") && !c.styles.contains("borderStyle")) out += kSolidBorder[m];
}

}  // namespace

// A component with no styles gives empty text, including no implied extras.
std::string styleDeclarations(const Component& c, Mode mode) {
    std::string out;
    if (!c.styles.empty()) appendDeclarations(out, c, mode, std::nullopt, true);
    return out;
}

std::string styleDeclarations(const Component& c, Mode mode, StyleReach reach) {
    std::string out;
    if (!c.styles.empty()) appendDeclarations(out, c, mode, reach, true);
    return out;
}

// Accepts a declaration only if this code could have written it: the implied names only with
// border-box, a choice by its CSS in either language, and a number only with "px" and within
// range. A font name is never accepted. Names are compared after trimming and ASCII lowering.
bool isStyleDeclaration(std::string_view name, std::string_view value) {
    const std::string lower = lowerAscii(trimSpaces(name));
    value = trimSpaces(value);
    if (std::find(std::begin(kImpliedNames), std::end(kImpliedNames), lower) != std::end(kImpliedNames))
        return lowerAscii(value) == "border-box";
    for (const StyleRule& rule : table()) {
        if (lower != rule.css && lower != rule.chineseCss) continue;
        if (rule.type == StyleType::Choice) {
            for (const StyleChoice& c : rule.choices)
                if (value == c.css || value == c.chineseCss) return true;
            continue;
        }
        // A font's name is any text: the user's own cannot be told apart.
        if (rule.type == StyleType::Text) continue;
        const std::string stored = storedOfCss(rule, value);
        // Without this check, a bare "24" would pass, because storedOfCss leaves it unchanged and
        // it reads as a number.
        if (rule.type == StyleType::Number && !value.ends_with(kPixels)) continue;
        if (!stored.empty() && styleValueFault(rule, stored) == ValueFault::None) return true;
    }
    return false;
}

// English keys and no implied extras, because those extras are worked out again whenever the page
// is written.
std::string styleStorageText(const Component& c) {
    std::string out;
    appendDeclarations(out, c, Mode::English, std::nullopt, false);
    return out;
}

// The trailing empty piece after the last ';' has no colon and is skipped, and so is a property
// with no matching rule. Only the English CSS name is matched, because storage is always written
// in English.
void readStyleStorage(Component& c, std::string_view text) {
    for (std::string_view declaration : cut(text, ';')) {
        const size_t colon = declaration.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view property = trimSpaces(declaration.substr(0, colon));
        const auto rule = std::find_if(table().begin(), table().end(), [&](const StyleRule& r) { return r.css == property; });
        if (rule == table().end()) continue;
        // Read back through the panel's own check, so a damaged file can
        // never put into the page what the panel would refuse.
        const std::string shown = shownOfStored(*rule, storedOfCss(*rule, declaration.substr(colon + 1)));
        if (!shown.empty() && styleValueFault(*rule, shown) == ValueFault::None) setStyleValue(c, *rule, shown);
    }
}

}  // namespace qingwu
