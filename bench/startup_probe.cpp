// Starts the program's main window as the executable does, and prints the
// monotonic clock (nanoseconds) once the window is on screen and the event
// queue is idle. Run by startup_bench.

#include <unistd.h>

#include <QApplication>
#include <QWindow>
#include <cstdio>
#include <ctime>

#include "app_start.h"
#include "shell/main_window.h"

static long long monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

int main(int argc, char** argv) {
    qingwu::app::prepareProcess();
    QApplication application(argc, argv);
    qingwu::app::MainWindow window;
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QApplication::processEvents();  // the first paint
    std::printf("%lld\n", monotonicNanoseconds());
    std::fflush(stdout);
    _exit(0);  // the time of tearing down is not start-up
}
