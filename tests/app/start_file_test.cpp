// "qingwu PATH": which argument is the path, what each kind of path opens
// (a project, a source file, a site folder or its site file, the home page
// the site file names), what is refused with a message, and opening it
// through the window's own commands.

#include <QDir>
#include <QTemporaryDir>

#include "app_test_support.h"
#include "commands/page_road.h"
#include "commands/start_file.h"
#include "document/page_document.h"
#include "platform/text_conversion.h"
#include "project/site.h"
#include "project/site_pages.h"
#include "road_test_support.h"
#include "shell/main_window.h"

using namespace qingwu;
using namespace qingwu::app;
using Kind = StartOpen::Kind;

class StartFileTest : public QObject, qingwu::test::RoadFixture {
    Q_OBJECT

    // A site of two pages whose site file names the second as home, a
    // style sheet source, a file of another kind and an empty folder.
    void makeFiles() {
        QDir().mkpath(path(QStringLiteral("网站")));
        QVERIFY(createSitePage(toCore(path(QStringLiteral("网站"))), "首页").ok);
        QVERIFY(createSitePage(toCore(path(QStringLiteral("网站"))), "欢迎").ok);
        QVERIFY(setSiteHome(toCore(path(QStringLiteral("网站"))), "欢迎").ok);
        QVERIFY(writeFileAtomically(toCore(path(QStringLiteral("样式.汀CSS"))), "x").ok);
        QVERIFY(writeFileAtomically(toCore(path(QStringLiteral("笔记.txt"))), "x").ok);
        QDir().mkpath(path(QStringLiteral("空")));
    }

private slots:
    void init() {
        openWindow();
        makeFiles();
    }
    void cleanup() { closeWindow(); }

    void thePathIsTheFirstArgumentThatIsNoOption_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("path");
        QTest::newRow("none") << QStringList{} << QString();
        QTest::newRow("a file") << QStringList{QStringLiteral("页.汀HTML")} << QStringLiteral("页.汀HTML");
        QTest::newRow("after an option") << QStringList{QStringLiteral("--reverse"), QStringLiteral("页.汀HTML")}
                                         << QStringLiteral("页.汀HTML");
        QTest::newRow("the first of two") << QStringList{QStringLiteral("甲.汀HTML"), QStringLiteral("乙.汀HTML")}
                                          << QStringLiteral("甲.汀HTML");
        QTest::newRow("after --, even with a dash")
            << QStringList{QStringLiteral("--"), QStringLiteral("-页.汀HTML")} << QStringLiteral("-页.汀HTML");
    }
    void thePathIsTheFirstArgumentThatIsNoOption() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, path);
        QCOMPARE(startPathOf(arguments), path);
    }

    void eachKindOfPathOpensWhatItIs_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file");  // relative to the test's folder
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("told");  // a part of the message
        const int html = int(Language::Html);
        QTest::newRow("nothing") << QString() << int(Kind::Nothing) << QString() << html << QString();
        QTest::newRow("a project") << QStringLiteral("网站/首页.汀HTML") << int(Kind::Project)
                                   << QStringLiteral("网站/首页.汀HTML") << html << QString();
        QTest::newRow("a source") << QStringLiteral("样式.汀CSS") << int(Kind::Source) << QStringLiteral("样式.汀CSS")
                                  << int(Language::Css) << QString();
        QTest::newRow("a site folder opens its home page")
            << QStringLiteral("网站") << int(Kind::Project) << QStringLiteral("网站/欢迎.汀HTML") << html << QString();
        QTest::newRow("a site file opens its site's home page")
            << QStringLiteral("网站/网站.汀SITE") << int(Kind::Project) << QStringLiteral("网站/欢迎.汀HTML") << html
            << QString();
        QTest::newRow("a folder without pages") << QStringLiteral("空") << int(Kind::Refused) << QString() << html
                                                << QStringLiteral("没有网页项目");
        QTest::newRow("a missing file") << QStringLiteral("没有.汀HTML") << int(Kind::Refused) << QString() << html
                                        << QStringLiteral("找不到“没有.汀HTML”");
        QTest::newRow("a file of another kind") << QStringLiteral("笔记.txt") << int(Kind::Refused) << QString()
                                                << html << QStringLiteral("不是青梧的文件");
    }
    void eachKindOfPathOpensWhatItIs() {
        QFETCH(QString, given);
        QFETCH(int, kind);
        QFETCH(QString, file);
        QFETCH(int, language);
        QFETCH(QString, told);
        // Relative paths are read from the working folder.
        const QString before = QDir::currentPath();
        QDir::setCurrent(dir->path());
        const StartOpen open = startOpenOf(given);
        QDir::setCurrent(before);
        QCOMPARE(int(open.kind), kind);
        QCOMPARE(open.file, file.isEmpty() ? QString() : QDir(dir->path()).filePath(file));
        if (open.kind == Kind::Source) {
            QCOMPARE(int(open.language), language);
        }
        QVERIFY2(open.message.contains(told), qPrintable(open.message));
    }

    // Opened through the window's own open commands; a refusal is a warning
    // and the window stays as it was.
    void theWindowOpensIt() {
        openAtStart(startOpenOf(path(QStringLiteral("网站"))), window->road(), *window);
        QCOMPARE(window->document().fileName(), QStringLiteral("欢迎.汀HTML"));
        QCOMPARE(window->document().projectFolder(), path(QStringLiteral("网站")) + u'/');

        openAtStart(startOpenOf(path(QStringLiteral("笔记.txt"))), window->road(), *window);
        QCOMPARE(dialogs->messages.size(), 1);
        QVERIFY(dialogs->messages.first().contains(QStringLiteral("不是青梧的文件")));
        QCOMPARE(window->document().fileName(), QStringLiteral("欢迎.汀HTML"));
    }
};

int main(int argc, char** argv) {
    StartFileTest test;
    return qingwu::test::runTests(&test, argc, argv);
}

#include "start_file_test.moc"
