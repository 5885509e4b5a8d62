// The index of the code's blocks kept between edits, and the design
// followed as edits through it: after any edits the index is a fresh
// reading, and following through it gives what following the whole page
// gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "page/code_index.h"
#include "page/page_follow.h"
#include "page/page_generator.h"

namespace qingwu {
namespace {

using K = ComponentKind;

// Every kind, several times over, with text where the kind has it.
PageModel mixedDesign(int count) {
    PageModel m;
    m.settings.title = "页";
    for (int i = 0; i < count; ++i) {
        const K kind = allKinds()[static_cast<size_t>(i % kKindCount)];
        Component* c = m.component(m.placeComponent(kind, 10 + i * 7 % 300, 10 + i * 13 % 400, 80, 30,
                                                    i % 2 ? "多行输入" : "单行输入"));
        if (kind == K::Label) c->caption = "标 " + std::to_string(i);
        if (kind == K::EditBox || kind == K::TextBox) c->content = "一\r\n二 " + std::to_string(i);
        if (kind == K::Table) c->setCell(0, 0, "格<" + std::to_string(i));
    }
    return m;
}

// Markup that changes how the rest of a page reads, and plain typing.
const std::vector<std::string> kPieces = {
    "<", ">", "\"", "<!--", "-->", "</DIV>\r\n", "</定义元素>\r\n", "<DIV id=标签1>", "<定义元素 身份=按钮2>",
    "<样式表>", "</样式表>\r\n", "#标签1 {", "}", "\r\n", "<标题>", "</标题>", "<内容 背景颜色=#000000>",
    "\xEF\xBC\x9C", "\xE2\x80\x9C", "/*", "*/", "</表单>", "<脚本>", "x", "好", " ",
};

// The code as the user types: pieces put in, stretches and whole blocks
// taken out, several edits at once; the index told of each.
class Typist {
public:
    explicit Typist(unsigned seed) : random_(seed) {}

    void edit(std::string& code, CodeIndex& index) {
        const size_t begin = below(code.size() + 1);
        switch (below(4)) {
            case 0: {
                const std::string& piece = kPieces[below(kPieces.size())];
                code.insert(begin, piece);
                index.noteEdit(code, begin, 0, piece.size());
                break;
            }
            case 1: {
                const size_t removed = below(std::min<size_t>(code.size() - begin, 30) + 1);
                code.erase(begin, removed);
                index.noteEdit(code, begin, removed, 0);
                break;
            }
            case 2: {
                if (index.blocks().empty()) break;
                const IndexedBlock b = index.blocks()[below(index.blocks().size())];
                code.erase(b.begin, b.end - b.begin);
                index.noteEdit(code, b.begin, b.end - b.begin, 0);
                break;
            }
            default: {
                std::vector<TextEdit> edits;
                for (size_t at = 0, n = 1 + below(5); n > 0 && at <= code.size(); --n) {
                    const size_t b = at + below(std::min<size_t>(code.size() - at, 4000) + 1);
                    const size_t e = b + below(std::min<size_t>(code.size() - b, 10) + 1);
                    edits.push_back({b, e, below(2) ? kPieces[below(kPieces.size())] : ""});
                    at = e;
                }
                code = applyEdits(code, edits);
                index.noteEdits(code, codeChanges(edits));
                break;
            }
        }
    }
    size_t below(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(random_); }

private:
    std::mt19937 random_;
};

TEST(CodeIndex, AfterAnyEditsItIsAFreshReading) {
    for (Mode mode : {Mode::Chinese, Mode::English}) {
        const PageModel design = mixedDesign(30);
        std::string code = generatePageCode(design, mode, design.settings);
        CodeIndex index(code);
        Typist typist(mode == Mode::Chinese ? 1 : 2);
        for (int step = 0; step < 400; ++step) {
            typist.edit(code, index);
            ASSERT_TRUE(index == CodeIndex(code)) << "step " << step;
            // Now and then the design's blocks are put back, so the page
            // keeps blocks to break.
            if (step % 50 == 49) {
                const std::string followed = followDesign(code, design, mode, design.settings, {}).code;
                index.noteEdit(followed, 0, code.size(), followed.size());
                code = followed;
            }
        }
    }
}

TEST(CodeIndex, LookupsAreTheBlocksComponentBlocksFinds) {
    const PageModel design = mixedDesign(30);
    std::string code = generatePageCode(design, Mode::Chinese, design.settings);
    CodeIndex index(code);
    Typist typist(3);
    for (int step = 0; step < 60; ++step) {
        typist.edit(code, index);
        const std::vector<ComponentBlock> blocks = componentBlocks(code, design);
        ASSERT_EQ(index.componentBlocks(design), blocks);
        for (size_t at = 0; at <= code.size(); at += 97) {
            std::optional<ComponentBlock> first;
            for (const ComponentBlock& b : blocks)
                if (at >= b.begin && at < b.end && !first) first = b;
            ASSERT_EQ(index.componentBlockAt(at, design), first) << at;
        }
        for (const char* id : {"标签1", "按钮2", "高级表格1"}) {
            std::vector<ComponentBlock> expected;
            for (const ComponentBlock& b : blocks)
                if (b.id == id) expected.push_back(b);
            EXPECT_EQ(index.blocksOf(id), expected);
        }
    }
}

// A block inside another (the user's nesting) and the caret in it: the
// outer block is the one the caret is in, as componentBlocks orders them.
TEST(CodeIndex, CaretInNestedBlocksFindsTheOuter) {
    PageModel design = mixedDesign(3);
    const std::string code = "<DIV id=标签1>\r\n<DIV id=按钮2>\r\n好\r\n</DIV>\r\n</DIV>\r\n";
    const CodeIndex index(code);
    const auto at = index.componentBlockAt(code.find("好"), design);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->id, "标签1");
    EXPECT_FALSE(index.componentBlockAt(code.size(), design));
}

// One design change of each sort, and of several sorts at once, followed
// through the index: exactly what following the whole page gives.
TEST(FollowChanges, GiveWhatFollowingTheWholePageGives) {
    for (Mode mode : {Mode::Chinese, Mode::English}) {
        PageModel model = mixedDesign(40);
        std::string code = followDesign(generatePageCode(model, mode, model.settings), model, mode, model.settings, {}).code;
        // The user's own code inside and between blocks.
        code.insert(code.find(mode == Mode::Chinese ? "<定义元素 身份=按钮1>" : "<DIV id=按钮1>"), "<P>用户的</P>\r\n");
        code.insert(code.find("#标签1 {") + std::string_view("#标签1 {").size(), " 边框:1px;");
        CodeIndex index(code);
        std::mt19937 random(mode == Mode::Chinese ? 5 : 6);
        for (int step = 0; step < 40; ++step) {
            const std::vector<ControlRef> orderBefore = model.pageOrder();
            const std::vector<ControlRef> all = model.pageOrder();
            DesignChanges changes;
            std::vector<std::string> gone;
            const int sort = step % 6;
            auto any = [&] { return all[std::uniform_int_distribution<size_t>(0, all.size() - 1)(random)]; };
            if (sort == 0 || sort == 5) {  // a move, a resize
                const ControlRef ref = any();
                model.component(ref)->left += 3;
                model.component(ref)->width += 1;
                changes.changed.push_back(ref);
            }
            if (sort == 1 || sort == 5) {  // a new component
                changes.changed.push_back(model.placeComponent(allKinds()[static_cast<size_t>(step % kKindCount)], 5, 5, 50, 20));
            }
            if (sort == 2 || sort == 5) {  // a deletion
                const ControlRef ref = any();
                const Component* c = model.component(ref);
                if (std::find(changes.changed.begin(), changes.changed.end(), ref) == changes.changed.end()) {
                    changes.goneIds.push_back(elementId(c->kind, c->tag));
                    model.removeComponent(c->kind, ref);
                }
            }
            if (sort == 3) {  // brought to the front
                std::vector<ControlRef> order = model.pageOrder();
                std::rotate(order.begin(), order.begin() + 1, order.end());
                model.setPageOrder(order);
            }
            if (sort == 4 || sort == 5) {  // the frame
                model.settings.title = "页 " + std::to_string(step);
                model.settings.backgroundColourAttribute = step % 2 ? " 背景颜色=#102030" : "";
                changes.frame = true;
            }
            for (ControlRef ref : movedInOrder(orderBefore, model)) changes.changed.push_back(ref);

            const FollowedEdits edits = followChanges(code, index, model, mode, model.settings, changes);
            const FollowedPage whole = followDesign(code, model, mode, model.settings, changes.goneIds);
            const std::string expected = changes.frame ? followFrame(whole.code, mode, model.settings) : whole.code;
            ASSERT_EQ(applyEdits(code, edits.edits), expected) << "step " << step;
            EXPECT_EQ(edits.writtenAgain, whole.writtenAgain);
            ASSERT_EQ(edits.removed.size(), whole.removed.size());
            for (size_t k = 0; k < edits.removed.size(); ++k) {
                EXPECT_EQ(edits.removed[k].rule, whole.removed[k].rule);
                EXPECT_EQ(edits.removed[k].element, whole.removed[k].element);
            }
            // A move touches its own blocks only.
            if (sort == 0) {
                EXPECT_LE(edits.edits.size(), 2u);
            }
            code = expected;
            index.noteEdits(code, codeChanges(edits.edits));
            ASSERT_TRUE(index == CodeIndex(code));
        }
        // The user's code stayed.
        EXPECT_NE(code.find("<P>用户的</P>"), std::string::npos);
        EXPECT_NE(code.find("边框:1px;"), std::string::npos);
    }
}

// A deletion undone brings its code back through `kept`, as followDesign's.
TEST(FollowChanges, AnUndoneDeletionGetsItsCodeBack) {
    PageModel model = mixedDesign(12);
    const Mode mode = Mode::Chinese;
    std::string code = generatePageCode(model, mode, model.settings);
    const ControlRef ref = model.pageOrder()[4];
    const Component removed = *model.component(ref);
    const std::string id = elementId(removed.kind, removed.tag);
    const auto snapshot = model.snapshot(ref);
    code.insert(code.find("#" + id + " {") + id.size() + 3, " 颜色:红色;");
    model.removeComponent(removed.kind, ref);
    CodeIndex index(code);
    const FollowedEdits deleted = followChanges(code, index, model, mode, model.settings, {{}, {id}, false, {}});
    ASSERT_EQ(deleted.removed.size(), 1u);
    code = applyEdits(code, deleted.edits);
    index.noteEdits(code, codeChanges(deleted.edits));
    EXPECT_EQ(code.find(id), std::string::npos);

    model.restore(*snapshot);
    const DesignChanges back{{ref}, {}, false, deleted.removed};
    const FollowedEdits edits = followChanges(code, index, model, mode, model.settings, back);
    const std::string expected = followDesign(code, model, mode, model.settings, {}, deleted.removed).code;
    EXPECT_EQ(applyEdits(code, edits.edits), expected);
    EXPECT_NE(expected.find("颜色:红色;"), std::string::npos);
}

// One component's code written alone is its code in the whole page, and
// its element is the whole block the page's reader finds there, whatever
// the user typed into its values.
TEST(GenerateComponentCode, IsTheComponentsPartOfThePage) {
    PageModel model = mixedDesign(20);
    const std::string awkward = "</定义元素></DIV>\"'<!--“＜/表格＞\r\n}";
    for (ControlRef ref : model.pageOrder()) {
        Component* c = model.component(ref);
        c->caption += awkward;
        if (!c->content.empty()) c->content += awkward;
        if (c->kind == K::Table) c->setCell(1, 1, awkward);
    }
    for (Mode mode : {Mode::Chinese, Mode::English}) {
        const std::string page = generatePageCode(model, mode, model.settings);
        const std::vector<ComponentBlock> blocks = componentBlocks(page, model);
        for (ControlRef ref : model.pageOrder()) {
            const Component& c = *model.component(ref);
            const ComponentText text = generateComponentCode(model, c, mode, componentLayer(model, ref));
            EXPECT_NE(page.find(text.sheet), std::string::npos);
            const auto block = std::find_if(blocks.begin(), blocks.end(), [&](const ComponentBlock& b) {
                return !b.rule && b.id == elementId(c.kind, c.tag);
            });
            ASSERT_NE(block, blocks.end());
            EXPECT_EQ(page.substr(block->begin, block->end - block->begin), text.element);
        }
    }
}

}  // namespace
}  // namespace qingwu
