#include "app_start.h"

#include <QApplication>
#include <unistd.h>

#include "shell/main_window.h"

namespace qingwu::app {

void prepareProcess() {
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

int startUp(int argc, char** argv) {
    prepareProcess();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qingwu"));
    MainWindow window;
    window.show();
    return application.exec();
}

}  // namespace qingwu::app
