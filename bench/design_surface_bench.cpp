// One drag step on a design of 2,000 components: a mouse move on the pressed
// component until the component, its handles and the property grid's rows
// are moved and the design window is repainted. Budget: 16 ms (one frame).
// wholeDrag: press, one move and release, each drag recorded as an undo
// step in the page document; within the same budget. The drag snaps to the
// other components and the window, as a user's does.
// rubberBand: a band drawn over the design and released, selecting what it
// touches; alignFiveHundred: 500 selected components aligned left, as one
// undo step. Each within the same budget.
// Runs on the offscreen platform: build/bench/design_surface_bench.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTableWidget>

#include "app_start.h"
#include "designer/component_box.h"
#include "designer/design_actions.h"
#include "designer/design_surface.h"
#include "designer/design_window.h"
#include "designer/grid_views.h"
#include "document/page_document.h"
#include "properties/property_grid.h"
#include "designer/start_page.h"

#include <QGroupBox>

namespace {

using namespace qingwu;
using namespace qingwu::app;

// The grid follows the document by itself, as in the main window.
struct GridAdapter : GridViews {
    void showWindowView() override {}
    void showComponentView(ControlRef) override {}
    void showGeometry(const Component&) override {}
};

struct Design {
    QWidget top;
    PageDocument document;
    PageModel& model = document.model();
    QTableWidget* table;
    PropertyGrid* grid;
    GridAdapter* views;
    DesignWindow* window;
    DesignSurface* surface;
    QWidget* pressed = nullptr;

    explicit Design(int count) {
        top.resize(1900, 1300);
        table = new QTableWidget(0, 2, &top);
        table->setGeometry(0, 0, 200, 500);
        grid = new PropertyGrid(table, document, &top);
        views = new GridAdapter;
        window = new DesignWindow(&top);
        window->setPlacement(QRect(210, 0, 1680, 1290));
        window->startPage()->hide();
        auto* box = new QGroupBox(&top);
        box->hide();
        surface = new DesignSurface(window, new ComponentBox(box), document, *views, &top);
        // Every kind, in rows of 40 columns.
        for (int i = 0; i < count; ++i) {
            const ComponentKind kind = allKinds()[static_cast<size_t>(i % kKindCount)];
            model.placeComponent(kind, 10 + (i % 40) * 41, 10 + (i / 40) * 25, 38, 22);
        }
        surface->showModel();
        top.show();
        QApplication::processEvents();
    }
    ~Design() { delete views; }

    void mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QWidget* receiver = pressed ? pressed : window->surface()->childAt(at);
        if (!receiver) receiver = window->surface();
        const QPoint local = receiver->mapFrom(window->surface(), at);
        QMouseEvent event(type, QPointF(local), QPointF(receiver->mapToGlobal(local)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(receiver, &event);
        if (type == QEvent::MouseButtonPress) pressed = receiver;
    }
};

void dragStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Design design(count);
    const int middle = count / 2;  // a component in the middle of the design
    const QPoint start(10 + (middle % 40) * 41 + 5, 10 + (middle / 40) * 25 + 5);
    design.mouse(QEvent::MouseButtonPress, start, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        ++step;
        const QPoint to = start + QPoint(step % 200, (step / 2) % 150);
        design.mouse(QEvent::MouseMove, to, Qt::LeftButton);
        QApplication::processEvents();  // the repaint of what moved
    }
    design.mouse(QEvent::MouseButtonRelease, start, Qt::NoButton);
    state.counters["components"] = static_cast<double>(design.model.componentCount());
}
BENCHMARK(dragStep)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

void wholeDrag(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Design design(count);
    const int middle = count / 2;
    QPoint at(10 + (middle % 40) * 41 + 5, 10 + (middle / 40) * 25 + 5);
    int step = 0;
    for (auto _ : state) {
        const QPoint to = at + QPoint(++step % 2 ? 3 : -3, 0);
        design.mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
        design.mouse(QEvent::MouseMove, to, Qt::LeftButton);
        design.mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
        design.pressed = nullptr;
        at = to;
        QApplication::processEvents();
    }
    state.counters["undo steps"] = static_cast<double>(design.document.undoStack().count());
}
BENCHMARK(wholeDrag)->Arg(2000)->Unit(benchmark::kMillisecond);

void rubberBand(benchmark::State& state) {
    Design design(static_cast<int>(state.range(0)));
    // From the empty strip left of the first column over half the design.
    const QPoint from(3, 3), to(820, 640);
    for (auto _ : state) {
        design.mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        design.mouse(QEvent::MouseMove, to, Qt::LeftButton);
        design.mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
        design.pressed = nullptr;
        QApplication::processEvents();
    }
    state.counters["selected"] = static_cast<double>(design.document.selection().size());
}
BENCHMARK(rubberBand)->Arg(2000)->Unit(benchmark::kMillisecond);

void alignFiveHundred(benchmark::State& state) {
    Design design(2000);
    const std::vector<ControlRef>& order = design.model.pageOrder();
    const QList<ControlRef> selected(order.begin(), order.begin() + 500);
    // Aligned left on the second column's component; taken back (untimed)
    // after each, so every iteration moves them.
    design.document.setSelection(selected, selected[1]);
    std::int64_t changed = 0;
    for (auto _ : state) {
        const int before = design.document.undoStack().index();
        design.surface->actions().alignSelection(Alignment::Left);
        QApplication::processEvents();
        if (design.document.undoStack().index() == before + 1) ++changed;
        state.PauseTiming();
        design.document.undoStack().undo();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["changed"] = static_cast<double>(changed);
    if (changed != state.iterations()) state.SkipWithError("an iteration changed nothing");
}
BENCHMARK(alignFiveHundred)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    prepareProcess();
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
