#include "model/translator.h"

#include <optional>
#include <vector>

#include "model/keyword_tables.h"
#include "text/text.h"

// Every line is cut into tokens at fixed characters and each token is looked
// up whole, so a keyword that begins another (表格, 表格标题) never disturbs
// it. Whatever is not recognised passes through as the user wrote it.

namespace qingwu {

namespace {

using Sv = std::string_view;

bool contains(Sv text, Sv what) { return text.find(what) != Sv::npos; }
bool contains(Sv text, char what) { return text.find(what) != Sv::npos; }

std::optional<Sv> lookup(KeywordTable table, Sv key) { return lookupKeyword(table, key); }

// The table's value for `key`, or `key` itself.
std::string lookupOr(KeywordTable table, Sv key) {
    auto value = lookup(table, key);
    return std::string(value ? *value : key);
}

// Calls `each(piece, isLast)` for the pieces of `text` between `separator`s.
// When `dropEmptyLast`, a separator at the very end gives no empty last piece.
template <typename F>
void forEachPiece(Sv text, char separator, bool dropEmptyLast, F each) {
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        if (end == Sv::npos) {
            Sv last = text.substr(start);
            if (!(dropEmptyLast && last.empty() && start > 0)) each(last, true);
            return;
        }
        Sv piece = text.substr(start, end - start);
        if (dropEmptyLast && end + 1 == text.size()) {
            each(piece, true);
            return;
        }
        each(piece, false);
        start = end + 1;
    }
}

// In one pass: erasing each match in place would move the rest of the
// text once per match, which is quadratic on a long style value.
std::string removeAll(Sv text, Sv what) {
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (size_t at = text.find(what); at != Sv::npos; at = text.find(what, from)) {
        out.append(text.substr(from, at - from));
        from = at + what.size();
    }
    out.append(text.substr(from));
    return out;
}

// A bare token inside a tag (no "="), such as the checked state: written as
// its attribute name, or as it stands, so the user's text is never dropped.
// The tag's own closing ">" may be glued to it.
std::string translateBareToken(Sv token) {
    if (token == ">") return {};
    bool closes = token.size() > 1 && token.back() == '>';
    Sv name = closes ? token.substr(0, token.size() - 1) : token;
    std::string out = lookupOr(KeywordTable::HtmlAttribute, name);
    if (closes) out += '>';
    out += ' ';
    return out;
}

// A tag with attributes: the part after a "<" that holds a space and an "=".
void translateTagWithAttributes(Sv part, std::string& out) {
    size_t close = translator::findOutsideQuotes(part, '>');
    if (close == Sv::npos) {
        out.append(part);  // not a tag after all: keep the text
        return;
    }
    Sv tag = part.substr(0, close + 1);
    Sv trailing = part.substr(close + 1);

    std::string lastTranslation;
    bool first = true;
    for (Sv token : translator::splitOutsideQuotes(tag, ' ')) {
        if (first) {
            first = false;
            std::string name = translator::translateTag(std::string(token) + ">");
            size_t lastClose = name.rfind('>');
            if (lastClose != std::string::npos) name.erase(lastClose, 1);
            out += name;
            out += ' ';
            lastTranslation = name;
            continue;
        }
        if (token.empty()) continue;  // consecutive spaces
        lastTranslation = contains(token, '=') ? translator::translateAttribute(token) : translateBareToken(token);
        out += lastTranslation;
    }
    if (!contains(lastTranslation, '>')) out += '>';
    out.append(trailing);
}

void translateTagLinePart(Sv part, bool last, std::string& out) {
    if (part.empty()) {
        // A line that ends in "<" still ends: its line break is kept.
        if (last) out += kCrLf;
        return;
    }
    if (contains(part, ' ') && contains(part, '=')) translateTagWithAttributes(part, out);
    else out += translator::translateTag(part);
    if (last) out += kCrLf;
}

void translateTagLine(Sv line, std::string& out) {
    const std::vector<Sv> parts = translator::tagLineParts(trimSpaces(line));
    for (size_t i = 0; i < parts.size(); ++i) translateTagLinePart(parts[i], i + 1 == parts.size(), out);
}

// Replaces the curly double quotes a word processor writes by plain ones.
std::string straightenQuotes(Sv text) {
    static constexpr Sv kOpen = "\xE2\x80\x9C";   // “
    static constexpr Sv kClose = "\xE2\x80\x9D";  // ”
    if (!contains(text, kOpen)) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        Sv rest = text.substr(i);
        if (rest.starts_with(kOpen) || rest.starts_with(kClose)) {
            out += '"';
            i += 3;
        } else {
            out += text[i++];
        }
    }
    return out;
}

// An element name for a selector: its style-sheet tag, or itself.
std::string elementOr(Sv name) { return lookupOr(KeywordTable::CssTag, name); }

std::string translateSelectorList(Sv selector) {
    static constexpr char kCombinators[] = {',', ' ', '>', '+', '~'};
    for (char c : kCombinators) {
        if (!contains(selector, c)) continue;
        std::string out;
        bool any = false;
        forEachPiece(selector, c, false, [&](Sv piece, bool) {
            if (piece.empty()) return;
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

// A declaration's value inside a one-line rule: a word of the value table is
// translated (a Chinese value left in a style sheet is never valid CSS);
// lengths and anything else stay as written, spaces included.
void translateBlockValue(Sv value, std::string& out) {
    Sv word = trimSpaces(value);
    if (word.empty()) {
        out.append(value);
        return;
    }
    const std::string translated = translator::translateCssValue(std::string(":").append(word));
    size_t at = value.find(word);
    out.append(value.substr(0, at)).append(Sv(translated).substr(1)).append(value.substr(at + word.size()));
}

// One "name:value" declaration inside a block.
void translateBlockDeclaration(Sv part, std::string& out) {
    size_t colon = part.find(':');
    Sv name = colon == Sv::npos ? Sv{} : trimSpaces(part.substr(0, colon));
    if (name.empty()) {
        out.append(part);
        return;
    }
    auto found = lookup(KeywordTable::CssProperty, name);
    if (!found) {
        out.append(part);
        return;
    }
    out.append(*found);
    out += ':';
    translateBlockValue(part.substr(colon + 1), out);
}

}  // namespace

namespace translator {

// Only a quote right after "=" opens a quoted value, and only when it
// closes on the same line, so quotes in ordinary text and stray quotes keep
// their old meaning.
size_t quotedValueEnd(std::string_view text, size_t at) {
    const char q = text[at];
    if ((q != '"' && q != '\'') || at == 0 || text[at - 1] != '=') return Sv::npos;
    return text.find(q, at + 1);
}

size_t findOutsideQuotes(std::string_view text, char what, size_t from) {
    for (size_t i = from; i < text.size(); ++i) {
        if (text[i] == what) return i;
        size_t end = quotedValueEnd(text, i);
        if (end != Sv::npos) i = end;
    }
    return Sv::npos;
}

std::vector<std::string_view> splitOutsideQuotes(std::string_view text, char separator) {
    std::vector<Sv> pieces;
    size_t start = 0;
    for (size_t end = findOutsideQuotes(text, separator); end != Sv::npos;
         end = findOutsideQuotes(text, separator, start)) {
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// Inside a tag a quoted value may hold "<", ">" or spaces; outside tags
// quotes mean nothing.
std::vector<std::string_view> tagLineParts(std::string_view line) {
    std::vector<Sv> parts;
    size_t start = 0;
    bool inTag = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '<') {
            parts.push_back(line.substr(start, i - start));
            start = i + 1;
            inTag = true;
        } else if (c == '>') {
            inTag = false;
        } else if (inTag) {
            size_t end = quotedValueEnd(line, i);
            if (end != Sv::npos) i = end;
        }
    }
    parts.push_back(line.substr(start));
    return parts;
}

std::string translateTag(std::string_view part) {
    size_t close = part.find('>');
    if (close == Sv::npos) return std::string(part);
    std::string tag = "<";
    tag.append(part.substr(0, close + 1));
    std::string out = lookupOr(KeywordTable::HtmlTag, tag);
    // Text after the tag is kept whole, even when it holds a ">" itself.
    out.append(part.substr(close + 1));
    return out;
}

std::string translateAttribute(std::string_view token) {
    size_t eq = token.find('=');
    if (token.empty() || eq == Sv::npos || eq == 0) return {};
    Sv name = token.substr(0, eq);
    std::string out = lookupOr(KeywordTable::HtmlAttribute, name);
    out += '=';
    out += translateAttributeValue(token.substr(eq + 1));
    out += ' ';
    return out;
}

std::string translateAttributeValue(std::string_view value) {
    value = trimSpaces(value);
    if (value.empty()) return {};
    Sv inner = value;
    Sv prefix;
    Sv suffix;
    if (value.front() == '"') {
        size_t last = value.rfind('"');
        inner = last > 0 ? value.substr(1, last - 1) : Sv{};
        prefix = value.substr(0, 1);
        suffix = value.substr(last);
    }
    if (contains(inner, ':') && contains(value, ';')) {
        // A style value. An attribute value cannot hold a line break, so the
        // breaks the declaration translator puts after each declaration go.
        std::string style = removeAll(translateDeclarations(inner), kCrLf);
        return std::string(prefix) + style + std::string(suffix);
    }
    auto found = lookup(KeywordTable::AttributeValue, inner);
    if (!found) return std::string(value);
    return std::string(prefix).append(*found).append(suffix);
}

std::string translateDeclarations(std::string_view line) {
    // The line break goes after the last declaration that writes something.
    std::vector<Sv> parts;
    forEachPiece(line, ';', true, [&](Sv part, bool) { parts.push_back(part); });
    size_t lastWritten = parts.size();
    for (size_t i = parts.size(); i-- > 0;) {
        size_t colon = parts[i].find(':');
        Sv name = trimSpaces(colon == Sv::npos ? parts[i] : parts[i].substr(0, colon));
        if (!name.empty()) {
            lastWritten = i;
            break;
        }
    }
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        Sv part = parts[i];
        size_t colon = part.find(':');
        Sv name = trimSpaces(colon == Sv::npos ? part : part.substr(0, colon));
        if (name.empty()) continue;
        auto found = colon == Sv::npos ? std::nullopt : lookup(KeywordTable::CssProperty, name);
        if (!found) {
            out.append(part);
            out += ";\r\n";
            continue;
        }
        out.append(*found);
        out += translateCssValue(std::string(":").append(part.substr(part.rfind(':') + 1)));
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
    forEachPiece(line, ' ', false, [&](Sv token, bool) {
        if (token.empty()) return;
        size_t colon = token.find(':');
        if (colon != Sv::npos) {
            auto found = lookup(KeywordTable::CssProperty, trimSpaces(token.substr(0, colon)));
            if (found) out.append(*found).append(token.substr(token.rfind(':')));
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
    bool first = true;
    forEachPiece(block, ';', false, [&](Sv part, bool last) {
        if (first && part.starts_with('{')) part.remove_prefix(1);
        first = false;
        if (!last) {
            translateBlockDeclaration(part, written);
            written += ';';
            return;
        }
        // The last piece is normally the closing "}". A declaration standing
        // before it without a ";" is still a declaration and is kept.
        size_t close = part.rfind('}');
        Sv declaration = close == Sv::npos ? part : part.substr(0, close);
        if (trimSpaces(declaration).empty()) {
            written.append(part);
            return;
        }
        translateBlockDeclaration(declaration, written);
        if (close != Sv::npos) written.append(part.substr(close));
    });
    std::string out = "{" + written;
    if (!contains(written, '}')) out += '}';
    return out;
}

}  // namespace translator

std::string translatePage(std::string_view page) {
    const std::string text = toHalfWidth(straightenQuotes(page));
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (Sv line : splitLines(text)) {
        if (contains(line, '<') && contains(line, '>')) {
            translateTagLine(line, out);
        } else if (contains(line, ':') && contains(line, ';')) {
            std::string css = translateCss(line);
            if (css.empty()) out.append(line).append(kCrLf);
            else out += css;
        } else {
            out.append(line).append(kCrLf);
        }
    }
    return out;
}

std::string translateCss(std::string_view css) {
    using namespace translator;
    const std::string text = toHalfWidth(css);
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (Sv line : splitLines(text)) {
        bool hasDeclaration = contains(line, ':') && contains(line, ';');
        if (hasDeclaration && contains(line, '{') && contains(line, '}')) out += translateRuleLine(line);
        else if (hasDeclaration && contains(line, '(') && contains(line, ')')) out += translateCallDeclarations(line);
        else if (hasDeclaration) out += translateDeclarations(line);
        else if (contains(line, '{') && !contains(line, '}')) out += translateSelectorLine(line);
        else out.append(line).append(kCrLf);
    }
    return out;
}

}  // namespace qingwu
