#include "app_start.h"

#include <unistd.h>

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "shell/main_window.h"

namespace qingwu::app {

void prepareProcess() {
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

// The program speaks Chinese whatever the desktop's language, so the
// toolkit's own buttons and dialogs ("确定", "取消", the file dialog) do too.
// Without the translation files they stay in English.
static void installChineseToolkitTexts(QApplication& application, QTranslator& translator) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (translator.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                        folder)) {
        application.installTranslator(&translator);
    }
}

int startUp(int argc, char** argv) {
    prepareProcess();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qingwu"));
    QTranslator toolkitTexts;
    installChineseToolkitTexts(application, toolkitTexts);
    MainWindow window;
    window.showMaximized();  // as large as the screen, as the window's creation placed it
    return application.exec();
}

}  // namespace qingwu::app
