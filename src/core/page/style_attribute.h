#pragma once
// A style attribute's value (样式="宽度:80px; 定位:绝对定位") as the
// translator reads it, shared with 转换 so that the two cut it alike: the
// declarations are cut as page/style_sheet.h reads a declaration list (at
// ";" outside strings, comments and brackets), and in each one the property
// name and a whole-value word may be replaced; spacing, comments and
// everything else stay as typed.

#include <optional>
#include <string>
#include <string_view>

namespace qingwu {

// The word a name or value becomes, or nothing to keep it.
using StyleWordLookup = std::optional<std::string_view> (*)(std::string_view word);

std::string rewriteStyleAttribute(std::string_view value, StyleWordLookup property, StyleWordLookup valueWord);

// The blanks of a page (space, tab, CR, LF) trimmed at both ends.
std::string_view trimPageBlanks(std::string_view text);

// The step 1 to 7 an old font size names: "5", or "+2" / "-1" counted
// from 3, clamped; nothing for text that names no size (默认), which a
// browser ignores.
std::optional<int> oldFontSize(std::string_view value);

// `text` with `core`, a view into it, replaced by `with`.
std::string replaceWithin(std::string_view text, std::string_view core, std::string_view with);

}  // namespace qingwu
