#pragma once
// The blocks of a page's code, read once and then kept between changes.
// The design window, the code editor and the follower (page/page_follow.h)
// all point at a component through its blocks: its style rule ("#ID { ... }"
// at the top of a style element) and its element block (<定义元素 身份=ID>
// or <DIV id=ID> through its matching end tag and the line end after it).
// Reading a page of thousands of components for them at every design
// change, selection or caret move costs more than the moment allows, so the
// index keeps what one reading found — every id's blocks, whatever the id
// names, and the places the follower writes new code and the frame's title
// and body tag — and an edit of the text updates it: what stands before the
// edit stays, what stands after it moves with it, and only the stretch
// around the edit is read again, from the last place before it where the
// reading is at rest (outside every element block and style element) to
// the first place after it where the new reading comes to rest where the
// old one did. An edit that changes how the rest of the page reads (a
// comment or a quote opened, a block's end tag taken out) is read on until
// the two readings meet again, at worst to the end of the page.
//
// After any edits the index is what a fresh reading of the text gives
// (operator== compares two); the reading is the follower's own: found by
// the page's structure (page/page_tokens.h), nothing after what the reader
// cannot read for certain (a tag, comment, quote or style element that
// never ends).
//
// Linear in the length of the page on any bytes; an edit costs the stretch
// it reads again plus a pass over the index's own entries (a few thousand
// numbers for a page of thousands of components), never a read of the page.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/page_model.h"

namespace qingwu {

// One of a component's blocks in page code: its style rule or its element,
// the bytes [begin, end) with the line end after it.
struct ComponentBlock {
    std::string id;
    size_t begin = 0;
    size_t end = 0;
    bool rule = false;
    bool operator==(const ComponentBlock&) const = default;
};

struct CodeSpan {
    size_t begin = 0, end = 0;
    bool operator==(const CodeSpan&) const = default;
};

// A block of an id as the reading found it.
struct IndexedBlock {
    int id = -1;  // the index's number for the id (CodeIndex::idName)
    size_t begin = 0, end = 0;
    bool rule = false;
    // A rule: its style element (start tag through end tag and the line end
    // after it); whether the element holds this rule and blanks only; whether
    // its start tag has no attributes (then the rule's element is the
    // generator's own and goes with it).
    size_t sheetBegin = 0, sheetEnd = 0;
    bool alone = false;
    bool bareSheet = false;
};

// The first title element (<标题> or <TITLE>): where its text lies, and
// whether its own end tag follows the text (one that never comes leaves
// the title as it is).
struct TitleSpan {
    size_t tagBegin = 0;
    size_t textBegin = 0, textEnd = 0;
    bool closed = false;
    bool operator==(const TitleSpan&) const = default;
};

// Whether a component of the model has this element id (without making
// every component's id).
bool hasComponentId(const PageModel& model, std::string_view id);

// One edit of the text: the `removedLength` bytes at `begin` (in the text
// before every edit of its list) replaced by `insertedLength` bytes.
struct CodeChange {
    size_t begin = 0;
    size_t removedLength = 0;
    size_t insertedLength = 0;
};

class CodeIndex {
public:
    CodeIndex() = default;  // an empty page
    explicit CodeIndex(std::string_view code);

    // The text became `codeAfter`: the `removedLength` bytes at `begin`
    // were replaced by the `insertedLength` bytes now standing there. Any
    // edit, of any size, anywhere (a whole new text is one edit).
    void noteEdit(std::string_view codeAfter, size_t begin, size_t removedLength, size_t insertedLength);
    // Several edits at once (a followed design change), in the order they
    // stand and apart, their places in the text before them all: each
    // stretch read again once, the index's entries moved in one pass.
    void noteEdits(std::string_view codeAfter, const std::vector<CodeChange>& changes);

    // --- what the design window and the editor ask ---

    // The first rule and the first element block of `id` (either may be
    // missing), in code order: the blocks followDesign writes into.
    std::vector<ComponentBlock> blocksOf(std::string_view id) const;
    // Every component's blocks as componentBlocks(code, model) finds them.
    std::vector<ComponentBlock> componentBlocks(const PageModel& model) const;
    // The first of componentBlocks(model) (in code order) that holds the
    // byte at `offset`: the component the caret is in.
    std::optional<ComponentBlock> componentBlockAt(size_t offset, const PageModel& model) const;

    // --- the reading, for the follower ---

    size_t size() const { return size_; }
    // Where the reading stopped: the page's length, or the first byte it
    // could not read for certain.
    size_t reliableEnd() const { return reliableEnd_; }
    // Every block of every id, by where it begins.
    const std::vector<IndexedBlock>& blocks() const { return blocks_; }
    const std::string& idName(int id) const { return idNames_[static_cast<size_t>(id)]; }
    // The index's number for `id`, -1 when no block ever had it.
    int idNumber(std::string_view id) const;
    // The first rule / element of an id number, as an index into blocks().
    std::optional<size_t> firstBlock(int id, bool rule) const;
    // Whether a block (an index into blocks()) holds another block, or lies
    // inside one: the blocks that do are few, and the follower reads them
    // with care.
    bool nested(size_t block) const;
    // The largest end of the blocks up to and with `block`: how far back a
    // block may begin that still holds a place.
    size_t maxEndThrough(size_t block) const;

    const std::vector<CodeSpan>& styleElements() const { return sheets_; }  // closed ones, line end after
    const std::vector<size_t>& headEnds() const { return headEnds_; }       // </HEAD> tags
    const std::vector<size_t>& bodyStarts() const { return bodyStarts_; }   // <BODY> tags
    const std::vector<size_t>& bodyEnds() const { return bodyEnds_; }
    const std::vector<size_t>& formEnds() const { return formEnds_; }
    // The first title element and the first body start tag (内容 or BODY)
    // before reliableEnd(): what the frame follows.
    std::optional<TitleSpan> title() const;
    std::optional<CodeSpan> bodyTag() const;

    // The same reading: blocks (by id text), places, frame and the places
    // where the reading rests.
    bool operator==(const CodeIndex& other) const;

    // The places where the reading is at rest (for tests and benchmarks).
    const std::vector<size_t>& restingPlaces() const { return rests_; }

    struct Reading;

private:
    void refreshFirsts() const;
    int intern(std::string_view id);

    size_t size_ = 0;
    size_t reliableEnd_ = 0;
    std::vector<IndexedBlock> blocks_;
    std::vector<size_t> maxEndBefore_;  // the largest end of blocks_[0..k]
    std::vector<CodeSpan> sheets_;
    std::vector<size_t> headEnds_, bodyStarts_, bodyEnds_, formEnds_;
    std::vector<TitleSpan> titles_;
    std::vector<CodeSpan> bodyTags_;
    std::vector<size_t> rests_;

    std::vector<std::string> idNames_;
    std::unordered_map<std::string, int> idNumbers_;
    // Per id number, the first rule and element (an index into blocks_, -1
    // for none): made again after an edit, on the first question.
    mutable std::vector<int> firstRule_, firstElement_;
    mutable bool firstsStale_ = true;
};

}  // namespace qingwu
