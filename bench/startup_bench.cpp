// Start-up of the desktop program: from starting the process until its main
// window is shown and idle, paired in each iteration with two anchors
// started the same way: a bare window holding one QScintilla editor and one
// holding a web view (budget: at most 1.5 times the first and half the
// second). Each run starts its probe afresh; the reported time is the
// program's, the counters the ratios of the medians.
// Without a display the offscreen platform is used.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

long long monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Seconds from starting `probe` until it reports its window idle; negative
// when it could not be started or did not report.
double secondsToIdle(const char* probe) {
    const std::string command = std::string("exec '") + probe + "' 2>/dev/null";
    const long long started = monotonicNanoseconds();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    long long idle = 0;
    const int read = std::fscanf(pipe, "%lld", &idle);
    pclose(pipe);
    return read == 1 ? static_cast<double>(idle - started) / 1e9 : -1;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void StartUpToIdleWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::vector<double> program, editor, webView;
    for (auto _ : state) {
        const double own = secondsToIdle(QINGWU_STARTUP_PROBE);
        state.PauseTiming();
        const double bare = secondsToIdle(QINGWU_ANCHOR_EDITOR);
        const double web = secondsToIdle(QINGWU_ANCHOR_WEB_VIEW);
        state.ResumeTiming();
        if (own < 0 || bare < 0 || web < 0) {
            state.SkipWithError("a probe did not report");
            return;
        }
        program.push_back(own);
        editor.push_back(bare);
        webView.push_back(web);
        state.SetIterationTime(own);
    }
    state.counters["ms"] = median(program) * 1e3;
    state.counters["editor_ms"] = median(editor) * 1e3;
    state.counters["web_view_ms"] = median(webView) * 1e3;
    state.counters["x_editor"] = median(program) / median(editor);
    state.counters["x_web_view"] = median(program) / median(webView);
}

}  // namespace

BENCHMARK(StartUpToIdleWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
