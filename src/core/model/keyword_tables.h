#pragma once
// The six keyword tables: Chinese names of HTML tags, attributes and values,
// and of style-sheet elements, properties and values, each with the word a
// browser understands.

#include <optional>
#include <string_view>

namespace qingwu {

enum class KeywordTable {
    HtmlTag,         // "<定义元素>" -> "<DIV>", "</定义元素>" -> "</DIV>"
    HtmlAttribute,   // "身份" -> "id"
    AttributeValue,  // "单行输入" -> "Text"
    CssTag,          // "定义元素" -> "DIV"
    CssProperty,     // "左边" -> "left"
    CssValue,        // "绝对定位" -> "absolute"
};

// The value of the first row whose key equals `key` whole (byte for byte,
// case-sensitive), trailing spaces included; nothing when no row matches.
// Heading rows (rows without a separator) never match. Constant time.
std::optional<std::string_view> lookupKeyword(KeywordTable table, std::string_view key);

}  // namespace qingwu
