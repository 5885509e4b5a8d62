#pragma once
// The HTML page's code follows the design. A page designed and never given
// code gets it when it is compiled or previewed; once it has code, every
// design change rewrites what the design owns in the changed components'
// blocks (their style rules and elements, found by the components' ids) and
// removes the blocks of deleted ones; what the user added inside a block,
// and every other line, stays as it is.
//
// The rewrite is made once the change is whole (its push, the outermost
// Step around several, or the gesture's end), and it joins that change's
// undo step: undone, the step takes back
// the rewrite and then the change, so a deletion undone brings the deleted
// component's code back as the user left it. An undo or a redo is never
// followed: its step brings the code back with it.

#include <QObject>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "document/code_follow.h"
#include "model/component.h"

namespace qingwu::app {

class ProjectDocument;

class PageCode : public QObject {
    Q_OBJECT
public:
    explicit PageCode(ProjectDocument& project, QObject* parent = nullptr);

    // While this says no (the start page covers the page), the code neither
    // follows nor is generated.
    void setDesignShown(std::function<bool()> shown) { m_designShown = std::move(shown); }
    bool designShown() const { return !m_designShown || m_designShown(); }

    // When the design has components and the page has no code, writes the
    // page's code (one undo step). Whether it wrote.
    bool generateWhenEmpty();
    // Brings a design change that is still waiting into the code now.
    void followNow();

    // The byte ranges of the component's blocks in the code, the element
    // first (the one a view scrolls to).
    std::vector<std::pair<std::size_t, std::size_t>> blocksOf(ControlRef ref) const;
    // The component whose block holds the byte `offset`, if any.
    ControlRef componentAt(std::size_t offset) const;

signals:
    // A line for the user (the information pane).
    void reported(const QString& line);
    // The code was generated or followed the design.
    void followed();

private:
    void onComponentAdded(ControlRef ref);
    void onComponentRemoved(ControlRef ref);
    void onComponentChanged(ControlRef ref);
    void onChanged(bool components, bool frame);
    void forget();
    // The code stands for the page as it is now (followed, generated,
    // opened, or brought back with an undo or redo step).
    void markFollowed();

    ProjectDocument& m_project;
    std::function<bool()> m_designShown;
    CodeFollow m_code;  // the code's blocks, kept in step with every edit
    std::set<ControlRef> m_changed;   // components changed or added since the last rewrite
    std::vector<std::string> m_gone;  // ids of components deleted since the last rewrite
    std::set<std::string> m_added;    // ids of components added since the last rewrite
    // The page order the code's layers stand for: a component whose place in
    // it moved (a deletion, a restacking) has another layer.
    std::vector<ControlRef> m_orderFollowed;
    bool m_pending = false;
    bool m_componentsPending = false;  // a component changed: its blocks follow
    bool m_framePending = false;       // the window's settings changed: the title and body follow
};

}  // namespace qingwu::app
