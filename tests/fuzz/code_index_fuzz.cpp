// The index of a page's blocks, kept between edits, on any bytes as the
// page and any edits of it (the input's bytes after a NUL say which edits;
// without one they follow from the page). The promises:
//   - after every edit (or several at once) the index is the index a fresh reading of the text
//     gives (blocks, places, frame, resting places);
//   - its lookups are componentBlocks' answers: every component's blocks,
//     and the block at a place is the first of them that holds it;
//   - a design change followed as edits through the index gives exactly
//     what following the whole page gives (followDesign, then followFrame),
//     on the page as it follows the design (a moved, a recaptioned, a new
//     and a deleted component, a restacked page, a new title and
//     background), in both modes; and the index, told of those edits, is
//     again a fresh reading.

#include <algorithm>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "page/code_index.h"
#include "page/page_follow.h"
#include "page/page_generator.h"

namespace {

using namespace qingwu;

// Pieces of markup that change how the rest of a page reads.
constexpr std::string_view kPieces[] = {
    "<", ">", "\"", "'", "<!--", "-->", "</DIV>\r\n", "<DIV id=标签1>", "<定义元素 身份=按钮1>", "</定义元素>\r\n",
    "<STYLE>", "</STYLE>\r\n", "<样式表>", "</样式表>", "#标签1 {", "#按钮1{left:1px;}\r\n", "}", "\r\n", "<TITLE>",
    "</TITLE>", "<标题>甲</标题>", "<BODY bgcolor=1>", "<内容>", "\xEF\xBC\x9C", "\xEF\xBC\x9E", "\xE2\x80\x9C", "x",
    "/*", "*/", "<FORM>", "</FORM>", "</HEAD>", "<SCRIPT>", "</SCRIPT>", "<!DOCTYPE", "<b", " ", "id=标签2>",
};

// Numbers from the script's bytes, then from a generator seeded by the page.
class Choices {
public:
    Choices(std::string_view script, std::string_view page) : script_(script) {
        for (char c : page) state_ = state_ * 1099511628211ULL ^ static_cast<unsigned char>(c);
    }
    size_t below(size_t n) {
        if (n == 0) return 0;
        if (at_ + 2 <= script_.size()) {
            const size_t v = static_cast<unsigned char>(script_[at_]) << 8 | static_cast<unsigned char>(script_[at_ + 1]);
            at_ += 2;
            return v % n;
        }
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<size_t>(state_ >> 33) % n;
    }

private:
    std::string_view script_;
    size_t at_ = 0;
    unsigned long long state_ = 1469598103934665603ULL;
};

struct Design {
    PageModel model;
    ControlRef label1 = 0, button = 0, label2 = 0, box = 0;
};

Design design() {
    Design d;
    d.label1 = d.model.placeComponent(ComponentKind::Label, 10, 20, 80, 25);
    d.button = d.model.placeComponent(ComponentKind::Button, 10, 60, 75, 25);
    d.label2 = d.model.placeComponent(ComponentKind::Label, 10, 100, 80, 25);
    d.box = d.model.placeComponent(ComponentKind::CheckBox, 200, 20, 80, 25);
    d.model.component(d.box)->caption = "a<b & \"c\"";
    return d;
}

void checkIndex(const CodeIndex& index, std::string_view text, const PageModel& model, Choices& choose) {
    FUZZ_CHECK(index == CodeIndex(text));
    const std::vector<ComponentBlock> blocks = componentBlocks(text, model);
    FUZZ_CHECK(index.componentBlocks(model) == blocks);
    for (int i = 0; i < 4; ++i) {
        const size_t at = choose.below(text.size() + 1);
        std::optional<ComponentBlock> expected;
        for (const ComponentBlock& b : blocks)
            if (at >= b.begin && at < b.end) {
                expected = b;
                break;
            }
        FUZZ_CHECK(index.componentBlockAt(at, model) == expected);
    }
}

void replace(std::string& text, CodeIndex& index, size_t begin, size_t removed, std::string_view inserted) {
    text.replace(begin, removed, inserted);
    index.noteEdit(text, begin, removed, inserted.size());
}

// The text edited as a user would: a piece typed, a stretch deleted or
// replaced, a block taken out whole.
void edit(std::string& text, CodeIndex& index, Choices& choose) {
    size_t begin = choose.below(text.size() + 1);
    size_t removed = 0;
    std::string inserted;
    switch (choose.below(4)) {
        case 0: inserted = kPieces[choose.below(std::size(kPieces))]; break;
        case 1: removed = choose.below(std::min<size_t>(text.size() - begin, 40) + 1); break;
        case 2:
            removed = choose.below(std::min<size_t>(text.size() - begin, 8) + 1);
            inserted = kPieces[choose.below(std::size(kPieces))];
            break;
        default:
            if (!index.blocks().empty()) {
                const IndexedBlock& b = index.blocks()[choose.below(index.blocks().size())];
                begin = b.begin;
                removed = b.end - b.begin;
            }
            break;
    }
    replace(text, index, begin, removed, inserted);
}

// Several edits at once, apart and in order, as a followed design change
// makes them.
void editMany(std::string& text, CodeIndex& index, Choices& choose) {
    std::vector<CodeChange> changes;
    std::string after;
    size_t at = 0;
    for (size_t n = 2 + choose.below(4); n > 0; --n) {
        const size_t begin = at + choose.below(text.size() - at + 1);
        const size_t removed = choose.below(std::min<size_t>(text.size() - begin, 12) + 1);
        const std::string_view inserted = choose.below(3) ? kPieces[choose.below(std::size(kPieces))] : "";
        after.append(text, at, begin - at);
        after += inserted;
        changes.push_back({begin, removed, inserted.size()});
        at = begin + removed;
    }
    after.append(text, at);
    text = std::move(after);
    index.noteEdits(text, changes);
}

void checkFollow(std::string_view input, Mode mode, Choices& choose) {
    Design d = design();
    std::string text(input);
    CodeIndex index(text);
    for (int i = 0; i < 12; ++i) {
        if (i % 3 == 2) editMany(text, index, choose);
        else edit(text, index, choose);
        checkIndex(index, text, d.model, choose);
    }
    // The page as it follows the design, the index told of it as one edit.
    const std::string followed = followDesign(text, d.model, mode, d.model.settings, {}).code;
    {
        size_t head = 0;
        while (head < text.size() && head < followed.size() && text[head] == followed[head]) ++head;
        replace(text, index, head, text.size() - head, followed.substr(head));
        checkIndex(index, text, d.model, choose);
    }

    // A design change of every sort.
    const std::vector<ControlRef> orderBefore = d.model.pageOrder();
    PageModel& m = d.model;
    m.component(d.label1)->left = 321;
    m.component(d.button)->caption = "好 的";
    const ControlRef added = m.placeComponent(ComponentKind::Label, 40, 40, 60, 20);
    m.removeComponent(ComponentKind::Label, d.label2);
    if (choose.below(2)) {
        std::vector<ControlRef> order = m.pageOrder();
        std::rotate(order.begin(), order.begin() + 1, order.end());
        m.setPageOrder(order);
    }
    m.settings.title = "新 标题";
    m.settings.backgroundColourAttribute = " 背景颜色=#336699";
    DesignChanges changes;
    changes.changed = {d.label1, d.button, added};
    for (ControlRef ref : movedInOrder(orderBefore, m)) changes.changed.push_back(ref);
    changes.goneIds = {"标签2"};
    changes.frame = true;

    const FollowedEdits edits = followChanges(text, index, m, mode, m.settings, changes);
    const FollowedPage whole = followDesign(text, m, mode, m.settings, changes.goneIds);
    const std::string expected = followFrame(whole.code, mode, m.settings);
    FUZZ_CHECK(applyEdits(text, edits.edits) == expected);
    FUZZ_CHECK(edits.writtenAgain == whole.writtenAgain);
    for (size_t k = 1; k < edits.edits.size(); ++k) FUZZ_CHECK(edits.edits[k - 1].end <= edits.edits[k].begin);

    // The index told of the edits, all at once or one by one from the last,
    // is a fresh reading again.
    CodeIndex oneByOne = index;
    std::string byOne = text;
    for (auto it = edits.edits.rbegin(); it != edits.edits.rend(); ++it)
        replace(byOne, oneByOne, it->begin, it->end - it->begin, it->text);
    index.noteEdits(expected, codeChanges(edits.edits));
    FUZZ_CHECK(byOne == expected);
    checkIndex(index, expected, m, choose);
    checkIndex(oneByOne, expected, m, choose);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [page, script] = splitAtNul(fuzzInput(data, size));
    Choices choose(script, page);
    checkFollow(page, Mode::Chinese, choose);
    checkFollow(page, Mode::English, choose);
    return 0;
}
