// The anchors the program's start-up is measured against: a bare window
// holding one QScintilla editor (built without QINGWU_ANCHOR_WEB_VIEW) or
// one holding a web view (built with it). Prints the monotonic clock
// (nanoseconds) once the window is on screen and the event queue is idle,
// exactly as startup_probe does for the main window.

#include <unistd.h>

#include <QApplication>
#include <QMainWindow>
#include <QWindow>
#include <cstdio>
#include <ctime>

#ifdef QINGWU_ANCHOR_WEB_VIEW
#include <QWebEngineView>
#else
#include <Qsci/qsciscintilla.h>
#endif

static long long monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

int main(int argc, char** argv) {
#ifdef QINGWU_ANCHOR_WEB_VIEW
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#endif
    QApplication application(argc, argv);
    QMainWindow window;
#ifdef QINGWU_ANCHOR_WEB_VIEW
    window.setCentralWidget(new QWebEngineView);
#else
    window.setCentralWidget(new QsciScintilla);
#endif
    window.resize(1024, 700);
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QApplication::processEvents();  // the first paint
    std::printf("%lld\n", monotonicNanoseconds());
    std::fflush(stdout);
    _exit(0);
}
