/*
 * Drives modal dialogs, grid edits and web pages from tests. whenModalOpens polls for the active
 * modal widget on a timer, which keeps firing inside the dialog's own event loop. answerMessageBox
 * and answerInputBox build on it, recording what the dialog showed before answering. editGridCell,
 * loadPage and evaluateInPage wait on the event loop for the widget or engine they drive.
 */
#include "app_test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QSignalSpy>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <QKeyEvent>

#include <QTableWidget>

#include <QLineEdit>

#include <QAbstractButton>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>

#include "app_start.h"

namespace qingwu::test {
namespace {

// Another dialog than the one expected: close it so the test fails on its
// checks instead of waiting for ever.
void closeUnexpected(QWidget* modal) {
    // Only a QDialog is rejected; any other modal widget stays open.
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
}

}  // namespace

void whenModalOpens(std::function<void(QWidget*)> answer, std::function<bool(QWidget*)> wanted) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    // Shared so that the lambda's copies count the same tries; 1000 ticks of 5 ms give up after at
    // least five seconds.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, answer, wanted] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool found = modal && wanted(modal);
        if (!found && ++*tries < 1000) return;
        // Stopped and deleted on either outcome: the timer has no parent, so deleteLater is what
        // frees it.
        timer->stop();
        timer->deleteLater();
        if (found) {
            answer(modal);
        } else if (modal) {
            closeUnexpected(modal);
        }
    });
    timer->start();
}

void answerMessageBox(int button, SeenMessage* seen) {
    whenModalOpens(
        [button, seen](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            // Recorded before the click, which closes the box.
            if (seen) {
                *seen = {box->text(), box->windowTitle(), box->icon(), static_cast<int>(box->standardButtons()), true};
            }
            box->button(static_cast<QMessageBox::StandardButton>(button))->click();
        },
        [](QWidget* modal) { return qobject_cast<QMessageBox*>(modal) != nullptr; });
}

void answerInputBox(const std::optional<QString>& name, SeenInput* seen) {
    whenModalOpens(
        [name, seen](QWidget* modal) {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            // Read before setTextValue, so initialText is what the dialog opened with. A nullopt
            // name cancels; an empty string is set and accepted.
            if (seen) *seen = {dialog->labelText(), dialog->windowTitle(), dialog->textValue(), true};
            if (name) {
                dialog->setTextValue(*name);
                dialog->accept();
            } else {
                dialog->reject();
            }
        },
        [](QWidget* modal) { return qobject_cast<QInputDialog*>(modal) != nullptr; });
}

bool editGridCell(QTableWidget* grid, int row, const QString& text) {
    grid->setFocus();
    grid->setCurrentCell(row, 1);
    QTest::keyClick(grid, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->model()->index(row, 1)));
    if (!editor) return false;
    editor->selectAll();
    // With no text to type, Delete clears the selected old value.
    if (text.isEmpty()) QTest::keyClick(editor, Qt::Key_Delete);
    for (const QChar ch : text) {
        // Each character goes as a key press with key code 0 and the character as its text, with
        // no release.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(editor, &press);
    }
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the editor commits from the event loop
    return true;
}

bool loadPage(QWebEngineView* view, const QUrl& url) {
    // The spy exists before load, so a quick finish is not missed.
    QSignalSpy loaded(view, &QWebEngineView::loadFinished);
    view->load(url);
    return loaded.wait(20000) && loaded.first().first().toBool();
}

QJsonValue evaluateInPage(QWebEnginePage* page, const QString& script) {
    QVariant result;
    bool done = false;
    page->runJavaScript(QStringLiteral("JSON.stringify(%1)").arg(script), [&](const QVariant& value) {
        result = value;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000)) return {};
    // The value arrives as JSON text; wrapped in brackets, a bare number, string or null parses as
    // the first element of an array.
    return QJsonDocument::fromJson((u'[' + result.toString() + u']').toUtf8()).array().at(0);
}

int runTests(QObject* test, int argc, char** argv) {
    app::prepareProcess();
    QApplication application(argc, argv);
    return QTest::qExec(test, argc, argv);
}

}  // namespace qingwu::test
