#pragma once
// The one seam between the page's code and the core's reader of its
// component blocks. It keeps the code's index of blocks in step with every
// edit of the code (told, not found by reading the page again), so
// following a design change costs the changed components' blocks, and the
// blocks of the selected component or the component under the caret are
// searches in the index.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/text_commands.h"
#include "model/mode.h"
#include "model/page_model.h"
#include "page/code_index.h"

namespace qingwu::app {

struct FollowedCode {
    // The edits that make the code follow the design, in the order they are
    // made (each at its place in the text the one before left).
    std::vector<TextEdit> edits;
    // Ids of components whose blocks were missing and were written again.
    std::vector<std::string> writtenAgain;
};

// What changed in the design since the code last followed it.
struct CodeChanges {
    std::vector<ControlRef> changed;   // changed or added components
    std::vector<std::string> goneIds;  // deleted components' ids
    bool frame = false;                // the title or the body's colour or picture
};

class CodeFollow {
public:
    // The code is a whole new text (a page opened, a start).
    void reset(std::string_view code) { m_index = CodeIndex(code); }
    // The code became `codeAfter`: at `begin`, `removedLength` bytes gave
    // way to `insertedLength`.
    void noteEdit(std::string_view codeAfter, std::size_t begin, std::size_t removedLength,
                  std::size_t insertedLength) {
        m_index.noteEdit(codeAfter, begin, removedLength, insertedLength);
    }

    // The code following the design change.
    FollowedCode follow(std::string_view code, const PageModel& model, Mode mode, const CodeChanges& changes) const;

    // The byte ranges [begin, end) of the blocks of the component with the
    // id, in the order they stand in the code.
    std::vector<std::pair<std::size_t, std::size_t>> blocksOf(std::string_view id) const;
    // The id of the component whose block holds the byte `offset`; empty
    // when none does.
    std::string idAt(const PageModel& model, std::size_t offset) const;

private:
    CodeIndex m_index;
};

// The edits that make the code's phone layout block (and its viewport
// line) say the model's phone layout, in the order they are made; none
// when the code already says it.
std::vector<TextEdit> phoneLayoutEdits(std::string_view code, const PageModel& model, Mode mode);

// The one edit that makes `before` into `after`: the bytes between their
// common start and common end, cut at character boundaries. None when the
// two are the same.
std::optional<TextEdit> minimalEdit(std::string_view before, std::string_view after);

}  // namespace qingwu::app
