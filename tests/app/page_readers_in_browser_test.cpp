// Pages nobody designed, compiled and judged by the program's own browser
// engine: a page with a DOCTYPE stays in standards mode whatever shape its
// head tag has, and is read in the encoding the compile declares; the
// standard page shows references and stray end tags as the browser shows
// the page compiled as it stands.

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "app_test_support.h"
#include "project/compile_writer.h"
#include "text/file_io.h"

using qingwu::Mode;

namespace {

class PageReadersInBrowserTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QWebEngineView* view = nullptr;
    int pages = 0;

    // Writes the page as a compile writes it (in the encoding it declares)
    // and shows it.
    void show(const std::string& page) {
        const QString name = QStringLiteral("页%1.html").arg(++pages);
        QVERIFY(qingwu::writeFileAtomically(dir.filePath(name).toStdString(), qingwu::pageFileBytes(page)).ok);
        QVERIFY(qingwu::test::loadPage(view, QUrl::fromLocalFile(dir.filePath(name))));
    }

    QJsonValue evaluate(const QString& script) { return qingwu::test::evaluateInPage(view->page(), script); }

    // The values of the controls and links, as the page's script reads them.
    const QString kValues = QStringLiteral(
        "[...document.querySelectorAll('input, a')].map(e => [e.value, e.title, e.getAttribute('href')].join('|'))");

    // What the body shows: its elements in order and its text, blanks
    // squeezed (a carriage return is a blank to the browser's layout).
    QString shownBody() {
        return evaluate(QStringLiteral("[...document.body.querySelectorAll('*')].map(e => e.tagName).join(' ') + ' | ' +"
                                       " document.body.textContent.replace(/\\s+/g, ' ').trim()"))
            .toString();
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        view = new QWebEngineView;
        view->resize(600, 400);
        view->show();
    }

    void cleanupTestCase() { delete view; }

    void aDoctypePageStaysInStandardsMode_data() {
        QTest::addColumn<QByteArray>("page");
        QTest::newRow("head tag over lines")
            << QByteArray("<!DOCTYPE html>\r\n<html>\r\n<head\r\n>\r\n<title>页</title>\r\n</head>\r\n<body>中文</body>\r\n</html>\r\n");
        QTest::newRow("head tag over lines, no html tag")
            << QByteArray("<!DOCTYPE html>\r\n<head\r\n>\r\n<title>页</title>\r\n</head>\r\n<body>中文</body>\r\n");
        QTest::newRow("html tag over lines, no head")
            << QByteArray("<!DOCTYPE html>\r\n<html\r\nlang=\"zh\">\r\n<body>中文</body>\r\n</html>\r\n");
        QTest::newRow("upper case, attributes over lines")
            << QByteArray("<!DOCTYPE html><HTML><HEAD\r\n lang=\"zh\"\r\n><TITLE>页</TITLE></HEAD><BODY>中文</BODY></HTML>");
        QTest::newRow("a comment before the DOCTYPE")
            << QByteArray("<!-- 注 -->\r\n<!DOCTYPE html>\r\n<head\t>\r\n<title>页</title>\r\n</head>\r\n中文\r\n");
        QTest::newRow("no head, one in a comment")
            << QByteArray("<!-- <head> -->\r\n<!DOCTYPE html>\r\n<p>中文</p>\r\n");
        QTest::newRow("a head tag in a script")
            << QByteArray("<!DOCTYPE html>\r\n<script>var s = '<head>';</script>\r\n<p>中文</p>\r\n");
    }

    // Compiled in English mode (as it stands), with the META the compile
    // adds: standards mode, read as GB18030, the META inside the head.
    void aDoctypePageStaysInStandardsMode() {
        QFETCH(QByteArray, page);
        const std::string compiled = qingwu::compiledPage(Mode::English, page.toStdString(), false);
        show(compiled);
        QCOMPARE(evaluate(QStringLiteral("document.compatMode")).toString(), QStringLiteral("CSS1Compat"));
        QCOMPARE(evaluate(QStringLiteral("document.characterSet")).toString(), QStringLiteral("GB18030"));
        QVERIFY(evaluate(QStringLiteral("!!document.head.querySelector('meta[charset]')")).toBool());
        QCOMPARE(evaluate(QStringLiteral("document.body.textContent.trim()")).toString(), QStringLiteral("中文"));
    }

    void theStandardPageShowsWhatTheCompiledPageShows_data() {
        QTest::addColumn<QByteArray>("page");
        QTest::newRow("numeric references")
            << QByteArray("<段落>a&#13;b&#128;c&#x9F;d&#0;e&#xD800;f&#x110000;g&#150;h&#65 i&#0000000066;</段落>");
        QTest::newRow("references of older HTML")
            << QByteArray("<段落>&copy 2024 &notit; &ampx &frac123</段落>"
                          "<链接 超链接=\"a.html?x=1&copy=2&lt.\" 额外信息=\"&reg. &copy=\">a</链接>");
        QTest::newRow("references in a value")
            << QByteArray("<输入域 标题=\"&#128;&#0;&#150\"><输入域 标题=\"&copy 1\">");
        QTest::newRow("stray end tags of line break and paragraph")
            << QByteArray("<段落>a</段落></段落>b</换行>c<粗体>d</BR>e</b></P><定义元素>f</P></定义元素>");
    }

    void theStandardPageShowsWhatTheCompiledPageShows() {
        QFETCH(QByteArray, page);
        show(qingwu::compiledPage(Mode::Chinese, page.toStdString(), false));
        const QString legacy = shownBody();
        const QJsonValue legacyValues = evaluate(kValues);
        show(qingwu::compiledPage(Mode::Chinese, page.toStdString(), true));
        QCOMPARE(shownBody(), legacy);
        QCOMPARE(evaluate(kValues), legacyValues);
    }
};

}  // namespace

int main(int argc, char** argv) {
    PageReadersInBrowserTest test;
    return qingwu::test::runTests(&test, argc, argv);
}

#include "page_readers_in_browser_test.moc"
