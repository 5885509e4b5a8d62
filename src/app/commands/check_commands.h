#pragma once
// 检查网页: checks the open page (its design and its code) with the core's
// checker and has the window list the problems; takes the user from a
// problem to its component, its property or its line of code; applies a
// problem's fix as one undo step. Once a list is on show it follows the
// page: a change, an undo or a redo checks the page again after a short
// pause, so a line never leads to a component that is gone.

#include <QObject>
#include <QTimer>
#include <vector>

#include "check/page_check.h"

namespace qingwu::app {

class PageCode;
class PageShell;

class CheckCommands : public QObject {
    Q_OBJECT
public:
    CheckCommands(PageShell& window, PageCode& pageCode, QObject* parent = nullptr);

    // The menu item, the toolbar button and F7: the list in front, the
    // keyboard in it.
    void checkPage();
    // After a test compile of the page: one summary line in the information
    // pane, and the list refreshed where it is, taking nothing in front.
    void checkAfterCompile();
    // A line chosen (double-click, Enter): a code problem shows its line of
    // code; another selects its component (none for the page itself) on the
    // design window and shows its property's row in the grid.
    void goTo(int index);
    // 修正: the line's fix, as one undo step; then the page is checked again.
    // False when the line has no fix or the page refused it.
    bool fix(int index);

    const std::vector<PageProblem>& problems() const { return m_problems; }

    // How long after a change the list is checked again.
    static constexpr int kPauseMs = 300;

private:
    // Checks the page as it is now and shows the list.
    void checkNow(bool inFront);
    CheckContext context() const;
    void onPageChanged();
    void onPause();
    // The grid row of the problem's property on what it names, 0 for none.
    int gridRow(const PageProblem& problem) const;

    PageShell& m_window;
    PageCode& m_pageCode;
    std::vector<PageProblem> m_problems;
    bool m_following = false;  // a list is on show: it follows the page
    QTimer m_pause;
};

}  // namespace qingwu::app
