#include "page/style_attribute.h"

#include <algorithm>

#include "text/text.h"

namespace qingwu {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// One "name:value": the property name and a whole-value word replaced.
std::string rewriteDeclaration(std::string_view piece, StyleWordLookup property, StyleWordLookup valueWord) {
    const size_t colon = piece.find(':');
    if (colon == std::string_view::npos) return std::string(piece);
    const std::string_view nameText = piece.substr(0, colon);
    const std::string_view valueText = piece.substr(colon + 1);
    const std::string_view name = trimPageBlanks(nameText);
    const std::string_view word = trimPageBlanks(valueText);
    const auto newName = name.empty() ? std::nullopt : property(name);
    const auto newValue = word.empty() ? std::nullopt : valueWord(word);
    std::string out = newName ? replaceWithin(nameText, name, *newName) : std::string(nameText);
    out += ':';
    out += newValue ? replaceWithin(valueText, word, *newValue) : std::string(valueText);
    return out;
}

}  // namespace

std::string_view trimPageBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<int> oldFontSize(std::string_view value) {
    value = trimPageBlanks(value);
    const bool relative = !value.empty() && (value.front() == '+' || value.front() == '-');
    const size_t digit = relative ? 1 : 0;
    if (value.size() <= digit || value[digit] < '0' || value[digit] > '9') return std::nullopt;
    // Clamped before the step from the base size, so no number overflows.
    const int n = std::clamp(parseNumber(value), -7, 7);
    return std::clamp(relative ? 3 + n : n, 1, 7);
}

std::string replaceWithin(std::string_view text, std::string_view core, std::string_view with) {
    const size_t at = static_cast<size_t>(core.data() - text.data());
    std::string out(text.substr(0, at));
    out.append(with);
    out.append(text.substr(at + core.size()));
    return out;
}

std::string rewriteStyleAttribute(std::string_view value, StyleWordLookup property, StyleWordLookup valueWord) {
    std::string out;
    out.reserve(value.size() + 16);
    size_t start = 0;
    int depth = 0;
    char quote = 0;
    for (size_t i = 0; i <= value.size(); ++i) {
        const bool end = i == value.size();
        const char c = end ? ';' : value[i];
        if (quote && !end) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') quote = c;
        else if (c == '(') ++depth;
        else if (c == ')' && depth > 0) --depth;
        else if (c == ';' && (depth == 0 || end)) {
            out += rewriteDeclaration(value.substr(start, i - start), property, valueWord);
            if (!end) out += ';';
            start = i + 1;
        }
    }
    return out;
}

}  // namespace qingwu
