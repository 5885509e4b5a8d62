#pragma once
// The one reader of pages. A page (Chinese keywords or HTML) is cut into
// tokens — text, start tags with their attributes, end tags, comments,
// declarations and the content of elements whose content is not markup —
// that together cover every byte of the page, so a writer that copies a
// token's source gives the page back exactly. The translator, the converter
// and the standard writer all read pages through it, so they agree on what
// is a tag and what is the user's text.
//
// What opens a tag: "<" followed by an ASCII letter, or "<" or the
// full-width "＜" followed by a tag keyword of the table (表格, 1号, with
// "/" or "／" before it for an end tag). Anything else — "1 < 2",
// "x <= y", "＜注意＞" — is text. A tag ends at its first ">" or "＞"
// outside a quoted value; it may span lines. A "<" whose tag never ends is
// text. Attribute values may be quoted with " or ' or, as a Chinese input
// method types them, “ ” and ＂; "＝" serves as "=". Comments run to "-->".
// The content of script, style, textarea, title, xmp, iframe, noembed,
// noframes and plaintext runs to the element's own end tag and is one token.
//
// Linear in the length of the page on any bytes.

#include <string>
#include <string_view>
#include <vector>

namespace qingwu {

enum class PageTokenKind {
    Text,
    StartTag,
    EndTag,
    Comment,      // <!-- ... -->
    Declaration,  // <!DOCTYPE ...>, <?xml ...?>, <![CDATA[ ... ]]>
    RawText,      // the content of script, style, textarea, title, ...
};

struct PageAttribute {
    std::string_view lead;    // what stands before the name: blanks, a stray "/"
    std::string_view name;    // as typed
    std::string_view equals;  // from the name's end to the value: blanks and "=" or "＝"; empty when bare
    std::string_view openQuote;
    std::string_view value;  // as typed, without its quotes
    std::string_view closeQuote;
    bool bare() const { return equals.empty(); }
};

struct PageToken {
    PageTokenKind kind = PageTokenKind::Text;
    std::string_view source;  // the whole token as typed
    // Tags: "<", "</", "＜", "＜／", ... as typed; the name as typed; the
    // attributes (start tags); what follows them before the closer (blanks,
    // "/"); the closer, ">" or "＞".
    std::string_view opener;
    std::string_view name;
    std::vector<PageAttribute> attributes;
    std::string_view rest;
    std::string_view closer;
    // RawText: the element (lowercase HTML name) whose content this is.
    std::string element;
};

// How a page's tags are read. A page in Chinese keywords (the program's own
// pages, which the translator compiles) opens a tag with a keyword too. An
// HTML page is read as a browser reads it: only "<" and an ASCII letter, or
// "</" and one, opens a tag, so "1<表格>2" is text.
enum class TagReading { Keywords, Html };

class PageTokenizer {
public:
    explicit PageTokenizer(std::string_view page, TagReading reading = TagReading::Keywords);
    // The next token; false at the end of the page.
    bool next(PageToken& token);
    // Reads on from `at` as a reading of the page would that came to rest
    // there (no element's content pending, quotes trusted). What the
    // searches ahead found stays known, so reading several stretches of one
    // page, front to back, looks through the page once.
    void restartAt(size_t at);

private:
    bool readTag(size_t lt, PageToken& token);
    size_t findForward(std::string_view needle, size_t from, size_t slot);

    std::string_view m_page;
    TagReading m_reading;
    size_t m_pos = 0;
    std::string m_rawElement;  // after a start tag of script, style, ...: its content comes next
    // Forward searches remember their last answer, so searching again from
    // further on costs nothing while the answer still lies ahead.
    struct Found {
        size_t from = 1, at = 0;
    };
    Found m_found[9];
    // Once a tag has run to the end of the page, quotes no longer protect a
    // ">" (each later "<" would scan to the end again).
    bool m_quotesUnreliable = false;
};

// The lowercase HTML element a tag name stands for: the keyword's element
// ("表格" → "table", "１号" → "h1"), or the name itself in lower case.
std::string pageElementName(std::string_view name);

// Whether the element's content is not markup but runs to its own end tag
// as one token (script, style, textarea, title, xmp, iframe, noembed,
// noframes, plaintext).
bool isRawTextElement(std::string_view element);

// The HTML element of a tag keyword, in the table's letter case ("TABLE"),
// or empty when `name` is no keyword. `closing` looks up the end tag.
std::string_view keywordElement(std::string_view name, bool closing);

// The tag a reader of keyword pages sees start at `at` ("<表格", "＜／1号",
// "<a", "<／a"; a closer ahead given): its lowercase HTML element, empty
// when none starts there, whether it is an end tag, and whether a browser
// sees a tag start there too ("<a", "</a").
struct TagStart {
    std::string element;
    bool closing = false;
    bool html = false;
};
TagStart keywordTagStart(std::string_view text, size_t at);

// The page written back token by token: tags by `tag`, the content of a
// style element by `styleSheet` (its lines ended CR LF, as the editor ends
// them), everything else exactly as it stands. When `content` is given,
// text (element "") and the content of script, style, title, ... (after
// `styleSheet`) are written by it. The translator and 转换 differ only in
// these and in how they read tags.
std::string rewritePage(std::string_view page, void (*tag)(const PageToken&, std::string&),
                        std::string (*styleSheet)(std::string_view), TagReading reading = TagReading::Keywords,
                        void (*content)(std::string_view element, std::string_view text, std::string& out) = nullptr);

}  // namespace qingwu
