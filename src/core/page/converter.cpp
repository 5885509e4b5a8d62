#include "page/converter.h"

#include <optional>
#include <vector>

#include "page/keyword_tables.h"
#include "page/page_tokens.h"
#include "page/style_attribute.h"
#include "page/style_sheet.h"
#include "text/text.h"

// Every rule here mirrors one of the translator's: a line is classified as
// the translator classifies it, and a word is converted only where the
// translator looks that word up, so the round trip holds.

namespace qingwu {

namespace {

using Sv = std::string_view;

bool contains(Sv text, char c) { return text.find(c) != Sv::npos; }

// An English tag name ("TABLE", "/TABLE") as the Chinese name inside the
// brackets, when the tag table has it.
std::optional<std::string> chineseTagName(Sv name) {
    auto found = reverseKeyword(KeywordTable::HtmlTag, "<" + std::string(name) + ">");
    if (!found || found->size() < 2 || found->front() != '<' || found->back() != '>') return std::nullopt;
    return std::string(found->substr(1, found->size() - 2));
}

// The line's pieces and their ends, so every line end comes back as it was.
template <typename F>
void forEachLine(Sv text, F each) {
    while (!text.empty()) {
        size_t end = text.find('\n');
        const size_t cut = end == Sv::npos ? text.size() : end + 1;
        Sv whole = text.substr(0, cut);
        Sv ending = whole.ends_with("\r\n") ? Sv("\r\n") : whole.ends_with('\n') ? Sv("\n") : Sv();
        each(whole.substr(0, whole.size() - ending.size()), ending);
        text.remove_prefix(cut);
    }
}

// --- style sheets ---

// A bare element name, kept with the spaces around it.
std::string elementInPlace(Sv text) {
    Sv name = trimSpaces(text);
    if (name.empty()) return std::string(text);
    auto found = reverseKeyword(KeywordTable::CssTag, name);
    if (!found) return std::string(text);
    size_t at = text.find(name);
    return std::string(text.substr(0, at)).append(*found).append(text.substr(at + name.size()));
}

std::string convertSelectorList(Sv selector) {
    static constexpr char kCombinators[] = {',', ' ', '>', '+', '~'};
    for (char c : kCombinators) {
        if (!contains(selector, c)) continue;
        std::string out;
        size_t start = 0;
        for (;;) {
            size_t end = selector.find(c, start);
            Sv piece = selector.substr(start, end == Sv::npos ? Sv::npos : end - start);
            out += elementInPlace(piece);
            if (end == Sv::npos) break;
            out += c;
            start = end + 1;
        }
        return out;
    }
    return elementInPlace(selector);
}

std::string convertAttributeSelector(Sv bracketed) {
    size_t open = bracketed.find('[');
    size_t close = bracketed.find(']', open == Sv::npos ? 0 : open);
    if (open == Sv::npos || close == Sv::npos) return std::string(bracketed);
    Sv inside = bracketed.substr(open + 1, close - open - 1);
    size_t op = inside.find_first_of("~^$*|=");
    Sv name = inside.substr(0, op);
    auto found = reverseKeyword(KeywordTable::HtmlAttribute, name);
    if (name.empty() || !found) return std::string(bracketed);
    return std::string(bracketed.substr(0, open + 1)) + std::string(*found) + std::string(bracketed.substr(open + 1 + name.size()));
}

// The selector of a one-line rule, in the forms the translator reads.
std::string convertRuleSelector(Sv selector) {
    Sv trimmed = trimSpaces(selector);
    size_t lead = selector.find(trimmed);
    const std::string before(selector.substr(0, lead)), after(selector.substr(lead + trimmed.size()));
    std::string out;
    size_t bracket = trimmed.find('[');
    if (bracket != Sv::npos && contains(trimmed, ']')) {
        Sv element = trimSpaces(trimmed.substr(0, bracket));
        if (element.empty() || !reverseKeyword(KeywordTable::CssTag, element)) return std::string(selector);
        out = elementInPlace(trimmed.substr(0, bracket)) + convertAttributeSelector(trimmed.substr(bracket));
    } else if (!contains(trimmed, ':')) {
        const char first = trimmed.empty() ? '\0' : trimmed.front();
        const char last = trimmed.empty() ? '\0' : trimmed.back();
        if (first == '*' || first == 'E' || first == '#' || first == '.') {
            out = first + elementInPlace(trimmed.substr(1));
        } else if (last == '#' || last == '.') {
            out = elementInPlace(trimmed.substr(0, trimmed.size() - 1)) + last;
        } else {
            out = convertSelectorList(trimmed);
        }
    } else {
        size_t sep = trimmed.find("::");
        if (sep == Sv::npos) sep = trimmed.find(':');
        Sv element = trimSpaces(trimmed.substr(0, sep));
        if (element.empty() || !reverseKeyword(KeywordTable::CssTag, element)) return std::string(selector);
        out = elementInPlace(trimmed.substr(0, sep)) + std::string(trimmed.substr(sep));
    }
    return before + out + after;
}

// A declaration with its name converted (spaces kept); the value converted
// too when `values` and the translator would look it up as it stands.
std::string convertDeclaration(Sv text, const CssDeclaration& d, bool values) {
    const Sv part = d.whole.of(text);
    const Sv name = d.hasColon() ? d.name.of(text) : Sv{};
    auto property = name.empty() ? std::nullopt : reverseKeyword(KeywordTable::CssProperty, name);
    if (!property) return std::string(part);
    std::string out(text.substr(d.whole.begin, d.name.begin - d.whole.begin));
    out += *property;
    out += text.substr(d.name.end, d.colon - d.name.end);
    // The translator takes the text after the name's ":" whole, spaces and
    // all, and leaves lengths (anything with "p" or "m") alone.
    const Sv value = text.substr(d.colon + 1, d.whole.end - d.colon - 1);
    auto word = values && !value.empty() && trimSpaces(value) == value ? reverseKeyword(KeywordTable::CssValue, value)
                                                                     : std::nullopt;
    out += ':';
    out.append(word && !contains(*word, 'p') && !contains(*word, 'm') ? *word : value);
    return out;
}

// The declarations of `within`, each converted, the ";"s kept.
std::string convertDeclarations(Sv text, TextSpan within, bool values) {
    std::string out;
    for (const CssDeclaration& d : readDeclarationList(text, within)) {
        out += convertDeclaration(text, d, values);
        if (d.ended) out += ';';
    }
    return out;
}

std::string convertRuleLine(Sv line) {
    size_t open = line.rfind('{');
    std::string out = convertRuleSelector(line.substr(0, open));
    Sv block = line.substr(open);  // "{...}"
    size_t close = block.rfind('}');
    out += '{';
    const size_t end = close == Sv::npos ? line.size() : open + close;
    out += convertDeclarations(line, {open + 1, end}, false);
    if (close != Sv::npos) out += block.substr(close);
    return out;
}

// A line with parentheses: names of "name:value" tokens only.
std::string convertCallLine(Sv line) {
    std::string out;
    size_t start = 0;
    for (;;) {
        size_t end = line.find(' ', start);
        Sv token = line.substr(start, end == Sv::npos ? Sv::npos : end - start);
        const TextSpan piece{start, end == Sv::npos ? line.size() : end};
        out += contains(token, ':') ? convertDeclaration(line, readDeclaration(line, piece), false) : std::string(token);
        if (end == Sv::npos) break;
        out += ' ';
        start = end + 1;
    }
    return out;
}

std::string convertCssLine(Sv line) {
    const bool declaration = contains(line, ':') && contains(line, ';');
    if (declaration && contains(line, '{') && contains(line, '}')) return convertRuleLine(line);
    if (declaration && contains(line, '(') && contains(line, ')')) return convertCallLine(line);
    if (declaration) return convertDeclarations(line, {0, line.size()}, true);
    if (contains(line, '{') && !contains(line, '}')) {
        size_t open = line.rfind('{');
        return elementInPlace(line.substr(0, open)) + std::string(line.substr(open));
    }
    return std::string(line);
}

// --- pages ---

// 转换 of a style attribute's words: an English property or value word
// becomes the Chinese one that translates back to it.
std::optional<Sv> chineseProperty(Sv name) { return reverseKeyword(KeywordTable::CssProperty, name); }
std::optional<Sv> chineseValue(Sv word) { return reverseKeyword(KeywordTable::CssValue, word); }

// The value of attribute `english` as the translator gives it back.
std::string convertValue(Sv english, Sv value) {
    if (lowerAscii(english) == "style") return rewriteStyleAttribute(value, chineseProperty, chineseValue);
    const Sv word = trimPageBlanks(value);
    auto chinese = word.empty() ? std::nullopt : reverseAttributeValue(english, word);
    return chinese ? replaceWithin(value, word, *chinese) : std::string(value);
}

// A tag with its names, and the values that are keywords, in Chinese; its
// spacing, quotes and every other value exactly as they stand.
void convertTag(const PageToken& token, std::string& out) {
    const bool closing = token.kind == PageTokenKind::EndTag;
    out.append(token.opener);
    auto name = chineseTagName(closing ? "/" + std::string(token.name) : std::string(token.name));
    out.append(name ? Sv(*name).substr(closing ? 1 : 0) : token.name);
    for (const PageAttribute& a : token.attributes) {
        out.append(a.lead);
        auto chinese = reverseKeyword(KeywordTable::HtmlAttribute, a.name);
        out.append(chinese ? *chinese : a.name);
        if (a.bare()) continue;
        out.append(a.equals);
        out.append(a.openQuote);
        out += convertValue(a.name, a.value);
        out.append(a.closeQuote);
    }
    out.append(token.rest);
    out.append(token.closer);
}

// Text of an HTML page, and the content of a title or text area, with
// every "<" or "＜" the translator would take for a tag's start written as a
// reference, so the browser still shows it. In a script, a style sheet or
// the other elements whose content is no markup, references mean nothing:
// there only a keyword end tag of the element itself ("</脚本>"), which
// would end it early, is parted "<\/" (the same inside a script's string
// or a style sheet's).
void keepKeywordsText(Sv element, Sv text, std::string& out) {
    static constexpr Sv kWideLess = "\xEF\xBC\x9C";  // ＜
    const bool references = element.empty() || element == "title" || element == "textarea";
    size_t from = 0;
    for (size_t at = text.find_first_of("<\xEF"); at != Sv::npos; at = text.find_first_of("<\xEF", at + 1)) {
        // A tag start a browser sees too is text only when no tag follows
        // (no closer ahead), to both readers alike.
        const TagStart tag = keywordTagStart(text, at);
        if (tag.element.empty() || tag.html) continue;
        const size_t opener = text[at] == '<' ? 1 : kWideLess.size();
        if (references) {
            out.append(text.substr(from, at - from));
            out += opener == 1 ? "&lt;" : "&#xFF1C;";
            from = at + opener;
        } else if (tag.closing && tag.element == element) {
            out.append(text.substr(from, at + opener - from));
            out += '\\';
            from = at + opener;
        }
    }
    out.append(text.substr(from));
}

// Tags and style sheets as they stand.
void copyTag(const PageToken& token, std::string& out) { out.append(token.source); }
std::string copySheet(std::string_view sheet) { return std::string(sheet); }

}  // namespace

// Style sheets are cut into lines as the translator cuts them.
std::string convertPage(std::string_view html, TagReading reading) {
    return rewritePage(html, convertTag, convertCss, reading, reading == TagReading::Html ? keepKeywordsText : nullptr);
}

std::string convertCss(std::string_view css) {
    std::string out;
    out.reserve(css.size() + css.size() / 4);
    CssCommentLines comments(css);
    forEachLine(css, [&](Sv line, Sv ending) {
        out += comments.inComment(line) ? std::string(line) : convertCssLine(line);
        out.append(ending);
    });
    return out;
}

std::string keywordSafePage(std::string_view html) {
    return rewritePage(html, copyTag, copySheet, TagReading::Html, keepKeywordsText);
}

}  // namespace qingwu
