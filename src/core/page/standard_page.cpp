#include "page/standard_page.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <unordered_set>
#include <vector>

#include "page/keyword_tables.h"
#include "page/page_tokens.h"
#include "page/style_attribute.h"
#include "page/translator.h"
#include "text/codec.h"
#include "text/text.h"

namespace qingwu {

namespace data {
extern const std::string_view keyword_standard_rules;
extern const std::string_view keyword_html_entities;
}

namespace {

using Sv = std::string_view;

// Looked up for every tag of a page: hashed, not compared along a tree.
struct NameHash {
    using is_transparent = void;
    size_t operator()(Sv name) const { return std::hash<Sv>{}(name); }
};
using NameSet = std::unordered_set<std::string, NameHash, std::equal_to<>>;

// ---- The rules file -------------------------------------------------------

struct ElementRule {
    std::string replacement;  // empty: the tag is dropped, its content kept
    std::string style;
    std::vector<std::string> adds;  // attributes written without a value
};

struct FlagRule {
    std::string name;
    std::string when;  // "true", "any" or "repeat"
};

struct Rules {
    std::map<std::string, ElementRule, std::less<>> elements;
    // Keyed by element + "|" + attribute.
    std::map<std::string, std::string, std::less<>> styles, cells, headRules, fragments;
    std::map<std::string, FlagRule, std::less<>> flags;
    std::set<std::string, std::less<>> drops;
    std::set<std::string, std::less<>> addresses;
    NameSet known;
    std::string pageRules;  // style-sheet rules every page carries
};

std::vector<Sv> cutAt(Sv line, char separator) {
    std::vector<Sv> fields;
    size_t start = 0;
    for (size_t at = line.find(separator); at != Sv::npos; at = line.find(separator, start)) {
        fields.push_back(line.substr(start, at - start));
        start = at + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

std::vector<std::string> wordsOf(Sv text) {
    std::vector<std::string> words;
    for (Sv word : cutAt(text, ' '))
        if (!word.empty()) words.emplace_back(word);
    return words;
}

std::string ruleKey(Sv element, Sv attribute) {
    std::string key(element);
    key += '|';
    key += attribute;
    return key;
}

Rules readRules(Sv text) {
    Rules rules;
    while (!text.empty()) {
        Sv line = takeLine(text);
        if (line.empty() || line.front() == '#') continue;
        const std::vector<Sv> f = cutAt(line, '|');
        const Sv kind = f[0];
        if (kind == "element" && f.size() >= 4) {
            rules.elements[std::string(f[1])] = {std::string(f[2]), std::string(f[3]),
                                                 f.size() >= 5 ? wordsOf(f[4]) : std::vector<std::string>{}};
        } else if (kind == "known" && f.size() >= 2) {
            for (std::string& name : wordsOf(f[1])) rules.known.insert(std::move(name));
        } else if (f.size() >= 4 && (kind == "style" || kind == "cells" || kind == "rule" || kind == "fragment")) {
            auto& table = kind == "style" ? rules.styles
                          : kind == "cells" ? rules.cells
                          : kind == "rule"  ? rules.headRules
                                            : rules.fragments;
            table[ruleKey(f[1], f[2])] = std::string(f[3]);
        } else if (kind == "flag" && f.size() >= 5) {
            rules.flags[ruleKey(f[1], f[2])] = {std::string(f[3]), std::string(f[4])};
        } else if (kind == "drop" && f.size() >= 3) {
            rules.drops.insert(ruleKey(f[1], f[2]));
        } else if (kind == "address" && f.size() >= 2) {
            rules.addresses.insert(std::string(f[1]));
        } else if (kind == "page" && f.size() >= 2) {
            // The rule itself may hold "|" no more than any CSS does.
            rules.pageRules += line.substr(kind.size() + 1);
            rules.pageRules += kCrLf;
        }
    }
    return rules;
}

const Rules& rules() {
    static const Rules loaded = readRules(data::keyword_standard_rules);
    return loaded;
}

// ---- Small text helpers ---------------------------------------------------

bool isAscii(Sv text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool equalsIgnoringCase(Sv a, Sv b) { return a.size() == b.size() && lowerAscii(a) == lowerAscii(b); }

// ---- Names ---------------------------------------------------------------

std::string attributeName(Sv rawName) {
    const Sv english = translator::attributeKeyword(rawName);
    if (!english.empty()) return lowerAscii(english);
    const std::string name = toHalfWidth(rawName);
    return isAscii(name) ? lowerAscii(name) : name;
}

// ---- Tags ----------------------------------------------------------------

struct Attribute {
    std::string name;
    std::string value;
    bool bare = false;  // written without "="
};

struct Tag {
    std::string element;
    std::vector<Attribute> attributes;
    bool selfClosing = false;  // ended by "/>", which only SVG and MathML elements may be

    const Attribute* find(Sv name) const {
        for (const Attribute& a : attributes)
            if (a.name == name) return &a;
        return nullptr;
    }
};

// The attributes of a start tag: names and the values that are keywords
// normalised as the translator does; every other value as typed.
std::vector<Attribute> readAttributes(const PageToken& token) {
    std::vector<Attribute> out;
    for (const PageAttribute& p : token.attributes) {
        Attribute a;
        a.name = attributeName(p.name);
        if (a.name.empty() || a.name.front() == '=') continue;  // a stray "=": no attribute
        a.bare = p.bare();
        // A value word becomes its HTML word in lower case, as the writer
        // writes every name; the user's values stay as typed.
        if (!a.bare) a.value = translator::translateValue(a.name, p.value, true);
        out.push_back(std::move(a));
    }
    return out;
}

// ---- Rules applied to a tag ----------------------------------------------

bool isNumber(Sv text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string lengthOf(Sv value) { return isNumber(value) ? std::string(value) + "px" : std::string(value); }

std::string fontSizeOf(Sv value) {
    static constexpr Sv kSizes[] = {"x-small", "small", "medium", "large", "x-large", "xx-large", "xxx-large"};
    const std::optional<int> size = oldFontSize(value);
    return size ? std::string(kSizes[*size - 1]) : std::string();
}

// In one pass: replacing in place would move the rest of the text once per
// match, which is quadratic on a text full of "<".
std::string replaceAll(Sv text, Sv what, Sv with) {
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (size_t at = text.find(what); at != Sv::npos; at = text.find(what, from)) {
        out.append(text.substr(from, at - from)).append(with);
        from = at + what.size();
    }
    out.append(text.substr(from));
    return out;
}

// Where an old align put a box: float only for left and right (CSS has no
// float:center), a centred box by its margins, anything else (top, middle,
// absmiddle, ...) as its vertical alignment.
std::string placeOf(Sv value) {
    const std::string v = lowerAscii(trimSpaces(value));
    if (v == "left" || v == "right") return "float:" + v;
    if (v == "center") return "margin-left:auto;margin-right:auto";
    if (v == "absmiddle") return "vertical-align:middle";
    if (v == "absbottom") return "vertical-align:bottom";
    if (v == "texttop") return "vertical-align:text-top";
    return "vertical-align:" + std::string(value);
}

// A rule's declaration with the attribute's value put in; empty when the
// rule does not apply to this value.
std::string filledIn(Sv declaration, Sv value) {
    std::string out(declaration);
    if (out.starts_with("{on}")) {
        if (parseNumber(value) <= 0) return {};
        out.erase(0, 4);
    }
    // A size that names none (size=默认) says nothing, as in a browser.
    if (out.find("{size}") != std::string::npos && !oldFontSize(value)) return {};
    out = replaceAll(out, "{px}", lengthOf(value));
    out = replaceAll(out, "{url}", "url('" + std::string(value) + "')");
    out = replaceAll(out, "{size}", fontSizeOf(value));
    out = replaceAll(out, "{clear}", equalsIgnoringCase(value, "all") ? Sv("both") : value);
    out = replaceAll(out, "{place}", placeOf(value));
    out = replaceAll(out, "{}", value);
    return out;
}

void addDeclaration(std::string& style, Sv declaration) {
    if (declaration.empty()) return;
    if (!style.empty() && style.back() != ';') style += ';';
    style += declaration;
}

bool isTrue(Sv value) { return equalsIgnoringCase(trimSpaces(value), "true"); }

// Whether a flag's condition holds for the value written.
bool flagHolds(Sv when, Sv value) {
    if (when == "any") return true;
    if (isTrue(value)) return true;
    if (when != "repeat") return false;
    // A background sound's loop: -1 or infinite repeats for ever, a count
    // above one repeats; 1 or 0 plays once.
    const Sv v = trimSpaces(value);
    return equalsIgnoringCase(v, "infinite") || v == "-1" || parseNumber(v) > 1;
}

// What applying the rules to one start tag gives besides the tag itself.
struct Rewritten {
    std::string original;     // the element as the page named it
    Tag tag;
    bool dropped = false;     // the tag goes, its content stays
    std::string cellStyle;    // a table's style for every one of its cells
    std::string headRules;    // style-sheet rules for the page's head
};

Rewritten rewrite(Tag tag) {
    const Rules& r = rules();
    Rewritten out;
    out.original = tag.element;
    std::string style;
    if (auto rule = r.elements.find(tag.element); rule != r.elements.end()) {
        if (rule->second.replacement.empty()) {
            out.dropped = true;
            return out;
        }
        tag.element = rule->second.replacement;
        addDeclaration(style, rule->second.style);
    }
    std::vector<Attribute> kept;
    if (auto rule = r.elements.find(out.original); rule != r.elements.end())
        for (const std::string& name : rule->second.adds) kept.push_back({name, {}, true});
    std::string fragment;
    for (Attribute& a : tag.attributes) {
        const std::string key = ruleKey(tag.element, a.name);
        if (r.drops.contains(key)) continue;
        // A table's border and border colour style both the table and its
        // cells, so each kind of rule is tried on its own.
        bool handled = false;
        if (auto s = r.styles.find(key); s != r.styles.end()) {
            addDeclaration(style, filledIn(s->second, a.value));
            handled = true;
        }
        if (auto c = r.cells.find(key); c != r.cells.end()) {
            addDeclaration(out.cellStyle, filledIn(c->second, a.value));
            handled = true;
        }
        if (auto h = r.headRules.find(key); h != r.headRules.end()) {
            out.headRules += filledIn(h->second, a.value);
            out.headRules += kCrLf;
            handled = true;
        }
        if (auto f = r.flags.find(key); f != r.flags.end()) {
            if (flagHolds(f->second.when, a.value)) kept.push_back({f->second.name, {}, true});
            handled = true;
        }
        if (auto g = r.fragments.find(key); g != r.fragments.end()) {
            if (!trimSpaces(a.value).empty()) fragment = filledIn(g->second, trimSpaces(a.value));
            handled = true;
        }
        if (!handled) kept.push_back(std::move(a));
    }
    // Later repeats of a name are dropped: a browser reads only the first.
    std::vector<Attribute> unique;
    for (Attribute& a : kept) {
        bool seen = std::any_of(unique.begin(), unique.end(), [&](const Attribute& u) { return u.name == a.name; });
        if (!seen) unique.push_back(std::move(a));
    }
    if (!fragment.empty()) {
        for (Attribute& a : unique)
            if (a.name == "src") a.value += fragment;
    }
    if (!style.empty()) {
        auto existing = std::find_if(unique.begin(), unique.end(), [](const Attribute& a) { return a.name == "style"; });
        if (existing == unique.end()) {
            unique.push_back({"style", style, false});
        } else {
            // The page's own style comes last, so it wins over what the old
            // attributes said, as it does in a browser.
            if (!existing->bare) addDeclaration(style, existing->value);
            existing->value = std::move(style);
            existing->bare = false;
        }
    }
    tag.attributes = std::move(unique);
    out.tag = std::move(tag);
    return out;
}

bool declaresCharset(const Tag& tag) {
    if (tag.element != "meta") return false;
    if (tag.find("charset")) return true;
    const Attribute* equiv = tag.find("http-equiv");
    return equiv && equalsIgnoringCase(trimSpaces(equiv->value), "content-type");
}

// A page that says how a phone lays it out (a page with a phone layout says
// width=device-width) keeps its word: the design's width is no viewport of
// its own then.
bool declaresViewport(const Tag& tag) {
    if (tag.element != "meta") return false;
    const Attribute* name = tag.find("name");
    return name && equalsIgnoringCase(trimSpaces(name->value), "viewport");
}

// ---- Characters ------------------------------------------------------------

struct EntityNames {
    std::set<std::string, std::less<>> all;
    std::set<std::string, std::less<>> legacy;  // also read without their ";"
};

const EntityNames& entities() {
    static const EntityNames names = [] {
        EntityNames out;
        Sv text = data::keyword_html_entities;
        while (!text.empty()) {
            const Sv line = takeLine(text);
            if (line.empty() || line.front() == '#') continue;
            const std::vector<Sv> fields = cutAt(line, '|');
            out.all.emplace(fields[0]);
            if (fields.size() > 1 && fields[1] == "legacy") out.legacy.emplace(fields[0]);
        }
        return out;
    }();
    return names;
}

const std::set<std::string, std::less<>>& entityNames() { return entities().all; }

bool isAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A code point a page may hold: no control but blanks, no surrogate, no
// noncharacter. Anything else is a parse error wherever it stands.
bool isPageCharacter(char32_t c) {
    if (c == '\t' || c == '\n' || c == '\f' || c == '\r') return true;
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return false;
    if (c >= 0xD800 && c <= 0xDFFF) return false;
    if (c >= 0xFDD0 && c <= 0xFDEF) return false;
    return (c & 0xFFFE) != 0xFFFE && c <= 0x10FFFF;
}

// The length of the named character reference "&" at `at` starts
// ("&nbsp;"), or 0 when it starts none a browser reads without complaint.
size_t namedReferenceAt(Sv text, size_t at) {
    size_t i = at + 1;
    while (i < text.size() && i - at <= 40 && isAsciiAlnum(text[i])) ++i;
    if (i == at + 1 || i >= text.size() || text[i] != ';') return 0;
    return entityNames().contains(text.substr(at + 1, i - at - 1)) ? i + 1 - at : 0;
}

// The length of a reference of older HTML without its ";" at `at` ("&copy"
// in "&copy 2024", "&not" in "&notit;"): the longest such name the text
// starts with, or 0. In an attribute value a browser reads none that an
// "=" or a letter or digit follows ("?a=1&copy=2" is an address).
size_t legacyReferenceAt(Sv text, size_t at, bool inValue) {
    constexpr size_t kLongest = 6;  // "frac12"
    size_t run = 0;
    while (at + 1 + run < text.size() && run < kLongest && isAsciiAlnum(text[at + 1 + run])) ++run;
    for (size_t length = run; length >= 2; --length) {
        if (!entities().legacy.contains(text.substr(at + 1, length))) continue;
        const size_t next = at + 1 + length;
        if (inValue && next < text.size() && (text[next] == '=' || isAsciiAlnum(text[next]))) return 0;
        return 1 + length;
    }
    return 0;
}

// A numeric character reference as a browser's tokenizer reads it: "&#"
// and decimal digits, or "&#x" and hex digits, as many as there are, then a
// ";" that may be missing.
struct NumericReference {
    size_t length = 0;   // 0: no digit follows, so "&#" starts none
    char32_t value = 0;  // held at 0x110000 once it passes U+10FFFF
    bool semicolon = false;
};

NumericReference numericReferenceAt(Sv text, size_t at) {
    NumericReference r;
    size_t i = at + 2;
    const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
    if (hex) ++i;
    const size_t digitsFrom = i;
    for (; i < text.size() && (hex ? isHexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9')); ++i) {
        const char c = text[i];
        const char32_t digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        r.value = std::min<char32_t>(r.value * (hex ? 16 : 10) + digit, 0x110000);
    }
    if (i == digitsFrom) return {};
    r.semicolon = i < text.size() && text[i] == ';';
    r.length = i + (r.semicolon ? 1 : 0) - at;
    return r;
}

// The character a browser makes of a reference to `value`: U+FFFD for 0, a
// surrogate or a value beyond U+10FFFF, the windows-1252 mark for
// 0x80-0x9F (&#128; is the euro sign), any other value itself.
char32_t referencedCharacter(char32_t value) {
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0xFFFD;
    if (value >= 0x80 && value <= 0x9F) return windows1252Character(static_cast<unsigned char>(value));
    return value;
}

// A numeric reference written so a browser reads it without complaint and
// shows what it showed for the one typed: as typed when it already was so;
// a carriage return as the space a browser renders it as (a reference to
// it is a parse error, and a typed one would be read as a line end); a
// character a page may not hold as U+FFFD, as every such character; any
// other as the reference to the character the browser made of it.
void writeNumericReference(Sv typed, const NumericReference& r, std::string& out) {
    const char32_t c = referencedCharacter(r.value);
    if (c == '\r') {
        out += ' ';
    } else if (r.semicolon && c == r.value && isPageCharacter(c)) {
        out.append(typed);
    } else {
        out += "&#";
        out += std::to_string(static_cast<unsigned long>(isPageCharacter(c) ? c : 0xFFFD));
        out += ';';
    }
}

enum class Escape { None, Text, Attribute };

// The text with every character a page may not hold as U+FFFD (as a
// browser shows it) and, for text and attribute values, "<", a "&" that
// starts no reference and (in values) '"' escaped. One pass.
std::string cleaned(Sv text, Escape escape) {
    static constexpr Sv kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            const char c = text[i];
            if (!isPageCharacter(b)) out += kReplacement;
            else if (escape == Escape::None) out += c;
            else if (c == '<' && escape == Escape::Text) out += "&lt;";
            else if (c == '"' && escape == Escape::Attribute) out += "&quot;";
            else if (c == '&') {
                const bool numeric = i + 1 < text.size() && text[i + 1] == '#';
                if (const NumericReference r = numeric ? numericReferenceAt(text, i) : NumericReference{}; r.length) {
                    writeNumericReference(text.substr(i, r.length), r, out);
                    i += r.length;
                    continue;
                }
                const size_t length = numeric ? 0 : namedReferenceAt(text, i);
                const size_t legacy = numeric || length ? 0 : legacyReferenceAt(text, i, escape == Escape::Attribute);
                if (legacy) {
                    out.append(text.substr(i, legacy));
                    out += ';';
                    i += legacy;
                    continue;
                }
                if (length == 0) {
                    out += "&amp;";
                } else {
                    out.append(text.substr(i, length));
                    i += length;
                    continue;
                }
            } else {
                out += c;
            }
            ++i;
            continue;
        }
        // A UTF-8 sequence: copied when whole and a page character.
        const size_t length = b > 0xF4 ? 0 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
        char32_t c = length == 4 ? b & 0x07 : length == 3 ? b & 0x0F : b & 0x1F;
        bool whole = length != 0 && i + length <= text.size();
        for (size_t k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            whole = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        const char32_t least = length == 4 ? 0x10000 : length == 3 ? 0x800 : 0x80;
        if (whole && c >= least && isPageCharacter(c)) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out += kReplacement;
            i += whole ? length : 1;
        }
    }
    return out;
}

std::string escapedText(Sv text) { return cleaned(text, Escape::Text); }

// Style-sheet text for a style element: a "</" (which would end the
// element) becomes "<\/", the same to CSS.
std::string styleSheetText(Sv text) { return replaceAll(cleaned(text, Escape::None), "</", "<\\/"); }

// An address with every byte beyond ASCII, and every blank, percent-encoded
// (the page is UTF-8, so the browser reads the same address); what is
// already encoded stays.
std::string encodedAddress(Sv value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : value) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 || b <= 0x20) {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}
std::string escapedAttributeValue(Sv value) { return cleaned(value, Escape::Attribute); }

// A comment's text as a browser reads it without complaint: no "--" inside
// (a blank goes between two dashes), no ">" or "->" at its start, no "-" at
// its end. Only the user's own comment is changed, and only where a
// browser would have read it otherwise.
std::string commentText(Sv body) {
    const std::string clean = cleaned(body, Escape::None);
    std::string out;
    out.reserve(clean.size() + 2);
    if (clean.starts_with(">") || clean.starts_with("->")) out += ' ';
    for (char c : clean) {
        if (c == '-' && !out.empty() && out.back() == '-') out += ' ';
        out += c;
    }
    if (out.ends_with("-") || out.ends_with("<!")) out += ' ';
    return out;
}

// The text inside "<!--" and "-->", whether the comment was closed or runs
// to the end of the page.
Sv commentBody(Sv source) {
    Sv body = source.substr(std::min<size_t>(4, source.size()));
    if (body == ">" || body == "->") return {};
    if (body.ends_with("-->")) body.remove_suffix(3);
    return body;
}

bool isBlank(Sv text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; });
}

// An attribute name a browser reads as written.
bool isAttributeName(Sv name) {
    return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b <= 0x20 || b == 0x7F || c == '"' || c == '\'' || c == '<' || c == '>' || c == '/' || c == '=';
    });
}

// ---- Elements ----------------------------------------------------------------


const NameSet kVoidElements = {"area", "base",  "br",   "col",    "embed",   "hr",      "img",
                               "input", "link", "meta", "param",  "source",  "track",   "wbr",
                               "keygen", "basefont", "bgsound", "frame", "isindex", "image", "spacer"};
// Elements that end an open paragraph when they start.
const NameSet kClosesParagraph = {
    "address", "article", "aside", "blockquote", "details", "dialog", "div", "dl",  "fieldset", "figcaption",
    "figure",  "footer",  "form",  "h1",         "h2",      "h3",     "h4",  "h5",  "h6",       "header",
    "hgroup",  "hr",      "main",  "menu",       "nav",     "ol",     "p",   "pre", "search",   "section",
    "summary", "table",   "ul",    "li",         "dd",      "dt"};
const NameSet kHeadings = {"h1", "h2", "h3", "h4", "h5", "h6"};
// What may stand in the head; anything else starts the body.
const NameSet kHeadElements = {"title", "meta", "link", "base", "style", "script"};
const NameSet kTableParts = {"caption", "colgroup", "col", "thead", "tbody", "tfoot", "tr", "td", "th"};
// Where content may not stand directly: it goes into a cell.
const NameSet kTableRows = {"table", "thead", "tbody", "tfoot", "tr"};
const NameSet kTableBodies = {"thead", "tbody", "tfoot"};
// Where a new cell or column stops closing what stands in its table.
const NameSet kCellStops = {"tr", "thead", "tbody", "tfoot"};
const NameSet kColumnStops = {"colgroup"};
const NameSet kNoStops = {};
// Where a search for an open element stops, as a browser's "scope" does.
const std::initializer_list<Sv> kScope = {"table", "td", "th", "caption", "object", "template", "html"};
// Where a search for an open paragraph stops.
const std::initializer_list<Sv> kButtonScope = {"table", "td", "th", "caption", "button", "object"};

// HTML elements that end an open SVG picture or MathML formula when they start.
const NameSet kBreaksOutOfForeign = {
    "b",     "big",  "blockquote", "body", "br",   "center", "code",  "dd",    "div", "dl",   "dt",
    "em",    "embed", "h1",        "h2",   "h3",   "h4",     "h5",    "h6",    "head", "hr",  "i",
    "img",   "li",   "listing",    "menu", "meta", "nobr",   "ol",    "p",     "pre", "ruby", "s",
    "small", "span", "strong",     "strike", "sub", "sup",   "table", "tt",    "u",   "ul",   "var",
    "font"};

bool isCustomElement(Sv name) {
    return name.size() > 1 && name.front() >= 'a' && name.front() <= 'z' && name.find('-') != Sv::npos &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_';
           });
}

// Whether a browser knows the element (or we know what it became).
bool isKnownElement(Sv name) {
    return rules().known.contains(name) || rules().elements.contains(name) || isCustomElement(name);
}

// Raw-text elements whose dropped tag leaves content that is markup.
bool contentIsMarkup(Sv element) { return element == "noframes" || element == "noembed"; }

class Writer {
public:
    explicit Writer(int designWidth) : m_designWidth(designWidth) {}

    void read(Sv page, int depth = 0) {
        PageTokenizer tokens(page);
        PageToken token;
        while (tokens.next(token)) {
            switch (token.kind) {
                case PageTokenKind::Text: text(token.source); break;
                case PageTokenKind::Comment: comment(commentBody(token.source)); break;
                case PageTokenKind::Declaration: break;  // the page's own declarations: replaced
                case PageTokenKind::RawText: rawContent(token.element, token.source, depth); break;
                case PageTokenKind::EndTag: end(pageElementName(token.name), token.source); break;
                case PageTokenKind::StartTag:
                    start({pageElementName(token.name), readAttributes(token),
                           token.rest.find('/') != Sv::npos},
                          token.source);
                    break;
            }
        }
    }

    std::string finish() {
        closeRaw();
        while (!m_open.empty()) closeTop();
        std::string page = "<!DOCTYPE html>\r\n<html" + attributesOf(m_htmlAttributes) + ">\r\n<head>";
        page += "<meta charset=\"utf-8\">\r\n";
        if (m_designWidth > 0 && !m_ownViewport)
            page += "<meta name=\"viewport\" content=\"width=" + std::to_string(m_designWidth) + "\">\r\n";
        page += "<style>\r\n" + rules().pageRules + styleSheetText(m_headRules) + "</style>";
        page += m_head;
        page += "</head>\r\n<body" + attributesOf(m_bodyAttributes) + ">";
        page += m_body;
        page += "</body>\r\n</html>\r\n";
        return page;
    }

private:
    struct Open {
        std::string element;
        std::string cellStyle;  // a table's style for each of its cells
        bool implied = false;   // opened by the writer, not the page
    };

    // ---- Tokens --------------------------------------------------------

    void text(Sv text) {
        closeRaw();
        if (!m_inBody) {
            if (isBlank(text)) {
                m_head += text;
                return;
            }
            m_inBody = true;
        }
        if (!isBlank(text)) makeRoomForContent();
        m_body += escapedText(text);
    }

    void comment(Sv body) {
        closeRaw();
        out() += "<!--" + commentText(body) + "-->";
    }

    void rawContent(Sv element, Sv content, int depth) {
        if (m_raw.empty()) {
            // The tag was dropped: noframes and noembed hold markup for
            // browsers without frames or plug-ins, shown in their place.
            if (contentIsMarkup(element) && depth < 8) read(content, depth + 1);
            else text(content);
            return;
        }
        if (element == "style") out() += styleSheetText(translateCss(toCrLf(content)));
        else if (element == "script") out() += cleaned(content, Escape::None);
        else out() += escapedText(content);
    }

    void start(Tag tag, Sv source) {
        // A raw element whose end tag never came ends where the next token
        // starts.
        closeRaw();
        const std::string element = tag.element;
        if (inForeign()) {
            if (!kBreaksOutOfForeign.contains(element)) {
                startForeign(tag, source);
                return;
            }
            // An HTML block inside a picture ends the picture, as in a browser.
            while (m_open.size() > m_foreignRoot) closeTop();
        }
        if (!isKnownElement(element)) {
            text(source);
            return;
        }
        if (element == "html") {
            if (!m_htmlSeen) m_htmlAttributes = rewrite(std::move(tag)).tag.attributes;
            m_htmlSeen = true;
            return;
        }
        if (element == "head" || declaresCharset(tag)) return;
        if (declaresViewport(tag)) m_ownViewport = true;
        if (element == "body") {
            if (!m_bodySeen) {
                Rewritten r = rewrite(std::move(tag));
                m_bodyAttributes = std::move(r.tag.attributes);
                m_headRules += r.headRules;
            }
            m_bodySeen = m_inBody = true;
            return;
        }
        Rewritten r = rewrite(std::move(tag));
        if (r.dropped) return;
        m_headRules += r.headRules;
        Tag& t = r.tag;
        if (!m_inBody && !kHeadElements.contains(t.element)) m_inBody = true;
        if (m_inBody) makeRoomFor(t.element);
        if (t.element == "td" || t.element == "th") addCellStyle(t);
        writeStartTag(t);
        if (isRawTextElement(r.original)) {
            m_raw = t.element;
        } else if (kVoidElements.contains(r.original)) {
            // An old void element that became one with content (embed as
            // video) is closed at once, so it swallows nothing after it.
            if (!kVoidElements.contains(t.element)) out() += "</" + t.element + ">";
        } else if (!kVoidElements.contains(t.element)) {
            if (t.element == "svg" || t.element == "math") m_foreignRoot = m_open.size();
            push({t.element, std::move(r.cellStyle), false});
        }
    }

    void end(const std::string& element, Sv source) {
        if (!m_raw.empty()) {
            closeRaw();
            return;
        }
        if (inForeign()) {
            const size_t at = lastOpen(element);
            if (at != Sv::npos && at >= m_foreignRoot) {
                closeThrough(element, {});
                return;
            }
            if (!isKnownElement(element)) return;  // an SVG end tag of nothing open
        }
        if (!isKnownElement(element)) {
            text(source);
            return;
        }
        if (element == "html" || element == "head" || element == "body") return;
        // A browser reads a stray </br> as a line break, whatever it holds.
        if (element == "br") {
            start({"br", {}}, source);
            return;
        }
        if (element == "p") {
            endParagraph();
            return;
        }
        std::string name = element;
        if (auto rule = rules().elements.find(name); rule != rules().elements.end()) {
            if (rule->second.replacement.empty() || kVoidElements.contains(element)) return;
            name = rule->second.replacement;
        }
        if (kVoidElements.contains(name) || !m_inBody) return;
        closeThrough(name, {});
    }

    // </p> closes the open paragraph; with none open (in its button scope)
    // a browser makes an empty one in the body, so the page writes it.
    // Before the body and inside a list box a browser ignores it.
    void endParagraph() {
        if (!m_inBody || inSelect()) return;
        if (inForeign()) {
            while (m_open.size() > m_foreignRoot) closeTop();
        }
        if (closeThrough("p", kButtonScope)) return;
        makeRoomForContent();
        m_body += "<p></p>";
    }

    // ---- SVG and MathML ------------------------------------------------

    bool inForeign() const { return m_foreignRoot != Sv::npos; }

    // Inside a picture (SVG) or a formula (MathML) elements are written as
    // they stand, "/>" included, with no HTML rules for where they may be.
    void startForeign(const Tag& tag, Sv source) {
        const bool named = std::all_of(tag.element.begin(), tag.element.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ':' || c == '.';
        });
        if (!named) {
            text(source);
            return;
        }
        m_body += "<" + tag.element + attributesOf(tag.attributes) + (tag.selfClosing ? "/>" : ">");
        if (!tag.selfClosing) push({tag.element, {}, false});
    }

    // ---- Writing tags --------------------------------------------------

    std::string& out() { return m_inBody ? m_body : m_head; }

    static std::string attributesOf(const std::vector<Attribute>& attributes) {
        std::string out;
        for (const Attribute& a : attributes) {
            if (!isAttributeName(a.name)) continue;
            out += ' ';
            out += cleaned(a.name, Escape::None);
            out += "=\"";
            if (!a.bare) {
                const bool address = rules().addresses.contains(a.name);
                out += escapedAttributeValue(address ? encodedAddress(trimSpaces(a.value)) : Sv(a.value));
            }
            out += '"';
        }
        return out;
    }

    void writeStartTag(const Tag& t) { out() += "<" + t.element + attributesOf(t.attributes) + ">"; }

    void openImplied(const char* element) {
        Tag t{element, {}};
        if (t.element == "td") addCellStyle(t);
        writeStartTag(t);
        push({t.element, {}, true});
    }

    // The open elements, and where each name stands among them, so a
    // search for an open element costs the same however deep the page
    // nests.
    void push(Open open) {
        m_where[open.element].push_back(m_open.size());
        m_open.push_back(std::move(open));
    }

    void closeTop() {
        if (m_open.size() - 1 == m_foreignRoot) m_foreignRoot = Sv::npos;
        m_body += "</" + m_open.back().element + ">";
        m_where[m_open.back().element].pop_back();
        m_open.pop_back();
    }

    // Where the innermost open `name` stands, or npos.
    size_t lastOpen(Sv name) const {
        auto at = m_where.find(name);
        return at == m_where.end() || at->second.empty() ? Sv::npos : at->second.back();
    }

    // How many open `name` elements stand above `index`.
    size_t openAbove(Sv name, size_t index) const {
        auto at = m_where.find(name);
        if (at == m_where.end()) return 0;
        return static_cast<size_t>(at->second.end() - std::upper_bound(at->second.begin(), at->second.end(), index));
    }

    void closeRaw() {
        if (m_raw.empty()) return;
        out() += "</" + m_raw + ">";
        m_raw.clear();
    }

    // Closes the innermost open `name` and everything inside it, each with
    // its own end tag, unless one of `boundaries` stands between; false when
    // nothing was closed. Every end tag written so ends the element the
    // browser has open, so none is out of place.
    bool closeThrough(Sv name, std::initializer_list<Sv> boundaries) {
        const size_t at = lastOpen(name);
        if (at == Sv::npos) return false;
        for (Sv boundary : boundaries) {
            const size_t stop = lastOpen(boundary);
            if (stop != Sv::npos && stop > at) return false;
        }
        while (m_open.size() > at) closeTop();
        return true;
    }

    bool topIs(const NameSet& names) const { return !m_open.empty() && names.contains(m_open.back().element); }
    bool topIs(Sv name) const { return !m_open.empty() && m_open.back().element == name; }

    // The innermost open table, or npos.
    size_t openTable() const { return lastOpen("table"); }

    // Whether a select is open with only its options inside.
    bool inSelect() const {
        const size_t select = lastOpen("select");
        if (select == Sv::npos) return false;
        return openAbove("option", select) + openAbove("optgroup", select) == m_open.size() - 1 - select;
    }

    // ---- Where things may stand ----------------------------------------

    // Text or an element that is no table part arrives: inside a table's
    // rows it goes into a cell (a browser would move it out before the
    // table); after a table the writer opened for stray cells, that table
    // ends first.
    void makeRoomForContent() {
        if (topIs("colgroup")) closeTop();
        if (!topIs(kTableRows)) return;
        const size_t table = openTable();
        if (table == Sv::npos) return;
        if (m_open[table].implied) {
            while (m_open.size() > table) closeTop();
            return;
        }
        if (!topIs("tr")) openImplied("tr");
        openImplied("td");
    }

    // Closes what stands above the innermost table until the top is one of
    // `stops` (or the table itself).
    void closeWithinTable(size_t table, const NameSet& stops) {
        while (m_open.size() > table + 1 && !topIs(stops)) closeTop();
    }

    void makeRoomForTablePart(Sv element) {
        size_t table = openTable();
        if (table == Sv::npos) {
            // A row or cell outside any table gets a table of its own.
            makeRoomForContent();
            closeImplied("table");
            openImplied("table");
            table = m_open.size() - 1;
        }
        if (element == "col") {
            closeWithinTable(table, kColumnStops);
        } else if (element == "tr") {
            closeWithinTable(table, kTableBodies);
        } else if (element == "td" || element == "th") {
            closeWithinTable(table, kCellStops);
            if (!topIs("tr")) openImplied("tr");
        } else {
            closeWithinTable(table, kNoStops);
        }
    }

    void makeRoomFor(Sv element) {
        if (inSelect()) {
            if (element == "option" || element == "optgroup") {
                if (topIs("option")) closeTop();
                if (element == "optgroup" && topIs("optgroup")) closeTop();
                return;
            }
            if (element != "script") closeThrough("select", {});
        }
        if (kTableParts.contains(element)) {
            makeRoomForTablePart(element);
            return;
        }
        if (element == "table" && topIs(kTableRows)) closeThrough("table", {});  // a table in a table ends it
        if (element != "script" && element != "style" && element != "template") makeRoomForContent();
        closeImplied(element);
    }

    // What a browser closes by itself when `element` starts, closed here in
    // writing so the page nests as it reads.
    void closeImplied(Sv element) {
        if (kClosesParagraph.contains(element)) closeThrough("p", kButtonScope);
        if (kHeadings.contains(element) && topIs(kHeadings)) closeTop();
        if (element == "form") closeThrough("form", {});
        if (element == "a") closeThrough("a", {"td", "th", "caption", "object", "template"});
        if (element == "button") closeThrough("button", kScope);
        if (element == "li") closeThrough("li", {"ul", "ol", "table", "td", "th"});
        if (element == "dt" || element == "dd") {
            closeThrough("dt", {"dl", "table", "td", "th"});
            closeThrough("dd", {"dl", "table", "td", "th"});
        }
        if (element == "option" || element == "optgroup") {
            if (topIs("option")) closeTop();
        }
        if (element == "rt" || element == "rp") {
            const size_t ruby = lastOpen("ruby");
            if (ruby != Sv::npos)
                while (m_open.size() > ruby + 1) closeTop();
        }
    }

    void addCellStyle(Tag& t) const {
        const size_t table = openTable();
        if (table == Sv::npos || m_open[table].cellStyle.empty()) return;
        const std::string& cells = m_open[table].cellStyle;
        for (Attribute& a : t.attributes) {
            if (a.name == "style") {
                addDeclaration(a.value, cells);
                a.bare = false;
                return;
            }
        }
        t.attributes.push_back({"style", cells, false});
    }

    std::string m_head, m_body;
    std::vector<Open> m_open;  // the body's open elements
    std::map<std::string, std::vector<size_t>, std::less<>> m_where;
    std::string m_raw;         // the element whose content is being written (script, title, ...)
    size_t m_foreignRoot = Sv::npos;  // where the outermost open svg or math stands
    std::vector<Attribute> m_htmlAttributes, m_bodyAttributes;
    std::string m_headRules;
    bool m_inBody = false, m_htmlSeen = false, m_bodySeen = false;
    int m_designWidth = 0;
    bool m_ownViewport = false;  // the page says how a phone lays it out
};

}  // namespace

bool isKnownPageElement(std::string_view element) { return isKnownElement(element); }

std::string standardPage(std::string_view page, int designWidth) {
    Writer w(designWidth);
    w.read(page);
    return w.finish();
}

}  // namespace qingwu
