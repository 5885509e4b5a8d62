#include "page/page_follow.h"

#include "model/component_style.h"

#include "page/code_index.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "page/page_generator.h"
#include "page/phone_layout.h"
#include "page/page_tokens.h"
#include "page/style_sheet.h"
#include "page/translator.h"
#include "text/text.h"

namespace qingwu {

namespace {

using Sv = std::string_view;
constexpr size_t npos = Sv::npos;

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

Found foundOf(const IndexedBlock& b, int id) {
    return {b.begin, b.end, id, b.rule, b.sheetBegin, b.sheetEnd, b.alone, b.bareSheet};
}

// The index's reading, with only the blocks of the ids searched for.
PageReading readingOf(const CodeIndex& index, const IdIndex& ids) {
    PageReading r;
    r.reliableEnd = index.reliableEnd();
    for (const IndexedBlock& b : index.blocks()) {
        const int id = ids.find(index.idName(b.id));
        if (id >= 0) r.found.push_back(foundOf(b, id));
    }
    for (const CodeSpan& s : index.styleElements()) r.styleElements.push_back({s.begin, s.end});
    if (!index.headEnds().empty()) r.headEnd = index.headEnds().front();
    if (!index.bodyStarts().empty()) r.bodyStart = index.bodyStarts().front();
    r.formEnds = index.formEnds();
    r.bodyEnds = index.bodyEnds();
    return r;
}

PageReading readPage(Sv page, const IdIndex& ids) { return readingOf(CodeIndex(page), ids); }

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
               "bordercolorlight", "bordercolordark", "background", "style"}},
};

// Text the design writes inside these elements is their content: the
// design owns it even when it is empty (an empty cell, a caption cleared).
constexpr Sv kContentAfterStart[] = {"td", "option", "font", "textarea"};
constexpr Sv kContentBeforeEnd[] = {"td", "font", "textarea", "label"};

template <size_t N>
bool among(const Sv (&table)[N], Sv word) {
    return std::find(std::begin(table), std::end(table), word) != std::end(table);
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

// The declarations of the rule's block; nested blocks and comments between
// declarations are no declarations, and a ";" inside brackets (a url(...))
// cuts none. `open` is where the block opens, npos when it never closes.
std::vector<Declaration> readDeclarations(Sv rule, size_t& open) {
    std::vector<Declaration> out;
    open = npos;
    const CssSheet sheet = readStyleSheet(rule);
    const auto block =
        std::find_if(sheet.items.begin(), sheet.items.end(), [](const CssItem& i) { return i.hasBlock(); });
    if (block == sheet.items.end() || !block->closed) return out;
    open = block->block.begin;
    const std::vector<CssDeclaration> list = readDeclarationList(rule, block->blockContent());
    out.reserve(list.size());
    for (const CssDeclaration& d : list) {
        if (d.code.empty()) continue;
        const TextSpan statement = d.statement();
        out.push_back({statement.begin, statement.end, d.hasColon() ? lowerAscii(d.name.of(rule)) : std::string()});
    }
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
    auto owned = [&](const Declaration& d) {
        const std::string& name = d.name;
        if (name.empty()) return false;
        if (byName.contains(name) || among(kLayoutDeclarations, name)) return true;
        // A style the panel cleared: its declaration as the design wrote it.
        const Sv statement = old.substr(d.begin, d.end - d.begin);
        const size_t colon = statement.find(':');
        Sv value = colon == npos ? Sv() : statement.substr(colon + 1);
        if (value.ends_with(';')) value.remove_suffix(1);
        return isStyleDeclaration(name, value);
    };
    auto text = [&](size_t j) { return std::string(design.substr(mine[j].begin, mine[j].end - mine[j].begin)); };

    std::vector<Patch> patches;
    std::vector<size_t> placedAt(mine.size(), npos);  // where in `old` each of the design's ends
    for (const Declaration& d : theirs) {
        if (!owned(d)) continue;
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

namespace {

// The frame's edits, found through the index: the first title's text and
// the first body start tag, both before what the reader cannot read for
// certain.
std::vector<TextEdit> frameEdits(std::string_view code, const CodeIndex& index, Mode mode, const PageSettings& settings) {
    std::vector<TextEdit> edits;
    // Only a title that ends is rewritten: without its end tag its text
    // runs on over the page.
    if (const auto title = index.title(); title && title->closed) {
        const std::string text = pageText(settings.title);
        if (code.substr(title->textBegin, title->textEnd - title->textBegin) != text)
            edits.push_back({title->textBegin, title->textEnd, text});
    }
    if (const auto body = index.bodyTag()) {
        PageTokenizer tokens(code.substr(body->begin));
        PageToken t;
        tokens.next(t);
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
        if (tag != t.source) edits.push_back({body->begin, body->end, std::move(tag)});
    }
    std::sort(edits.begin(), edits.end(), [](const TextEdit& a, const TextEdit& b) { return a.begin < b.begin; });
    return edits;
}

}  // namespace

std::string applyEdits(std::string_view code, const std::vector<TextEdit>& edits) {
    std::string out;
    size_t extra = 0;
    for (const TextEdit& e : edits) extra += e.text.size();
    out.reserve(code.size() + extra);
    size_t at = 0;
    for (const TextEdit& e : edits) {
        out.append(code.substr(at, e.begin - at));
        out += e.text;
        at = std::max(at, e.end);
    }
    out.append(code.substr(at));
    return out;
}

std::vector<CodeChange> codeChanges(const std::vector<TextEdit>& edits) {
    std::vector<CodeChange> out;
    out.reserve(edits.size());
    for (const TextEdit& e : edits) out.push_back({e.begin, e.end - e.begin, e.text.size()});
    return out;
}

std::string followFrame(std::string_view code, Mode mode, const PageSettings& settings) {
    return applyEdits(code, frameEdits(code, CodeIndex(code), mode, settings));
}

namespace {

// The whole page followed and the difference given as one edit: for code
// whose reading around the change the quick way cannot be sure of.
FollowedEdits followWhole(std::string_view code, const PageModel& model, Mode mode, const PageSettings& settings,
                          const DesignChanges& changes) {
    FollowedPage followed = followDesign(code, model, mode, settings, changes.goneIds, changes.kept);
    FollowedEdits out;
    out.writtenAgain = std::move(followed.writtenAgain);
    out.removed = std::move(followed.removed);
    std::string after = changes.frame ? followFrame(followed.code, mode, settings) : std::move(followed.code);
    size_t head = 0;
    const size_t least = std::min(code.size(), after.size());
    while (head < least && code[head] == after[head]) ++head;
    size_t tail = 0;
    while (tail < least - head && code[code.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
    if (head + tail != code.size() || head + tail != after.size())
        out.edits.push_back({head, code.size() - tail, after.substr(head, after.size() - head - tail)});
    return out;
}

// What the generator writes for one component, read as followDesign reads
// the generated page: its rule and the style element the rule stands alone
// in, read from the style element; its element block, the element the
// generator writes whole (what it writes inside is escaped, so nothing in
// it ends the block early; tests hold the two readings together).
struct WrittenCode {
    ComponentText text;
    Written written;
    bool ok = false;
};

void writtenCode(const PageModel& model, const Component& c, Mode mode, int layer, const std::string& id,
                 WrittenCode& w) {
    w.text = generateComponentCode(model, c, mode, layer);
    const std::string& sheet = w.text.sheet;
    const CodeIndex index(sheet);
    const auto rule = index.firstBlock(index.idNumber(id), true);
    if (!rule) return;
    const IndexedBlock& r = index.blocks()[*rule];
    w.written.rule = Sv(sheet).substr(r.begin, r.end - r.begin);
    if (r.alone && r.bareSheet) w.written.sheet = Sv(sheet).substr(r.sheetBegin, r.sheetEnd - r.sheetBegin);
    w.written.block = w.text.element;
    w.ok = w.written.block.ends_with("\r\n");
}

// Whether a text reads alone as plain code: everything read for certain, no
// title element and no body start tag (a frame that would come before the
// page's own).
bool readsPlainly(std::string_view text) {
    const CodeIndex index(text);
    return index.reliableEnd() == text.size() && !index.title() && !index.bodyTag();
}

}  // namespace

FollowedEdits followChanges(std::string_view code, const CodeIndex& index, const PageModel& model, Mode mode,
                            const PageSettings& settings, const DesignChanges& changes) {
    auto whole = [&] { return followWhole(code, model, mode, settings, changes); };
    if (index.size() != code.size()) return whole();
    const std::vector<IndexedBlock>& blocks = index.blocks();

    // The deleted components that are no component now.
    std::vector<std::string> gone;
    std::vector<int> goneNumbers;
    for (const std::string& id : changes.goneIds) {
        if (hasComponentId(model, id) || std::find(gone.begin(), gone.end(), id) != gone.end()) continue;
        gone.push_back(id);
        goneNumbers.push_back(index.idNumber(id));
    }
    // A block the follower writes or takes out when it is the first of a
    // component's or a deleted one's: the quick way holds while no such
    // block stands inside another.
    auto counts = [&](const IndexedBlock& b) {
        return std::find(goneNumbers.begin(), goneNumbers.end(), b.id) != goneNumbers.end() ||
               hasComponentId(model, index.idName(b.id));
    };
    auto tangled = [&](size_t self, size_t begin, size_t end) {
        size_t k = static_cast<size_t>(std::partition_point(blocks.begin(), blocks.end(),
                                                            [&](const IndexedBlock& b) { return b.begin < end; }) -
                                       blocks.begin());
        while (k-- > 0) {
            if (k != self && blocks[k].end > begin && counts(blocks[k])) return true;
            if (k == 0 || index.maxEndThrough(k - 1) <= begin) break;
        }
        return false;
    };

    // The changed components in the generator's order, with their places
    // in it and their layers.
    std::unordered_set<ControlRef> wanted(changes.changed.begin(), changes.changed.end());
    struct Changed {
        const Component* component;
        size_t kindSlot;   // in generatorOrder()
        size_t listIndex;  // in its kind's list
        size_t order;      // in the generator's order of all components
        int layer = 0;
    };
    std::vector<Changed> changed;
    std::unordered_map<ControlRef, size_t> changedAt;
    {
        size_t order = 0;
        const auto& kinds = generatorOrder();
        for (size_t slot = 0; slot < kinds.size(); ++slot) {
            const auto& list = model.components(kinds[slot]);
            if (!wanted.empty())
                for (size_t i = 0; i < list.size(); ++i)
                    if (wanted.contains(list[i].handle)) {
                        changedAt.emplace(list[i].handle, changed.size());
                        changed.push_back({&list[i], slot, i, order + i});
                    }
            order += list.size();
        }
        const auto& pageOrder = model.pageOrder();
        for (size_t i = 0; i < pageOrder.size() && !changedAt.empty(); ++i)
            if (const auto it = changedAt.find(pageOrder[i]); it != changedAt.end())
                changed[it->second].layer = static_cast<int>(i) + 1;
    }

    struct Edit {
        TextEdit edit;
        bool removal = false;
        size_t order = 0;
    };
    std::vector<Edit> edits;
    FollowedEdits out;

    // The nearest component before (else after) in the generator's order
    // whose first block of the kind is in the code: npos when none is.
    auto blockOfComponent = [&](const Component& c, bool rule) -> std::optional<size_t> {
        return index.firstBlock(index.idNumber(elementId(c.kind, c.tag)), rule);
    };
    auto anchor = [&](const Changed& ch, bool rule, bool before) -> std::optional<size_t> {
        const auto& kinds = generatorOrder();
        const std::ptrdiff_t step = before ? -1 : 1;
        auto count = [&](std::ptrdiff_t slot) {
            return static_cast<std::ptrdiff_t>(model.components(kinds[static_cast<size_t>(slot)]).size());
        };
        std::ptrdiff_t slot = static_cast<std::ptrdiff_t>(ch.kindSlot), i = static_cast<std::ptrdiff_t>(ch.listIndex);
        for (;;) {
            i += step;
            while (i < 0 || i >= count(slot)) {
                slot += step;
                if (slot < 0 || slot >= static_cast<std::ptrdiff_t>(kinds.size())) return std::nullopt;
                i = before ? count(slot) - 1 : 0;
            }
            const Component& c = model.components(kinds[static_cast<size_t>(slot)])[static_cast<size_t>(i)];
            if (const auto k = blockOfComponent(c, rule)) return k;
        }
    };
    const std::string_view sheetOpen = mode == Mode::Chinese ? "<样式表>\r\n" : "<STYLE>\r\n";
    const std::string_view sheetClose = mode == Mode::Chinese ? "</样式表>\r\n" : "</STYLE>\r\n";
    auto keptText = [&](const std::string& id, bool rule) -> const std::string* {
        for (const ComponentCode& k : changes.kept) {
            if (k.id != id) continue;
            const std::string& text = rule ? k.rule : k.element;
            return text.empty() ? nullptr : &text;
        }
        return nullptr;
    };

    for (const Changed& ch : changed) {
        const Component& c = *ch.component;
        const std::string id = elementId(c.kind, c.tag);
        WrittenCode w;
        writtenCode(model, c, mode, ch.layer, id, w);
        if (!w.ok) return whole();
        const int n = index.idNumber(id);
        for (bool rule : {true, false}) {
            const Sv text = rule ? w.written.rule : w.written.block;
            if (const auto k = index.firstBlock(n, rule)) {
                const IndexedBlock& b = blocks[*k];
                if (tangled(*k, b.begin, b.end)) return whole();
                const Sv old = code.substr(b.begin, b.end - b.begin);
                if (old == text) continue;
                std::string merged = rule ? mergeRule(old, text) : mergeBlock(old, text);
                if (merged != old) edits.push_back({{b.begin, b.end, std::move(merged)}});
                continue;
            }
            // Not in the code: written next to its neighbour's.
            std::optional<size_t> near = anchor(ch, rule, true);
            const bool after = !near;
            if (after) near = anchor(ch, rule, false);
            if (!near) return whole();  // no component's block to go next to: the page's own places
            const IndexedBlock& n2 = blocks[*near];
            if (tangled(*near, n2.begin, n2.end)) return whole();
            const std::string* old = keptText(id, rule);
            if (!rule) {
                std::string block = old ? mergeBlock(*old, text) : std::string(text);
                const size_t at = after ? n2.begin : n2.end;
                edits.push_back({{at, at, std::move(block)}, false, 2 * ch.order + 1});
                out.writtenAgain.push_back(id);
                continue;
            }
            std::string ruleText = old ? mergeRule(*old, text) : std::string(text);
            std::string sheet;
            if (!w.written.sheet.empty()) {
                const size_t at = static_cast<size_t>(w.written.rule.data() - w.written.sheet.data());
                sheet = std::string(w.written.sheet.substr(0, at)) + ruleText +
                        std::string(w.written.sheet.substr(at + w.written.rule.size()));
            } else {
                sheet = std::string(sheetOpen) + ruleText + std::string(sheetClose);
            }
            // Next to a rule that has its style element to itself goes a
            // style element; inside a shared sheet, the rule alone.
            size_t at = after ? (n2.alone ? n2.sheetBegin : n2.begin) : (n2.alone ? n2.sheetEnd : n2.end);
            edits.push_back({{at, at, n2.alone ? std::move(sheet) : std::move(ruleText)}, false, 2 * ch.order});
        }
    }

    // Every rule and element block of a deleted component goes, its own
    // style element with it.
    for (size_t k = 0; k < blocks.size() && !gone.empty(); ++k) {
        const IndexedBlock& b = blocks[k];
        const auto g = std::find(goneNumbers.begin(), goneNumbers.end(), b.id);
        if (g == goneNumbers.end() || b.id < 0) continue;
        const bool whole_sheet = b.rule && b.alone && b.bareSheet;
        const size_t begin = whole_sheet ? b.sheetBegin : b.begin, end = whole_sheet ? b.sheetEnd : b.end;
        if (tangled(k, begin, end)) return whole();
        edits.push_back({{begin, end, {}}, true});
        const std::string& id = gone[static_cast<size_t>(g - goneNumbers.begin())];
        auto it = std::find_if(out.removed.begin(), out.removed.end(), [&](const ComponentCode& r) { return r.id == id; });
        if (it == out.removed.end()) {
            out.removed.push_back({id, {}, {}});
            it = std::prev(out.removed.end());
        }
        std::string& kept = b.rule ? it->rule : it->element;
        if (kept.empty()) kept = std::string(code.substr(b.begin, b.end - b.begin));
    }

    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
        if (a.edit.begin != b.edit.begin) return a.edit.begin < b.edit.begin;
        const bool aInserts = a.edit.end == a.edit.begin, bInserts = b.edit.end == b.edit.begin;
        if (aInserts != bInserts) return aInserts;
        return a.order < b.order;
    });

    // What stood on either side of a removed block must not run together
    // into something new ("<" and "b>", "/" and "*"): a blank keeps them
    // apart, as followDesign keeps them.
    bool written = false;
    char last = 0;
    size_t at = 0;
    for (size_t k = 0; k < edits.size(); ++k) {
        TextEdit& e = edits[k].edit;
        if (e.begin > at) {
            written = true;
            last = code[e.begin - 1];
        }
        if (!e.text.empty()) {
            written = true;
            last = e.text.back();
        }
        at = std::max(at, e.end);
        if (!edits[k].removal) continue;
        char next = 0;
        bool known = true;
        if (k + 1 < edits.size() && edits[k + 1].edit.begin == e.end) {
            known = !edits[k + 1].edit.text.empty();
            if (known) next = edits[k + 1].edit.text.front();
        } else if (e.end < code.size()) {
            next = code[e.end];
        } else {
            continue;
        }
        const char first = code[e.begin];
        const bool safeNext = known && (isCssBlank(next) || next == '<' || (next == '#' && first == '#'));
        if (!written || isSafeBefore(last) || safeNext) continue;
        const Sv removed = code.substr(e.begin, e.end - e.begin);
        const size_t lineEnd = e.end - (removed.ends_with("\r\n") ? 2 : (removed.back() == '\n' || removed.back() == '\r') ? 1 : 0);
        e.text = lineEnd < e.end ? std::string(code.substr(lineEnd, e.end - lineEnd)) : std::string(" ");
        last = e.text.back();
    }

    for (Edit& e : edits) out.edits.push_back(std::move(e.edit));

    if (changes.frame) {
        // The frame is found in the code as it was; that holds while no
        // edit of the design comes near it or writes a frame of its own.
        if (index.reliableEnd() != code.size()) return whole();
        std::vector<TextEdit> frame = frameEdits(code, index, mode, settings);
        std::vector<CodeSpan> spans;
        if (const auto t = index.title()) spans.push_back({t->tagBegin, t->textEnd});
        if (const auto b = index.bodyTag()) spans.push_back({b->begin, b->end});
        for (const TextEdit& e : out.edits) {
            for (const CodeSpan& s : spans)
                if (e.begin <= s.end && e.end >= s.begin) return whole();
            if (!e.text.empty() && !readsPlainly(e.text)) return whole();
        }
        for (TextEdit& e : frame) out.edits.push_back(std::move(e));
        std::stable_sort(out.edits.begin(), out.edits.end(),
                         [](const TextEdit& a, const TextEdit& b) { return a.begin < b.begin; });
    }
    return out;
}

std::vector<ControlRef> movedInOrder(const std::vector<ControlRef>& before, const PageModel& model) {
    const auto& now = model.pageOrder();
    std::unordered_map<ControlRef, size_t> was;
    for (size_t i = 0; i < before.size(); ++i) was.emplace(before[i], i);
    std::vector<ControlRef> moved;
    for (size_t i = 0; i < now.size(); ++i) {
        const auto it = was.find(now[i]);
        if (it != was.end() && it->second != i) moved.push_back(now[i]);
    }
    return moved;
}

namespace {

// Where the page's phone code stands: its style element (start tag through
// the line end after its end tag) and its viewport line; npos when absent.
struct PhoneCode {
    size_t blockBegin = npos, blockEnd = npos;
    size_t viewportBegin = npos, viewportEnd = npos;
    size_t headEnd = npos;     // the head's end tag, or the body's start tag
    size_t charsetEnd = npos;  // after the charset line
};

bool isIdAttribute(const PageAttribute& a) { return attributeKey(a.name) == "id"; }

bool namesViewport(const PageToken& token) {
    for (const PageAttribute& a : token.attributes)
        if (attributeKey(a.name) == "name" && lowerAscii(trimSpaces(a.value)) == "viewport") return true;
    return false;
}

bool declaresCharset(const PageToken& token) {
    for (const PageAttribute& a : token.attributes)
        if (attributeKey(a.name) == "charset") return true;
    return false;
}

size_t afterLineEnd(Sv code, size_t at) {
    if (code.substr(at).starts_with(kCrLf)) return at + kCrLf.size();
    if (at < code.size() && code[at] == '\n') return at + 1;
    return at;
}

PhoneCode findPhoneCode(Sv code) {
    PhoneCode found;
    PageTokenizer tokens(code);
    PageToken token;
    bool inPhoneBlock = false;
    while (tokens.next(token)) {
        const size_t begin = static_cast<size_t>(token.source.data() - code.data());
        const size_t end = begin + token.source.size();
        const std::string element = token.kind == PageTokenKind::StartTag || token.kind == PageTokenKind::EndTag
                                        ? pageElementName(token.name)
                                        : std::string();
        if (token.kind == PageTokenKind::StartTag && element == "style" && found.blockBegin == npos) {
            for (const PageAttribute& a : token.attributes)
                if (isIdAttribute(a) && trimSpaces(a.value) == kPhoneStyleId) {
                    found.blockBegin = begin;
                    inPhoneBlock = true;
                }
        } else if (token.kind == PageTokenKind::EndTag && element == "style" && inPhoneBlock) {
            found.blockEnd = afterLineEnd(code, end);
            inPhoneBlock = false;
        } else if (token.kind == PageTokenKind::StartTag && element == "meta") {
            if (namesViewport(token) && found.viewportBegin == npos) {
                found.viewportBegin = begin;
                found.viewportEnd = afterLineEnd(code, end);
            } else if (declaresCharset(token) && found.charsetEnd == npos) {
                found.charsetEnd = afterLineEnd(code, end);
            }
        } else if ((token.kind == PageTokenKind::EndTag && element == "head") ||
                   (token.kind == PageTokenKind::StartTag && element == "body")) {
            if (found.headEnd == npos) found.headEnd = begin;
        }
    }
    // A block whose end tag never comes is the user's broken code: it stays,
    // and the design's goes beside it.
    if (found.blockEnd == npos) found.blockBegin = npos;
    return found;
}

}  // namespace

std::vector<TextEdit> followPhoneLayoutEdits(std::string_view code, const PageModel& model, Mode mode,
                                            const PageSettings& settings) {
    const PhoneCode found = findPhoneCode(code);
    const bool phone = hasPhoneLayout(model);
    std::vector<TextEdit> patches;
    const std::string block = phone ? phoneLayoutBlock(model, mode, settings) : std::string();
    if (found.blockBegin != npos) {
        patches.push_back({found.blockBegin, found.blockEnd, block});
    } else if (phone) {
        const size_t at = found.headEnd != npos ? found.headEnd : 0;
        patches.push_back({at, at, block});
    }
    // The viewport line is the design's only as the generator writes it; a
    // line of the user's own (another width, a scale) stays.
    const bool ours = found.viewportBegin != npos &&
                      (code.substr(found.viewportBegin, found.viewportEnd - found.viewportBegin) ==
                           viewportLine(Mode::Chinese) ||
                       code.substr(found.viewportBegin, found.viewportEnd - found.viewportBegin) ==
                           viewportLine(Mode::English));
    if (found.viewportBegin == npos && phone) {
        const size_t at = found.charsetEnd != npos ? found.charsetEnd : (found.headEnd != npos ? found.headEnd : 0);
        patches.push_back({at, at, std::string(viewportLine(mode))});
    } else if (ours && !phone) {
        patches.push_back({found.viewportBegin, found.viewportEnd, {}});
    }
    // The viewport line was added last; where both go in at one place it
    // comes first, as the generator writes them.
    std::stable_sort(patches.begin(), patches.end(), [](const TextEdit& a, const TextEdit& b) { return a.begin < b.begin; });
    for (size_t i = 1; i < patches.size(); ++i) {
        TextEdit& before = patches[i - 1];
        if (before.begin != patches[i].begin || before.end != before.begin || patches[i].end != patches[i].begin) continue;
        before.text = patches[i].text + before.text;
        patches.erase(patches.begin() + static_cast<long>(i));
        break;
    }
    // Nothing changes where the code already says it.
    std::erase_if(patches, [&](const TextEdit& e) { return code.substr(e.begin, e.end - e.begin) == e.text; });
    return patches;
}

std::string followPhoneLayout(std::string_view code, const PageModel& model, Mode mode, const PageSettings& settings) {
    return applyEdits(code, followPhoneLayoutEdits(code, model, mode, settings));
}

std::string codeReadingOnPhones(std::string_view code, const PageModel& model, Mode mode, const PageSettings& settings) {
    if (hasPhoneLayout(model) || model.pageOrder().empty()) return std::string(code);
    PageModel phone = model;
    makePhoneLayout(phone);
    return followPhoneLayout(code, phone, mode, settings);
}

}  // namespace qingwu
