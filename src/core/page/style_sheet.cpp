#include "page/style_sheet.h"

namespace qingwu {

namespace {

using Sv = std::string_view;

bool isQuote(char c) { return c == '"' || c == '\''; }
bool opensBracket(char c) { return c == '(' || c == '[' || c == '{'; }
bool closesBracket(char c) { return c == ')' || c == ']' || c == '}'; }

bool commentAt(Sv t, size_t at) { return t[at] == '/' && at + 1 < t.size() && t[at + 1] == '*'; }

// Past the comment at `at`: through its "*/", or to the end of `t`.
size_t skipComment(Sv t, size_t at) {
    const size_t close = t.find("*/", at + 2);
    return close == Sv::npos ? t.size() : close + 2;
}

// Past the string whose quote stands at `at`: through its closing quote, or
// to the line end that breaks it, or to the end of `t`.
size_t skipString(Sv t, size_t at) {
    const char quote = t[at];
    size_t i = at + 1;
    while (i < t.size()) {
        const char c = t[i];
        if (c == '\\') i += 2;
        else if (c == quote) return i + 1;
        else if (c == '\n' || c == '\r' || c == '\f') return i;
        else ++i;
    }
    return t.size();
}

// Where the declaration's name and value lie, once its code and colon are known.
void splitAtColon(Sv t, CssDeclaration& d) {
    if (!d.hasColon()) {
        d.name = d.code;
        d.value = {d.code.end, d.code.end};
        return;
    }
    d.name = trimCssBlanks(t, {d.code.begin, d.colon});
    d.value = trimCssBlanks(t, {d.colon + 1, d.code.end});
}

size_t readBlock(Sv css, size_t open, CssSheet& sheet, bool& closed) {
    int depth = 1;
    for (size_t i = open + 1; i < css.size();) {
        const char c = css[i];
        if (commentAt(css, i)) {
            const size_t end = skipComment(css, i);
            sheet.comments.push_back({i, end});
            i = end;
            continue;
        }
        if (isQuote(c)) {
            i = skipString(css, i);
            continue;
        }
        ++i;
        if (c == '{') ++depth;
        if (c == '}' && --depth == 0) {
            closed = true;
            return i;
        }
    }
    closed = false;
    return css.size();
}

// The item that begins at `begin` (no blank, comment or marker): a rule
// through its block, an at-rule through its ";" or block, or the text up
// to a "}" without its "{" or to the end. Returns where it ends.
size_t readItem(Sv css, size_t begin, CssSheet& sheet) {
    CssItem item;
    item.kind = css[begin] == '@' ? CssItemKind::AtRule : CssItemKind::Rule;
    size_t lastSolid = begin;
    auto finish = [&](CssItemKind kind, size_t end, bool closed) {
        item.kind = kind;
        item.prelude = {begin, lastSolid};
        item.whole = {begin, end};
        item.closed = closed;
        sheet.items.push_back(item);
        return end;
    };
    for (size_t i = begin; i < css.size();) {
        const char c = css[i];
        if (commentAt(css, i)) {
            const size_t end = skipComment(css, i);
            sheet.comments.push_back({i, end});
            i = lastSolid = end;
            continue;
        }
        if (isQuote(c)) {
            i = lastSolid = skipString(css, i);
            continue;
        }
        if (c == '{') {
            bool closed = false;
            const size_t end = readBlock(css, i, sheet, closed);
            item.block = {i, end};
            return finish(item.kind, end, closed);
        }
        if (c == '}') return finish(CssItemKind::Stray, i + 1, true);
        if (c == ';' && item.kind == CssItemKind::AtRule) return finish(CssItemKind::AtRule, i + 1, true);
        ++i;
        if (!isCssBlank(c)) lastSolid = i;
    }
    return finish(item.kind == CssItemKind::AtRule ? CssItemKind::AtRule : CssItemKind::Stray, css.size(), false);
}

}  // namespace

bool isCssBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

TextSpan trimCssBlanks(std::string_view text, TextSpan span) {
    while (span.begin < span.end && isCssBlank(text[span.begin])) ++span.begin;
    while (span.end > span.begin && isCssBlank(text[span.end - 1])) --span.end;
    return span;
}

namespace {

// A declaration's code read as it goes (comments and blanks are passed over
// by the caller): a string is taken whole, brackets are counted and the
// first colon outside them is noted.
struct DeclarationCode {
    size_t begin = Sv::npos;
    size_t end;
    int depth = 0;

    explicit DeclarationCode(size_t start) : end(start) {}

    // Reads the code at `i`; where the next read begins.
    size_t read(Sv t, size_t i, CssDeclaration& d) {
        const char c = t[i];
        if (begin == Sv::npos) begin = i;
        if (isQuote(c)) return end = skipString(t, i);
        if (opensBracket(c)) ++depth;
        else if (closesBracket(c) && depth > 0) --depth;
        else if (c == ':' && depth == 0 && !d.hasColon()) d.colon = i;
        return end = i + 1;
    }
    TextSpan span(size_t at) const { return begin == Sv::npos ? TextSpan{at, at} : TextSpan{begin, end}; }
};

}  // namespace

CssDeclaration readDeclaration(std::string_view text, TextSpan piece) {
    const Sv t = text.substr(0, piece.end);
    CssDeclaration d;
    d.whole = piece;
    DeclarationCode code(piece.begin);
    for (size_t i = piece.begin; i < t.size();) {
        if (commentAt(t, i)) i = skipComment(t, i);
        else if (isCssBlank(t[i])) ++i;
        else i = code.read(t, i, d);
    }
    d.code = code.span(piece.begin);
    splitAtColon(t, d);
    return d;
}

std::vector<CssDeclaration> readDeclarationList(std::string_view text) {
    return readDeclarationList(text, {0, text.size()});
}

// One pass: each declaration's code and colon are found while the list is
// cut, as readDeclaration finds them in its piece (a piece holds no ";" that
// would cut, and its strings, comments and brackets are the list's).
std::vector<CssDeclaration> readDeclarationList(std::string_view text, TextSpan within) {
    const Sv t = text.substr(0, within.end);
    std::vector<CssDeclaration> out;
    CssDeclaration d;
    d.whole.begin = within.begin;
    DeclarationCode code(within.begin);
    auto finish = [&](size_t end, bool ended) {
        d.whole.end = end;
        d.code = code.span(d.whole.begin);
        d.ended = ended;
        splitAtColon(t, d);
        out.push_back(d);
        d = CssDeclaration{};
        d.whole.begin = end + 1;
        code = DeclarationCode(end + 1);
    };
    for (size_t i = within.begin; i < t.size();) {
        if (commentAt(t, i)) i = skipComment(t, i);
        else if (isCssBlank(t[i])) ++i;
        else if (t[i] == ';' && code.depth == 0) finish(i++, true);
        else i = code.read(t, i, d);
    }
    finish(t.size(), false);
    return out;
}

CssSheet readStyleSheet(std::string_view css) {
    static constexpr Sv kOpenMarker = "<!--", kCloseMarker = "-->";
    CssSheet sheet;
    for (size_t i = 0; i < css.size();) {
        // Blanks and the markers that hid a sheet from old browsers stand
        // between items without being part of one.
        if (isCssBlank(css[i])) {
            ++i;
        } else if (css.substr(i).starts_with(kOpenMarker)) {
            i += kOpenMarker.size();
        } else if (css.substr(i).starts_with(kCloseMarker)) {
            i += kCloseMarker.size();
        } else if (commentAt(css, i)) {
            const size_t end = skipComment(css, i);
            const bool closed = end - i >= 4 && css.substr(end - 2, 2) == "*/";
            sheet.comments.push_back({i, end});
            sheet.items.push_back({CssItemKind::Comment, {i, end}, {}, {}, closed});
            i = end;
        } else {
            i = readItem(css, i, sheet);
        }
    }
    return sheet;
}

bool CssCommentLines::inComment(std::string_view line) {
    const size_t begin = static_cast<size_t>(line.data() - css_.data());
    const size_t end = begin + line.size();
    // The comments are in order and apart: the first that ends at or after
    // the line is the only one that may hold it.
    while (next_ < comments_.size() && comments_[next_].end < end) ++next_;
    return next_ < comments_.size() && comments_[next_].begin <= begin;
}

}  // namespace qingwu
