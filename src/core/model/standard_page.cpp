#include "model/standard_page.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "model/keyword_tables.h"
#include "model/page_tokens.h"
#include "model/translator.h"
#include "text/text.h"

namespace qingwu {

namespace data {
extern const std::string_view keyword_standard_rules;
}

namespace {

using Sv = std::string_view;

// ---- The rules file -------------------------------------------------------

struct ElementRule {
    std::string replacement;  // empty: the tag is dropped, its content kept
    std::string style;
};

struct FlagRule {
    std::string name;
    bool always = false;  // "any": written whatever the value
};

struct Rules {
    std::map<std::string, ElementRule, std::less<>> elements;
    // Keyed by element + "|" + attribute.
    std::map<std::string, std::string, std::less<>> styles, cells, headRules, fragments;
    std::map<std::string, FlagRule, std::less<>> flags;
    std::set<std::string, std::less<>> drops;
    std::set<std::string, std::less<>> addresses;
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
            rules.elements[std::string(f[1])] = {std::string(f[2]), std::string(f[3])};
        } else if (f.size() >= 4 && (kind == "style" || kind == "cells" || kind == "rule" || kind == "fragment")) {
            auto& table = kind == "style" ? rules.styles
                          : kind == "cells" ? rules.cells
                          : kind == "rule"  ? rules.headRules
                                            : rules.fragments;
            table[ruleKey(f[1], f[2])] = std::string(f[3]);
        } else if (kind == "flag" && f.size() >= 5) {
            rules.flags[ruleKey(f[1], f[2])] = {std::string(f[3]), f[4] == "any"};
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
    if (value.empty()) return {};
    // Clamped before the step from the base size, so no number overflows.
    int size = std::clamp(parseNumber(value), -7, 7);
    if (value.front() == '+' || value.front() == '-') size += 3;
    size = std::clamp(size, 1, 7);
    return std::string(kSizes[size - 1]);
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

// What applying the rules to one start tag gives besides the tag itself.
struct Rewritten {
    Tag tag;
    bool dropped = false;     // the tag goes, its content stays
    std::string cellStyle;    // a table's style for every one of its cells
    std::string headRules;    // style-sheet rules for the page's head
};

Rewritten rewrite(Tag tag) {
    const Rules& r = rules();
    Rewritten out;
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
            if (f->second.always || isTrue(a.value)) kept.push_back({f->second.name, {}, true});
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
            addDeclaration(existing->value, style);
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

// ---- Writing --------------------------------------------------------------

const std::set<std::string, std::less<>> kVoidElements = {"area", "base", "br",    "col",   "embed",  "hr",
                                                          "img",  "input", "link", "meta",  "param",  "source",
                                                          "track", "wbr",  "keygen"};
// Elements that end an open paragraph when they start.
const std::set<std::string, std::less<>> kClosesParagraph = {
    "address", "article", "aside", "blockquote", "details", "dialog", "div",  "dl",     "fieldset",
    "figcaption", "figure", "footer", "form",   "h1",     "h2",     "h3",   "h4",     "h5",
    "h6",      "header", "hgroup", "hr",       "main",   "menu",   "nav",  "ol",     "p",
    "pre",     "section", "table", "ul"};

std::string escapedAttributeValue(Sv value) { return replaceAll(value, "\"", "&quot;"); }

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

std::string escapedText(Sv text) { return replaceAll(text, "<", "&lt;"); }

class Writer {
public:
    explicit Writer(int designWidth) : m_designWidth(designWidth) {}

    std::string finish() {
        while (!m_open.empty()) closeTop();
        std::string head = "<meta charset=\"utf-8\">\r\n";
        if (m_designWidth > 0)
            head += "<meta name=\"viewport\" content=\"width=" + std::to_string(m_designWidth) + "\">\r\n";
        head += "<style>\r\n" + rules().pageRules + m_headRules + "</style>";
        std::string page = "<!DOCTYPE html>\r\n";
        page += m_out.substr(0, m_headAt);
        page += head;
        page += m_out.substr(m_headAt);
        return page;
    }

    void text(Sv text) { m_out += escapedText(text); }
    void raw(Sv text) { m_out += text; }

    void start(Tag tag) {
        if (declaresCharset(tag)) return;
        Rewritten r = rewrite(std::move(tag));
        if (r.dropped) return;
        m_headRules += r.headRules;
        Tag& t = r.tag;
        closeImplied(t.element);
        if (t.element == "td" || t.element == "th") {
            const std::string cells = tableCellStyle();
            if (!cells.empty()) {
                Attribute* style = nullptr;
                for (Attribute& a : t.attributes)
                    if (a.name == "style") style = &a;
                if (style) addDeclaration(style->value, cells);
                else t.attributes.push_back({"style", cells, false});
            }
        }
        m_out += '<';
        m_out += t.element;
        for (const Attribute& a : t.attributes) {
            m_out += ' ';
            m_out += a.name;
            m_out += "=\"";
            if (!a.bare) {
                const bool address = rules().addresses.contains(a.name);
                m_out += escapedAttributeValue(address ? encodedAddress(trimSpaces(a.value)) : a.value);
            }
            m_out += '"';
        }
        m_out += '>';
        if (t.element == "html" && !m_headSeen) m_headAt = m_out.size();
        if (t.element == "head") {
            m_headAt = m_out.size();
            m_headSeen = true;
        }
        if (!kVoidElements.contains(t.element)) m_open.push_back({t.element, std::move(r.cellStyle)});
    }

    void end(const std::string& element) {
        std::string name = element;
        if (auto rule = rules().elements.find(name); rule != rules().elements.end()) {
            if (rule->second.replacement.empty()) return;
            name = rule->second.replacement;
        }
        if (kVoidElements.contains(name)) return;
        closeThrough(name, {});
    }

private:
    struct Open {
        std::string element;
        std::string cellStyle;
    };

    void closeTop() {
        m_out += "</";
        m_out += m_open.back().element;
        m_out += '>';
        m_open.pop_back();
    }

    // Closes the innermost open `name` and everything inside it, unless one
    // of `boundaries` stands between; false when nothing was closed.
    bool closeThrough(Sv name, std::initializer_list<Sv> boundaries) {
        for (size_t i = m_open.size(); i-- > 0;) {
            const std::string& open = m_open[i].element;
            if (open == name) {
                while (m_open.size() > i) closeTop();
                return true;
            }
            if (std::find(boundaries.begin(), boundaries.end(), Sv(open)) != boundaries.end()) return false;
        }
        return false;
    }

    bool isOpen(Sv name) const {
        return std::any_of(m_open.begin(), m_open.end(), [&](const Open& o) { return o.element == name; });
    }

    // What a browser closes by itself when `element` starts, closed here in
    // writing so the page nests as it reads.
    void closeImplied(Sv element) {
        if (element == "body") closeThrough("head", {});
        if (kClosesParagraph.contains(element)) closeThrough("p", {"table", "td", "th", "button"});
        if (element == "form") closeThrough("form", {});
        if (element == "li") closeThrough("li", {"ul", "ol"});
        if (element == "dt" || element == "dd") {
            closeThrough("dt", {"dl"});
            closeThrough("dd", {"dl"});
        }
        if (element == "option" || element == "optgroup") closeThrough("option", {"select", "datalist"});
        if (element == "tr") closeThrough("tr", {"table"});
        if (element == "td" || element == "th") {
            closeThrough("td", {"tr", "table"});
            closeThrough("th", {"tr", "table"});
        }
    }

    std::string tableCellStyle() const {
        for (size_t i = m_open.size(); i-- > 0;)
            if (m_open[i].element == "table") return m_open[i].cellStyle;
        return {};
    }

    std::string m_out;
    std::vector<Open> m_open;
    std::string m_headRules;
    size_t m_headAt = 0;
    bool m_headSeen = false;
    int m_designWidth = 0;
};

// ---- Reading -------------------------------------------------------------

void writeContent(Writer& w, Sv element, Sv content) {
    if (element == "style") {
        w.raw(translateCss(toCrLf(content)));
    } else if (element == "script") {
        w.raw(content);
    } else {
        w.text(content);
    }
}

}  // namespace

std::string standardPage(std::string_view page, int designWidth) {
    Writer w(designWidth);
    PageTokenizer tokens(page);
    PageToken token;
    while (tokens.next(token)) {
        switch (token.kind) {
            case PageTokenKind::Text: w.text(token.source); break;
            case PageTokenKind::Comment: w.raw(token.source); break;
            case PageTokenKind::Declaration: break;  // the page's own declarations: replaced
            case PageTokenKind::RawText: writeContent(w, token.element, token.source); break;
            case PageTokenKind::EndTag: w.end(pageElementName(token.name)); break;
            case PageTokenKind::StartTag: w.start({pageElementName(token.name), readAttributes(token)}); break;
        }
    }
    return w.finish();
}

}  // namespace qingwu
