/*
 * Splits page text into tokens and rewrites a page token by token, reading tags whose markers are
 * ASCII or full-width and, in keyword reading, tag names that are Chinese keywords found through
 * the HtmlTag keyword table. PageTokenizer keeps a read position, a pending raw-text element and
 * cached forward searches, one per slot, so repeated searches over the same page cost one scan.
 * next hands out the text before a tag, then the tag, and after the start tag of a script-like
 * element its whole content up to that element's end tag. rewritePage drives the tokenizer and
 * passes tags, style sheets and content to the caller's functions.
 */
#include "page/page_tokens.h"

#include <algorithm>
#include <array>

#include "page/keyword_tables.h"
#include "text/text.h"

namespace qingwu {

namespace {

using Sv = std::string_view;
constexpr size_t npos = Sv::npos;

constexpr Sv kWideLess = "\xEF\xBC\x9C";     // ＜
constexpr Sv kWideGreater = "\xEF\xBC\x9E";  // ＞
constexpr Sv kWideSlash = "\xEF\xBC\x8F";    // ／
constexpr Sv kWideEquals = "\xEF\xBC\x9D";   // ＝
constexpr Sv kWideSpace = "\xE3\x80\x80";    // the ideographic space

// Slots of the forward searches.
enum Slot : size_t { kLess, kWideLessSlot, kCommentEnd, kGreater, kWideGreaterSlot, kQuoteSlots };

// One quote pair; the closing mark may differ from the opening one.
struct Quote {
    Sv open, close;
};
// The first two pairs are the ASCII double and single quote, each closing itself. readTag searches
// pair q in slot kQuoteSlots + q, so the order and count here must match the slots.
constexpr std::array<Quote, 4> kQuotes = {{{"\"", "\""}, {"'", "'"}, {"\xE2\x80\x9C", "\xE2\x80\x9D"}, {"\xEF\xBC\x82", "\xEF\xBC\x82"}}};

// The bound check keeps substr from throwing past the end; at the very end it sees an empty rest.
bool startsAt(Sv text, size_t at, Sv what) { return at <= text.size() && text.substr(at).starts_with(what); }

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The length of `ascii` or its full-width twin `wide` at `at`, 0 when
// neither stands there: a Chinese input method types markup either way.
size_t markAt(Sv text, size_t at, char ascii, Sv wide) {
    // For example, '<' at `at` gives 1 and "＜" gives 3, its UTF-8 length.
    if (at >= text.size()) return 0;
    if (text[at] == ascii) return 1;
    // Most characters differ in the first byte already: no comparison call.
    if (text[at] != wide.front()) return 0;
    return startsAt(text, at, wide) ? wide.size() : 0;
}

// The length of the blank at `at` inside a tag (space, tab, line ends, form
// feed, ideographic space), 0 when there is none.
size_t tagBlankAt(Sv text, size_t at) {
    // Tab, CR, LF and form feed take one byte each; otherwise an ASCII space or an ideographic
    // space.
    if (at < text.size() && (text[at] == '\t' || text[at] == '\r' || text[at] == '\n' || text[at] == '\f')) return 1;
    return markAt(text, at, ' ', kWideSpace);
}

size_t closerAt(Sv text, size_t at) { return markAt(text, at, '>', kWideGreater); }
size_t equalsAt(Sv text, size_t at) { return markAt(text, at, '=', kWideEquals); }
size_t slashAt(Sv text, size_t at) { return markAt(text, at, '/', kWideSlash); }
size_t openerCharAt(Sv text, size_t at) { return markAt(text, at, '<', kWideLess); }

size_t skipBlanks(Sv text, size_t at) {
    // Mixed runs of ASCII and wide blanks are skipped together; with no blank, `at` comes back
    // unchanged.
    for (size_t n = tagBlankAt(text, at); n > 0; n = tagBlankAt(text, at)) at += n;
    return at;
}

// A tag name runs to a blank, "/", a closer or another opener.
size_t nameRunEnd(Sv text, size_t from) {
    // Stopping at an opener too means "<a<b" ends the name "a" at the second "<".
    size_t i = from;
    while (i < text.size() && !tagBlankAt(text, i) && !slashAt(text, i) && !closerAt(text, i) && !openerCharAt(text, i))
        ++i;
    return i;
}

// An attribute name runs to a blank, "/", a closer or an equals sign; it
// takes at least one character (a stray "=" is a name, as browsers read it).
size_t attributeNameEnd(Sv text, size_t from) {
    // Starting one past `from` always takes the first character, so "==x" yields the name "=";
    // only an ASCII '/' ends the name here, unlike a tag name.
    size_t i = from + 1;
    while (i < text.size() && !tagBlankAt(text, i) && text[i] != '/' && !closerAt(text, i) && !equalsAt(text, i)) ++i;
    return std::min(i, text.size());
}

// An unquoted value runs to a blank or a closer.
size_t unquotedValueEnd(Sv text, size_t from) {
    size_t i = from;
    while (i < text.size() && !tagBlankAt(text, i) && !closerAt(text, i)) ++i;
    return i;
}

// Elements whose content is not markup, to their own end tag.
constexpr Sv kRawElements[] = {"script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes", "plaintext"};

// Turns a keyword table value such as "<div>" or "</div >" into "div": spaces trimmed, leading "<"
// and "/" and trailing ">" and spaces removed.
Sv strippedTagValue(Sv value) {
    value = trimSpaces(value);
    while (!value.empty() && (value.front() == '<' || value.front() == '/')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == '>' || value.back() == ' ')) value.remove_suffix(1);
    return value;
}

}  // namespace

// Exact, case-sensitive match, so callers pass names already lowercased.
bool isRawTextElement(Sv element) {
    return std::find(std::begin(kRawElements), std::end(kRawElements), element) != std::end(kRawElements);
}

std::string_view keywordElement(std::string_view name, bool closing) {
    // An empty name or one over 64 bytes is never looked up and gives an empty view.
    if (name.empty() || name.size() > 64) return {};
    // Asked for every tag of a page: the key is built in one buffer kept
    // by the thread, not allocated afresh.
    thread_local std::string key;
    // The key has the table's tag form, "<name>" or "</name>", with the name converted to half
    // width by appendHalfWidth.
    key = closing ? "</" : "<";
    appendHalfWidth(key, name);
    key += '>';
    auto found = lookupKeyword(KeywordTable::HtmlTag, key);
    return found ? strippedTagValue(*found) : Sv{};
}

// Falls back to the name itself; only ASCII letters are lowered, so "DIV" becomes "div".
std::string pageElementName(std::string_view name) {
    Sv element = keywordElement(name, false);
    return lowerAscii(element.empty() ? name : element);
}

// Empty when there is no opener or no name, or when the opener is "＜" or the name starts with
// something other than an ASCII letter and the name is no keyword. The last field is true only for
// an ASCII "<" with an ASCII name, closing only with an ASCII "/" right after it.
TagStart keywordTagStart(std::string_view text, size_t at) {
    const size_t opener = openerCharAt(text, at);
    if (opener == 0) return {};
    const size_t slash = slashAt(text, at + opener);
    const size_t p = at + opener + slash;
    const Sv name = text.substr(p, nameRunEnd(text, p) - p);
    if (name.empty()) return {};
    const bool asciiName = text[at] == '<' && isAsciiLetter(name.front());
    if (!asciiName && keywordElement(name, slash > 0).empty()) return {};
    return {pageElementName(name), slash > 0, asciiName && (slash == 0 || text[at + 1] == '/')};
}

PageTokenizer::PageTokenizer(std::string_view page, TagReading reading) : m_page(page), m_reading(reading) {}

// The search cache stays valid because the page is unchanged; findForward recomputes whenever a
// search starts before the cached start.
void PageTokenizer::restartAt(size_t at) {
    m_pos = at;
    m_rawElement.clear();
    m_quotesUnreliable = false;
}

// A cached search from f.from answers any later start: npos means nothing lies ahead, a hit at or
// after `from` is still the first. Example: searched from 10, found 40; from 25 returns 40 at
// once; from 45 or from 5 searches again.
size_t PageTokenizer::findForward(std::string_view needle, size_t from, size_t slot) {
    Found& f = m_found[slot];
    if (f.from <= from && (f.at == npos || f.at >= from)) return f.at;
    f.from = from;
    f.at = m_page.find(needle, from);
    return f.at;
}

bool PageTokenizer::readTag(size_t lt, PageToken& token) {
    const Sv page = m_page;
    const bool wide = page[lt] != '<';
    size_t p = lt + openerCharAt(page, lt);
    const size_t slash = slashAt(page, p);
    const bool closing = slash > 0;
    p += slash;
    const size_t nameEnd = nameRunEnd(page, p);
    const Sv name = page.substr(p, nameEnd - p);
    if (name.empty()) return false;
    // A name read after "＜" is never taken as an ASCII name.
    const bool asciiName = !wide && isAsciiLetter(name.front());
    // A browser takes only "<" and "</" before the name.
    const bool opens = m_reading == TagReading::Html ? asciiName && (slash == 0 || page[lt + 1] == '/')
                                                     : asciiName || !keywordElement(name, closing).empty();
    if (!opens) return false;
    // No closer anywhere ahead: not a tag, and no need to look further.
    const size_t anyCloser = std::min(findForward(">", nameEnd, kGreater), findForward(kWideGreater, nameEnd, kWideGreaterSlot));
    if (anyCloser == npos) return false;

    token.kind = closing ? PageTokenKind::EndTag : PageTokenKind::StartTag;
    token.opener = page.substr(lt, p - lt);
    token.name = name;
    token.attributes.clear();
    size_t i = nameEnd;
    // Each pass takes blanks and slashes as the lead, then either ends at a closer or reads one
    // attribute.
    for (;;) {
        const size_t leadStart = i;
        while (i < page.size() && (tagBlankAt(page, i) || page[i] == '/')) i += std::max<size_t>(tagBlankAt(page, i), 1);
        // Running off the page: from here until restartAt, attribute values are read unquoted, and
        // this opener is left as text.
        if (i >= page.size()) {
            m_quotesUnreliable = true;
            return false;
        }
        // rest keeps what stood before the closer, e.g. " /" in "<br />".
        if (size_t c = closerAt(page, i)) {
            token.rest = page.substr(leadStart, i - leadStart);
            token.closer = page.substr(i, c);
            token.source = page.substr(lt, i + c - lt);
            return true;
        }
        PageAttribute a;
        a.lead = page.substr(leadStart, i - leadStart);
        const size_t attrNameEnd = attributeNameEnd(page, i);
        a.name = page.substr(i, attrNameEnd - i);
        size_t j = skipBlanks(page, attrNameEnd);
        const size_t eq = equalsAt(page, j);
        // A name with no "=" is a bare attribute; going back to attrNameEnd leaves the skipped
        // blanks as the next attribute's lead.
        if (eq == 0) {
            token.attributes.push_back(a);
            i = attrNameEnd;  // the blanks lead the next attribute
            continue;
        }
        const size_t v = skipBlanks(page, j + eq);
        // equals keeps everything from the name's end to the value, blanks and mark included, so a
        // rewriter can copy the original spacing.
        a.equals = page.substr(attrNameEnd, v - attrNameEnd);
        i = v;
        bool quoted = false;
        // The closing mark is searched anywhere ahead, so a quoted value may span closers and line
        // ends; with no closing mark the value is read unquoted.
        if (!m_quotesUnreliable) {
            for (size_t q = 0; q < kQuotes.size(); ++q) {
                if (!startsAt(page, v, kQuotes[q].open)) continue;
                const size_t valueStart = v + kQuotes[q].open.size();
                const size_t close = findForward(kQuotes[q].close, valueStart, kQuoteSlots + q);
                if (close == npos) break;
                a.openQuote = kQuotes[q].open;
                a.value = page.substr(valueStart, close - valueStart);
                a.closeQuote = page.substr(close, kQuotes[q].close.size());
                i = close + kQuotes[q].close.size();
                quoted = true;
                break;
            }
        }
        // An unquoted value may be empty: in "a=>" it ends at the closer.
        if (!quoted) {
            const size_t end = unquotedValueEnd(page, v);
            a.value = page.substr(v, end - v);
            i = end;
        }
        token.attributes.push_back(a);
    }
}

bool PageTokenizer::next(PageToken& token) {
    const Sv page = m_page;
    if (m_pos >= page.size()) return false;
    token = PageToken{};

    // Set by the previous call when it returned a raw-text start tag.
    if (!m_rawElement.empty()) {
        std::string element = std::move(m_rawElement);
        m_rawElement.clear();
        size_t end = page.size();
        // plaintext content has no end tag and runs to the page end.
        if (element != "plaintext") {
            // The content ends where the element's own end tag begins.
            for (size_t at = m_pos; at < page.size();) {
                const size_t lt = std::min(findForward("<", at, kLess), findForward(kWideLess, at, kWideLessSlot));
                if (lt == npos) break;
                const size_t afterOpener = lt + openerCharAt(page, lt);
                const size_t slash = slashAt(page, afterOpener);
                if (slash > 0) {
                    const size_t nameStart = afterOpener + slash;
                    const Sv name = page.substr(nameStart, nameRunEnd(page, nameStart) - nameStart);
                    // After "＜" only a keyword makes a tag; in an HTML
                    // page only "</" and the element's own name.
                    const bool wide = page[lt] != '<';
                    const bool ends = m_reading == TagReading::Html
                                          ? !wide && slash == 1 && lowerAscii(name) == element
                                          : (!wide || !keywordElement(name, true).empty()) && pageElementName(name) == element;
                    if (!name.empty() && ends) {
                        end = lt;
                        break;
                    }
                }
                // Searching on after the opener lets an opener that ends nothing stay inside the
                // content.
                at = afterOpener;
            }
        }
        // Empty content gives no RawText token; the scan below then returns the end tag.
        if (end > m_pos) {
            token.kind = PageTokenKind::RawText;
            token.source = page.substr(m_pos, end - m_pos);
            token.element = std::move(element);
            m_pos = end;
            return true;
        }
    }

    for (size_t at = m_pos;;) {
        const size_t lt = std::min(findForward("<", at, kLess), findForward(kWideLess, at, kWideLessSlot));
        if (lt == npos) break;
        PageToken tag;
        size_t end = npos;
        // "<!-->" and "<!--->" end at once as empty comments; an unclosed comment runs to the page
        // end.
        if (page[lt] == '<' && startsAt(page, lt, "<!--")) {
            tag.kind = PageTokenKind::Comment;
            if (startsAt(page, lt + 4, ">")) end = lt + 5;
            else if (startsAt(page, lt + 4, "->")) end = lt + 6;
            else {
                const size_t close = findForward("-->", lt + 4, kCommentEnd);
                end = close == npos ? page.size() : close + 3;
            }
        } else if (page[lt] == '<' && (startsAt(page, lt, "<!") || startsAt(page, lt, "<?"))) {
            tag.kind = PageTokenKind::Declaration;
            const size_t close = findForward(">", lt + 2, kGreater);
            end = close == npos ? page.size() : close + 1;
        } else if (readTag(lt, tag)) {
            end = lt + tag.source.size();
        }
        // Not a tag: the search resumes past this opener, which stays in the text.
        if (end == npos) {
            at = lt + openerCharAt(page, lt);
            continue;
        }
        if (lt > m_pos) {  // the text before it first; the tag is read again next time
            token.kind = PageTokenKind::Text;
            token.source = page.substr(m_pos, lt - m_pos);
            m_pos = lt;
            return true;
        }
        tag.source = page.substr(lt, end - lt);
        // In Html reading the element name is only lowered; in keyword reading it is mapped
        // through the keyword table, so a keyword for script also starts raw text.
        if (tag.kind == PageTokenKind::StartTag) {
            const std::string element =
                m_reading == TagReading::Html ? lowerAscii(tag.name) : pageElementName(tag.name);
            if (isRawTextElement(element)) m_rawElement = element;
        }
        token = std::move(tag);
        m_pos = end;
        return true;
    }
    // No tag remains: the rest of the page is one text token.
    token.kind = PageTokenKind::Text;
    token.source = page.substr(m_pos);
    m_pos = page.size();
    return true;
}

// `tag` appends each tag's rewritten form to out; `styleSheet` returns a style element's rewritten
// content; `content`, which may be null, receives text with its raw element, empty for plain text.
// Comments and declarations are copied as they are.
std::string rewritePage(std::string_view page, void (*tag)(const PageToken&, std::string&),
                        std::string (*styleSheet)(std::string_view), TagReading reading,
                        void (*content)(std::string_view element, std::string_view text, std::string& out)) {
    std::string out;
    // Room for an eighth more than the page, e.g. 900 bytes for an 800-byte page, as rewriting may
    // lengthen it.
    out.reserve(page.size() + page.size() / 8);
    PageTokenizer tokens(page, reading);
    PageToken token;
    while (tokens.next(token)) {
        const bool isTag = token.kind == PageTokenKind::StartTag || token.kind == PageTokenKind::EndTag;
        // Only a style sheet holds keywords; a script, a text area or a
        // title is the user's own text.
        const bool isStyle = token.kind == PageTokenKind::RawText && token.element == "style";
        const bool isContent = token.kind == PageTokenKind::Text || token.kind == PageTokenKind::RawText;
        // A style sheet gets CR LF line ends before styleSheet, and its result then goes through
        // `content` when one is given.
        if (isTag) tag(token, out);
        else if (isStyle && content) content(token.element, styleSheet(toCrLf(token.source)), out);
        else if (isStyle) out += styleSheet(toCrLf(token.source));
        else if (isContent && content) content(token.element, token.source, out);
        else out.append(token.source);
    }
    return out;
}

}  // namespace qingwu
