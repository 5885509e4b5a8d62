/*
 * Builds the editor's completion list from the keyword tables and answers two questions about it:
 * which listed words fit a typed prefix, and which kind of word the text before the caret calls
 * for. completionWords reads each table the source uses, takes one side of each row as the word
 * and the other as its counterpart, drops repeats per kind and sorts the result. completionsFor
 * returns pointers into that vector, so the vector must outlive the pointers and must not grow or
 * be rebuilt while they are held.
 */
#include "page/keyword_completion.h"

#include <algorithm>
#include <initializer_list>
#include <unordered_set>

#include "page/keyword_tables.h"
#include "text/text.h"

namespace qingwu {

namespace {

// A tag row names its tag between brackets; closing rows name nothing new.
std::string_view tagName(std::string_view tag) {
    // Anything shorter than "<x>", and a closing row such as "</TABLE>", gives an empty name;
    // completionWords skips rows with an empty side, so "<TABLE>" yields "TABLE" and "</TABLE>"
    // yields nothing.
    if (tag.size() < 3 || tag.front() != '<' || tag.back() != '>' || tag[1] == '/') return {};
    return tag.substr(1, tag.size() - 2);
}

}  // namespace

std::vector<CompletionWord> completionWords(Mode mode, CompletionSource source) {
    using T = KeywordTable;
    const std::initializer_list<T> pageTables = {T::HtmlTag, T::HtmlAttribute, T::CssProperty, T::CssValue};
    const std::initializer_list<T> sheetTables = {T::CssTag, T::CssProperty, T::CssValue};
    std::vector<CompletionWord> words;
    std::unordered_set<std::string> seen;
    for (T table : source == CompletionSource::Page ? pageTables : sheetTables) {
        // Only HtmlTag and HtmlAttribute have kinds of their own; CssTag, CssProperty and CssValue
        // rows all become Style words.
        const CompletionKind kind = table == T::HtmlTag         ? CompletionKind::Tag
                                    : table == T::HtmlAttribute ? CompletionKind::Attribute
                                                                : CompletionKind::Style;
        for (auto [key, value] : keywordRows(table)) {
            std::string_view chinese = key, english = value;
            if (table == T::HtmlTag) {
                chinese = tagName(key);
                english = tagName(value);
            }
            // A word with a blank in it could not be one entry of the list.
            if (chinese.empty() || english.empty() || chinese.find(' ') != std::string_view::npos ||
                english.find(' ') != std::string_view::npos)
                continue;
            const std::string_view word = mode == Mode::Chinese ? chinese : english;
            const std::string_view counterpart = mode == Mode::Chinese ? english : chinese;
            // The key is the kind's number and the word, lower-cased in English mode only, so
            // "Table" and "TABLE" of one kind count once, while one word as both Tag and Style
            // stays twice; the first table and row to reach a key give its counterpart.
            const std::string folded = std::to_string(static_cast<int>(kind)) + ':' +
                                       (mode == Mode::Chinese ? std::string(word) : lowerAscii(word));
            if (!seen.insert(folded).second) continue;
            words.push_back({std::string(word), std::string(counterpart), kind});
        }
    }
    // std::sort is not stable, so words that differ only in letter case come out in no fixed
    // order.
    std::sort(words.begin(), words.end(), [](const CompletionWord& a, const CompletionWord& b) {
        return lowerAscii(a.word) < lowerAscii(b.word);
    });
    return words;
}

std::vector<const CompletionWord*> completionsFor(const std::vector<CompletionWord>& words, std::string_view prefix,
                                                  CompletionKind kind) {
    // An empty prefix matches every word of the kind.
    const std::string wanted = lowerAscii(prefix);
    std::vector<const CompletionWord*> out;
    for (const CompletionWord& w : words)
        if (w.kind == kind && lowerAscii(w.word).starts_with(wanted)) out.push_back(&w);
    return out;
}

CompletionKind completionKindAt(std::string_view before, CompletionSource source) {
    if (source == CompletionSource::StyleSheet) return CompletionKind::Style;
    if (before.ends_with('<') || before.ends_with("</")) return CompletionKind::Tag;
    // Inside a tag: its "<" stands after the last ">" of the line.
    const size_t open = before.rfind('<');
    const size_t close = before.rfind('>');
    // Only the text of this line is looked at: "<TD 宽" has a "<" after every ">" and asks for an
    // Attribute, "<B>text" asks for Style, and a tag begun on an earlier line reads as Style.
    if (open != std::string_view::npos && (close == std::string_view::npos || close < open))
        return CompletionKind::Attribute;
    return CompletionKind::Style;
}

}  // namespace qingwu
