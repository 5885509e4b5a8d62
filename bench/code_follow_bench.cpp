// The page's code kept with the design on a page of 2,000 components whose
// code is present (about 600 KB): each action as the window does it in the
// core, each iteration a real change — the follow of a moved component, of
// a nudge of 500, of the frame (title and background), a caret's lookup,
// the index told of one typed character and of a block deleted or brought
// back — and the generator's growth with the page. Budget: 16 ms for the
// whole action in the window, of which the core should take 1-2 ms; the
// generator linear in the components. Run build/bench/code_follow_bench.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "page/code_index.h"
#include "page/page_follow.h"
#include "page/page_generator.h"
#include "big_page.h"

namespace {

using namespace qingwu;

using bench::bigPage;

// The page, its code and the code's index, as the document keeps them.
struct Page {
    explicit Page(int count)
        : model(bigPage(count)), code(generatePageCode(model, Mode::Chinese, model.settings)), index(code) {}

    // The edits made in the text in one pass and told to the index at once,
    // as the document makes them.
    void apply(const std::vector<TextEdit>& edits) {
        code = applyEdits(code, edits);
        index.noteEdits(code, codeChanges(edits));
    }
    void follow(const DesignChanges& changes) {
        apply(followChanges(code, index, model, Mode::Chinese, model.settings, changes).edits);
    }

    PageModel model;
    std::string code;
    CodeIndex index;
};

void FollowOneMoveThroughIndex(benchmark::State& state) {
    Page page(static_cast<int>(state.range(0)));
    const ControlRef moved = page.model.pageOrder()[page.model.pageOrder().size() / 2];
    int step = 0;
    for (auto _ : state) {
        page.model.component(moved)->left = 100 + (++step % 50);
        page.follow({{moved}, {}, false, {}});
        benchmark::DoNotOptimize(page.code.data());
    }
    state.counters["code_kB"] = static_cast<double>(page.code.size()) / 1000.0;
}
BENCHMARK(FollowOneMoveThroughIndex)->Arg(2000)->Unit(benchmark::kMillisecond);

void FollowNudgeOf500(benchmark::State& state) {
    Page page(static_cast<int>(state.range(0)));
    const std::vector<ControlRef> selected(page.model.pageOrder().begin(), page.model.pageOrder().begin() + 500);
    int step = 0;
    for (auto _ : state) {
        const int by = ++step % 2 ? 1 : -1;  // right, then back: each a real move
        for (ControlRef ref : selected) page.model.component(ref)->left += by;
        page.follow({selected, {}, false, {}});
        benchmark::DoNotOptimize(page.code.data());
    }
}
BENCHMARK(FollowNudgeOf500)->Arg(2000)->Unit(benchmark::kMillisecond);

// The frame: the title and the background the design window gives the page.
void FollowFrameStep(benchmark::State& state) {
    Page page(static_cast<int>(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        ++step;
        page.model.settings.title = "大页面 " + std::to_string(step);
        page.model.settings.backgroundColourAttribute = step % 2 ? " 背景颜色=#336699" : "";
        page.follow({{}, {}, true, {}});
        benchmark::DoNotOptimize(page.code.data());
    }
}
BENCHMARK(FollowFrameStep)->Arg(2000)->Unit(benchmark::kMillisecond);

// The component the caret is in, the caret somewhere else each time.
void CaretLookup(benchmark::State& state) {
    Page page(static_cast<int>(state.range(0)));
    size_t at = 0;
    for (auto _ : state) {
        at = (at + 7919) % page.code.size();
        benchmark::DoNotOptimize(page.index.componentBlockAt(at, page.model));
    }
}
BENCHMARK(CaretLookup)->Arg(2000)->Unit(benchmark::kMicrosecond);

// One character typed inside a block, a block further on each time.
void IndexAfterTypingOneCharacter(benchmark::State& state) {
    Page page(static_cast<int>(state.range(0)));
    size_t k = 0;
    for (auto _ : state) {
        const IndexedBlock& b = page.index.blocks()[k = (k + 37) % page.index.blocks().size()];
        // Text typed inside the block: after its start tag, or after the
        // rule's "{".
        const size_t at = page.code.find(b.rule ? '{' : '>', b.begin) + 1;
        page.code.insert(at, "x");
        page.index.noteEdit(page.code, at, 0, 1);
        benchmark::DoNotOptimize(page.index.blocks().data());
    }
}
BENCHMARK(IndexAfterTypingOneCharacter)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A component's element block deleted, then brought back by undo.
void IndexAfterDeletingABlock(benchmark::State& state) {
    Page page(static_cast<int>(state.range(0)));
    size_t k = 0;
    std::string taken;
    size_t takenAt = 0;
    for (auto _ : state) {
        if (taken.empty()) {
            const IndexedBlock* b = nullptr;
            do b = &page.index.blocks()[k = (k + 37) % page.index.blocks().size()];
            while (b->rule);
            takenAt = b->begin;
            taken = page.code.substr(b->begin, b->end - b->begin);
            page.code.erase(takenAt, taken.size());
            page.index.noteEdit(page.code, takenAt, taken.size(), 0);
        } else {
            page.code.insert(takenAt, taken);
            page.index.noteEdit(page.code, takenAt, 0, taken.size());
            taken.clear();
        }
        benchmark::DoNotOptimize(page.index.blocks().data());
    }
}
BENCHMARK(IndexAfterDeletingABlock)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Reading the whole page for the index: what every action cost before.
void IndexWholePage(benchmark::State& state) {
    Page page(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(CodeIndex(page.code));
}
BENCHMARK(IndexWholePage)->Arg(2000)->Unit(benchmark::kMillisecond);

void GeneratePage(benchmark::State& state) {
    const PageModel model = bigPage(static_cast<int>(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string code = generatePageCode(model, Mode::Chinese, model.settings);
        bytes = code.size();
        benchmark::DoNotOptimize(code.data());
    }
    state.counters["page_kB"] = static_cast<double>(bytes) / 1000.0;
    state.SetComplexityN(state.range(0));
}
BENCHMARK(GeneratePage)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
