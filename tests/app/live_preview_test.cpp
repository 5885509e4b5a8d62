// 实时预览: the page's code is shown translated in the browser pane after a
// pause in typing; quick edits give one update; off, typing shows nothing.

#include <QAction>
#include <QSignalSpy>
#include <QTabWidget>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "app_test_support.h"
#include "commands/page_road.h"
#include "platform/browser_pane.h"
#include "platform/code_editor.h"
#include "road_test_support.h"
#include "shell/commands.h"
#include "shell/main_window.h"

using namespace qingwu::app;
using qingwu::Language;

class LivePreviewTest : public QObject, qingwu::test::RoadFixture {
    Q_OBJECT

    LivePreview& preview() { return window->road().livePreview(); }

    // Asks the page for its plain text, which arrives through a callback. The wait runs the event
    // loop for up to 5 s until the callback sets done. If there is no view yet, or no answer comes
    // in time, it returns an empty string, so the QTRY comparisons around it simply try again.
    QString paneText() {
        QWebEngineView* view = window->controls().browser->view();
        if (!view) return {};
        QString text;
        bool done = false;
        view->page()->toPlainText([&](const QString& t) {
            text = t;
            done = true;
        });
        if (!QTest::qWaitFor([&] { return done; }, 5000)) return {};
        return text;
    }

    // Works the same way as paneText, but runs document.compatMode in the page. The DOM answers
    // "BackCompat" for a quirks-mode document and "CSS1Compat" for a standards-mode one.
    QString compatMode() {
        QWebEngineView* view = window->controls().browser->view();
        if (!view) return {};
        QString mode;
        bool done = false;
        view->page()->runJavaScript(QStringLiteral("document.compatMode"), [&](const QVariant& v) {
            mode = v.toString();
            done = true;
        });
        if (!QTest::qWaitFor([&] { return done; }, 5000)) return {};
        return mode;
    }

private slots:
    // Each test gets a freshly opened window from the fixture, and cleanup closes it again.
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    // Turning the preview on renders at once and counts as update 1, before any typing; it also
    // brings the second information tab to the front, which is where the browser pane sits.
    void typingShowsThePageAfterAPause() {
        window->newPage();
        window->startLanguage(Language::Html);
        window->showHtmlCode();
        CodeEditor* html = window->editor(Language::Html);
        html->editorSetText(QStringLiteral("<段落>第一</段落>"));

        QVERIFY(!window->menus().livePreview->isChecked());
        window->menus().livePreview->trigger();
        QVERIFY(preview().isOn());
        QCOMPARE(preview().updates(), 1);  // shown at once
        QCOMPARE(window->controls().infoTabs->currentIndex(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(paneText(), QStringLiteral("第一"), 20000);

        // Three quick edits, then the pause: one update, with the last text.
        for (const char* text : {"<段落>一", "<段落>一二", "<段落>你好</段落>"}) {
            // The edits are 50 ms apart, so none of them waits out the pause. That is why the
            // count must still be 1 straight after the loop.
            html->editorSetText(QString::fromUtf8(text));
            QTest::qWait(50);
        }
        QCOMPARE(preview().updates(), 1);
        // The single update for the burst of edits must land within 3 s.
        QTRY_COMPARE_WITH_TIMEOUT(preview().updates(), 2, 3000);
        // Waiting a further pause plus 200 ms proves that no second timed update trails the burst.
        QTest::qWait(LivePreview::kPauseMs + 200);
        QCOMPARE(preview().updates(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(paneText(), QStringLiteral("你好"), 20000);

        // Off: typing shows nothing more.
        window->menus().livePreview->trigger();
        html->editorSetText(QStringLiteral("<段落>再见</段落>"));
        // With the preview off, even a full pause after an edit leaves the count at 2.
        QTest::qWait(LivePreview::kPauseMs + 200);
        QCOMPARE(preview().updates(), 2);
    }

    // The preview shows the page a compile writes: with 输出标准网页 ticked,
    // the standard page (a document in standards mode).
    void thePreviewFollowsTheStandardOutput() {
        window->newPage();
        window->startLanguage(Language::Html);
        window->showHtmlCode();
        window->editor(Language::Html)->editorSetText(QStringLiteral("<段落>第一</段落>"));
        // Without 输出标准网页 ticked, the page the preview shows renders in quirks mode.
        window->menus().livePreview->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(compatMode(), QStringLiteral("BackCompat"), 20000);
        window->menus().standardOutput->trigger();
        // Ticking the option re-renders at once, without the typing pause, so the count is already
        // 2 on the next line.
        QCOMPARE(preview().updates(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(compatMode(), QStringLiteral("CSS1Compat"), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(paneText(), QStringLiteral("第一"), 20000);
        window->menus().standardOutput->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(compatMode(), QStringLiteral("BackCompat"), 20000);
    }
};

// runTests drives the QtTest slots of this object with the command-line arguments.
int main(int argc, char** argv) {
    LivePreviewTest test;
    return qingwu::test::runTests(&test, argc, argv);
}

#include "live_preview_test.moc"
