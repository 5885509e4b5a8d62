#pragma once
// Helpers for driving the real widgets in tests: answering the modal
// dialogs that a command opens, and the test program's entry.

#include <QApplication>
#include <QTest>
#include <functional>

class QMessageBox;
class QTableWidget;
class QInputDialog;
class QJsonValue;
class QUrl;
class QWebEnginePage;
class QWebEngineView;

namespace qingwu::test {

// Runs answer on the next modal dialog that wanted accepts, as soon as it is
// open (the command that opens it blocks in the dialog's own event loop until
// then). When none comes within a few seconds, whatever modal dialog is open
// is closed, so a test fails on its checks instead of waiting for ever.
void whenModalOpens(
    std::function<void(QWidget*)> answer, std::function<bool(QWidget*)> wanted = [](QWidget*) { return true; });

// Answers the next message box with button and records its text, title
// and icon.
struct SeenMessage {
    QString text;
    QString title;
    int icon = -1;
    int buttons = 0;
    bool seen = false;
};
void answerMessageBox(int button, SeenMessage* seen = nullptr);

// Types name into the next input box and presses OK, or cancels when name
// is empty; records the prompt, title and initial text.
struct SeenInput {
    QString prompt;
    QString title;
    QString initialText;
    bool seen = false;
};
void answerInputBox(const std::optional<QString>& name, SeenInput* seen = nullptr);

// A whole edit of a property grid's value cell as the user makes it: F2,
// select all, type (one key event per character, as an input method
// sends), Enter. False when no editor opened (a read-only row).
bool editGridCell(QTableWidget* grid, int row, const QString& text);

// Loads url in the view and waits for the load to finish; whether it loaded.
bool loadPage(QWebEngineView* view, const QUrl& url);
// What a script gives back in the page (as JSON), once the engine answers;
// null when it does not.
QJsonValue evaluateInPage(QWebEnginePage* page, const QString& script);

int runTests(QObject* test, int argc, char** argv);

}  // namespace qingwu::test
