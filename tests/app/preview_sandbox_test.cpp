// A page shown in the browser pane may come from anyone: its scripts run,
// but it reads only the files inside its own folder and the project's
// pictures and sounds, and reaches only the hosts its text names. Checked
// as a rule and in the real engine, for a page shown from its file (预览)
// and a page shown from memory (live preview).

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "app_test_support.h"
#include "platform/browser_pane.h"
#include "platform/preview_sandbox.h"

using qingwu::app::BrowserPane;
using qingwu::app::PreviewRoom;

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    // Makes the parent folders first, so names with a subfolder, such as the one under the page's
    // folder, can be written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

class PreviewSandboxTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Every page this test shows lives at this path, so the folder holding it is the page's own
    // folder that the rule lets it read.
    QString page() const { return dir.filePath(QStringLiteral("页面/page.html")); }
    QString in(const QString& name) const { return dir.filePath(name); }

private slots:
    // Builds the files both tests read once for the whole run, before any test function uses them.
    void initTestCase() {
        writeFile(in(QStringLiteral("页面/inside.txt")), "inside");
        writeFile(in(QStringLiteral("页面/图片/deep.txt")), "deep");
        writeFile(in(QStringLiteral("别处/secret.txt")), "secret");
        writeFile(in(QStringLiteral("项目图片/pic.txt")), "picture");
        writeFile(in(QStringLiteral("项目图片/other.txt")), "other");
        // A link placed inside the page's folder that points at a file in another folder; the rule
        // must refuse it, as the "a link out of the folder" row expects.
        QVERIFY(QFile::link(in(QStringLiteral("别处/secret.txt")), in(QStringLiteral("页面/link.txt"))));
        // A linked folder inside the page's folder whose target is outside it, so a path through
        // it leaves the page's folder.
        QVERIFY(QFile::link(in(QStringLiteral("别处")), in(QStringLiteral("页面/away"))));
    }

    void theRule_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        // Turns a name under the temporary folder into a file URL string; the "up and out" row
        // keeps ".." in the name it passes.
        const auto file = [this](const QString& name) { return QUrl::fromLocalFile(in(name)).toString(); };
        QTest::newRow("own folder") << file(QStringLiteral("页面/inside.txt")) << true;
        QTest::newRow("a folder inside") << file(QStringLiteral("页面/图片/deep.txt")) << true;
        QTest::newRow("up and out") << file(QStringLiteral("页面/../别处/secret.txt")) << false;
        QTest::newRow("another folder") << file(QStringLiteral("别处/secret.txt")) << false;
        QTest::newRow("a link out of the folder") << file(QStringLiteral("页面/link.txt")) << false;
        QTest::newRow("a linked folder") << file(QStringLiteral("页面/away/secret.txt")) << false;
        QTest::newRow("the project's picture") << file(QStringLiteral("项目图片/pic.txt")) << true;
        // Only the files listed to the room are allowed, not the folder they sit in.
        QTest::newRow("beside the project's picture") << file(QStringLiteral("项目图片/other.txt")) << false;
        QTest::newRow("system file") << QStringLiteral("file:///etc/passwd") << false;
        // A name inside the page's folder is still refused when no file exists there.
        QTest::newRow("missing file") << file(QStringLiteral("页面/none.txt")) << false;
        QTest::newRow("named host") << QStringLiteral("http://example.org/a.png") << true;
        // Scheme and host are matched whatever their case.
        QTest::newRow("named host in capitals") << QStringLiteral("HTTPS://EXAMPLE.ORG/") << true;
        QTest::newRow("unnamed host") << QStringLiteral("http://elsewhere.net/steal?x=1") << false;
        QTest::newRow("socket to an unnamed host") << QStringLiteral("ws://elsewhere.net/") << false;
        QTest::newRow("data") << QStringLiteral("data:text/plain,hi") << true;
        // Even the program's own qrc resources are refused to a shown page.
        QTest::newRow("program's own resources") << QStringLiteral("qrc:/qingwu/help/help.html") << false;
        QTest::newRow("other scheme") << QStringLiteral("ftp2://example.org/") << false;
    }
    void theRule() {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        // The room is made from the page's URL, its text and the project's files; the text names
        // example.org in an img src, and the relative href 'x' names no host.
        const PreviewRoom room = PreviewRoom::of(QUrl::fromLocalFile(page()),
                                                 "<img src=\"http://example.org/a.png\"><a href='x'>a</a>",
                                                 {in(QStringLiteral("项目图片/pic.txt"))});
        // Each row's URL is judged against the same room, with no engine involved.
        QCOMPARE(qingwu::app::previewMayLoad(QUrl(url), room), allowed);
    }

    // A page's script asks for files in and out of its room; only those in
    // come back, and nothing reaches a host its script makes up. (Which
    // hosts a page may reach is the rule above: the engine here makes no
    // request to the loopback from a local page at all, so a named host
    // cannot be shown reached in this test.)
    void aShownPageReadsOnlyWhatItMayRead_data() {
        QTest::addColumn<bool>("fromMemory");
        QTest::newRow("preview of the file") << false;
        QTest::newRow("live preview from memory") << true;
    }
    void aShownPageReadsOnlyWhatItMayRead() {
        QFETCH(bool, fromMemory);
        QTcpServer unnamed;
        // Listens on the loopback, so any connection the page makes to it would show up as a
        // pending connection.
        QVERIFY(unnamed.listen(QHostAddress::LocalHost));
        const QString outside = QUrl::fromLocalFile(in(QStringLiteral("别处/secret.txt"))).toString();
        const QString picture = QUrl::fromLocalFile(in(QStringLiteral("项目图片/pic.txt"))).toString();
        // The script records each answer under its name, and 'refused' on an error or a throw.
        // There are seven asks in all, which the wait below counts.
        const QString text = QStringLiteral(
            "<html><head><meta charset=\"utf-8\"></head><body><script>\n"
            "window.results = {};\n"
            "const ask = (name, url) => { const x = new XMLHttpRequest();\n"
            "  x.onload = () => window.results[name] = x.responseText;\n"
            "  x.onerror = () => window.results[name] = 'refused';\n"
            "  try { x.open('GET', url); x.send(); } catch (e) { window.results[name] = 'refused'; } };\n"
            "ask('inside', 'inside.txt'); ask('deep', '图片/deep.txt'); ask('link', 'link.txt');\n"
            "ask('outside', '%2'); ask('passwd', 'file:///etc/passwd'); ask('picture', '%3');\n"
            "ask('made up', 'http://127.0.0.' + '1:%3/steal');\n"
            "</script></body></html>")
                                 .arg(outside, picture)
                                 .arg(unnamed.serverPort());
        // The page is also written to disk so that showFile has a file to load and relative names
        // resolve in its folder.
        writeFile(page(), text.toUtf8());

        BrowserPane pane;
        pane.resize(400, 300);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        // The spy is created before anything is shown so that the loadFinished signal cannot be
        // missed.
        QSignalSpy loaded(pane.view(), &QWebEngineView::loadFinished);
        // The project's files are given before the page is shown, so the picture is allowed when
        // the page asks for it.
        pane.setProjectFiles({in(QStringLiteral("项目图片/pic.txt"))});
        // From memory, the page's file URL is passed as the base, so 'inside.txt' and the other
        // relative names resolve in the page's folder as they do for the file.
        if (fromMemory) QVERIFY(pane.showPage(text.toUtf8(), QUrl::fromLocalFile(page())));
        else pane.showFile(page());
        QVERIFY(loaded.wait(20000));

        QJsonObject results;
        // Requests finish after loading ends, so results are polled until all seven are in.
        QVERIFY(QTest::qWaitFor(
            [&] {
                bool done = false;
                // runJavaScript answers through a callback, so the inner wait gives it up to 5
                // seconds to set done before the count is checked.
                pane.view()->page()->runJavaScript(QStringLiteral("JSON.stringify(window.results)"),
                                                   [&](const QVariant& v) {
                                                       results = QJsonDocument::fromJson(v.toString().toUtf8()).object();
                                                       done = true;
                                                   });
                return QTest::qWaitFor([&] { return done; }, 5000) && results.size() == 7;
            },
            20000));
        QCOMPARE(results.value(QStringLiteral("inside")).toString(), QStringLiteral("inside"));
        QCOMPARE(results.value(QStringLiteral("deep")).toString(), QStringLiteral("deep"));
        QCOMPARE(results.value(QStringLiteral("picture")).toString(), QStringLiteral("picture"));
        for (const char* refused : {"link", "outside", "passwd", "made up"})
            QCOMPARE(results.value(QLatin1String(refused)).toString(), QStringLiteral("refused"));
        // The loopback server must have received no connection from the page.
        QVERIFY(!unnamed.hasPendingConnections());
        // At least three refusals must be counted by the pane.
        QVERIFY(pane.refusedRequests() >= 3);
    }
};

int main(int argc, char** argv) {
    // The test object is passed to the shared runner, which returns the exit code of the run.
    PreviewSandboxTest test;
    return qingwu::test::runTests(&test, argc, argv);
}

#include "preview_sandbox_test.moc"
