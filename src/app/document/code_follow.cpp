#include "document/code_follow.h"

#include <algorithm>

#include "page/page_follow.h"

namespace qingwu::app {

FollowedCode followChanges(std::string_view code, const PageModel& model, Mode mode,
                           const std::vector<std::string>& goneIds, bool components, bool frame) {
    FollowedCode out;
    std::string result(code);
    if (components) {
        FollowedPage followed = followDesign(code, model, mode, model.settings, goneIds);
        out.writtenAgain = std::move(followed.writtenAgain);
        result = std::move(followed.code);
    }
    if (frame) result = followFrame(result, mode, model.settings);
    if (std::optional<TextEdit> edit = minimalEdit(code, result)) out.edits.push_back(std::move(*edit));
    return out;
}

std::vector<std::pair<std::size_t, std::size_t>> blocksOf(std::string_view code, const PageModel& model,
                                                          std::string_view id) {
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    if (id.empty() || code.empty()) return ranges;
    for (const ComponentBlock& block : componentBlocks(code, model)) {
        if (block.id == id) ranges.emplace_back(block.begin, block.end);
    }
    return ranges;
}

std::string idAt(std::string_view code, const PageModel& model, std::size_t offset) {
    for (const ComponentBlock& block : componentBlocks(code, model)) {
        if (offset >= block.begin && offset < block.end) return block.id;
    }
    return {};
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
