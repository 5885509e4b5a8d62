// Arranging on a crowded design: aligning 500 components, a rubber band over
// 2,000, and one snapped drag step against 2,000 others, with the snap
// targets sorted once when the drag begins (and that sorting itself, which
// happens on the press). Budget for each: 16 ms (one frame); the design
// window does these between two repaints. Run build/bench/arrange_bench.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "model/arrange.h"

namespace {

using namespace qingwu;

const Box kWindow{0, 0, 1680, 1290};

// `count` components in rows of 40 columns, as the design surface bench
// places them, every seventh one locked.
std::vector<Box> design(int count) {
    std::vector<Box> boxes;
    for (int i = 0; i < count; ++i) boxes.push_back({10 + (i % 40) * 41, 10 + (i / 40) * 25, 38, 22});
    return boxes;
}

std::vector<bool> everySeventhLocked(int count) {
    std::vector<bool> locked(static_cast<size_t>(count));
    for (int i = 0; i < count; i += 7) locked[static_cast<size_t>(i)] = true;
    return locked;
}

void alignCentres(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<Box> boxes = design(count);
    const std::vector<bool> locked = everySeventhLocked(count);
    // Centred on the first column's box and the second's in turn, each on
    // the boxes the one before left: every iteration moves them.
    const Box first = boxes[0], second = boxes[1];
    std::int64_t moved = 0, step = 0;
    for (auto _ : state) {
        std::vector<Box> aligned = alignedBoxes(boxes, locked, Alignment::Centre, ++step % 2 ? second : first);
        if (aligned[static_cast<size_t>(count / 2)].left != boxes[static_cast<size_t>(count / 2)].left) ++moved;
        boxes.swap(aligned);
        benchmark::DoNotOptimize(boxes.data());
    }
    if (moved != state.iterations()) state.SkipWithError("an iteration moved nothing");
    state.counters["components"] = count;
    state.counters["changed"] = static_cast<double>(moved);
}
BENCHMARK(alignCentres)->Arg(500)->Unit(benchmark::kMillisecond);

void rubberBand(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<Box> boxes = design(count);
    size_t touched = 0;
    int step = 0;
    for (auto _ : state) {
        // The band grows as the mouse moves, as during a selection.
        ++step;
        const Box band = bandBox({5, 5}, {100 + step % 1500, 100 + (step / 2) % 1200});
        const std::vector<size_t> hits = boxesTouching(boxes, band);
        touched = hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    if (touched == 0) state.SkipWithError("the band touched nothing");
    state.counters["components"] = count;
}
BENCHMARK(rubberBand)->Arg(2000)->Unit(benchmark::kMillisecond);

// The press: all components but the dragged one become snap targets.
void snapTargetsOnPress(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<Box> others = design(count + 1);
    others.erase(others.begin() + count / 2);
    for (auto _ : state) {
        SnapTargets targets(others, kWindow);
        benchmark::DoNotOptimize(targets.vertical.data());
    }
    state.counters["components"] = count;
}
BENCHMARK(snapTargetsOnPress)->Arg(2000)->Unit(benchmark::kMillisecond);

// One mouse move of the drag: the moved box snapped against the others.
void snappedDragStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<Box> others = design(count + 1);
    const Box start = others[static_cast<size_t>(count / 2)];
    others.erase(others.begin() + count / 2);
    const SnapTargets targets(others, kWindow);
    int step = 0, snapped = 0;
    for (auto _ : state) {
        ++step;
        const Box moving{start.left + step % 200, start.top + (step / 2) % 150, start.width, start.height};
        const SnapResult r = snappedMove(moving, targets, kSnapDistance);
        snapped += r.guides.empty() ? 0 : 1;
        benchmark::DoNotOptimize(r.box);
    }
    if (snapped == 0) state.SkipWithError("the drag never snapped");
    state.counters["components"] = count;
}
BENCHMARK(snappedDragStep)->Arg(2000)->Unit(benchmark::kMillisecond);

// The same step without prepared targets, one pass over every box: what a
// single placement costs.
void snappedDragStepWithoutTargets(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<Box> others = design(count + 1);
    const Box start = others[static_cast<size_t>(count / 2)];
    others.erase(others.begin() + count / 2);
    int step = 0;
    for (auto _ : state) {
        ++step;
        const Box moving{start.left + step % 200, start.top + (step / 2) % 150, start.width, start.height};
        const SnapResult r = snappedMove(moving, others, kWindow, kSnapDistance);
        benchmark::DoNotOptimize(r.box);
    }
    state.counters["components"] = count;
}
BENCHMARK(snappedDragStepWithoutTargets)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
