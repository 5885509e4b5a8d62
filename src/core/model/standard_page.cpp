#include "model/standard_page.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "model/keyword_tables.h"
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

constexpr Sv kWideSpace = "\xE3\x80\x80";   // 　
constexpr Sv kWideEquals = "\xEF\xBC\x9D";  // ＝
constexpr Sv kWideGreater = "\xEF\xBC\x9E";  // ＞

// The length of the blank at `at` (a space, tab, line end or ideographic
// space), 0 when there is none.
size_t blankAt(Sv text, size_t at) {
    if (at >= text.size()) return 0;
    const char c = text[at];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') return 1;
    return text.substr(at).starts_with(kWideSpace) ? kWideSpace.size() : 0;
}

size_t skipBlanks(Sv text, size_t at) {
    for (size_t n = blankAt(text, at); n > 0; n = blankAt(text, at)) at += n;
    return at;
}

// The quote that opens at `at` and its closing twin; the curly and
// full-width quotes a Chinese input method types count as well.
struct Quote {
    Sv open, close;
};
constexpr Quote kQuotes[] = {{"\"", "\""}, {"'", "'"}, {"\xE2\x80\x9C", "\xE2\x80\x9D"}, {"\xEF\xBC\x82", "\xEF\xBC\x82"}};

std::optional<Quote> quoteAt(Sv text, size_t at) {
    for (const Quote& q : kQuotes)
        if (text.substr(at).starts_with(q.open)) return q;
    return std::nullopt;
}

// Where the tag that begins after `from` ends: its ">" outside quoted values.
// npos when the tag never ends.
size_t tagEnd(Sv text, size_t from) {
    bool afterEquals = false;
    for (size_t i = from; i < text.size();) {
        if (text[i] == '>') return i;
        if (text.substr(i).starts_with(kWideGreater)) return i;
        if (afterEquals) {
            if (auto q = quoteAt(text, i)) {
                size_t close = text.find(q->close, i + q->open.size());
                if (close != Sv::npos) {
                    i = close + q->close.size();
                    afterEquals = false;
                    continue;
                }
            }
        }
        if (text[i] == '=') afterEquals = true;
        else if (text.substr(i).starts_with(kWideEquals)) afterEquals = true, i += kWideEquals.size() - 1;
        else if (!blankAt(text, i)) afterEquals = false;
        ++i;
    }
    return Sv::npos;
}

size_t closerLength(Sv text, size_t at) {
    if (at >= text.size()) return 0;
    if (text[at] == '>') return 1;
    return text.substr(at).starts_with(kWideGreater) ? kWideGreater.size() : 0;
}

// ---- Names ---------------------------------------------------------------

// The element an element name stands for, lowercase: the keyword's
// translation, or the name itself.
std::string elementName(Sv rawName) {
    const std::string name = toHalfWidth(rawName);
    std::string tag = "<" + name + ">";
    if (auto found = lookupKeyword(KeywordTable::HtmlTag, tag)) {
        Sv english = trimSpaces(*found);
        while (!english.empty() && (english.front() == '<' || english.front() == '/')) english.remove_prefix(1);
        while (!english.empty() && english.back() == '>') english.remove_suffix(1);
        return lowerAscii(english);
    }
    return isAscii(name) ? lowerAscii(name) : name;
}

std::string attributeName(Sv rawName) {
    const std::string name = toHalfWidth(rawName);
    if (auto found = lookupKeyword(KeywordTable::HtmlAttribute, name)) return lowerAscii(trimSpaces(*found));
    return isAscii(name) ? lowerAscii(name) : name;
}

std::string removeLineEnds(Sv text) {
    std::string out;
    for (char c : text)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

std::string styleValue(Sv value) {
    return removeLineEnds(translator::translateDeclarations(toHalfWidth(value)));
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

// The attributes of a tag's text after its name. Names and unquoted values
// are keywords and are normalised like the translator's; quoted values are
// kept as typed.
std::vector<Attribute> readAttributes(Sv body) {
    std::vector<Attribute> out;
    size_t i = 0;
    while (true) {
        i = skipBlanks(body, i);
        if (i >= body.size()) break;
        if (body[i] == '/') {
            ++i;
            continue;
        }
        size_t nameEnd = i;
        while (nameEnd < body.size() && !blankAt(body, nameEnd) && body[nameEnd] != '=' &&
               !body.substr(nameEnd).starts_with(kWideEquals))
            ++nameEnd;
        Attribute a;
        Sv rawName = body.substr(i, nameEnd - i);
        size_t next = skipBlanks(body, nameEnd);
        size_t equalsLength = next < body.size() && body[next] == '=' ? 1
                              : body.substr(next).starts_with(kWideEquals) ? kWideEquals.size()
                                                                           : 0;
        if (rawName.empty() && equalsLength == 0) {  // a stray character: step over it
            ++i;
            continue;
        }
        a.name = attributeName(rawName);
        if (equalsLength == 0) {
            a.bare = true;
            i = nameEnd;
        } else {
            size_t v = skipBlanks(body, next + equalsLength);
            auto q = v < body.size() ? quoteAt(body, v) : std::nullopt;
            size_t close = q ? body.find(q->close, v + q->open.size()) : Sv::npos;
            if (q && close != Sv::npos) {
                a.value = std::string(body.substr(v + q->open.size(), close - v - q->open.size()));
                i = close + q->close.size();
            } else {
                size_t end = v;
                while (end < body.size() && !blankAt(body, end)) ++end;
                a.value = toHalfWidth(body.substr(v, end - v));
                i = end;
            }
            if (a.name == "style") {
                a.value = styleValue(a.value);
            } else if (auto found = lookupKeyword(KeywordTable::AttributeValue, a.value)) {
                a.value = lowerAscii(trimSpaces(*found));
            }
        }
        if (!a.name.empty()) out.push_back(std::move(a));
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

std::string replaceAll(std::string text, Sv what, Sv with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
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
// Elements whose content is not markup: read up to their own end tag.
const std::set<std::string, std::less<>> kTextElements = {"script", "style", "textarea", "title"};
// Elements that end an open paragraph when they start.
const std::set<std::string, std::less<>> kClosesParagraph = {
    "address", "article", "aside", "blockquote", "details", "dialog", "div",  "dl",     "fieldset",
    "figcaption", "figure", "footer", "form",   "h1",     "h2",     "h3",   "h4",     "h5",
    "h6",      "header", "hgroup", "hr",       "main",   "menu",   "nav",  "ol",     "p",
    "pre",     "section", "table", "ul"};

std::string escapedAttributeValue(Sv value) { return replaceAll(std::string(value), "\"", "&quot;"); }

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

std::string escapedText(Sv text) { return replaceAll(std::string(text), "<", "&lt;"); }

class Writer {
public:
    std::string finish() {
        while (!m_open.empty()) closeTop();
        std::string head = "<meta charset=\"utf-8\">\r\n<style>\r\n" + rules().pageRules + m_headRules + "</style>";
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
};

// ---- Reading -------------------------------------------------------------

bool beginsName(Sv text, size_t at) {
    if (at >= text.size()) return false;
    const unsigned char c = static_cast<unsigned char>(text[at]);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}

size_t nameEnd(Sv text, size_t from) {
    size_t i = from;
    while (i < text.size() && !blankAt(text, i) && text[i] != '/' && !closerLength(text, i)) ++i;
    return i;
}

// Where the end tag of text element `element` begins, from `from` on.
size_t textElementEnd(Sv page, size_t from, Sv element) {
    for (size_t at = page.find("</", from); at != Sv::npos; at = page.find("</", at + 2)) {
        size_t end = nameEnd(page, at + 2);
        if (elementName(page.substr(at + 2, end - at - 2)) == element) return at;
    }
    return Sv::npos;
}

void writeStyleOrScript(Writer& w, Sv element, Sv content) {
    if (element == "style") {
        w.raw(translateCss(content));
    } else if (element == "script") {
        w.raw(content);
    } else {
        w.text(content);
    }
}

}  // namespace

std::string standardPage(std::string_view page) {
    Writer w;
    size_t pos = 0;
    while (pos < page.size()) {
        size_t lt = page.find('<', pos);
        if (lt == Sv::npos) {
            w.text(page.substr(pos));
            break;
        }
        w.text(page.substr(pos, lt - pos));
        Sv rest = page.substr(lt);
        if (rest.starts_with("<!--")) {
            size_t close = page.find("-->", lt + 4);
            size_t end = close == Sv::npos ? page.size() : close + 3;
            w.raw(page.substr(lt, end - lt));
            pos = end;
            continue;
        }
        if (rest.starts_with("<!") || rest.starts_with("<?")) {  // the page's own declarations: replaced
            size_t close = page.find('>', lt);
            pos = close == Sv::npos ? page.size() : close + 1;
            continue;
        }
        const bool closing = rest.starts_with("</");
        const size_t nameAt = lt + (closing ? 2 : 1);
        size_t close = beginsName(page, nameAt) ? tagEnd(page, nameAt) : Sv::npos;
        if (close == Sv::npos) {  // no tag after all
            w.text("<");
            pos = lt + 1;
            continue;
        }
        const size_t nameStop = nameEnd(page, nameAt);
        const std::string element = elementName(page.substr(nameAt, nameStop - nameAt));
        pos = close + closerLength(page, close);
        if (closing) {
            w.end(element);
            continue;
        }
        w.start({element, readAttributes(page.substr(nameStop, close - nameStop))});
        if (kTextElements.contains(element)) {
            size_t end = textElementEnd(page, pos, element);
            if (end == Sv::npos) end = page.size();
            writeStyleOrScript(w, element, page.substr(pos, end - pos));
            pos = end;
        }
    }
    return w.finish();
}

}  // namespace qingwu
