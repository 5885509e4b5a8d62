#include "page/translator.h"

#include <optional>
#include <vector>

#include "page/keyword_tables.h"
#include "page/page_tokens.h"
#include "page/style_attribute.h"
#include "page/style_sheet.h"
#include "text/text.h"

// Every keyword is looked up whole, so a keyword that begins another (表格,
// 表格标题) never disturbs it. Whatever is not recognised passes through as
// the user wrote it.

namespace qingwu {

namespace {

using Sv = std::string_view;

bool contains(Sv text, char what) { return text.find(what) != Sv::npos; }

std::optional<Sv> lookup(KeywordTable table, Sv key) { return lookupKeyword(table, key); }

// The table's value for `key`, or `key` itself.
std::string lookupOr(KeywordTable table, Sv key) {
    auto value = lookup(table, key);
    return std::string(value ? *value : key);
}

// Calls `each(piece)` for the pieces of `text` between `separator`s, an
// empty one too.
template <typename F>
void forEachPiece(Sv text, char separator, F each) {
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        each(text.substr(start, end == Sv::npos ? Sv::npos : end - start));
        if (end == Sv::npos) return;
        start = end + 1;
    }
}

// Full-width forms in a style sheet are the ASCII ones typed through a
// Chinese input method, all but "＜": "<" means nothing in CSS, and made
// from "＜" inside a page's style element it could end the element early.
std::string cssHalfWidth(Sv css) {
    static constexpr Sv kWideLess = "\xEF\xBC\x9C";
    std::string out;
    out.reserve(css.size());
    for (size_t from = 0;;) {
        const size_t at = css.find(kWideLess, from);
        appendHalfWidth(out, css.substr(from, at == Sv::npos ? Sv::npos : at - from));
        if (at == Sv::npos) return out;
        out += kWideLess;
        from = at + kWideLess.size();
    }
}

// An element name for a selector: its style-sheet tag, or itself.
std::string elementOr(Sv name) { return lookupOr(KeywordTable::CssTag, name); }

std::string translateSelectorList(Sv selector) {
    static constexpr char kCombinators[] = {',', ' ', '>', '+', '~'};
    for (char c : kCombinators) {
        if (!contains(selector, c)) continue;
        std::string out;
        bool any = false;
        // Every piece and separator stays, an empty piece too ("a, {"), so
        // nothing typed is lost.
        forEachPiece(selector, c, [&](Sv piece) {
            if (any) out += c;
            any = true;
            auto found = lookup(KeywordTable::CssTag, trimSpaces(piece));
            out.append(found ? *found : piece);
        });
        return out;
    }
    return elementOr(selector);
}

// The selector of a one-line rule, already trimmed.
std::string translateRuleSelector(Sv selector) {
    size_t open = selector.find('[');
    if (open != Sv::npos && contains(selector, ']')) {
        Sv element = trimSpaces(selector.substr(0, open));
        if (element.empty()) return std::string(selector);  // "[name]" alone: kept as written
        auto found = lookup(KeywordTable::CssTag, element);
        if (!found) return std::string(selector);
        return std::string(*found) + translator::translateAttributeSelector(selector.substr(open));
    }
    if (!contains(selector, ':')) {
        char first = selector.empty() ? '\0' : selector.front();
        if (first == '*' || first == 'E' || first == '#' || first == '.') {
            return first + elementOr(selector.substr(1));
        }
        char last = selector.empty() ? '\0' : selector.back();
        if (last == '#' || last == '.') return elementOr(selector.substr(0, selector.size() - 1)) + last;
        return translateSelectorList(selector);
    }
    size_t sep = selector.find("::");
    if (sep == Sv::npos) sep = selector.find(':');
    Sv element = trimSpaces(selector.substr(0, sep));
    if (element.empty()) return std::string(selector);  // ":hover" alone: kept as written
    auto found = lookup(KeywordTable::CssTag, element);
    if (!found) return std::string(selector);
    return std::string(*found).append(selector.substr(sep));
}

// ":" and a declaration's value, a word of the value table translated. A
// ";" stands in a value only inside a string or brackets, where it is no
// word: such a value is kept whole.
std::string cssValue(Sv value) {
    if (contains(value, ';')) return std::string(":").append(value);
    return translator::translateCssValue(std::string(":").append(value));
}

// A declaration's value inside a one-line rule: a word of the value table is
// translated (a Chinese value left in a style sheet is never valid CSS);
// lengths and anything else stay as written, spaces included.
void translateBlockValue(Sv value, std::string& out) {
    Sv word = trimSpaces(value);
    if (word.empty()) {
        out.append(value);
        return;
    }
    const std::string translated = cssValue(word);
    size_t at = value.find(word);
    out.append(value.substr(0, at)).append(Sv(translated).substr(1)).append(value.substr(at + word.size()));
}

// The text after a declaration's ":" to its end, spaces and all.
Sv textAfterColon(Sv text, const CssDeclaration& d) { return text.substr(d.colon + 1, d.whole.end - d.colon - 1); }

// One "name:value" declaration inside a block.
void translateBlockDeclaration(Sv text, const CssDeclaration& d, std::string& out) {
    const Sv name = d.hasColon() ? d.name.of(text) : Sv{};
    auto found = name.empty() ? std::nullopt : lookup(KeywordTable::CssProperty, name);
    if (!found) {
        out.append(d.whole.of(text));
        return;
    }
    out.append(*found);
    out += ':';
    translateBlockValue(textAfterColon(text, d), out);
}

// A style attribute's words: a property, and a whole value the value table
// has, each without the trailing spaces the tables keep.
std::optional<Sv> cssPropertyWord(Sv name) {
    auto found = lookup(KeywordTable::CssProperty, name);
    return found ? std::optional<Sv>(trimSpaces(*found)) : std::nullopt;
}

std::optional<Sv> cssValueWord(Sv word) {
    auto found = lookup(KeywordTable::CssValue, word);
    return found ? std::optional<Sv>(trimSpaces(*found)) : std::nullopt;
}

// Blanks, "/" and "=" inside a tag, the full-width ones as their ASCII
// twins (as a Chinese input method types them).
std::string tagPunctuation(Sv text) { return toHalfWidth(text); }

// A value in the quotes it was typed in; a curly or full-width quote
// becomes a plain one. A quote of that kind inside (one a translation made
// from its full-width twin) would end the value early, so it is written as
// a character reference.
std::string withStraightQuotes(const PageAttribute& a, Sv value) {
    if (a.openQuote.empty()) return std::string(value);
    const char quote = a.openQuote == "'" ? '\'' : '"';
    std::string out(1, quote);
    for (char c : value) {
        if (c == quote) out += quote == '"' ? "&quot;" : "&#39;";
        else out += c;
    }
    out += quote;
    return out;
}

void writeTag(const PageToken& token, std::string& out) {
    const bool closing = token.kind == PageTokenKind::EndTag;
    out += closing ? "</" : "<";
    const Sv element = keywordElement(token.name, closing);
    out.append(element.empty() ? token.name : element);
    for (const PageAttribute& a : token.attributes) {
        out += tagPunctuation(a.lead);
        const Sv english = translator::attributeKeyword(a.name);
        out.append(english.empty() ? a.name : english);
        if (a.bare()) continue;
        out += tagPunctuation(a.equals);
        out += withStraightQuotes(a, translator::translateValue(english.empty() ? a.name : english, a.value));
    }
    out += tagPunctuation(token.rest);
    out += '>';
}

}  // namespace

namespace translator {

std::string translateDeclarations(std::string_view line) {
    std::vector<CssDeclaration> parts = readDeclarationList(line);
    // A line that ends in ";" has no part after it.
    if (parts.size() > 1 && parts.back().whole.empty()) parts.pop_back();
    // The line break goes after the last declaration that writes something.
    size_t lastWritten = parts.size();
    for (size_t i = parts.size(); i-- > 0;) {
        if (!trimSpaces(parts[i].whole.of(line)).empty()) {
            lastWritten = i;
            break;
        }
    }
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        const CssDeclaration& d = parts[i];
        const Sv part = d.whole.of(line);
        // Only blanks write nothing; a part without a name (": }") is the
        // user's text like any part the table does not know.
        if (trimSpaces(part).empty()) continue;
        const Sv name = d.hasColon() ? d.name.of(line) : Sv{};
        auto found = name.empty() ? std::nullopt : lookup(KeywordTable::CssProperty, name);
        if (!found) {
            out.append(part);
            out += ";\r\n";
            continue;
        }
        out.append(*found);
        // The value is everything after the name's colon: a value may hold
        // colons of its own (content:"a:b"), which must not be lost.
        out += cssValue(textAfterColon(line, d));
        out += i == lastWritten ? ";\r\n" : ";";
    }
    return out;
}

std::string translateCssValue(std::string_view colonValue) {
    // Lengths (px, em, pt, ...) are never words of the table.
    if (contains(colonValue, 'p') || contains(colonValue, 'm')) return std::string(colonValue);
    Sv text = colonValue.starts_with(':') ? colonValue.substr(1) : colonValue;
    size_t semicolon = text.find(';');
    if (semicolon != Sv::npos) text = text.substr(0, semicolon);
    return ":" + lookupOr(KeywordTable::CssValue, text);
}

std::string translateCallDeclarations(std::string_view line) {
    std::string out;
    auto writeLooked = [&](Sv token, Sv kept) {
        auto found = lookup(KeywordTable::CssProperty, trimSpaces(token));
        out.append(found ? *found : kept);
        out += ' ';
    };
    forEachPiece(line, ' ', [&](Sv token) {
        if (token.empty()) return;
        size_t colon = token.find(':');
        if (colon != Sv::npos) {
            auto found = lookup(KeywordTable::CssProperty, trimSpaces(token.substr(0, colon)));
            if (found) out.append(*found).append(token.substr(colon));  // url(http://...) keeps its colon
            else out.append(token);
            out += ' ';
        } else if (token.back() == ';') {
            writeLooked(token.substr(0, token.size() - 1), token);
        } else {
            writeLooked(token, token);
        }
    });
    std::string result(trimSpaces(out));
    result += contains(result, ';') ? "\r\n" : ";\r\n";
    return result;
}

std::string translateSelectorLine(std::string_view line) {
    size_t open = line.rfind('{');
    if (open == Sv::npos) return std::string(line) + std::string(kCrLf);
    Sv selector = line.substr(0, open);
    Sv name = trimSpaces(selector);
    auto found = lookup(KeywordTable::CssTag, name);
    std::string out;
    if (found) {
        // Only the element name changes; the spacing around it stays.
        size_t at = selector.find(name);
        out.append(selector.substr(0, at)).append(*found).append(selector.substr(at + name.size()));
        out.append(line.substr(open));
    } else if (!name.empty() && name.find_first_of(",>+~") != Sv::npos && !contains(name, ':') && !contains(name, '[')) {
        // A list of elements ("内容,输入域 {"): each name that is a keyword.
        size_t at = selector.find(name);
        out.append(selector.substr(0, at)).append(translateSelectorList(name)).append(selector.substr(at + name.size()));
        out.append(line.substr(open));
    } else {
        out.append(line);
    }
    out += kCrLf;
    return out;
}

std::string translateRuleLine(std::string_view line) {
    size_t open = line.rfind('{');
    if (open == Sv::npos) return std::string(line) + std::string(kCrLf);
    std::string out = translateRuleSelector(trimSpaces(line.substr(0, open)));
    out += translateDeclarationBlock(line.substr(open));
    out += kCrLf;
    return out;
}

std::string translateAttributeSelector(std::string_view bracketed) {
    size_t openAt = bracketed.find('[');
    size_t closeAt = bracketed.find(']', openAt == Sv::npos ? 0 : openAt);
    if (openAt == Sv::npos || closeAt == Sv::npos) return std::string(bracketed);
    Sv inside = bracketed.substr(openAt + 1, closeAt - openAt - 1);
    static constexpr Sv kOperators[] = {"~=", "^=", "$=", "*=", "|=", "="};
    size_t opAt = Sv::npos;
    for (Sv op : kOperators) {
        opAt = inside.find(op);
        if (opAt != Sv::npos) break;
    }
    if (opAt == 0) opAt = Sv::npos;  // an empty name: the whole inside is the name
    Sv name = inside.substr(0, opAt);
    auto found = lookup(KeywordTable::HtmlAttribute, name);
    if (!found) return std::string(bracketed);
    std::string out(bracketed.substr(0, openAt + 1));
    out.append(*found);
    if (opAt != Sv::npos) out.append(inside.substr(opAt));
    out.append(bracketed.substr(closeAt));
    return out;
}

std::string translateDeclarationBlock(std::string_view block) {
    std::string written;
    const size_t start = block.starts_with('{') ? 1 : 0;
    const std::vector<CssDeclaration> parts = readDeclarationList(block, {start, block.size()});
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        translateBlockDeclaration(block, parts[i], written);
        written += ';';
    }
    // The last part is normally the closing "}". A declaration standing
    // before it without a ";" is still a declaration and is kept.
    const TextSpan last = parts.back().whole;
    const size_t close = last.of(block).rfind('}');
    const TextSpan declaration{last.begin, close == Sv::npos ? last.end : last.begin + close};
    if (trimSpaces(declaration.of(block)).empty()) {
        written.append(last.of(block));
    } else {
        translateBlockDeclaration(block, readDeclaration(block, declaration), written);
        if (close != Sv::npos) written.append(block.substr(last.begin + close, last.end - last.begin - close));
    }
    std::string out = "{" + written;
    if (!contains(written, '}')) out += '}';
    return out;
}

std::string_view attributeKeyword(std::string_view name) {
    if (name.empty() || name.size() > 96) return {};
    auto found = lookup(KeywordTable::HtmlAttribute, toHalfWidth(name));
    return found ? trimSpaces(*found) : Sv{};
}

std::string translateStyleAttribute(std::string_view value) {
    return rewriteStyleAttribute(toHalfWidth(value), cssPropertyWord, cssValueWord);
}

std::string translateValue(std::string_view attribute, std::string_view value, bool lowerWords) {
    if (lowerAscii(attribute) == "style") return translateStyleAttribute(value);
    const Sv word = trimPageBlanks(value);
    if (word.empty() || word.size() > 64) return std::string(value);
    auto found = lookupAttributeValue(attribute, toHalfWidth(word));
    if (!found) return std::string(value);
    return replaceWithin(value, word, lowerWords ? lowerAscii(*found) : std::string(*found));
}

}  // namespace translator

std::string translatePage(std::string_view page) { return rewritePage(page, writeTag, translateCss); }

std::string translateCss(std::string_view css) {
    using namespace translator;
    const std::string text = cssHalfWidth(css);
    CssCommentLines comments(text);
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    // Line by line as the text is walked: no list of every line is held.
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find(kCrLf, start);
        const Sv line = Sv(text).substr(start, end == Sv::npos ? Sv::npos : end - start);
        start = end == Sv::npos ? text.size() : end + kCrLf.size();
        bool hasDeclaration = contains(line, ':') && contains(line, ';');
        if (comments.inComment(line)) out.append(line).append(kCrLf);
        else if (hasDeclaration && contains(line, '{') && contains(line, '}')) out += translateRuleLine(line);
        else if (hasDeclaration && contains(line, '(') && contains(line, ')')) out += translateCallDeclarations(line);
        else if (hasDeclaration) out += translateDeclarations(line);
        else if (contains(line, '{') && !contains(line, '}')) out += translateSelectorLine(line);
        else out.append(line).append(kCrLf);
    }
    return out;
}

}  // namespace qingwu
