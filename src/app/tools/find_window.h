#pragma once
// The find window "查找窗口": finds a whole word in the page's code, the
// HTML editor, whichever project page is in front. Each "开始查找" selects
// the next match after the selection, going round to the start. A modeless
// dialog: Enter presses "开始查找", its default button, and Escape hides it
// with the word kept for the next time.

#include <QDialog>

class QLineEdit;

namespace qingwu::app {

class CodeEditor;

class FindWindow : public QDialog {
    Q_OBJECT
public:
    explicit FindWindow(CodeEditor* html, QWidget* parent = nullptr);

    QLineEdit* textBox() const { return m_text; }
    void onFindClicked();

signals:
    // The HTML code is to be shown in front, where the match is selected.
    void htmlCodeWanted();
    // A line for the information pane.
    void report(const QString& line);

private:
    CodeEditor* m_html;
    QLineEdit* m_text;
};

}  // namespace qingwu::app
