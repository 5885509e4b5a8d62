#pragma once
// The one seam between the page's code and the core's reader of its
// component blocks: following a design change, the blocks of a component,
// the component at a place in the code. Every call into the core's follower
// is here, so a reader that keeps an index of the blocks between changes
// can take its place without the callers changing.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/text_commands.h"
#include "model/mode.h"
#include "model/page_model.h"

namespace qingwu::app {

struct FollowedCode {
    // The edits that make the code follow the design, in the order they are
    // made (each at its place in the text the one before left).
    std::vector<TextEdit> edits;
    // Ids of components whose blocks were missing and were written again.
    std::vector<std::string> writtenAgain;
};

// The code following the design: with `components`, the changed
// components' blocks rewritten and the blocks of `goneIds` taken out; with
// `frame`, the title and the body's start tag following the page settings.
FollowedCode followChanges(std::string_view code, const PageModel& model, Mode mode,
                           const std::vector<std::string>& goneIds, bool components, bool frame);

// The byte ranges [begin, end) of the blocks of the component with the id,
// in the order they stand in the code.
std::vector<std::pair<std::size_t, std::size_t>> blocksOf(std::string_view code, const PageModel& model,
                                                          std::string_view id);

// The id of the component whose block holds the byte `offset`; empty when
// none does.
std::string idAt(std::string_view code, const PageModel& model, std::size_t offset);

// The one edit that makes `before` into `after`: the bytes between their
// common start and common end, cut at character boundaries. None when the
// two are the same.
std::optional<TextEdit> minimalEdit(std::string_view before, std::string_view after);

}  // namespace qingwu::app
