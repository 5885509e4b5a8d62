#pragma once
// The page's code follows the design. The user's page code started as what
// the generator wrote and may since have been edited anywhere; when the
// design changes, only what the design owns is written again, inside each
// component's style rule ("#ID { ... }" inside a style element) and its
// element block (<定义元素 身份=ID> or <DIV id=ID> through its matching end
// tag and the line end after it): the rule's declarations the generator
// writes (by name), the attributes it writes on its tags (by name), its
// tags (by element, in their order) and the text where it writes text (a
// caption, a cell, an item). What the user added inside a block — a
// declaration, a comment, an attribute, a tag of another element, text
// where the design writes only a line end — stays in place, as does every
// byte outside the blocks; the blocks keep the order they have in the code.
// A value of the design's that the user changed is the design's again.
//
// Blocks are found by the page's structure (page/page_tokens.h): an id in
// a comment, a script or a text is no block. When an id stands on several
// blocks the first counts and the others are the user's. A block whose end
// tag never comes is its start tag alone (and a rule whose "}" never comes
// runs to the end of its style sheet, as CSS reads it). A block inside a
// block that is written again or removed goes with it, and is written again
// where the generator puts it.
//
// What the page reader cannot read for certain — from a tag, comment,
// script or style element that never ends, or a quote that never closes,
// onwards, where any text written before it could change how it reads — is
// left exactly as it stands; new blocks go before it.
//
// Linear in the length of the page (and the design) on any bytes.

#include <string>
#include <string_view>
#include <vector>

#include "model/page_model.h"
#include "page/code_index.h"

namespace qingwu {

// A component's own code: its rule and its element block as they stood in
// the page (either may be empty).
struct ComponentCode {
    std::string id;
    std::string rule;
    std::string element;
};

struct FollowedPage {
    std::string code;  // the page code after the design change
    // The components, in the generator's order, whose element block the code
    // did not hold and that were written again: a new component's, or one
    // the user deleted by hand (the caller tells them apart).
    std::vector<std::string> writtenAgain;
    // The deleted components' code as it stood (goneIds found in the code).
    std::vector<ComponentCode> removed;
};

// The page code `code` after the design became `model`:
//   - every component's rule and element block given the design's part of
//     what generatePageCode(model, mode, settings) writes for it;
//   - the rule and every element block of each id in `goneIds` (components
//     deleted from the design) removed; an id that is still a component of
//     the model is kept. Elements with ids that name no component stay;
//   - a rule or block the code lacks inserted next to the nearest component
//     before it in the generator's order (or the nearest after it): a rule
//     that stands alone in its style element gets a style element of its own,
//     as the generator writes it. A component whose code is in `kept` (a
//     deletion undone) gets that code back, with the design's part written
//     into it, in place of a fresh rule or block. A page without any component rule gets the
//     style element after its last style element in the head, else before
//     </HEAD>, before <BODY>, or at the start; without any component block,
//     the block goes before the form's end tag (表单/FORM), else before
//     </BODY>, else at the end.
// For code that is exactly the generator's page for the design before, the
// result is the generator's page for the new design wherever the page's
// frame (head, body, form) is the same for both.
FollowedPage followDesign(std::string_view code, const PageModel& model, Mode mode, const PageSettings& settings,
                          const std::vector<std::string>& goneIds, const std::vector<ComponentCode>& kept = {});

// The page code with its frame following the design window's settings:
// the first title element's text becomes the page's title, and the body's
// start tag (内容 or BODY) gets the page's background colour and picture
// attributes in the mode's keywords — replaced where it has them, taken out
// where the design has none, added before its ">" otherwise — keeping the
// user's other attributes. Every other byte stays. A title whose end tag
// never comes is left as it is (its text would run to the end of the page),
// as is everything from what the page reader cannot read for certain on
// (see above).
// Linear in the length of the page on any bytes.
std::string followFrame(std::string_view code, Mode mode, const PageSettings& settings);

// The blocks of the design's components that the code holds, found as
// followDesign finds them (the first rule and the first element of an id),
// in the order they stand in the code. The design window and the code
// editor point at the same component by them.
std::vector<ComponentBlock> componentBlocks(std::string_view code, const PageModel& model);

// One change of the page code: the bytes [begin, end) of the code before
// become `text` (an insertion when end == begin).
struct TextEdit {
    size_t begin = 0;
    size_t end = 0;
    std::string text;
    bool operator==(const TextEdit&) const = default;
};

// The code with the edits made; the edits sorted and apart, as
// followChanges gives them.
std::string applyEdits(std::string_view code, const std::vector<TextEdit>& edits);

// The edits as the index takes them (CodeIndex::noteEdits).
std::vector<CodeChange> codeChanges(const std::vector<TextEdit>& edits);

// What changed in the design since the code last followed it.
struct DesignChanges {
    // The components changed or added (one without blocks in the code gets
    // them). A component's rule holds its layer: one whose place in the page
    // order changed is changed (movedInOrder gives them).
    std::vector<ControlRef> changed;
    // The deleted components' ids; an id that is still a component's stays.
    std::vector<std::string> goneIds;
    // The page's title or background: the frame follows too.
    bool frame = false;
    // Code that an undone deletion brings back, as followDesign's `kept`.
    std::vector<ComponentCode> kept;
};

struct FollowedEdits {
    std::vector<TextEdit> edits;            // sorted, apart, in places of the code before
    std::vector<std::string> writtenAgain;  // as FollowedPage's
    std::vector<ComponentCode> removed;     // as FollowedPage's
};

// The design change `changes` followed as edits of the code, found through
// `index` (the code's index, kept up to date): applied to the code they
// give what followDesign(code, model, mode, settings, changes.goneIds,
// changes.kept) and then, when the frame changed, followFrame give, for
// code in which every component not named reads as the design writes it
// (code that followed the design before, with whatever the user added inside
// or around its blocks). Only the named components are written: a value of
// the design's that the user changed by hand in another component's block
// stays until that component changes.
// The cost is the changed components' blocks and a few searches of the
// index; code the reader cannot read for certain around them (blocks of the
// design inside one another, no component's block to place a new one next
// to, a frame inside a rewritten block) is followed by reading the page
// whole, with the same result.
FollowedEdits followChanges(std::string_view code, const CodeIndex& index, const PageModel& model, Mode mode,
                            const PageSettings& settings, const DesignChanges& changes);

// The page code with its phone layout following the design: the style
// element whose id is kPhoneStyleId (page/page_generator.h) is the design's
// whole and is written again as phoneLayoutBlock writes it (put before the
// head's end when the code lacks it, taken out when the design has no phone
// layout), and the viewport line the generator writes is added after the
// charset line when missing (taken out with the layout; a viewport line the
// user wrote otherwise stays). Every other byte stays: a style change is
// the component's rule's, which followDesign follows.
// Linear in the length of the page on any bytes.
std::string followPhoneLayout(std::string_view code, const PageModel& model, Mode mode, const PageSettings& settings);
// The page code as it goes to a browser: a page with components but no
// phone layout of its own gets the one makePhoneLayout makes for it, so
// every page reads on a phone; the project is not changed. A page with a
// phone layout, or with no components, is its code as it stands.
std::string codeReadingOnPhones(std::string_view code, const PageModel& model, Mode mode, const PageSettings& settings);

// The same as edits of the code (sorted and apart, none where the code
// already says it), for the code's index.
std::vector<TextEdit> followPhoneLayoutEdits(std::string_view code, const PageModel& model, Mode mode,
                                            const PageSettings& settings);

// The components whose place in the page order differs between `before`
// (the order the code followed) and the model's: their rules give another
// layer.
std::vector<ControlRef> movedInOrder(const std::vector<ControlRef>& before, const PageModel& model);

}  // namespace qingwu
