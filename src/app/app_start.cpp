#include "app_start.h"

#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string_view>

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include "commands/page_road.h"
#include "commands/start_file.h"
#include "qingwu_version.h"
#include "shell/main_window.h"

namespace qingwu::app {

void prepareProcess() {
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

// The toolkit's texts that its own Chinese translation lacks (file kinds in
// the file dialog's list).
class MissingToolkitTexts : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        static const std::pair<const char*, const char*> kTexts[] = {
            {"Folder", "文件夹"}, {"File", "文件"}, {"Drive", "驱动器"}, {"Shortcut", "快捷方式"},
        };
        if (std::string_view(context) != "QAbstractFileIconProvider") return {};
        for (const auto& [english, chinese] : kTexts)
            if (std::string_view(source) == english) return QString::fromUtf8(chinese);
        return {};
    }
};

// The program speaks Chinese whatever the desktop's language, so the
// toolkit's own buttons and dialogs ("确定", "取消", the file dialog) do too,
// and dates and numbers in them are written the Chinese way. Without the
// translation files the buttons stay in English.
static void installChineseToolkitTexts(QApplication& application, QTranslator& translator,
                                       QTranslator& missing) {
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (translator.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                        folder)) {
        application.installTranslator(&translator);
    }
    application.installTranslator(&missing);
}

// Answered before any window or display is needed.
static std::optional<int> answerCommandLine(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--version") {
            std::printf("qingwu %s\n", QINGWU_VERSION);
            return 0;
        }
        if (argument == "--help" || argument == "-h") {
            std::printf("usage: qingwu [--version] [FILE]\n\n"
                        "青梧: build web pages visually and write code with Chinese keywords.\n\n"
                        "FILE opens at start: a page project (.汀HTML), a source file (.汀CSS,\n"
                        ".汀JS, .汀ASP, .汀VS, .汀PHP) or a site folder, whose home page opens.\n"
                        "Qt's own options (-platform, -style, ...) are accepted too.\n");
            return 0;
        }
    }
    return std::nullopt;
}

int startUp(int argc, char** argv) {
    if (const std::optional<int> answered = answerCommandLine(argc, argv)) return *answered;
    prepareProcess();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qingwu"));
    QTranslator toolkitTexts;
    MissingToolkitTexts missingTexts;
    installChineseToolkitTexts(application, toolkitTexts, missingTexts);
    // The toolkit has taken its own options out of the arguments by now.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QFile::decodeName(argv[i]);
    const StartOpen open = startOpenOf(startPathOf(arguments));
    MainWindow window;
    window.showMaximized();  // as large as the screen, as the window's creation placed it
    // Work a crash or a kill left behind is offered once the window is up,
    // before the file named at start opens (which asks about work in the page).
    QTimer::singleShot(0, &window, [&window, open] {
        window.road().recovery().offerLeftCopy();
        openAtStart(open, window.road(), window);
    });
    return application.exec();
}

}  // namespace qingwu::app
