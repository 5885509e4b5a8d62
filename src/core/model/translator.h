#pragma once
// The keyword translator: rewrites Chinese-keyword pages and style sheets
// into HTML and CSS, line by line and token by token, driven by the keyword
// tables. Whatever it does not recognise passes unchanged; it never fails.
// Input and output are UTF-8 text with CR LF line ends.

#include <string>
#include <string_view>
#include <vector>

namespace qingwu {

// A whole page, as the HTML editor holds it.
std::string translatePage(std::string_view page);

// Style-sheet text.
std::string translateCss(std::string_view css);

// The inner operations, each on one token or line; exposed for tests.
namespace translator {
std::string translateTag(std::string_view part);
std::string translateAttribute(std::string_view token);
std::string translateAttributeValue(std::string_view value);
std::string translateDeclarations(std::string_view line);
std::string translateCallDeclarations(std::string_view line);
std::string translateCssValue(std::string_view colonValue);
std::string translateSelectorLine(std::string_view line);
std::string translateRuleLine(std::string_view line);
std::string translateAttributeSelector(std::string_view bracketed);
std::string translateDeclarationBlock(std::string_view block);

// How tag lines are cut, shared with the converter, which must cut them the
// same way. A quoted attribute value: where the one that opens at `at` ends
// (its closing quote), or npos when none opens there.
size_t quotedValueEnd(std::string_view text, size_t at);
// The first `what` from `from` on outside quoted values.
size_t findOutsideQuotes(std::string_view text, char what, size_t from = 0);
// Pieces between `separator`s outside quoted values.
std::vector<std::string_view> splitOutsideQuotes(std::string_view text, char separator);
// A tag line cut at every "<" that begins a tag: the text before the first
// "<", then one part after each.
std::vector<std::string_view> tagLineParts(std::string_view line);
}  // namespace translator

}  // namespace qingwu
