#pragma once
// The HTML page's code follows the design. A page designed and never given
// code gets it when it is compiled or previewed; once it has code, every
// design change rewrites what the design owns in the changed components'
// blocks (their style rules and elements, found by the components' ids) and
// removes the blocks of deleted ones; what the user added inside a block,
// and every other line, stays as it is. Each rewrite is one undo step of the editor. A deleted component's
// code is kept as it stood, so undoing the deletion on the design window
// brings it back with the user's hand in it. The design window's selection
// and the code's caret point at the same component.

#include <QObject>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/component.h"
#include "page/page_follow.h"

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
    // The editor's text becomes `text` (one editor undo step); a change the
    // program makes, which the caret must not take for typing.
    void rewrite(const QString& text, bool whole);

    PageShell& m_window;
    std::vector<std::string> m_gone;  // ids of components deleted since the last rewrite
    std::set<std::string> m_added;    // ids of components added since the last rewrite
    std::map<std::string, ControlRef> m_goneRefs;  // the deleted ones' handles, by id
    // The code of deleted components as it stood, for their deletion undone
    // (the same handle comes back).
    std::map<ControlRef, ComponentCode> m_removedCode;
    bool m_pending = false;
    bool m_componentsPending = false;  // a component changed: its blocks follow
    bool m_framePending = false;       // the window's settings changed: the title and body follow
    bool m_rewriting = false;  // the program is changing the code
    int m_lengthAtCaret = -1;  // the code's length at the last caret move or rewrite
};

}  // namespace qingwu::app
