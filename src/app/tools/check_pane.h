#pragma once
// The 检查网页 page of the information tabs: a line saying what the last
// check found, and a list with one row per problem: its severity (错误,
// 警告, 提示, with a picture and a colour), the component, the problem and
// how to fix it. Double-click or Enter on a row asks to go to it; 修正 (a
// button and the row's context menu) asks to fix it where the checker
// knows the fix. A view: it shows what it is given and asks, nothing more.

#include <QWidget>
#include <vector>

#include "check/page_check.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;

namespace qingwu::app {

class CheckPane : public QWidget {
    Q_OBJECT
public:
    enum Column { SeverityColumn, ComponentColumn, ProblemColumn, FixColumn };

    explicit CheckPane(QWidget* parent = nullptr);

    // The rows of `problems` under the line `summary`. The current row stays
    // at its place (the next problem after one was fixed).
    void setProblems(const std::vector<PageProblem>& problems, const QString& summary);
    // The list takes the keyboard (and its first row, when none is current).
    void focusList();

    QTreeWidget* list() const { return m_list; }
    QLabel* summary() const { return m_summary; }
    QPushButton* checkButton() const { return m_check; }
    QPushButton* goToButton() const { return m_goTo; }
    QPushButton* fixButton() const { return m_fix; }
    // The rows' context menu: 转到, 修正, 重新检查.
    QMenu* rowMenu() const { return m_rowMenu; }
    // The row of the list that is current, -1 for none.
    int currentRow() const;

signals:
    void checkRequested();
    void goToRequested(int row);
    void fixRequested(int row);

private:
    void onCurrentRowChanged();
    void showContextMenu(const QPoint& at);

    QLabel* m_summary;
    QTreeWidget* m_list;
    QPushButton* m_check;
    QPushButton* m_goTo;
    QPushButton* m_fix;
    QMenu* m_rowMenu;
    QAction* m_menuGoTo;
    QAction* m_menuFix;
    std::vector<bool> m_fixable;  // per row: the checker knows its fix
};

}  // namespace qingwu::app
