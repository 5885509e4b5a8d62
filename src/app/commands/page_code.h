#pragma once
// The HTML page's code follows the design. A page designed and never given
// code gets it when it is compiled or previewed; once it has code, every
// design change rewrites the changed components' own blocks in it (their
// style rules and elements, found by the components' ids) and removes the
// blocks of deleted ones, and every other line, the user's own, stays as it
// is. Each rewrite is one undo step of the editor. The design window's
// selection and the code's caret point at the same component.

#include <QObject>
#include <set>
#include <string>
#include <vector>

#include "model/component.h"

namespace qingwu::app {

class PageShell;

class PageCode : public QObject {
    Q_OBJECT
public:
    explicit PageCode(PageShell& window, QObject* parent = nullptr);

    // When the design has components and the HTML editor holds no code,
    // writes the page's code into it. Whether it wrote.
    bool generateWhenEmpty();
    // Brings a design change that is still waiting into the code now.
    void followNow();

private:
    void onComponentAdded(ControlRef ref);
    void onComponentRemoved(ControlRef ref);
    void onComponentChanged(ControlRef ref);
    // The component selected on the design window has its blocks marked in
    // the code; the caret put into a component's block selects it there.
    void markSelected();
    void onCaretMoved();
    void schedule();
    bool designShown() const;

    PageShell& m_window;
    std::vector<std::string> m_gone;  // ids of components deleted since the last rewrite
    std::set<std::string> m_added;    // ids of components added since the last rewrite
    bool m_pending = false;
    bool m_componentsPending = false;  // a component changed: its blocks follow
    bool m_framePending = false;       // the window's settings changed: the title and body follow
    int m_lengthAtCaret = -1;  // the code's length at the last caret move
};

}  // namespace qingwu::app
