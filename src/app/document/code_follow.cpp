#include "document/code_follow.h"
#include "page/page_generator.h"
#include "page/phone_layout.h"

#include <algorithm>

#include "page/page_follow.h"

namespace qingwu::app {

FollowedCode CodeFollow::follow(std::string_view code, const PageModel& model, Mode mode,
                                const CodeChanges& changes) const {
    DesignChanges design;
    design.changed = changes.changed;
    design.goneIds = changes.goneIds;
    design.frame = changes.frame;
    FollowedEdits followed = followChanges(code, m_index, model, mode, model.settings, design);
    FollowedCode out;
    out.writtenAgain = std::move(followed.writtenAgain);
    // The core's edits all stand in the code before them; made from the
    // last to the first, each one's place is still where it was.
    out.edits.reserve(followed.edits.size());
    for (auto it = followed.edits.rbegin(); it != followed.edits.rend(); ++it) {
        out.edits.push_back(
            TextEdit{it->begin, std::string(code.substr(it->begin, it->end - it->begin)), std::move(it->text)});
    }
    return out;
}

// Made from the last to the first, as the component edits are.
std::vector<TextEdit> phoneLayoutEdits(std::string_view code, const PageModel& model, Mode mode) {
    // A page without a phone layout whose code holds no phone block has
    // nothing to follow: reading a large page through for it after every
    // change would cost more than the change itself.
    if (!hasPhoneLayout(model) && code.find(kPhoneStyleId) == std::string_view::npos) return {};
    std::vector<qingwu::TextEdit> followed = followPhoneLayoutEdits(code, model, mode, model.settings);
    std::vector<TextEdit> out;
    out.reserve(followed.size());
    for (auto it = followed.rbegin(); it != followed.rend(); ++it)
        out.push_back(TextEdit{it->begin, std::string(code.substr(it->begin, it->end - it->begin)), std::move(it->text)});
    return out;
}

std::vector<std::pair<std::size_t, std::size_t>> CodeFollow::blocksOf(std::string_view id) const {
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    if (id.empty()) return ranges;
    for (const ComponentBlock& block : m_index.blocksOf(id)) ranges.emplace_back(block.begin, block.end);
    return ranges;
}

std::string CodeFollow::idAt(const PageModel& model, std::size_t offset) const {
    const std::optional<ComponentBlock> block = m_index.componentBlockAt(offset, model);
    return block ? block->id : std::string();
}

std::optional<TextEdit> minimalEdit(std::string_view before, std::string_view after) {
    if (before == after) return std::nullopt;
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t head = 0;
    while (head < shorter && before[head] == after[head]) ++head;
    std::size_t tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
    // Never split a character: the cut points move to a character's start.
    auto continuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    while (head > 0 && head < before.size() && continuation(before[head])) --head;
    while (tail > 0 && continuation(before[before.size() - tail])) --tail;
    return TextEdit{head, std::string(before.substr(head, before.size() - tail - head)),
                    std::string(after.substr(head, after.size() - tail - head))};
}

}  // namespace qingwu::app
