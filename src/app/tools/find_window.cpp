#include "tools/find_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/code_editor.h"

namespace qingwu::app {
namespace {

// Scintilla's search flag for whole words, without matching case.
constexpr int kWholeWord = 2;

}  // namespace

FindWindow::FindWindow(CodeEditor* html, QWidget* parent) : QDialog(parent), m_html(html) {
    setObjectName(QStringLiteral("查找窗口"));
    setWindowTitle(QStringLiteral("查找"));
    setFixedSize(364, 184);
    auto* label = new QLabel(QStringLiteral("要查找的文本"), this);
    label->setObjectName(QStringLiteral("标签1"));
    label->setGeometry(40, 8, 120, 24);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("编辑框1"));
    m_text->setAccessibleName(QStringLiteral("要查找的文本"));
    m_text->setGeometry(40, 40, 304, 64);
    label->setBuddy(m_text);
    auto* find = new QPushButton(QStringLiteral("开始查找"), this);
    find->setObjectName(QStringLiteral("按钮1"));
    find->setGeometry(96, 107, 64, 32);
    find->setDefault(true);
    auto* exit = new QPushButton(QStringLiteral("退出"), this);
    exit->setObjectName(QStringLiteral("按钮2"));
    exit->setGeometry(264, 107, 40, 32);
    // Enter in the text box reaches the dialog, which presses the default
    // button; answering returnPressed as well would find twice.
    connect(find, &QPushButton::clicked, this, &FindWindow::onFindClicked);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

// The next match after the selection (or the caret), then round from the
// start; the match is selected and scrolled into view.
void FindWindow::onFindClicked() {
    const QString wanted = m_text->text();
    if (wanted.isEmpty()) return;
    emit htmlCodeWanted();
    const int length = m_html->editorLength();
    const int from = std::min(m_html->editorSelectionEnd(), length);
    FindResult match = m_html->editorFind(wanted, from, length, kWholeWord);
    if (!match.found && from > 0) match = m_html->editorFind(wanted, 0, length, kWholeWord);
    if (!match.found) {
        emit report(QStringLiteral("没有找到：") + wanted);
        return;
    }
    m_html->editorSelect(match.start, match.end);
}

}  // namespace qingwu::app
