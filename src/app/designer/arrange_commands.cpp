// Arranging the selection: align, distribute, same size, stacking order and
// nudging. Each works out the new boxes with the arrangement arithmetic and
// pushes them as one undo step; locked components never move.

#include <QAction>
#include <functional>

#include "designer/design_surface.h"
#include "designer/design_window.h"
#include "designer/selection_handles.h"
#include "designer/selection_overlay.h"
#include "document/page_document.h"

namespace qingwu::app {

// A ref with no component gives a default Box, for example when current names nothing.
Box DesignSurface::boxOf(ControlRef ref) const {
    const Component* c = m_model.component(ref);
    return c ? Box{c->left, c->top, c->width, c->height} : Box{};
}

// Keeps selection order and drops refs that have no component or are locked.
std::vector<ControlRef> DesignSurface::selectedUnlocked() const {
    std::vector<ControlRef> refs;
    for (ControlRef ref : m_document.selection()) {
        const Component* c = m_model.component(ref);
        if (c && !c->locked) refs.push_back(ref);
    }
    return refs;
}

// Each box is written into a snapshot copy of its component, and refs whose snapshot is gone are
// skipped. All the copies go to changeComponents in a single call, with mergeId and gesture passed
// through.
void DesignSurface::pushBoxes(const std::vector<std::pair<ControlRef, Box>>& boxes, const QString& text, int mergeId,
                              int gesture) {
    QList<ComponentSnapshot> afters;
    for (const auto& [ref, box] : boxes) {
        std::optional<ComponentSnapshot> after = m_model.snapshot(ref);
        if (!after) continue;
        Component& c = after->component;
        c.left = box.left;
        c.top = box.top;
        c.width = box.width;
        c.height = box.height;
        afters.append(std::move(*after));
    }
    m_document.changeComponents(afters, text, mergeId, gesture);
}

namespace {

// Parallel vectors: index i of each describes the same component.
struct SelectionBoxes {
    std::vector<ControlRef> refs;
    std::vector<Box> boxes;
    std::vector<bool> locked;
};

}  // namespace

// The selected components' boxes and locks, in selection order.
static SelectionBoxes selectionBoxes(const PageDocument& document) {
    SelectionBoxes s;
    for (ControlRef ref : document.selection()) {
        const Component* c = document.model().component(ref);
        if (!c) continue;
        s.refs.push_back(ref);
        s.boxes.push_back({c->left, c->top, c->width, c->height});
        s.locked.push_back(c->locked);
    }
    return s;
}

// Pairs by index and stops at the shorter list: 3 refs and 2 boxes give 2 pairs.
static std::vector<std::pair<ControlRef, Box>> paired(const SelectionBoxes& s, const std::vector<Box>& boxes) {
    std::vector<std::pair<ControlRef, Box>> out;
    for (size_t i = 0; i < s.refs.size() && i < boxes.size(); ++i) out.emplace_back(s.refs[i], boxes[i]);
    return out;
}

void DesignSurface::alignSelection(Alignment alignment) {
    const SelectionBoxes s = selectionBoxes(m_document);
    if (s.refs.empty()) return;
    // Several align to the current component; one alone to the page.
    const Box reference = s.refs.size() == 1 ? m_snap.page() : boxOf(m_document.current());
    pushBoxes(paired(s, alignedBoxes(s.boxes, s.locked, alignment, reference)), QStringLiteral("对齐组件"));
}

void DesignSurface::distributeSelection(Direction direction) {
    const SelectionBoxes s = selectionBoxes(m_document);
    pushBoxes(paired(s, distributedBoxes(s.boxes, s.locked, direction)), QStringLiteral("均匀分布"));
}

void DesignSurface::sizeSelectionAlike(SizeMatch match) {
    const SelectionBoxes s = selectionBoxes(m_document);
    // Needs at least two, since one alone has nothing to match; the current component's box sets
    // the size.
    if (s.refs.size() < 2) return;
    pushBoxes(paired(s, sameSizeBoxes(s.boxes, s.locked, match, boxOf(m_document.current()))),
              QStringLiteral("相同大小"));
}

void DesignSurface::restackSelection(Stacking stacking) {
    const QList<ControlRef>& selected = m_document.selection();
    if (selected.isEmpty()) return;
    // Restacking takes the whole selection, locked components included, and hands the rearranged
    // page order to reorder.
    const std::vector<ControlRef> moved(selected.begin(), selected.end());
    m_document.reorder(restacked(m_model.pageOrder(), moved, stacking), QStringLiteral("改变层次"));
}

void DesignSurface::nudgeSelection(int dx, int dy) {
    const SelectionBoxes s = selectionBoxes(m_document);
    if (s.refs.empty()) return;
    // Nudges of one selection in a row undo as one step.
    pushBoxes(paired(s, movedBoxes(s.boxes, s.locked, dx, dy)), QStringLiteral("移动组件"), PageDocument::kNudge);
}

// Back to front as the page order says; the handles and frames stay on top.
void DesignSurface::restackWidgets() {
    // Raising in page order leaves the last component in pageOrder in front. The overlay is raised
    // after it so it stays above every widget.
    for (ControlRef ref : m_model.pageOrder()) {
        if (QWidget* widget = widgetOf(ref)) widget->raise();
    }
    m_overlay->keepOnTop();
    // Handles are laid out again only while shown, around the current component.
    if (m_handles->isShown()) layoutHandles(m_document.current());
    showSelectionFrames();
}

void DesignSurface::setGrid(int size) {
    // The dots show the grid as m_snap holds it after setting, not the raw argument.
    m_snap.setGrid(size);
    m_window->showGridDots(m_snap.grid());
}

void DesignSurface::connectArrangeMenu() {
    using A = DesignWindow::Arrange;
    // Each arrange action is paired with its handler. Connecting with this as context ends the
    // connections when the surface is destroyed.
    const std::array<std::pair<A, std::function<void()>>, DesignWindow::kArrangeCount> handlers{{
        {A::AlignLeft, [this] { alignSelection(Alignment::Left); }},
        {A::AlignCentre, [this] { alignSelection(Alignment::Centre); }},
        {A::AlignRight, [this] { alignSelection(Alignment::Right); }},
        {A::AlignTop, [this] { alignSelection(Alignment::Top); }},
        {A::AlignMiddle, [this] { alignSelection(Alignment::Middle); }},
        {A::AlignBottom, [this] { alignSelection(Alignment::Bottom); }},
        {A::DistributeAcross, [this] { distributeSelection(Direction::Horizontal); }},
        {A::DistributeDown, [this] { distributeSelection(Direction::Vertical); }},
        {A::SameWidth, [this] { sizeSelectionAlike(SizeMatch::Width); }},
        {A::SameHeight, [this] { sizeSelectionAlike(SizeMatch::Height); }},
        {A::SameSize, [this] { sizeSelectionAlike(SizeMatch::Both); }},
        {A::ToFront, [this] { restackSelection(Stacking::ToFront); }},
        {A::ToBack, [this] { restackSelection(Stacking::ToBack); }},
        {A::Forward, [this] { restackSelection(Stacking::Forward); }},
        {A::Backward, [this] { restackSelection(Stacking::Backward); }},
    }};
    for (const auto& [which, handler] : handlers) connect(m_window->arrangeAction(which), &QAction::triggered, this, handler);
}

}  // namespace qingwu::app
