#pragma once
// The one reader of style text: a style sheet (a style element's content, a
// .css file) and a declaration list (a style attribute's value, a rule's
// block). It gives spans into the text and never copies it, so a writer
// copies every byte it does not change exactly as typed.
//
// Strings ('…' or "…", a backslash escaping the next character, a line end
// ending an unclosed one), comments (/* … */, or to the end) and nested
// brackets are read as CSS reads them: a ";", ":", "{" or "}" inside them
// cuts nothing. Whatever the text holds, the reader is linear in its length
// and never fails; a block whose "}" never comes runs to the end.

#include <string_view>
#include <vector>

namespace qingwu {

// The bytes [begin, end) of the text read.
struct TextSpan {
    size_t begin = 0;
    size_t end = 0;

    bool empty() const { return begin == end; }
    size_t size() const { return end - begin; }
    std::string_view of(std::string_view text) const { return text.substr(begin, end - begin); }
};

inline constexpr size_t kNoColon = std::string_view::npos;

// One declaration of a declaration list.
struct CssDeclaration {
    // Between its separators: from after the ";" before it (or the list's
    // start) to its own ";" (or the list's end), blanks and comments included.
    TextSpan whole;
    // Its first through last character that is neither a blank nor part of a
    // comment; empty (at whole.begin) for a declaration of blanks and
    // comments only.
    TextSpan code;
    // The text before its first ":" and the text after it, blanks trimmed;
    // without a ":" the name is the whole code and the value is empty.
    TextSpan name;
    TextSpan value;
    size_t colon = kNoColon;  // where that ":" stands
    bool ended = false;       // a ";" stands at whole.end

    bool hasColon() const { return colon != kNoColon; }
    // The declaration as an editor takes it: its code through its ";".
    TextSpan statement() const { return {code.begin, ended && !code.empty() ? whole.end + 1 : code.end}; }
};

// The declarations of `within` (all of `text` by default), cut at each ";"
// outside strings, comments and brackets. The wholes and the ";" between
// them cover `within` exactly: a list ending in ";" has an empty last one.
// Spans are offsets into `text`.
std::vector<CssDeclaration> readDeclarationList(std::string_view text);
std::vector<CssDeclaration> readDeclarationList(std::string_view text, TextSpan within);

// The spans of `piece` read as one declaration, uncut (a ";" in it is part
// of its value).
CssDeclaration readDeclaration(std::string_view text, TextSpan piece);

enum class CssItemKind : unsigned char {
    Rule,     // a selector and its block
    AtRule,   // "@…" ended by ";" or by its block
    Comment,  // a comment between items
    Stray,    // text that makes no rule: a "}" without its "{", a selector the text ends in
};

// One item of a style sheet, at the sheet's top level.
struct CssItem {
    CssItemKind kind = CssItemKind::Rule;
    // From its first character through its "}" or ";" (the whole comment),
    // or to the end of the sheet when neither comes.
    TextSpan whole;
    // The selector or at-rule's prelude: from its first character to its
    // "{" (or its end), trailing blanks trimmed.
    TextSpan prelude;
    // The "{" through its matching "}" (or the end); empty without a block.
    TextSpan block;
    bool closed = false;  // ended by its "}", ";" or "*/"

    bool hasBlock() const { return !block.empty(); }
    // Between the block's braces.
    TextSpan blockContent() const {
        if (block.empty()) return {};
        return {block.begin + 1, closed ? block.end - 1 : block.end};
    }
};

struct CssSheet {
    std::vector<CssItem> items;     // in order; only blanks and the "<!--" "-->" markers lie between them
    std::vector<TextSpan> comments;  // every comment, in preludes and blocks too, in order
};

CssSheet readStyleSheet(std::string_view css);

// Whether each line of a sheet lies wholly inside one comment, for the
// writers that go line by line: a comment is copied as it stands. Lines are
// views into the text given and are asked in their order.
class CssCommentLines {
public:
    explicit CssCommentLines(std::string_view css) : css_(css), comments_(readStyleSheet(css).comments) {}
    bool inComment(std::string_view line);

private:
    std::string_view css_;
    std::vector<TextSpan> comments_;
    size_t next_ = 0;
};

// A blank of a style sheet: space, tab, CR, LF, form feed.
bool isCssBlank(char c);
// `span` without the blanks at its ends.
TextSpan trimCssBlanks(std::string_view text, TextSpan span);

}  // namespace qingwu
