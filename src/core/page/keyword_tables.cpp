/*
 * Parses six embedded row texts into lookup maps on first use and answers keyword questions from
 * them: a key to its value, an English word back to its key, and the value words an attribute
 * allows. Each table gets a forward index (first row of a key wins) and a reverse index keyed by
 * the upper-cased, trimmed value; the reverse index is built from forward lookups, so it agrees
 * with them. The views returned point into the embedded data. KeywordTable values are used as
 * positions in kSources and in the index arrays, so their order must match kSources.
 */
#include "page/keyword_tables.h"

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "text/text.h"

namespace qingwu::data {
extern const std::string_view keyword_html_tags;
extern const std::string_view keyword_html_attributes;
extern const std::string_view keyword_attribute_values;
extern const std::string_view keyword_css_tags;
extern const std::string_view keyword_css_properties;
extern const std::string_view keyword_css_values;
extern const std::string_view keyword_attribute_value_words;
}  // namespace qingwu::data

namespace qingwu {
namespace {

using Index = KeywordIndex;

struct TableSource {
    const std::string_view* rows;  // one row a line: key, separator, value
    std::string_view separator;
};

}  // namespace

// The first row of a repeated key wins because emplace keeps what is there.
KeywordIndex buildKeywordIndex(std::string_view rows, std::string_view separator) {
    // The key is the text before the first separator and the value the text after the last one, so
    // any middle columns are dropped: "a|s|b|s|c" with separator "|s|" gives "a" to "c". Neither
    // side is trimmed here.
    KeywordIndex index;
    while (!rows.empty()) {
        const std::string_view row = takeLine(rows);
        size_t first = row.find(separator);
        if (first == std::string_view::npos) continue;  // a heading row
        size_t last = row.rfind(separator);
        index.emplace(row.substr(0, first), row.substr(last + separator.size()));
    }
    return index;
}

namespace {

// An entry's position is its table's number; the CssTag rows use a separator of their own.
constexpr std::array<TableSource, 6> kSources{{
    {&data::keyword_html_tags, "|kvotrep|"},
    {&data::keyword_html_attributes, "|kvotrep|"},
    {&data::keyword_attribute_values, "|kvotrep|"},
    {&data::keyword_css_tags, "|qdwn|"},
    {&data::keyword_css_properties, "|kvotrep|"},
    {&data::keyword_css_values, "|kvotrep|"},
}};

const Index& indexOf(KeywordTable table) {
    // Function-local statics are built once, on the first call, and C++ makes that first build
    // thread-safe.
    static const std::array<Index, 6> indexes = [] {
        std::array<Index, 6> built;
        for (size_t i = 0; i < built.size(); ++i) built[i] = buildKeywordIndex(*kSources[i].rows, kSources[i].separator);
        return built;
    }();
    return indexes[static_cast<size_t>(table)];
}

// Only ASCII letters are raised, so non-ASCII words must match byte for byte.
std::string upperTrimmed(std::string_view word) {
    std::string out(trimSpaces(word));
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

using ReverseIndex = std::unordered_map<std::string, std::string_view>;

const ReverseIndex& reverseIndexOf(KeywordTable table) {
    static const std::array<ReverseIndex, 6> indexes = [] {
        std::array<ReverseIndex, 6> built;
        for (size_t i = 0; i < built.size(); ++i) {
            std::string_view rows = *kSources[i].rows;
            const std::string_view separator = kSources[i].separator;
            while (!rows.empty()) {
                const std::string_view row = takeLine(rows);
                size_t first = row.find(separator);
                if (first == std::string_view::npos) continue;
                const std::string_view key = row.substr(0, first);
                const std::string_view value = row.substr(row.rfind(separator) + separator.size());
                // A key repeated further down translates by its first row only.
                if (lookupKeyword(static_cast<KeywordTable>(i), key) != value) continue;
                built[i].emplace(upperTrimmed(value), key);
            }
        }
        return built;
    }();
    return indexes[static_cast<size_t>(table)];
}

}  // namespace

std::optional<std::string_view> lookupKeyword(KeywordTable table, std::string_view key) {
    const Index& index = indexOf(table);
    auto it = index.find(key);
    if (it == index.end()) return std::nullopt;
    return it->second;
}

std::vector<std::pair<std::string_view, std::string_view>> keywordRows(KeywordTable table) {
    std::vector<std::pair<std::string_view, std::string_view>> rows;
    std::string_view text = *kSources[static_cast<size_t>(table)].rows;
    const std::string_view separator = kSources[static_cast<size_t>(table)].separator;
    while (!text.empty()) {
        const std::string_view row = takeLine(text);
        size_t first = row.find(separator);
        if (first == std::string_view::npos) continue;
        const std::string_view key = row.substr(0, first);
        const std::string_view value = row.substr(row.rfind(separator) + separator.size());
        if (lookupKeyword(table, key) != value) continue;  // a repeated key: its first row only
        // Same filtering as the reverse index, in file order; values are trimmed, keys are not.
        rows.emplace_back(key, trimSpaces(value));
    }
    return rows;
}

std::optional<std::string_view> reverseKeyword(KeywordTable table, std::string_view word) {
    const ReverseIndex& index = reverseIndexOf(table);
    // Matching ignores ASCII case and spaces around the word.
    auto it = index.find(upperTrimmed(word));
    if (it == index.end()) return std::nullopt;
    return it->second;
}

namespace {

// attribute (lower case) -> its words, in the file's order.
using ValueWords = std::unordered_map<std::string, std::vector<std::string_view>>;

// Each line reads "attribute|word word …"; empty lines and lines starting with "#" are skipped.
// The attribute is lower-cased and trimmed, and a repeated attribute adds to the same list. Words
// are split at single spaces (a double space gives an empty word, which is skipped), and only
// words the AttributeValue table has are kept.
const ValueWords& valueWords() {
    static const ValueWords words = [] {
        ValueWords built;
        std::string_view text = data::keyword_attribute_value_words;
        while (!text.empty()) {
            const std::string_view line = takeLine(text);
            if (line.empty() || line.front() == '#') continue;
            const size_t bar = line.find('|');
            if (bar == std::string_view::npos) continue;
            auto& list = built[lowerAscii(trimSpaces(line.substr(0, bar)))];
            std::string_view rest = line.substr(bar + 1);
            while (!rest.empty()) {
                const size_t space = rest.find(' ');
                const std::string_view word = rest.substr(0, space);
                if (!word.empty() && lookupKeyword(KeywordTable::AttributeValue, word)) list.push_back(word);
                rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
            }
        }
        return built;
    }();
    return words;
}

// Returns nullptr for an attribute the file never names; the name is compared without case.
const std::vector<std::string_view>* wordsOf(std::string_view attribute) {
    auto it = valueWords().find(lowerAscii(attribute));
    return it == valueWords().end() ? nullptr : &it->second;
}

}  // namespace

std::optional<std::string_view> lookupAttributeValue(std::string_view attribute, std::string_view word) {
    const auto* words = wordsOf(attribute);
    if (!words) return std::nullopt;
    for (std::string_view w : *words)
        if (w == word) return trimSpaces(*lookupKeyword(KeywordTable::AttributeValue, w));
    return std::nullopt;
}

std::optional<std::string_view> reverseAttributeValue(std::string_view attribute, std::string_view value) {
    const auto* words = wordsOf(attribute);
    if (!words) return std::nullopt;
    const std::string wanted = upperTrimmed(value);
    // A value that is empty after trimming never matches; otherwise the first listed word whose
    // value equals it, ignoring case and spaces, is returned.
    if (wanted.empty()) return std::nullopt;
    for (std::string_view w : *words)
        if (upperTrimmed(*lookupKeyword(KeywordTable::AttributeValue, w)) == wanted) return w;
    return std::nullopt;
}

}  // namespace qingwu
