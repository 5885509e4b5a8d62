// Start-up of the desktop program: from starting the process until its main
// window is shown and idle (target: under 0.5 s). Each iteration starts the
// probe afresh; the browser pane is not created at start-up.
// Without a display the offscreen platform is used.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

long long monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void StartUpToIdleWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string command = std::string("exec '") + QINGWU_STARTUP_PROBE + "' 2>/dev/null";
    for (auto _ : state) {
        const long long started = monotonicNanoseconds();
        FILE* probe = popen(command.c_str(), "r");
        if (!probe) {
            state.SkipWithError("cannot start the probe");
            return;
        }
        long long idle = 0;
        const int read = std::fscanf(probe, "%lld", &idle);
        pclose(probe);
        if (read != 1) {
            state.SkipWithError("the probe did not report");
            return;
        }
        state.SetIterationTime(static_cast<double>(idle - started) / 1e9);
    }
}

}  // namespace

BENCHMARK(StartUpToIdleWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
