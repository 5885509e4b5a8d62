#include "page/page_follow.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "page/page_generator.h"
#include "page/page_tokens.h"
#include "page/translator.h"
#include "text/text.h"

namespace qingwu {

namespace {

using Sv = std::string_view;
constexpr size_t npos = Sv::npos;

constexpr Sv kWideLess = "\xEF\xBC\x9C";   // ＜
constexpr Sv kWideSlash = "\xEF\xBC\x8F";  // ／

bool isCssBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// The end of the line end (CR LF, LF or CR) at `at`, or `at` when none
// stands there: a block takes the line end the generator wrote after it.
size_t lineEndAfter(Sv text, size_t at) {
    if (at < text.size() && text[at] == '\r') ++at;
    else if (at < text.size() && text[at] == '\n') return at + 1;
    else return at;
    if (at < text.size() && text[at] == '\n') ++at;
    return at;
}

// The ids the page is searched for: the design's components first (in the
// generator's order), then the gone ones.
class IdIndex {
public:
    explicit IdIndex(const std::vector<std::string>& ids) {
        for (size_t i = 0; i < ids.size(); ++i) map_.emplace(Sv(ids[i]), static_cast<int>(i));
    }
    int find(Sv id) const {
        const auto it = map_.find(id);
        return it == map_.end() ? -1 : it->second;
    }

private:
    std::unordered_map<Sv, int> map_;
};

// One element block or style rule that carries an id of the index.
struct Found {
    size_t begin = 0, end = 0;  // its bytes, the line end after it included
    int id = -1;
    bool rule = false;
    // A rule: its style element, start tag to end tag and the line end after
    // it; whether the element holds this rule and blanks only; whether its
    // start tag has no attributes.
    size_t sheetBegin = 0, sheetEnd = 0;
    bool alone = false;
    bool bareSheet = false;
};

struct Span {
    size_t begin = 0, end = 0;
};

// What the page reader found in a page, all before `reliableEnd`.
struct PageReading {
    std::vector<Found> found;  // by where they begin
    size_t reliableEnd = 0;
    std::vector<Span> styleElements;  // closed ones, with the line end after them
    size_t headEnd = npos;            // the first </HEAD>
    size_t bodyStart = npos;          // the first <BODY>
    std::vector<size_t> formEnds, bodyEnds;
};

// --- the style sheet -------------------------------------------------------

// Past a string of the style sheet: to its closing quote, or to the line end
// that breaks it (CSS ends a string there).
size_t skipCssString(Sv css, size_t at) {
    const char quote = css[at];
    size_t i = at + 1;
    while (i < css.size()) {
        const char c = css[i];
        if (c == '\\') i += 2;
        else if (c == quote) return i + 1;
        else if (c == '\n' || c == '\r' || c == '\f') return i;
        else ++i;
    }
    return css.size();
}

// The top-level rules of one style sheet whose whole selector is "#ID" with
// an id of the index. A rule runs from its "#" through its matching "}" and
// the line end after it; one whose "}" never comes runs to the end of the
// sheet. `at` is where the sheet's content starts in the page.
void readStyleSheet(Sv css, size_t at, const IdIndex& ids, Span sheet, bool bare, std::vector<Found>& found) {
    size_t i = 0;
    size_t first = npos;  // the prelude's first character that is no blank or comment
    int depth = 0;
    Found rule;  // the rule being read, when rule.id >= 0
    rule.rule = true;
    // The rule's whole content is the sheet's, blanks aside: the generator
    // writes every rule in a style element of its own.
    auto finish = [&](size_t end) {
        rule.end = end;
        size_t lo = 0, hi = css.size();
        while (lo < hi && isCssBlank(css[lo])) ++lo;
        while (hi > lo && isCssBlank(css[hi - 1])) --hi;
        size_t ruleHi = end;
        while (ruleHi > rule.begin && isCssBlank(css[ruleHi - 1])) --ruleHi;
        rule.alone = lo == rule.begin && hi == ruleHi;
        rule.begin += at;
        rule.end += at;
        found.push_back(rule);
        rule.id = -1;
    };
    while (i < css.size()) {
        const char c = css[i];
        if (c == '/' && i + 1 < css.size() && css[i + 1] == '*') {
            const size_t close = css.find("*/", i + 2);
            i = close == npos ? css.size() : close + 2;
            continue;
        }
        if (depth == 0 && first == npos) {
            // Blanks and the markers that hid sheets from old browsers lead a
            // prelude without being part of it.
            if (isCssBlank(c)) {
                ++i;
                continue;
            }
            if (css.substr(i).starts_with("<!--") || css.substr(i).starts_with("-->")) {
                i += css[i] == '<' ? 4 : 3;
                continue;
            }
        }
        if (c == '"' || c == '\'') {
            if (depth == 0 && first == npos) first = i;
            i = skipCssString(css, i);
            continue;
        }
        if (c == '{') {
            if (depth == 0 && first != npos && css[first] == '#') {
                Sv id = css.substr(first + 1, i - first - 1);
                while (!id.empty() && isCssBlank(id.back())) id.remove_suffix(1);
                const bool plain = !id.empty() && std::none_of(id.begin(), id.end(), isCssBlank);
                rule.id = plain ? ids.find(id) : -1;
                rule.begin = first;
                rule.sheetBegin = sheet.begin;
                rule.sheetEnd = sheet.end;
                rule.bareSheet = bare;
            }
            ++depth;
            ++i;
            continue;
        }
        if (c == '}') {
            ++i;
            if (depth > 0 && --depth > 0) continue;
            if (rule.id >= 0) finish(lineEndAfter(css, i));
            first = npos;
            continue;
        }
        if (depth == 0) {
            if (first == npos) first = i;
            // An at-rule without a block ends at ";"; a selector does not.
            if (c == ';' && css[first] == '@') first = npos;
        }
        ++i;
    }
    if (rule.id >= 0) finish(css.size());
}

// --- the page --------------------------------------------------------------

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

size_t wideOrAscii(Sv text, size_t at, char ascii, Sv wide) {
    if (at >= text.size()) return 0;
    if (text[at] == ascii) return 1;
    return text.substr(at).starts_with(wide) ? wide.size() : 0;
}

// Where a tag name that starts at `from` ends, as the tokenizer reads it: at
// a blank, a slash, a closer or another opener.
size_t tagNameEnd(Sv text, size_t from) {
    static constexpr Sv kStops[] = {" ", "\t", "\r", "\n", "\f", "\xE3\x80\x80", "/", kWideSlash, ">",
                                    "\xEF\xBC\x9E", "<", kWideLess};
    size_t i = from;
    while (i < text.size()) {
        const Sv rest = text.substr(i);
        if (std::any_of(std::begin(kStops), std::end(kStops), [&](Sv s) { return rest.starts_with(s); })) break;
        ++i;
    }
    return i;
}

// Where, in a text token, a "<" or "＜" stands that names a tag: the
// tokenizer took it for text only because nothing after it closed the tag,
// so text written after it could make it one. npos when there is none.
size_t openTagInText(Sv text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t opener = wideOrAscii(text, i, '<', kWideLess);
        if (opener == 0) continue;
        size_t p = i + opener;
        const size_t slash = wideOrAscii(text, p, '/', kWideSlash);
        p += slash;
        const Sv name = text.substr(p, tagNameEnd(text, p) - p);
        if (name.empty()) continue;
        if ((opener == 1 && isAsciiLetter(name.front())) || !keywordElement(name, slash > 0).empty()) return i;
    }
    return npos;
}

// A value that starts with a quote but was read unquoted: its closing quote
// was nowhere ahead, and one written later would close it.
bool hasOpenQuote(const PageToken& tag) {
    static constexpr Sv kQuotes[] = {"\"", "'", "\xE2\x80\x9C", "\xEF\xBC\x82"};
    for (const PageAttribute& a : tag.attributes) {
        if (!a.openQuote.empty() || a.bare()) continue;
        if (std::any_of(std::begin(kQuotes), std::end(kQuotes), [&](Sv q) { return a.value.starts_with(q); }))
            return true;
    }
    return false;
}

bool isIdAttribute(Sv name) { return lowerAscii(name) == "id" || translator::attributeKeyword(name) == "id"; }

PageReading readPage(Sv page, const IdIndex& ids) {
    PageReading r;
    r.reliableEnd = page.size();
    struct OpenDiv {
        size_t begin, tagEnd;
        int id;
    };
    std::vector<OpenDiv> divs;
    // A style, script, title, ... element whose end tag has not come yet.
    size_t rawStart = npos;
    std::string rawElement;
    bool rawBare = false;
    Sv rawContent;
    bool stopped = false;

    PageTokenizer tokens(page);
    PageToken t;
    while (!stopped && tokens.next(t)) {
        const size_t at = static_cast<size_t>(t.source.data() - page.data());
        const size_t end = at + t.source.size();
        auto stopAt = [&](size_t where) {
            r.reliableEnd = where;
            stopped = true;
        };
        if (rawStart != npos) {
            if (t.kind == PageTokenKind::RawText && rawContent.data() == nullptr) {
                rawContent = t.source;
                continue;
            }
            // The content ran to the end of the page, or its end tag never
            // closed (or holds a quote that never closes): what comes after
            // may be the element's.
            if (t.kind != PageTokenKind::EndTag || hasOpenQuote(t)) {
                stopAt(rawStart);
                break;
            }
            if (rawElement == "style") {
                const Span sheet{rawStart, lineEndAfter(page, end)};
                r.styleElements.push_back(sheet);
                if (!rawContent.empty())
                    readStyleSheet(rawContent, static_cast<size_t>(rawContent.data() - page.data()), ids, sheet,
                                   rawBare, r.found);
            }
            rawStart = npos;
            continue;
        }
        switch (t.kind) {
            case PageTokenKind::Text:
                if (const size_t open = openTagInText(t.source); open != npos) stopAt(at + open);
                break;
            case PageTokenKind::Comment:
                if (!t.source.ends_with("-->")) stopAt(at);
                break;
            case PageTokenKind::Declaration:
                if (!t.source.ends_with(">")) stopAt(at);
                break;
            case PageTokenKind::RawText: break;  // only after a start tag, handled above
            case PageTokenKind::StartTag:
            case PageTokenKind::EndTag: {
                if (hasOpenQuote(t)) {
                    stopAt(at);
                    break;
                }
                const std::string element = pageElementName(t.name);
                const bool start = t.kind == PageTokenKind::StartTag;
                if (start && isRawTextElement(element)) {
                    rawStart = at;
                    rawElement = element;
                    rawBare = t.attributes.empty();
                    rawContent = {};
                } else if (element == "div" && start) {
                    int id = -1;
                    for (const PageAttribute& a : t.attributes) {
                        if (!isIdAttribute(a.name)) continue;
                        if (!a.bare()) id = ids.find(a.value);
                        break;  // a browser takes the first
                    }
                    divs.push_back({at, end, id});
                } else if (element == "div") {
                    if (divs.empty()) break;
                    const OpenDiv open = divs.back();
                    divs.pop_back();
                    if (open.id >= 0) r.found.push_back({open.begin, lineEndAfter(page, end), open.id});
                } else if (element == "body" && start) {
                    if (r.bodyStart == npos) r.bodyStart = at;
                } else if (element == "body") {
                    r.bodyEnds.push_back(at);
                } else if (element == "head" && !start) {
                    if (r.headEnd == npos) r.headEnd = at;
                } else if (element == "form" && !start) {
                    r.formEnds.push_back(at);
                }
                break;
            }
        }
    }
    if (!stopped && rawStart != npos) r.reliableEnd = rawStart;
    // A block whose end tag never comes is its start tag.
    for (const OpenDiv& open : divs)
        if (open.id >= 0) r.found.push_back({open.begin, lineEndAfter(page, open.tagEnd), open.id});
    std::sort(r.found.begin(), r.found.end(), [](const Found& a, const Found& b) { return a.begin < b.begin; });
    return r;
}

// --- the design's part of a block ------------------------------------------
//
// A component's rule and element hold the design's values and whatever the
// user added inside them. The design owns, by name, the declarations of its
// rule and the attributes of its tags; the tags it writes (by element, in
// their order); and the text where it writes text (a caption, a cell, an
// item). A design change writes those again in place; every other byte of
// the block (declarations, attributes, tags, comments and text the user
// added) stays.

// Every declaration a component's rule may hold, written or not (a size the
// kind may leave out, a layer): one the design no longer writes is taken
// out, not left with a stale value.
constexpr Sv kLayoutDeclarations[] = {"position", "left", "top", "width", "height", "z-index",
                                      "定位", "左边", "上边", "宽度", "高度", "堆叠顺序"};

// The elements the generator writes in a component's block. A block is the
// design's own structure of these; any other tag in it is the user's.
constexpr Sv kDesignElements[] = {"div", "input", "label", "select", "option", "textarea",
                                  "font", "img", "embed", "table", "tr", "td", "a"};

// Attributes the generator writes on an element only in some states (a
// checked box, an edit box with content, a table with colours, a hidden
// player, a cell of the first row or column, which states its column's
// width or its row's height): the design owns them even where it writes
// none now, so a cell that moves to another place in the grid takes the
// size of its new place and no other.
struct StateAttributes {
    Sv element;
    std::vector<Sv> names;
};
const StateAttributes kStateAttributes[] = {
    {"input", {"value", "checked"}},
    {"option", {"selected"}},
    {"embed", {"hidden", "style"}},
    {"img", {"width", "height", "alt", "src", "style"}},
    {"font", {"color", "face", "size", "style"}},
    {"td", {"style"}},
    {"table", {"width", "height", "border", "cellspacing", "cellpadding", "framespacing", "bgcolor", "bordercolor",
               "bordercolorlight", "bordercolordark", "background"}},
};

// Text the design writes inside these elements is their content: the
// design owns it even when it is empty (an empty cell, a caption cleared).
constexpr Sv kContentAfterStart[] = {"td", "option", "font", "textarea"};
constexpr Sv kContentBeforeEnd[] = {"td", "font", "textarea", "label"};

template <size_t N>
bool among(const Sv (&table)[N], Sv word) {
    return std::find(std::begin(table), std::end(table), word) != std::end(table);
}

Sv trimCss(Sv s) {
    while (!s.empty() && isCssBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isCssBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool isBlank(Sv s) { return std::all_of(s.begin(), s.end(), isCssBlank); }

// One change of a block's text; an insertion when end == begin.
struct Patch {
    size_t begin = 0, end = 0;
    std::string text;
};

std::string applyPatches(Sv text, std::vector<Patch>& patches) {
    std::stable_sort(patches.begin(), patches.end(), [](const Patch& a, const Patch& b) {
        if (a.begin != b.begin) return a.begin < b.begin;
        return (a.end == a.begin) > (b.end == b.begin);
    });
    std::string out;
    out.reserve(text.size() + 64);
    size_t at = 0;
    for (const Patch& p : patches) {
        if (p.begin < at) continue;  // never overlapping as made; kept safe anyway
        out.append(text.substr(at, p.begin - at));
        out += p.text;
        at = p.end;
    }
    out.append(text.substr(at));
    return out;
}

// One declaration of a rule: from its first character through its ";"
// (or its last character when no ";" ends it), and its name as the design
// compares names.
struct Declaration {
    size_t begin = 0, end = 0;
    std::string name;
};

// The declarations of the rule's block (the first "{" to its "}"); nested
// blocks and comments between declarations are no declarations. `open` is
// where the block opens, npos when it never closes.
std::vector<Declaration> readDeclarations(Sv rule, size_t& open) {
    std::vector<Declaration> out;
    open = rule.find('{');
    if (open == npos) return out;
    int depth = 1;
    size_t start = npos, lastSolid = 0;
    auto finish = [&](size_t end) {
        Declaration d{start, end, {}};
        const Sv text = rule.substr(start, end - start);
        const size_t colon = text.find(':');
        if (colon != npos) d.name = lowerAscii(trimCss(text.substr(0, colon)));
        out.push_back(std::move(d));
        start = npos;
    };
    for (size_t i = open + 1; i < rule.size();) {
        const char c = rule[i];
        if (c == '/' && i + 1 < rule.size() && rule[i + 1] == '*') {
            const size_t close = rule.find("*/", i + 2);
            i = close == npos ? rule.size() : close + 2;
            continue;
        }
        if (isCssBlank(c)) {
            ++i;
            continue;
        }
        if (c == '}' && depth == 1) {
            if (start != npos) finish(lastSolid);
            return out;
        }
        if (depth == 1 && start == npos && c != ';') start = i;
        if (c == '"' || c == '\'') {
            i = skipCssString(rule, i);
            lastSolid = i;
            continue;
        }
        if (c == '{') ++depth;
        if (c == '}') --depth;
        ++i;
        lastSolid = i;
        if (c == ';' && depth == 1 && start != npos) finish(i);
    }
    open = npos;
    return out;
}

// The rule `old` with the design's declarations from `design` (the rule as
// the generator writes it now): each one the design owns written again
// where it stands, one it no longer writes taken out, a new one added after
// the one the generator writes before it.
std::string mergeRule(Sv old, Sv design) {
    size_t oldOpen = 0, designOpen = 0;
    const std::vector<Declaration> mine = readDeclarations(design, designOpen);
    const std::vector<Declaration> theirs = readDeclarations(old, oldOpen);
    // A rule whose "}" never comes is broken code: the design's own rule
    // (which closes) takes its place.
    if (oldOpen == npos || designOpen == npos) return std::string(design);
    std::unordered_map<std::string, size_t> byName;
    for (size_t j = 0; j < mine.size(); ++j) byName.emplace(mine[j].name, j);
    auto owned = [&](const std::string& name) {
        return !name.empty() && (byName.contains(name) || among(kLayoutDeclarations, name));
    };
    auto text = [&](size_t j) { return std::string(design.substr(mine[j].begin, mine[j].end - mine[j].begin)); };

    std::vector<Patch> patches;
    std::vector<size_t> placedAt(mine.size(), npos);  // where in `old` each of the design's ends
    for (const Declaration& d : theirs) {
        if (!owned(d.name)) continue;
        const auto it = byName.find(d.name);
        if (it != byName.end() && placedAt[it->second] == npos) {
            placedAt[it->second] = d.end;
            patches.push_back({d.begin, d.end, text(it->second)});
            continue;
        }
        size_t begin = d.begin;
        while (begin > oldOpen + 1 && (old[begin - 1] == ' ' || old[begin - 1] == '\t')) --begin;
        patches.push_back({begin, d.end, {}});
    }
    size_t anchor = npos;
    for (size_t j = 0; j < mine.size(); ++j) {
        if (placedAt[j] != npos) {
            anchor = placedAt[j];
            continue;
        }
        if (anchor == npos) {
            anchor = oldOpen + 1;
            patches.push_back({anchor, anchor, std::string(design.substr(designOpen + 1, mine[j].end - designOpen - 1))});
        } else {
            patches.push_back({anchor, anchor, std::string(design.substr(mine[j - 1].end, mine[j].end - mine[j - 1].end))});
        }
    }
    return applyPatches(old, patches);
}

// A name as the design compares names: the HTML word of a keyword, else
// the name in lower case.
std::string attributeKey(Sv name) {
    const Sv keyword = translator::attributeKeyword(name);
    return keyword.empty() ? lowerAscii(name) : lowerAscii(keyword);
}

// An attribute as typed, the blanks before it included.
Span attributeSpan(Sv text, const PageAttribute& a) {
    const char* begin = a.lead.empty() ? a.name.data() : a.lead.data();
    const char* end = a.name.data() + a.name.size();
    for (Sv part : {a.equals, a.openQuote, a.value, a.closeQuote})
        if (!part.empty()) end = std::max(end, part.data() + part.size());
    return {static_cast<size_t>(begin - text.data()), static_cast<size_t>(end - text.data())};
}

bool startsBlank(Sv text) { return !text.empty() && (isCssBlank(text.front()) || text.starts_with("\xE3\x80\x80")); }

// The design's attributes of `mine` written into the user's tag `theirs`:
// each one the design owns written again where it stands (the first of a
// name), one it no longer writes taken out, a new one after the design's
// one before it; the user's stay as typed. Where two pieces come to stand
// together that did not before, a blank keeps them apart, so an unquoted
// value never runs on into what follows it.
void mergeTag(Sv old, const PageToken& theirs, Sv design, const PageToken& mine, std::vector<Patch>& patches) {
    const std::string element = pageElementName(mine.name);
    std::unordered_map<std::string, size_t> byName;
    for (size_t j = 0; j < mine.attributes.size(); ++j) byName.emplace(attributeKey(mine.attributes[j].name), j);
    auto owned = [&](const std::string& key) {
        if (byName.contains(key)) return true;
        for (const StateAttributes& s : kStateAttributes)
            if (s.element == element) return std::find(s.names.begin(), s.names.end(), key) != s.names.end();
        return false;
    };
    auto text = [&](size_t j) {
        const Span s = attributeSpan(design, mine.attributes[j]);
        return design.substr(s.begin, s.end - s.begin);
    };
    // What becomes of each of the user's attributes: kept (npos), the
    // design's j, or taken out (the design's count).
    const size_t takenOut = mine.attributes.size();
    std::vector<size_t> becomes(theirs.attributes.size(), npos);
    std::vector<char> placed(mine.attributes.size(), 0);
    for (size_t i = 0; i < theirs.attributes.size(); ++i) {
        const std::string key = attributeKey(theirs.attributes[i].name);
        if (!owned(key)) continue;
        const auto it = byName.find(key);
        const bool first = it != byName.end() && !placed[it->second];
        becomes[i] = first ? it->second : takenOut;
        if (first) placed[it->second] = 1;
    }

    const size_t nameEnd = static_cast<size_t>(theirs.name.data() + theirs.name.size() - old.data());
    const size_t restBegin =
        static_cast<size_t>((theirs.rest.empty() ? theirs.closer.data() : theirs.rest.data()) - old.data());
    // The attributes cover the tag from its name to its rest; should they
    // not, the tag is written as the design writes it rather than lose bytes.
    size_t covered = nameEnd;
    for (const PageAttribute& a : theirs.attributes) {
        const Span s = attributeSpan(old, a);
        if (s.begin != covered) break;
        covered = s.end;
    }
    if (covered != restBegin) {
        const size_t tagBegin = static_cast<size_t>(theirs.source.data() - old.data());
        patches.push_back({tagBegin, tagBegin + theirs.source.size(), std::string(mine.source)});
        return;
    }
    std::string out;
    size_t lastEnd = nameEnd;  // where the last piece written ended in `old`; npos: the design's
    auto write = [&](Sv piece, size_t begin, size_t end) {
        if (!startsBlank(piece) && (begin == npos || begin != lastEnd)) out += ' ';
        out += piece;
        lastEnd = end;
    };
    auto writeNew = [&](size_t from) {
        for (size_t j = from; j < mine.attributes.size() && !placed[j]; ++j) write(text(j), npos, npos);
    };
    writeNew(0);
    for (size_t i = 0; i < theirs.attributes.size(); ++i) {
        const Span s = attributeSpan(old, theirs.attributes[i]);
        if (becomes[i] == npos) {
            write(old.substr(s.begin, s.end - s.begin), s.begin, s.end);
        } else if (becomes[i] != takenOut) {
            write(text(becomes[i]), npos, npos);
            writeNew(becomes[i] + 1);
        }
    }
    if (!theirs.rest.empty() && lastEnd != restBegin && !startsBlank(theirs.rest)) out += ' ';
    if (old.substr(nameEnd, restBegin - nameEnd) != out) patches.push_back({nameEnd, restBegin, std::move(out)});
}

// A block's tokens, and which of them are tags of the design's elements.
struct BlockReading {
    std::vector<PageToken> tokens;
    std::vector<size_t> designTags;  // indexes into tokens
};

BlockReading readBlock(Sv text) {
    BlockReading r;
    PageTokenizer tokenizer(text);
    PageToken t;
    while (tokenizer.next(t)) {
        if ((t.kind == PageTokenKind::StartTag || t.kind == PageTokenKind::EndTag) &&
            among(kDesignElements, pageElementName(t.name)))
            r.designTags.push_back(r.tokens.size());
        r.tokens.push_back(std::move(t));
    }
    return r;
}

size_t tokenBegin(Sv text, const PageToken& t) { return static_cast<size_t>(t.source.data() - text.data()); }
size_t tokenEnd(Sv text, const PageToken& t) { return tokenBegin(text, t) + t.source.size(); }

bool sameTag(const PageToken& a, const PageToken& b) {
    return a.kind == b.kind && pageElementName(a.name) == pageElementName(b.name);
}

// The element block `old` with the design's part from `design` (the block
// as the generator writes it now). The design's tags are paired by element
// in their order from either end; between two pairs, the text is the
// design's where it writes text (or an element's content) and the user's
// where it writes only blanks. Where the design's tags no longer pair (rows
// or items added or taken out, another kind of control), that stretch is
// the design's anew.
std::string mergeBlock(Sv old, Sv design) {
    const BlockReading theirs = readBlock(old), mine = readBlock(design);
    const size_t kOld = theirs.designTags.size(), kNew = mine.designTags.size();
    if (kOld == 0 || kNew == 0) return std::string(design);
    auto oldTag = [&](size_t i) -> const PageToken& { return theirs.tokens[theirs.designTags[i]]; };
    auto newTag = [&](size_t i) -> const PageToken& { return mine.tokens[mine.designTags[i]]; };
    const size_t least = std::min(kOld, kNew);
    size_t prefix = 0;
    while (prefix < least && sameTag(oldTag(prefix), newTag(prefix))) ++prefix;
    size_t suffix = 0;
    while (suffix < least - prefix && sameTag(oldTag(kOld - 1 - suffix), newTag(kNew - 1 - suffix))) ++suffix;

    std::vector<Patch> patches;
    auto pair = [&](size_t i, size_t j) {
        if (oldTag(i).kind == PageTokenKind::StartTag) mergeTag(old, oldTag(i), design, newTag(j), patches);
    };
    // The text between the design's tags i-1 and i (j-1 and j in the design).
    auto gap = [&](size_t i, size_t j) {
        const PageToken& before = newTag(j - 1);
        const PageToken& after = newTag(j);
        const size_t from = tokenEnd(design, before), to = tokenBegin(design, after);
        bool designs = kNew == 2;  // the block's own content (a label's caption)
        for (size_t k = mine.designTags[j - 1] + 1; k < mine.designTags[j] && !designs; ++k)
            designs = mine.tokens[k].kind != PageTokenKind::Text || !isBlank(mine.tokens[k].source);
        designs = designs ||
                  (before.kind == PageTokenKind::StartTag && among(kContentAfterStart, pageElementName(before.name))) ||
                  (after.kind == PageTokenKind::EndTag && among(kContentBeforeEnd, pageElementName(after.name)));
        if (!designs) return;
        const size_t oldFrom = tokenEnd(old, oldTag(i - 1)), oldTo = tokenBegin(old, oldTag(i));
        if (old.substr(oldFrom, oldTo - oldFrom) != design.substr(from, to - from))
            patches.push_back({oldFrom, oldTo, std::string(design.substr(from, to - from))});
    };
    for (size_t i = 0; i < prefix; ++i) {
        pair(i, i);
        if (i > 0) gap(i, i);
    }
    for (size_t s = suffix; s-- > 0;) {
        const size_t i = kOld - 1 - s, j = kNew - 1 - s;
        pair(i, j);
        if (s + 1 < suffix) gap(i, j);
    }
    if (prefix == kOld && prefix == kNew) return applyPatches(old, patches);
    // The stretch that no longer pairs, from the last paired tag before it
    // to the first after it, is the design's.
    const size_t oldFrom = prefix > 0 ? tokenEnd(old, oldTag(prefix - 1)) : 0;
    const size_t oldTo = suffix > 0 ? tokenBegin(old, oldTag(kOld - suffix)) : old.size();
    const size_t from = prefix > 0 ? tokenEnd(design, newTag(prefix - 1)) : 0;
    const size_t to = suffix > 0 ? tokenBegin(design, newTag(kNew - suffix)) : design.size();
    patches.push_back({oldFrom, oldTo, std::string(design.substr(from, to - from))});
    return applyPatches(old, patches);
}

// --- following the design --------------------------------------------------

// What the generator writes for one component.
struct Written {
    Sv block;
    Sv rule;
    Sv sheet;  // the rule in its style element, with the line end after it
};

struct Edit {
    size_t begin = 0, end = 0;  // end == begin: an insertion
    Sv text;                    // what replaces the range; empty for a removal
    bool removal = false;
    size_t order = 0;  // insertions at one place: the generator's order, a rule before a block
};

bool isSafeBefore(char c) { return isCssBlank(c) || c == '>' || c == '}' || c == ';'; }

}  // namespace

FollowedPage followDesign(std::string_view code, const PageModel& model, Mode mode, const PageSettings& settings,
                          const std::vector<std::string>& goneIds, const std::vector<ComponentCode>& kept) {
    // The design's ids in the generator's order, then the gone ones.
    std::vector<std::string> ids;
    std::unordered_set<std::string> seen;
    for (ComponentKind kind : generatorOrder())
        for (const Component& c : model.components(kind)) {
            std::string id = elementId(kind, c.tag);
            if (seen.insert(id).second) ids.push_back(std::move(id));
        }
    const int componentCount = static_cast<int>(ids.size());
    for (const std::string& id : goneIds)
        if (seen.insert(id).second) ids.push_back(id);
    const IdIndex index(ids);

    // Each component's blocks as the generator writes them, read from its
    // page by the same reader, so the texts are its own byte for byte.
    const std::string generated = generatePageCode(model, mode, settings);
    std::vector<Written> written(static_cast<size_t>(componentCount));
    for (const Found& f : readPage(generated, index).found) {
        if (f.id >= componentCount) continue;
        Written& w = written[static_cast<size_t>(f.id)];
        const Sv text = Sv(generated).substr(f.begin, f.end - f.begin);
        if (!f.rule && w.block.empty()) w.block = text;
        if (f.rule && w.rule.empty()) {
            w.rule = text;
            if (f.alone && f.bareSheet) w.sheet = Sv(generated).substr(f.sheetBegin, f.sheetEnd - f.sheetBegin);
        }
    }

    const PageReading page = readPage(code, index);
    std::vector<Edit> edits;
    FollowedPage out;
    std::deque<std::string> made;  // merged and made texts, kept in place for the edits that view them
    std::unordered_map<std::string, size_t> removedAt;  // a gone id's place in out.removed
    std::vector<int> chosenBlock(static_cast<size_t>(componentCount), -1), chosenRule(chosenBlock);

    // Replace the first block and rule of each component and remove every
    // gone one, outermost first: what lies inside a range that is rewritten
    // goes with it.
    size_t coveredUntil = 0;
    for (size_t k = 0; k < page.found.size(); ++k) {
        const Found& f = page.found[k];
        const bool gone = f.id >= componentCount;
        size_t begin = f.begin, end = f.end;
        // A deleted component's own style element goes whole, as the
        // generator would not have written it.
        if (gone && f.rule && f.alone && f.bareSheet) {
            begin = f.sheetBegin;
            end = f.sheetEnd;
        }
        if (begin < coveredUntil) continue;
        const Sv old = code.substr(f.begin, f.end - f.begin);
        if (gone) {
            edits.push_back({begin, end, {}, true});
            // The first rule and element of a deleted component, as they
            // were, for an undo of the deletion to bring back.
            const std::string& id = ids[static_cast<size_t>(f.id)];
            const auto [it, fresh] = removedAt.emplace(id, out.removed.size());
            if (fresh) out.removed.push_back({id, {}, {}});
            std::string& kept = f.rule ? out.removed[it->second].rule : out.removed[it->second].element;
            if (kept.empty()) kept = old;
        } else {
            int& chosen = (f.rule ? chosenRule : chosenBlock)[static_cast<size_t>(f.id)];
            const Written& w = written[static_cast<size_t>(f.id)];
            const Sv text = f.rule ? w.rule : w.block;
            if (chosen >= 0 || text.empty()) continue;  // a second one is the user's
            chosen = static_cast<int>(k);
            // A block that already reads as the design writes it (every
            // component but the changed ones) needs no merging.
            if (old == text) made.emplace_back(text);
            else made.push_back(f.rule ? mergeRule(old, text) : mergeBlock(old, text));
            edits.push_back({begin, end, made.back()});
        }
        coveredUntil = end;
    }

    // Whether a place lies inside a range that is rewritten (its ends are
    // not inside).
    const std::vector<Edit> rewritten = edits;
    auto inside = [&](size_t at) {
        auto it = std::upper_bound(rewritten.begin(), rewritten.end(), at,
                                   [](size_t p, const Edit& e) { return p < e.begin; });
        if (it == rewritten.begin()) return false;
        --it;
        return it->begin < at && at < it->end;
    };
    auto lastOutside = [&](const std::vector<size_t>& places, size_t before) {
        for (auto it = places.rbegin(); it != places.rend(); ++it)
            if (*it < before && !inside(*it)) return *it;
        return npos;
    };

    // Where rules and blocks go when no component's is in the code.
    size_t sheetPlace = 0;
    {
        bool placed = false;
        for (auto it = page.styleElements.rbegin(); it != page.styleElements.rend() && !placed; ++it) {
            if (page.bodyStart != npos && it->begin > page.bodyStart) continue;
            if (inside(it->end)) continue;
            sheetPlace = it->end;
            placed = true;
        }
        if (!placed && page.headEnd != npos && !inside(page.headEnd)) sheetPlace = page.headEnd;
        else if (!placed && page.bodyStart != npos && !inside(page.bodyStart)) sheetPlace = page.bodyStart;
    }
    size_t blockPlace = page.reliableEnd;
    {
        const size_t bodyEnd = lastOutside(page.bodyEnds, npos);
        const size_t formEnd = lastOutside(page.formEnds, bodyEnd);
        if (formEnd != npos) blockPlace = formEnd;
        else if (bodyEnd != npos) blockPlace = bodyEnd;
    }

    const std::string_view sheetOpen = mode == Mode::Chinese ? "<样式表>\r\n" : "<STYLE>\r\n";
    const std::string_view sheetClose = mode == Mode::Chinese ? "</样式表>\r\n" : "</STYLE>\r\n";
    // What an undo of a deletion brings back: the component's own code.
    std::unordered_map<Sv, const ComponentCode*> keptOf;
    for (const ComponentCode& k : kept) keptOf.emplace(Sv(k.id), &k);
    auto keptText = [&](size_t i, bool rule) -> const std::string* {
        const auto it = keptOf.find(Sv(ids[i]));
        if (it == keptOf.end()) return nullptr;
        const std::string& text = rule ? it->second->rule : it->second->element;
        return text.empty() ? nullptr : &text;
    };

    // The nearest component before (else after) in the generator's order
    // whose block is in the code.
    auto anchors = [&](const std::vector<int>& chosen) {
        std::vector<std::pair<int, int>> near(chosen.size(), {-1, -1});
        int last = -1;
        for (size_t i = 0; i < chosen.size(); ++i) {
            near[i].first = last;
            if (chosen[i] >= 0) last = chosen[i];
        }
        last = -1;
        for (size_t i = chosen.size(); i-- > 0;) {
            near[i].second = last;
            if (chosen[i] >= 0) last = chosen[i];
        }
        return near;
    };
    const auto blockNear = anchors(chosenBlock), ruleNear = anchors(chosenRule);
    for (size_t i = 0; i < static_cast<size_t>(componentCount); ++i) {
        const Written& w = written[i];
        if (chosenBlock[i] < 0 && !w.block.empty()) {
            Sv block = w.block;
            if (const std::string* old = keptText(i, false)) {
                made.push_back(mergeBlock(*old, w.block));
                block = made.back();
            }
            size_t at = blockPlace;
            if (blockNear[i].first >= 0) at = page.found[static_cast<size_t>(blockNear[i].first)].end;
            else if (blockNear[i].second >= 0) at = page.found[static_cast<size_t>(blockNear[i].second)].begin;
            edits.push_back({at, at, block, false, 2 * i + 1});
            out.writtenAgain.push_back(ids[i]);
        }
        if (chosenRule[i] < 0 && !w.rule.empty()) {
            Sv rule = w.rule, sheet = w.sheet;
            if (const std::string* old = keptText(i, true)) {
                made.push_back(mergeRule(*old, w.rule));
                rule = made.back();
                if (!sheet.empty()) {
                    const size_t at = static_cast<size_t>(w.rule.data() - sheet.data());
                    made.push_back(std::string(sheet.substr(0, at)) + std::string(rule) +
                                   std::string(sheet.substr(at + w.rule.size())));
                    sheet = made.back();
                }
            }
            if (sheet.empty()) {
                made.push_back(std::string(sheetOpen) + std::string(rule) + std::string(sheetClose));
                sheet = made.back();
            }
            // Next to a rule that has its style element to itself goes a
            // style element; inside a shared sheet, the rule alone.
            size_t at = sheetPlace;
            Sv text = sheet;
            if (const int before = ruleNear[i].first; before >= 0) {
                const Found& n = page.found[static_cast<size_t>(before)];
                at = n.alone ? n.sheetEnd : n.end;
                if (!n.alone) text = rule;
            } else if (const int after = ruleNear[i].second; after >= 0) {
                const Found& n = page.found[static_cast<size_t>(after)];
                at = n.alone ? n.sheetBegin : n.begin;
                if (!n.alone) text = rule;
            }
            edits.push_back({at, at, text, false, 2 * i});
        }
    }

    // Insertions at a place go before a range that begins there, in the
    // generator's order.
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
        if (a.begin != b.begin) return a.begin < b.begin;
        const bool aInserts = a.end == a.begin, bInserts = b.end == b.begin;
        if (aInserts != bInserts) return aInserts;
        return a.order < b.order;
    });

    std::string& result = out.code;
    size_t extra = 0;
    for (const Edit& e : edits) extra += e.text.size();
    result.reserve(code.size() + extra);
    size_t at = 0;
    for (size_t k = 0; k < edits.size(); ++k) {
        const Edit& e = edits[k];
        result.append(code.substr(at, e.begin - at));
        result.append(e.text);
        at = std::max(at, e.end);
        if (!e.removal) continue;
        // What stood on either side of a removed block must not run
        // together into something new ("<" and "b>", "/" and "*"): a blank
        // keeps them apart.
        char next = 0;
        bool known = true;
        if (k + 1 < edits.size() && edits[k + 1].begin == e.end) {
            known = !edits[k + 1].text.empty();
            if (known) next = edits[k + 1].text.front();
        } else if (e.end < code.size()) {
            next = code[e.end];
        } else {
            continue;  // nothing follows
        }
        const char first = code[e.begin];
        const bool safeNext = known && (isCssBlank(next) || next == '<' || (next == '#' && first == '#'));
        if (result.empty() || isSafeBefore(result.back()) || safeNext) continue;
        const size_t lineEnd = e.end - (code.substr(e.begin, e.end - e.begin).ends_with("\r\n") ? 2
                                        : (code[e.end - 1] == '\n' || code[e.end - 1] == '\r') ? 1
                                                                                                 : 0);
        if (lineEnd < e.end) result.append(code.substr(lineEnd, e.end - lineEnd));
        else result += ' ';
    }
    result.append(code.substr(at));
    return out;
}

std::vector<ComponentBlock> componentBlocks(std::string_view code, const PageModel& model) {
    std::vector<std::string> ids;
    for (ComponentKind kind : allKinds())
        for (const Component& c : model.components(kind)) ids.push_back(elementId(kind, c.tag));
    const IdIndex index(ids);
    // As followDesign reads them: the first rule and the first element of
    // an id are the component's, the others the user's.
    std::vector<char> hasRule(ids.size()), hasElement(ids.size());
    std::vector<ComponentBlock> blocks;
    for (const Found& f : readPage(code, index).found) {
        if (f.id < 0) continue;
        char& seen = f.rule ? hasRule[static_cast<size_t>(f.id)] : hasElement[static_cast<size_t>(f.id)];
        if (seen) continue;
        seen = 1;
        blocks.push_back({ids[static_cast<size_t>(f.id)], f.begin, f.end, f.rule});
    }
    return blocks;
}

namespace {

size_t offsetIn(std::string_view whole, std::string_view part) { return static_cast<size_t>(part.data() - whole.data()); }

bool isTagNamed(const PageToken& t, std::string_view chinese, std::string_view english) {
    return t.name == chinese || lowerAscii(t.name) == english;
}

bool isBodyPictureOrColour(std::string_view name) {
    const std::string lower = lowerAscii(name);
    return name == "背景颜色" || name == "背景图片" || lower == "bgcolor" || lower == "background";
}

// Where an attribute as typed begins: at the blanks before it.
size_t attributeBegin(std::string_view code, const PageAttribute& a) {
    return offsetIn(code, a.lead.empty() ? a.name : a.lead);
}

struct Replacement {
    size_t begin = 0;
    size_t end = 0;
    std::string text;
};

}  // namespace

std::string followFrame(std::string_view code, Mode mode, const PageSettings& settings) {
    std::vector<Replacement> edits;
    // From a quote, tag, comment or raw element that never ends onwards,
    // text written into the page could end it and change how the rest
    // reads: that part is left as it stands.
    const size_t reliableEnd = readPage(code, IdIndex({})).reliableEnd;
    PageTokenizer tokens(code);
    PageToken t;
    bool titleDone = false, bodyDone = false;
    // Inside the first title: where its text begins, and the text once read.
    std::optional<size_t> titleText;
    std::optional<std::string_view> titleRead;
    while ((!titleDone || !bodyDone) && tokens.next(t)) {
        if (offsetIn(code, t.source) + t.source.size() > reliableEnd) break;
        if (titleText) {
            const size_t begin = *titleText;
            if (!titleRead && (t.kind == PageTokenKind::RawText || t.kind == PageTokenKind::Text)) {
                titleRead = t.source;
                continue;
            }
            titleText.reset();
            // Only a title that ends is rewritten: without its end tag its
            // text runs on over the page.
            if (t.kind == PageTokenKind::EndTag && isTagNamed(t, "标题", "title")) {
                const std::string_view old = titleRead.value_or(std::string_view());
                const std::string title = pageText(settings.title);
                if (old != title) edits.push_back({begin, begin + old.size(), title});
                continue;
            }
        }
        if (t.kind != PageTokenKind::StartTag) continue;
        if (!titleDone && isTagNamed(t, "标题", "title")) {
            titleDone = true;
            titleText = offsetIn(code, t.source) + t.source.size();
            titleRead.reset();
            continue;
        }
        if (!bodyDone && isTagNamed(t, "内容", "body")) {
            bodyDone = true;
            std::string tag(t.opener);
            tag += t.name;
            // Each attribute runs to where the next begins; the last to the
            // blanks or "/" before the tag's closer.
            const size_t tail = offsetIn(code, t.closer) - t.rest.size();
            for (size_t k = 0; k < t.attributes.size(); ++k) {
                const size_t begin = attributeBegin(code, t.attributes[k]);
                const size_t end = k + 1 < t.attributes.size() ? attributeBegin(code, t.attributes[k + 1]) : tail;
                const PageAttribute& a = t.attributes[k];
                if (isBodyPictureOrColour(a.name)) continue;
                tag += code.substr(begin, end - begin);
                // "c=" with nothing after it would take the next attribute
                // written after it for its value: it is written as the empty
                // value it is.
                if (!a.bare() && a.value.empty() && a.openQuote.empty()) tag += "\"\"";
            }
            tag += bodyAttributes(mode, settings);
            tag += t.rest;
            tag += t.closer;
            if (tag != t.source) edits.push_back({offsetIn(code, t.source), offsetIn(code, t.source) + t.source.size(), tag});
        }
    }
    // A title element that is still open at the end of the page is left.
    std::sort(edits.begin(), edits.end(), [](const Replacement& a, const Replacement& b) { return a.begin < b.begin; });
    std::string out;
    out.reserve(code.size() + 64);
    size_t at = 0;
    for (const Replacement& e : edits) {
        out.append(code.substr(at, e.begin - at));
        out += e.text;
        at = e.end;
    }
    out.append(code.substr(at));
    return out;
}

}  // namespace qingwu
