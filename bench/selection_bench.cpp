// Large selections in the whole main window, with a page of 2,000
// components and their code present: each action from the user's command to
// the design window repainted (the event loop run until it is idle), which
// is what the user waits for. Budget: 50 ms each.
//   selectAll: 编辑 → 全选 (its action, as Ctrl+A triggers it), from one
//     selected component to all 2,000;
//   clickOne: a click on the one component of 2,000 not selected, which
//     selects it alone;
//   rubberBand: a band drawn and released on the empty design, selecting
//     all 2,000 and half of them in turn;
//   alignCentres: 500 selected components centred on the current one
//     (排列 → 水平居中), taken back untimed after each;
//   distributeAcross: 2,000 selected spread evenly (排列 → 水平均匀分布),
//     likewise taken back;
//   deleteAll / undoDelete: 2,000 selected deleted, and that taken back.
// Every iteration is a real change: the state it starts from is set up
// untimed, and each benchmark counts the changes it made ("changed" must
// equal the iterations). Runs on the offscreen platform:
// build/bench/selection_bench.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app_start.h"
#include "big_page.h"
#include "window_page.h"
#include "commands/page_road.h"
#include "designer/design_actions.h"
#include "designer/design_surface.h"
#include "designer/design_window.h"
#include "designer/start_page.h"
#include "document/page_code.h"
#include "document/page_document.h"
#include "document/project_document.h"
#include "shell/main_window.h"
#include "shell/menus.h"

namespace {

using namespace qingwu;
using namespace qingwu::app;

constexpr int kComponents = 2000;
struct Page {
    MainWindow window;
    PageDocument& document = window.document();
    std::vector<ControlRef> order;

    Page() {
        // The benchmarks' large page: 2,000 components overlapping in a
        // corner of the design, every frame crossing dozens of others.
        bench::startWindow(window);
        PageModel model = bench::bigPage(kComponents);
        model.settings = window.document().model().settings;
        bench::openWithCode(window, std::move(model), kComponents);
        order = document.model().pageOrder();
    }

    QWidget* surface() const { return window.designSurface()->window()->surface(); }
    QAction* arrange(DesignWindow::Arrange which) const { return window.designSurface()->window()->arrangeAction(which); }

    // Until what the action queued (the frames, the repaint) is done.
    static void settle() { bench::settleWindow(); }

    // The component whose widget is under `at` on the design, if any
    // (a handle or a part of the window may lie there instead).
    std::optional<std::size_t> componentAt(QPoint at) const {
        QWidget* hit = surface()->childAt(at);
        while (hit && hit->parentWidget() != surface()) hit = hit->parentWidget();
        for (std::size_t i = 0; hit && i < order.size(); ++i) {
            if (window.designSurface()->widgetOf(order[i]) == hit) return i;
        }
        return std::nullopt;
    }

    void selectFirst(int count, int current) {
        const QList<ControlRef> selected(order.begin(), order.begin() + count);
        document.setSelection(selected, order[static_cast<size_t>(current)]);
        settle();
    }

    void mouse(QWidget*& pressed, QEvent::Type type, QPoint at) {
        QWidget* receiver = pressed ? pressed : surface()->childAt(at);
        if (!receiver) receiver = surface();
        const QPoint local = receiver->mapFrom(surface(), at);
        QMouseEvent event(type, QPointF(local), QPointF(receiver->mapToGlobal(local)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(receiver, &event);
        if (type == QEvent::MouseButtonPress) pressed = receiver;
    }

    void click(QPoint at) {
        QWidget* pressed = nullptr;
        mouse(pressed, QEvent::MouseButtonPress, at);
        mouse(pressed, QEvent::MouseButtonRelease, at);
    }

    void band(QPoint from, QPoint to) {
        QWidget* pressed = nullptr;
        mouse(pressed, QEvent::MouseButtonPress, from);
        mouse(pressed, QEvent::MouseMove, (from + to) / 2);
        mouse(pressed, QEvent::MouseMove, to);
        mouse(pressed, QEvent::MouseButtonRelease, to);
    }

    std::size_t selected() const { return static_cast<std::size_t>(document.selection().size()); }
    int undoIndex() { return document.undoStack().index(); }
};

Page& page() {
    static Page* shared = new Page;  // one window for every benchmark
    return *shared;
}

void report(benchmark::State& state, std::int64_t changed) {
    state.counters["changed"] = static_cast<double>(changed);
    if (changed != state.iterations()) state.SkipWithError("an iteration changed nothing");
}

void selectAll(benchmark::State& state) {
    Page& p = page();
    std::int64_t changed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.document.select(p.order[static_cast<size_t>(changed % kComponents)]);
        p.settle();
        state.ResumeTiming();
        p.window.menus().selectAll->trigger();
        p.settle();
        if (p.selected() == kComponents) ++changed;
    }
    report(state, changed);
}
BENCHMARK(selectAll)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

void clickOne(benchmark::State& state) {
    Page& p = page();
    std::int64_t changed = 0;
    for (auto _ : state) {
        // All but the clicked one selected: the click selects it alone.
        state.PauseTiming();
        // The current one (with the handles) is the last, in the far corner.
        p.document.setSelection({p.order.back()}, p.order.back());
        p.settle();
        QPoint at;
        std::optional<std::size_t> hit;
        for (std::int64_t k = changed; !hit; ++k) {
            at = QPoint(10 + static_cast<int>(k * 37 % 470), 10 + static_cast<int>(k * 11 % 370));
            hit = p.componentAt(at);
        }
        const std::size_t which = *hit;
        QList<ControlRef> others(p.order.begin(), p.order.end());
        others.removeAt(static_cast<qsizetype>(which));
        p.document.setSelection(others, p.order.back());
        p.settle();
        state.ResumeTiming();
        p.click(at);
        p.settle();
        if (p.selected() == 1 && p.document.current() == p.order[which]) ++changed;
    }
    report(state, changed);
}
BENCHMARK(clickOne)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

void rubberBand(benchmark::State& state) {
    Page& p = page();
    p.document.select(p.order.front());
    p.settle();
    std::int64_t changed = 0, step = 0;
    for (auto _ : state) {
        // From the empty page below and right of the components over all
        // of them, then over their lower half.
        const std::size_t before = p.selected();
        p.band(QPoint(650, 460), ++step % 2 ? QPoint(1, 1) : QPoint(1, 220));
        p.settle();
        if (p.selected() != before) ++changed;
    }
    report(state, changed);
}
BENCHMARK(rubberBand)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

void alignCentres(benchmark::State& state) {
    Page& p = page();
    std::int64_t changed = 0;
    for (auto _ : state) {
        // Centred on the 250th; taken back (untimed) after each.
        state.PauseTiming();
        p.selectFirst(500, 250);
        const int before = p.undoIndex();
        state.ResumeTiming();
        p.arrange(DesignWindow::Arrange::AlignCentre)->trigger();
        p.settle();
        if (p.undoIndex() == before + 1) ++changed;
        state.PauseTiming();
        p.document.undoStack().undo();
        p.settle();
        state.ResumeTiming();
    }
    report(state, changed);
}
BENCHMARK(alignCentres)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

void distributeAcross(benchmark::State& state) {
    Page& p = page();
    std::int64_t changed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.selectFirst(kComponents, 0);
        const int before = p.undoIndex();
        state.ResumeTiming();
        p.arrange(DesignWindow::Arrange::DistributeAcross)->trigger();
        p.settle();
        if (p.undoIndex() == before + 1) ++changed;
        state.PauseTiming();
        p.document.undoStack().undo();  // back to the rows, so the next one changes them again
        p.settle();
        state.ResumeTiming();
    }
    report(state, changed);
}
BENCHMARK(distributeAcross)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

void deleteAll(benchmark::State& state) {
    Page& p = page();
    std::int64_t changed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.selectFirst(kComponents, 0);
        state.ResumeTiming();
        p.window.designSurface()->actions().onDeleteComponent();
        p.settle();
        if (p.document.model().componentCount() == 0) ++changed;
        state.PauseTiming();
        p.document.undoStack().undo();
        p.settle();
        p.order = p.document.model().pageOrder();
        state.ResumeTiming();
    }
    report(state, changed);
}
BENCHMARK(deleteAll)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

void undoDelete(benchmark::State& state) {
    Page& p = page();
    std::int64_t changed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.selectFirst(kComponents, 0);
        p.window.designSurface()->actions().onDeleteComponent();
        p.settle();
        state.ResumeTiming();
        p.window.menus().undo->trigger();
        p.settle();
        if (p.document.model().componentCount() == kComponents) ++changed;
        state.PauseTiming();
        p.order = p.document.model().pageOrder();
        state.ResumeTiming();
    }
    report(state, changed);
}
BENCHMARK(undoDelete)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
    // Offscreen unless told otherwise (QT_QPA_PLATFORM=xcb under a display).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    prepareProcess();
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
