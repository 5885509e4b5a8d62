#include "page/code_index.h"

#include <algorithm>

#include "page/page_tokens.h"
#include "page/style_sheet.h"
#include "page/translator.h"
#include "text/text.h"

namespace qingwu {

namespace {

using Sv = std::string_view;
constexpr size_t npos = Sv::npos;

constexpr Sv kWideLess = "\xEF\xBC\x9C";   // ＜
constexpr Sv kWideSlash = "\xEF\xBC\x8F";  // ／

// The end of the line end (CR LF, LF or CR) at `at`, or `at` when none
// stands there: a block takes the line end the generator wrote after it.
size_t lineEndAfter(Sv text, size_t at) {
    if (at < text.size() && text[at] == '\r') ++at;
    else if (at < text.size() && text[at] == '\n') return at + 1;
    else return at;
    if (at < text.size() && text[at] == '\n') ++at;
    return at;
}

// --- the style sheet -------------------------------------------------------

// The top-level rules of one style sheet whose whole selector is "#ID". A
// rule runs from its "#" through its matching "}" and the line end after
// it; one whose "}" never comes runs to the end of the sheet. `at` is where
// the sheet's content starts in the page.
template <class Intern>
void findIdRules(Sv css, size_t at, Intern& intern, CodeSpan sheet, bool bare, std::vector<IndexedBlock>& found) {
    // The rule's whole content is the sheet's, blanks aside: the generator
    // writes every rule in a style element of its own.
    const TextSpan content = trimCssBlanks(css, {0, css.size()});
    for (const CssItem& item : readStyleSheet(css).items) {
        if (item.kind != CssItemKind::Rule || !item.hasBlock()) continue;
        const Sv prelude = item.prelude.of(css);
        if (!prelude.starts_with('#')) continue;
        const Sv id = prelude.substr(1);
        if (id.empty() || std::any_of(id.begin(), id.end(), isCssBlank)) continue;
        IndexedBlock rule;
        rule.id = intern(id);
        rule.rule = true;
        rule.begin = item.whole.begin;
        rule.end = item.closed ? lineEndAfter(css, item.whole.end) : css.size();
        rule.alone = content.begin == rule.begin && content.end == trimCssBlanks(css, {rule.begin, rule.end}).end;
        rule.sheetBegin = sheet.begin;
        rule.sheetEnd = sheet.end;
        rule.bareSheet = bare;
        rule.begin += at;
        rule.end += at;
        found.push_back(rule);
    }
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

bool isTagNamed(const PageToken& t, Sv chinese, Sv english) {
    return t.name == chinese || lowerAscii(t.name) == english;
}

}  // namespace

// What one reading from a resting place found, in the order it stands.
struct CodeIndex::Reading {
    std::vector<IndexedBlock> blocks;
    std::vector<CodeSpan> sheets;
    std::vector<size_t> headEnds, bodyStarts, bodyEnds, formEnds;
    std::vector<TitleSpan> titles;
    std::vector<CodeSpan> bodyTags;
    std::vector<size_t> rests;
    size_t stop = npos;  // the first byte that cannot be read for certain
    size_t met = npos;   // where it came to rest where the old reading did
};

namespace {

// Reads `page` from `from`, a place where the reading is at rest (no
// element block or style element open, the token before it not text, so no
// text after it could change where it stands), until the end, a place it
// cannot read for certain, or a resting place where `meets` says the old
// reading rested too. Tokens read from a resting place are the tokens a
// reading from the start gives there: the tokenizer looks only forward.
template <class Intern, class Meets>
void readFrom(Sv page, PageTokenizer& tokens, size_t from, Intern& intern, Meets meets, CodeIndex::Reading& r) {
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
    bool rawTitle = false;
    size_t titleTextBegin = 0;
    bool stopped = false;
    bool afterText = false;

    tokens.restartAt(from);
    PageToken t;
    while (tokens.next(t)) {
        const size_t at = static_cast<size_t>(t.source.data() - page.data());
        const size_t end = at + t.source.size();
        if (divs.empty() && rawStart == npos && !afterText) {
            if (at > from && meets(at)) {
                r.met = at;
                break;
            }
            r.rests.push_back(at);
        }
        afterText = t.kind == PageTokenKind::Text;
        auto stopAt = [&](size_t where) {
            r.stop = where;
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
                const CodeSpan sheet{rawStart, lineEndAfter(page, end)};
                r.sheets.push_back(sheet);
                if (!rawContent.empty())
                    findIdRules(rawContent, static_cast<size_t>(rawContent.data() - page.data()), intern, sheet,
                                rawBare, r.blocks);
            }
            if (rawTitle) {
                const size_t textEnd = titleTextBegin + rawContent.size();
                r.titles.push_back({rawStart, titleTextBegin, textEnd, isTagNamed(t, "标题", "title")});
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
                if (start && isTagNamed(t, "内容", "body")) r.bodyTags.push_back({at, end});
                if (start && isRawTextElement(element)) {
                    rawStart = at;
                    rawElement = element;
                    rawBare = t.attributes.empty();
                    rawContent = {};
                    rawTitle = isTagNamed(t, "标题", "title");
                    titleTextBegin = end;
                } else if (element == "div" && start) {
                    int id = -1;
                    for (const PageAttribute& a : t.attributes) {
                        if (!isIdAttribute(a.name)) continue;
                        if (!a.bare()) id = intern(a.value);
                        break;  // a browser takes the first
                    }
                    divs.push_back({at, end, id});
                } else if (element == "div") {
                    if (divs.empty()) break;
                    const OpenDiv open = divs.back();
                    divs.pop_back();
                    if (open.id >= 0) r.blocks.push_back({open.id, open.begin, lineEndAfter(page, end)});
                } else if (element == "body" && start) {
                    r.bodyStarts.push_back(at);
                } else if (element == "body") {
                    r.bodyEnds.push_back(at);
                } else if (element == "head" && !start) {
                    r.headEnds.push_back(at);
                } else if (element == "form" && !start) {
                    r.formEnds.push_back(at);
                }
                break;
            }
        }
        if (stopped) break;
    }
    if (!stopped && rawStart != npos && r.met == npos) r.stop = rawStart;
    // A block whose end tag never comes is its start tag.
    for (const OpenDiv& open : divs)
        if (open.id >= 0) r.blocks.push_back({open.id, open.begin, lineEndAfter(page, open.tagEnd)});
    std::sort(r.blocks.begin(), r.blocks.end(),
              [](const IndexedBlock& a, const IndexedBlock& b) { return a.begin < b.begin; });
}

size_t shifted(size_t at, std::ptrdiff_t delta) { return static_cast<size_t>(static_cast<std::ptrdiff_t>(at) + delta); }

}  // namespace

bool hasComponentId(const PageModel& model, Sv id) {
    for (ComponentKind kind : allKinds()) {
        const std::string word = elementId(kind, "");
        if (!id.starts_with(word)) continue;
        const Sv tag = id.substr(word.size());
        for (const Component& c : model.components(kind))
            if (c.tag == tag) return true;
    }
    return false;
}

CodeIndex::CodeIndex(std::string_view code) { noteEdit(code, 0, 0, code.size()); }

int CodeIndex::intern(std::string_view id) {
    const auto it = idNumbers_.find(std::string(id));
    if (it != idNumbers_.end()) return it->second;
    const int n = static_cast<int>(idNames_.size());
    idNames_.emplace_back(id);
    idNumbers_.emplace(std::string(id), n);
    return n;
}

int CodeIndex::idNumber(std::string_view id) const {
    const auto it = idNumbers_.find(std::string(id));
    return it == idNumbers_.end() ? -1 : it->second;
}

void CodeIndex::noteEdit(std::string_view codeAfter, size_t begin, size_t removedLength, size_t insertedLength) {
    noteEdits(codeAfter, {{begin, removedLength, insertedLength}});
}

namespace {

// One stretch read again: the old text's [oldFrom, oldTo) became what the
// reading found from oldFrom + deltaBefore on (oldTo npos: to the end).
struct Window {
    size_t oldFrom = 0, oldTo = npos;
    std::ptrdiff_t deltaBefore = 0, deltaAfter = 0;
    CodeIndex::Reading reading;
};

void shiftItem(size_t& x, std::ptrdiff_t d) { x = shifted(x, d); }
void shiftItem(CodeSpan& s, std::ptrdiff_t d) {
    s.begin = shifted(s.begin, d);
    s.end = shifted(s.end, d);
}
void shiftItem(TitleSpan& t, std::ptrdiff_t d) {
    t.tagBegin = shifted(t.tagBegin, d);
    t.textBegin = shifted(t.textBegin, d);
    t.textEnd = shifted(t.textEnd, d);
}
void shiftItem(IndexedBlock& b, std::ptrdiff_t d) {
    b.begin = shifted(b.begin, d);
    b.end = shifted(b.end, d);
    if (!b.rule) return;
    b.sheetBegin = shifted(b.sheetBegin, d);
    b.sheetEnd = shifted(b.sheetEnd, d);
}
size_t placeOf(size_t x) { return x; }
size_t placeOf(const CodeSpan& s) { return s.begin; }
size_t placeOf(const TitleSpan& t) { return t.tagBegin; }
size_t placeOf(const IndexedBlock& b) { return b.begin; }

// One list of the index made anew: the old items outside the windows,
// moved by the edits before them, and each window's fresh ones.
template <class T>
void rebuild(std::vector<T>& list, std::vector<T> CodeIndex::Reading::*fresh, std::vector<Window>& windows) {
    std::vector<T> out;
    out.reserve(list.size());
    size_t k = 0;
    for (Window& w : windows) {
        for (; k < list.size() && placeOf(list[k]) < w.oldFrom; ++k) {
            out.push_back(list[k]);
            shiftItem(out.back(), w.deltaBefore);
        }
        while (k < list.size() && placeOf(list[k]) < w.oldTo) ++k;
        std::vector<T>& add = w.reading.*fresh;
        out.insert(out.end(), std::make_move_iterator(add.begin()), std::make_move_iterator(add.end()));
    }
    const std::ptrdiff_t delta = windows.empty() ? 0 : windows.back().deltaAfter;
    for (; k < list.size(); ++k) {
        out.push_back(list[k]);
        shiftItem(out.back(), delta);
    }
    list = std::move(out);
}

}  // namespace

void CodeIndex::noteEdits(std::string_view codeAfter, const std::vector<CodeChange>& changes) {
    // Edits that do not fit the text as the index knows it (a caller's
    // slip: out of order, overlapping, another length) are a whole new text.
    bool fits = true;
    std::ptrdiff_t total = 0;
    size_t previousEnd = 0;
    for (const CodeChange& c : changes) {
        fits = fits && c.begin >= previousEnd && c.begin <= size_ && c.removedLength <= size_ - c.begin;
        previousEnd = c.begin + c.removedLength;
        total += static_cast<std::ptrdiff_t>(c.insertedLength) - static_cast<std::ptrdiff_t>(c.removedLength);
    }
    fits = fits && static_cast<std::ptrdiff_t>(codeAfter.size()) == static_cast<std::ptrdiff_t>(size_) + total;
    const std::vector<CodeChange> whole{{0, size_, codeAfter.size()}};
    const std::vector<CodeChange>& edits = fits ? changes : whole;

    auto change = [&](size_t k) {
        return static_cast<std::ptrdiff_t>(edits[k].insertedLength) - static_cast<std::ptrdiff_t>(edits[k].removedLength);
    };
    auto interner = [this](std::string_view id) { return intern(id); };
    std::vector<Window> windows;
    PageTokenizer tokens(codeAfter);
    size_t cursor = 0;  // old text: where the last window met the old reading
    std::ptrdiff_t delta = 0;
    bool toEnd = false;
    for (size_t j = 0; j < edits.size() && !toEnd;) {
        // From the last resting place at least two bytes before the edit:
        // the block that ends there takes the line end after it.
        size_t from = cursor;
        if (edits[j].begin >= 2) {
            const auto it = std::upper_bound(rests_.begin(), rests_.end(), edits[j].begin - 2);
            if (it != rests_.begin()) from = std::max(from, *std::prev(it));
        }
        Window w;
        w.oldFrom = from;
        w.deltaBefore = delta;
        size_t last = j;  // the last edit this window takes in
        std::ptrdiff_t after = delta + change(j);
        // The old and the new reading meet at a resting place of both past
        // every edit taken in, not so near the next that it reads it.
        auto meets = [&](size_t at) {
            while (last + 1 < edits.size() && at + 2 > shifted(edits[last + 1].begin, after)) after += change(++last);
            const size_t newEnd = shifted(edits[last].begin + edits[last].removedLength, after);
            if (at < newEnd) return false;
            return std::binary_search(rests_.begin(), rests_.end(), shifted(at, -after));
        };
        readFrom(codeAfter, tokens, shifted(from, delta), interner, meets, w.reading);
        if (w.reading.met == npos) {
            toEnd = true;
            reliableEnd_ = w.reading.stop == npos ? codeAfter.size() : w.reading.stop;
        } else {
            cursor = w.oldTo = shifted(w.reading.met, -after);
        }
        w.deltaAfter = after;
        delta = after;
        windows.push_back(std::move(w));
        j = last + 1;
    }
    if (!toEnd) reliableEnd_ = shifted(reliableEnd_, delta);

    rebuild(blocks_, &Reading::blocks, windows);
    rebuild(sheets_, &Reading::sheets, windows);
    rebuild(bodyTags_, &Reading::bodyTags, windows);
    rebuild(titles_, &Reading::titles, windows);
    rebuild(headEnds_, &Reading::headEnds, windows);
    rebuild(bodyStarts_, &Reading::bodyStarts, windows);
    rebuild(bodyEnds_, &Reading::bodyEnds, windows);
    rebuild(formEnds_, &Reading::formEnds, windows);
    rebuild(rests_, &Reading::rests, windows);
    size_ = codeAfter.size();

    maxEndBefore_.resize(blocks_.size());
    for (size_t k = 0; k < blocks_.size(); ++k) maxEndBefore_[k] = std::max(k > 0 ? maxEndBefore_[k - 1] : 0, blocks_[k].end);
    firstsStale_ = true;
}

void CodeIndex::refreshFirsts() const {
    if (!firstsStale_) return;
    firstRule_.assign(idNames_.size(), -1);
    firstElement_.assign(idNames_.size(), -1);
    for (size_t k = 0; k < blocks_.size(); ++k) {
        int& first = (blocks_[k].rule ? firstRule_ : firstElement_)[static_cast<size_t>(blocks_[k].id)];
        if (first < 0) first = static_cast<int>(k);
    }
    firstsStale_ = false;
}

std::optional<size_t> CodeIndex::firstBlock(int id, bool rule) const {
    if (id < 0 || static_cast<size_t>(id) >= idNames_.size()) return std::nullopt;
    refreshFirsts();
    const int k = (rule ? firstRule_ : firstElement_)[static_cast<size_t>(id)];
    if (k < 0) return std::nullopt;
    return static_cast<size_t>(k);
}

bool CodeIndex::nested(size_t k) const {
    if (k > 0 && maxEndBefore_[k - 1] > blocks_[k].begin) return true;
    return k + 1 < blocks_.size() && blocks_[k + 1].begin < blocks_[k].end;
}

size_t CodeIndex::maxEndThrough(size_t k) const { return maxEndBefore_[k]; }

std::vector<ComponentBlock> CodeIndex::blocksOf(std::string_view id) const {
    std::vector<ComponentBlock> out;
    const int n = idNumber(id);
    for (bool rule : {true, false})
        if (const auto k = firstBlock(n, rule)) out.push_back({std::string(id), blocks_[*k].begin, blocks_[*k].end, rule});
    std::sort(out.begin(), out.end(), [](const ComponentBlock& a, const ComponentBlock& b) { return a.begin < b.begin; });
    return out;
}

std::vector<ComponentBlock> CodeIndex::componentBlocks(const PageModel& model) const {
    std::vector<char> component(idNames_.size(), 0);
    for (ComponentKind kind : allKinds())
        for (const Component& c : model.components(kind))
            if (const int n = idNumber(elementId(kind, c.tag)); n >= 0) component[static_cast<size_t>(n)] = 1;
    refreshFirsts();
    std::vector<ComponentBlock> out;
    for (size_t k = 0; k < blocks_.size(); ++k) {
        const IndexedBlock& b = blocks_[k];
        const auto id = static_cast<size_t>(b.id);
        if (!component[id] || (b.rule ? firstRule_ : firstElement_)[id] != static_cast<int>(k)) continue;
        out.push_back({idNames_[id], b.begin, b.end, b.rule});
    }
    return out;
}

std::optional<ComponentBlock> CodeIndex::componentBlockAt(size_t offset, const PageModel& model) const {
    auto it = std::partition_point(blocks_.begin(), blocks_.end(), [&](const IndexedBlock& b) { return b.begin <= offset; });
    if (it == blocks_.begin()) return std::nullopt;
    refreshFirsts();
    // Back from the last block that begins at or before the offset, while a
    // block so far back may still reach it; the earliest that holds it wins.
    std::optional<size_t> found;
    for (size_t k = static_cast<size_t>(it - blocks_.begin()); k-- > 0;) {
        const IndexedBlock& b = blocks_[k];
        const auto id = static_cast<size_t>(b.id);
        if (b.end > offset && (b.rule ? firstRule_ : firstElement_)[id] == static_cast<int>(k) &&
            hasComponentId(model, idNames_[id]))
            found = k;
        if (k == 0 || maxEndBefore_[k - 1] <= offset) break;
    }
    if (!found) return std::nullopt;
    const IndexedBlock& b = blocks_[*found];
    return ComponentBlock{idNames_[static_cast<size_t>(b.id)], b.begin, b.end, b.rule};
}

std::optional<TitleSpan> CodeIndex::title() const {
    if (titles_.empty()) return std::nullopt;
    return titles_.front();
}

std::optional<CodeSpan> CodeIndex::bodyTag() const {
    if (bodyTags_.empty()) return std::nullopt;
    return bodyTags_.front();
}

bool CodeIndex::operator==(const CodeIndex& o) const {
    if (size_ != o.size_ || reliableEnd_ != o.reliableEnd_ || blocks_.size() != o.blocks_.size()) return false;
    for (size_t k = 0; k < blocks_.size(); ++k) {
        const IndexedBlock &a = blocks_[k], &b = o.blocks_[k];
        if (idName(a.id) != o.idName(b.id) || a.begin != b.begin || a.end != b.end || a.rule != b.rule) return false;
        if (a.rule && (a.sheetBegin != b.sheetBegin || a.sheetEnd != b.sheetEnd || a.alone != b.alone ||
                       a.bareSheet != b.bareSheet))
            return false;
    }
    return sheets_ == o.sheets_ && headEnds_ == o.headEnds_ && bodyStarts_ == o.bodyStarts_ &&
           bodyEnds_ == o.bodyEnds_ && formEnds_ == o.formEnds_ && titles_ == o.titles_ && bodyTags_ == o.bodyTags_ &&
           rests_ == o.rests_ && maxEndBefore_ == o.maxEndBefore_;
}

}  // namespace qingwu
