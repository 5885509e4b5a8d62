/*
 * Rewrites inline style text and reads old font sizes for the page writer. rewriteStyleAttribute
 * splits a style value with readDeclarationList and passes each declaration to rewriteDeclaration.
 * That copies the typed text but swaps the property name and the whole value for what the caller's
 * lookups return.
 */
#include "page/style_attribute.h"

#include <algorithm>

#include "page/style_sheet.h"
#include "text/text.h"

namespace qingwu {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// One declaration with its property name and a whole-value word replaced;
// its spacing and everything else as typed.
void rewriteDeclaration(std::string_view value, const CssDeclaration& d, StyleWordLookup property,
                        StyleWordLookup valueWord, std::string& out) {
    // A part is looked up only when the declaration has a colon and that part is non-empty; a
    // lookup giving nullopt keeps it as typed.
    const auto newName = d.hasColon() && !d.name.empty() ? property(d.name.of(value)) : std::nullopt;
    const auto newValue = d.hasColon() && !d.value.empty() ? valueWord(d.value.of(value)) : std::nullopt;
    size_t at = d.whole.begin;
    // Copies from `at` up to the span, then the replacement, then moves past it, so the name must
    // be replaced before the value.
    auto replace = [&](TextSpan span, std::string_view with) {
        out.append(value.substr(at, span.begin - at));
        out.append(with);
        at = span.end;
    };
    if (newName) replace(d.name, *newName);
    if (newValue) replace(d.value, *newValue);
    out.append(value.substr(at, d.whole.end - at));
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
    // Relative sizes step from base 3: one read as 2 gives 5, one read as -9 is clamped to -7 and
    // gives 1.
    return std::clamp(relative ? 3 + n : n, 1, 7);
}

std::string replaceWithin(std::string_view text, std::string_view core, std::string_view with) {
    // `core` must point into `text`; its offset comes from the pointer difference.
    const size_t at = static_cast<size_t>(core.data() - text.data());
    std::string out(text.substr(0, at));
    out.append(with);
    out.append(text.substr(at + core.size()));
    return out;
}

std::string rewriteStyleAttribute(std::string_view value, StyleWordLookup property, StyleWordLookup valueWord) {
    std::string out;
    out.reserve(value.size() + 16);
    for (const CssDeclaration& d : readDeclarationList(value)) {
        rewriteDeclaration(value, d, property, valueWord, out);
        // Only a declaration that ended in ';' gets one back, so a last declaration without one
        // stays without.
        if (d.ended) out += ';';
    }
    return out;
}

}  // namespace qingwu
