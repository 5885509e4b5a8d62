#pragma once
// Helpers for driving the real widgets in tests: answering the modal
// dialogs that a command opens, and the test program's entry.

#include <QApplication>
#include <QTest>
#include <functional>

class QMessageBox;
class QTableWidget;
class QInputDialog;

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

int runTests(QObject* test, int argc, char** argv);

}  // namespace qingwu::test
