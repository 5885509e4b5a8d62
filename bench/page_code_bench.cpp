// The whole main window with a page of 2,000 components and their code
// (about 600 KB) present: each user action from the change to the design
// window, the grid, the code editor and the code's marks having followed it
// (the event loop run empty). Budget: 16 ms each (one frame).
//   dragRelease: a drag of one component by a few pixels, pressed to
//     released: its moves, and the code rewritten once at the release;
//   nudge: one arrow-key step of the selected component;
//   undo / redo: the last design change and its rewrite taken back / made
//     again (each iteration undoes a change made before it, untimed);
//   caretMove: the caret put into another component's block in the code
//     editor, which selects that component on the design window;
//   windowResizeStep: one step of the design window's size.
// Every iteration is a real change. Runs on the offscreen platform:
// build/bench/page_code_bench.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "commands/page_road.h"
#include "document/page_code.h"
#include "document/page_document.h"
#include "document/project_document.h"
#include "platform/code_editor.h"
#include "shell/main_window.h"
#include "window_page.h"

namespace {

using namespace qingwu;
using namespace qingwu::app;

constexpr int kComponents = 2000;

struct Page {
    MainWindow window;
    PageDocument& document = window.document();
    std::vector<ControlRef> order;

    Page() {
        bench::startWindow(window);
        PageModel model;
        model.settings = window.document().model().settings;
        model.settings.width = 1700;
        model.settings.height = 1300;
        // Every kind, in rows of 40 columns.
        for (int i = 0; i < kComponents; ++i) {
            const ComponentKind kind = allKinds()[static_cast<size_t>(i % kKindCount)];
            model.placeComponent(kind, 10 + (i % 40) * 41, 10 + (i / 40) * 25, 38, 22);
        }
        bench::openWithCode(window, std::move(model), kComponents);
        order = document.model().pageOrder();
        document.select(order[order.size() / 2]);
        settle();
    }

    std::size_t codeSize() { return window.project().text(Language::Html).size(); }

    static void settle() { QApplication::processEvents(); }

    ControlRef some(std::int64_t i) const { return order[static_cast<size_t>(i * 37) % order.size()]; }

    void move(ControlRef ref, int dx, int merge = PageDocument::kNoMerge, int gesture = PageDocument::kNoGesture) {
        auto moved = document.model().snapshot(ref);
        moved->component.left += dx;
        document.changeComponent(*moved, QStringLiteral("移动组件"), merge, gesture);
    }
};

Page& page() {
    static Page* shared = new Page;  // one window for every benchmark; never torn down mid-run
    return *shared;
}

void dragRelease(benchmark::State& state) {
    Page& p = page();
    std::int64_t i = 0;
    for (auto _ : state) {
        const ControlRef ref = p.some(i++);
        const int gesture = p.document.beginGesture();
        for (int step = 0; step < 3; ++step) p.move(ref, (i % 2 ? 1 : -1), PageDocument::kGesture, gesture);
        p.document.endGesture();
        p.settle();
    }
    state.counters["code KB"] = static_cast<double>(p.codeSize()) / 1000;
}
BENCHMARK(dragRelease)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

void nudge(benchmark::State& state) {
    Page& p = page();
    std::int64_t i = 0;
    for (auto _ : state) {
        const ControlRef ref = p.some(i++);
        p.document.select(ref);
        p.move(ref, (i % 2 ? 1 : -1), PageDocument::kNudge);
        p.settle();
    }
}
BENCHMARK(nudge)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

void undo(benchmark::State& state) {
    Page& p = page();
    std::int64_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.move(p.some(i++), 2);
        p.settle();
        state.ResumeTiming();
        p.document.undoStack().undo();
        p.settle();
    }
}
BENCHMARK(undo)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

void redo(benchmark::State& state) {
    Page& p = page();
    std::int64_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.move(p.some(i++), 2);
        p.settle();
        p.document.undoStack().undo();
        p.settle();
        state.ResumeTiming();
        p.document.undoStack().redo();
        p.settle();
    }
}
BENCHMARK(redo)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

void caretMove(benchmark::State& state) {
    Page& p = page();
    p.window.showHtmlCode();
    CodeEditor* editor = p.window.editor(Language::Html);
    editor->setFocus();
    p.settle();
    std::int64_t i = 0;
    for (auto _ : state) {
        const auto blocks = p.window.project().pageCode().blocksOf(p.some(i++));
        if (blocks.empty()) {
            state.SkipWithError("a component without a block");
            break;
        }
        editor->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(blocks.front().first + 2));
        p.settle();
    }
}
BENCHMARK(caretMove)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

void windowResizeStep(benchmark::State& state) {
    Page& p = page();
    std::int64_t i = 0;
    for (auto _ : state) {
        PageSettings after = p.document.model().settings;
        after.width += (i++ % 2 ? 1 : -1);
        p.document.changeSettings(after, QStringLiteral("调整窗口大小"), PageDocument::kWindowResize);
        p.settle();
    }
}
BENCHMARK(windowResizeStep)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
