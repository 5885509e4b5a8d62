#pragma once
// The six keyword tables: Chinese names of HTML tags, attributes and values,
// and of style-sheet elements, properties and values, each with the word a
// browser understands.

#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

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

// The other way round: the key of the first row whose value is `word`
// (compared without case and without the spaces a stored value may end
// with), counting only rows whose key translates to that value, so that
// translating the key gives `word` back. Nothing when no row has it.
std::optional<std::string_view> reverseKeyword(KeywordTable table, std::string_view word);

// The value words an attribute takes (attribute_value_words.txt). An
// attribute is named by its HTML name in any letter case. The English value
// of a word the attribute takes, without trailing spaces; nothing for a word
// it does not take and for every attribute that holds the user's text.
std::optional<std::string_view> lookupAttributeValue(std::string_view attribute, std::string_view word);
// The other way round: the first word the attribute takes whose English
// value is `value` (letter case aside).
std::optional<std::string_view> reverseAttributeValue(std::string_view attribute, std::string_view value);

// A table's rows in table order, each key once (its first row, the one that
// translates): key and value, the value without trailing spaces.
std::vector<std::pair<std::string_view, std::string_view>> keywordRows(KeywordTable table);

// A table's rows indexed by key: rows are separated by line ends; a row is
// key, separator, value; rows without a separator are headings and are
// skipped; the first row of a repeated key wins; with two separators the
// value is the text after the last one. The views point into `rows`.
using KeywordIndex = std::unordered_map<std::string_view, std::string_view>;
KeywordIndex buildKeywordIndex(std::string_view rows, std::string_view separator);

}  // namespace qingwu
