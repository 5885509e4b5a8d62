// 检查网页 on a page of 2,000 components with their code present. Budget:
// 100 ms. Three designs: components in rows of 40 (a dense page, few
// overlaps); the benchmarks' big page, where each component lies on about
// 150 others (the work grows with the pairs that meet, never with the
// square of the components); and every component on every other, the worst
// a design can be. Run build/bench/check_bench.

#include <benchmark/benchmark.h>

#include "big_page.h"
#include "check/page_check.h"
#include "page/page_generator.h"

namespace {

using namespace qingwu;

// `count` components in rows of 40 columns, the ten kinds in turn.
PageModel rowsPage(int count) {
    PageModel m = bench::bigPage(count);
    int i = 0;
    for (ControlRef ref : m.pageOrder()) {
        Component* c = m.component(ref);
        c->left = 10 + (i % 40) * 41;
        c->top = 10 + (i / 40) * 25;
        c->width = 38;
        c->height = 22;
        ++i;
    }
    m.settings.width = 1680;
    m.settings.height = 1290;
    return m;
}

void run(benchmark::State& state, const PageModel& model) {
    const std::string code = generatePageCode(model, Mode::Chinese, model.settings);
    size_t found = 0;
    for (auto _ : state) {
        const std::vector<PageProblem> problems = checkPage(model, code, {});
        found = problems.size();
        benchmark::DoNotOptimize(problems.data());
    }
    state.counters["components"] = static_cast<double>(model.componentCount());
    state.counters["problems"] = static_cast<double>(found);
    state.counters["code_bytes"] = static_cast<double>(code.size());
}

void checkRows(benchmark::State& state) { run(state, rowsPage(static_cast<int>(state.range(0)))); }
BENCHMARK(checkRows)->Arg(2000)->Unit(benchmark::kMillisecond);

void checkPiledUp(benchmark::State& state) { run(state, bench::bigPage(static_cast<int>(state.range(0)))); }
BENCHMARK(checkPiledUp)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The worst a design can be: every component lies on every other (each as
// large as the page), so the pairs themselves are the square of the
// components; the text each covers is listed five times and counted after.
void checkAllOnOne(benchmark::State& state) {
    PageModel m = bench::bigPage(static_cast<int>(state.range(0)));
    for (ControlRef ref : m.pageOrder()) {
        Component* c = m.component(ref);
        c->left = 0;
        c->top = 0;
        c->width = 1000;
        c->height = 800;
    }
    run(state, m);
}
BENCHMARK(checkAllOnOne)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
