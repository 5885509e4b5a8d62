// The select tool's gestures. A press begins one, the moves carry it on,
// the release ends it; every push of one drag or resize carries the
// document's serial of that gesture, so it is one undo step.

#include "designer/select_tool.h"

#include <QApplication>
#include <QFrame>

#include "designer/design_actions.h"
#include "designer/design_surface.h"
#include "designer/focus_frame.h"
#include "designer/grid_views.h"
#include "designer/selection_handles.h"
#include "designer/snap_helper.h"
#include "document/page_document.h"

namespace qingwu::app {

bool DesignTool::nudgeByArrow(int key, Qt::KeyboardModifiers modifiers) {
    const int step = modifiers & Qt::ShiftModifier ? 10 : 1;
    switch (key) {
        case Qt::Key_Left: m_surface.actions().nudgeSelection(-step, 0); return true;
        case Qt::Key_Right: m_surface.actions().nudgeSelection(step, 0); return true;
        case Qt::Key_Up: m_surface.actions().nudgeSelection(0, -step); return true;
        case Qt::Key_Down: m_surface.actions().nudgeSelection(0, step); return true;
        default: return false;
    }
}

SelectTool::SelectTool(DesignSurface& surface) : DesignTool(surface) {}

void SelectTool::mousePressed(const ToolEvent& event) {
    if (event.button != Qt::LeftButton) return;
    switch (event.target) {
        case ToolEvent::Target::Page: pressOnPage(event); break;
        case ToolEvent::Target::Component: pressOnComponent(event); break;
        case ToolEvent::Target::Handle: pressOnHandle(event); break;
    }
}

// A press on the page itself selects it: no component, its own properties
// in the grid. With Shift or Ctrl it keeps the selection, which the band
// then adds to.
void SelectTool::pressOnPage(const ToolEvent& event) {
    m_surface.endEditing();
    m_state = State::Clicking;
    m_press = event.position;
    m_bandAdds = event.modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
    m_surface.surfaceWidget()->setFocus(Qt::MouseFocusReason);
    if (m_bandAdds) return;
    m_surface.document().clearSelection();
    m_surface.hideHandles();
    m_surface.gridViews().showWindowView();
    m_surface.gridViews().showPropertyPage();
}

// A press on a component selects it (Shift or Ctrl: adds it to the
// selection or takes it out) and begins dragging everything selected.
void SelectTool::pressOnComponent(const ToolEvent& event) {
    PageDocument& document = m_surface.document();
    const ControlRef ref = event.component;
    const Component* component = document.model().component(ref);
    if (!component) return;
    // A press on another component ends typing into the one being edited.
    if (m_surface.editing() != ref) m_surface.endEditing();
    m_surface.focusComponent(ref);
    if (event.modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) {
        m_state = State::Idle;
        document.toggleSelected(ref);
        return;
    }
    m_state = State::Moving;
    // Everything from the press to the release is one undo step.
    m_gesture = document.beginGesture();
    // A press on a selected component drags the whole selection; on another
    // one it selects that one alone.
    if (document.isSelected(ref)) document.setSelection(document.selection(), ref);
    m_surface.selectComponent(component->kind, ref, Qt::LeftButton, m_gesture);
    m_press = event.position;
    m_start.clear();
    for (ControlRef moving : m_surface.actions().selectedUnlocked()) m_start.emplace_back(moving, m_surface.boxOf(moving));
    keepStartSnapshots();
    m_surface.snapping().begin([&document](ControlRef other) { return document.isSelected(other); });
}

// The handles act on the page's current component; a locked one keeps its size.
void SelectTool::pressOnHandle(const ToolEvent& event) {
    PageDocument& document = m_surface.document();
    const ControlRef ref = document.current();
    const Component* component = document.model().component(ref);
    if (!component || component->locked) return;
    m_state = State::Resizing;
    m_handle = event.handle;
    m_grip = event.inHandle;
    m_start = {{ref, m_surface.boxOf(ref)}};
    keepStartSnapshots();
    m_surface.snapping().begin([ref](ControlRef other) { return other == ref; });
    // Everything from the press to the release is one undo step.
    m_gesture = document.beginGesture();
    SelectionHandles::showPressed(m_surface.handles().handle(m_handle));
}

void SelectTool::mouseMoved(const ToolEvent& event) {
    switch (m_state) {
        case State::Clicking:
            if ((event.position - m_press).manhattanLength() >= QApplication::startDragDistance())
                m_state = State::BandSelecting;
            [[fallthrough]];
        case State::BandSelecting: m_surface.focusFrame()->showBetween(m_press, event.position); break;
        case State::Moving: moveSelection(event); break;
        case State::Resizing: resize(event); break;
        case State::Idle: break;
    }
}

// Each move pushes the selection's new places; the moves of one drag merge
// into one undo step. The group's box snaps.
void SelectTool::moveSelection(const ToolEvent& event) {
    if (m_start.empty()) return;
    QPoint delta = event.position - m_press;
    std::vector<Box> boxes;
    for (const auto& [ref, box] : m_start) boxes.push_back(box);
    const Box group = boundingBox(boxes);
    const Box moved{group.left + delta.x(), group.top + delta.y(), group.width, group.height};
    SnapResult snap = m_surface.snapping().moved(moved, event.modifiers);
    delta += QPoint(snap.box.left - moved.left, snap.box.top - moved.top);
    m_surface.showGuides(std::move(snap.guides));
    std::vector<std::pair<ControlRef, Box>> places;
    for (const auto& [ref, box] : m_start)
        places.emplace_back(ref, Box{box.left + delta.x(), box.top + delta.y(), box.width, box.height});
    m_surface.actions().pushBoxes(places, QStringLiteral("移动组件"), PageDocument::kNoMerge, m_gesture);
}

// The edges the handle stands for follow the mouse, the opposite edges
// stay; the moved edges snap.
void SelectTool::resize(const ToolEvent& event) {
    const auto& [ref, start] = m_start.front();
    const Component* component = m_surface.document().model().component(ref);
    if (!component) return;
    // The press position counts from the handle's own corner (its border is
    // drawn inside it): a press without a move keeps the handle, and the
    // component, where they are. The handle stands where the component's
    // place puts it.
    const Box now = m_surface.document().placeOf(*component);
    const QRect place(now.left, now.top, now.width, now.height);
    QPoint to = SelectionHandles::positionAround(m_handle, place);
    if (SelectionHandles::followsX(m_handle)) to.setX(event.position.x() - m_grip.x());
    if (SelectionHandles::followsY(m_handle)) to.setY(event.position.y() - m_grip.y());
    // A handle dragged past the opposite edge stops the component at the
    // minimum size instead of turning it inside out.
    const Box box = resizedBox(m_handle, {to.x(), to.y()}, now,
                               start.right(), start.bottom(), SelectionHandles::kSize, DesignSurface::kMinimumSize);
    SnapResult snap = m_surface.snapping().resized(box, m_handle, DesignSurface::kMinimumSize, event.modifiers);
    m_surface.showGuides(std::move(snap.guides));
    m_surface.actions().pushBoxes({{ref, snap.box}}, QStringLiteral("改变大小"), PageDocument::kNoMerge, m_gesture);
}

void SelectTool::mouseReleased(const ToolEvent& event) {
    if (event.button != Qt::LeftButton) return;
    const State state = m_state;
    finish();
    if (state == State::Clicking || state == State::BandSelecting) selectInBand(event.position);
}

// The rubber band selects every component it touches; a click without a
// drag selects nothing (the press has already cleared the selection).
void SelectTool::selectInBand(QPoint end) {
    if ((end - m_press).manhattanLength() < QApplication::startDragDistance()) return;
    PageDocument& document = m_surface.document();
    const Box band = bandBox({m_press.x(), m_press.y()}, {end.x(), end.y()});
    const std::vector<ControlRef>& order = document.model().pageOrder();
    std::vector<Box> boxes;
    boxes.reserve(order.size());
    for (ControlRef ref : order) boxes.push_back(m_surface.boxOf(ref));
    QList<ControlRef> selected = m_bandAdds ? document.selection() : QList<ControlRef>();
    for (size_t i : boxesTouching(boxes, band)) {
        if (!selected.contains(order[i])) selected.append(order[i]);
    }
    document.setSelection(selected, document.current());
}

void SelectTool::finish() {
    if (m_state == State::Resizing) SelectionHandles::showReleased(m_surface.handles().handle(m_handle));
    m_state = State::Idle;
    m_surface.focusFrame()->clear();
    m_surface.showGuides({});
    m_surface.snapping().end();
    m_start.clear();
    m_startSnapshots.clear();
    if (m_gesture != PageDocument::kNoGesture) {
        m_gesture = PageDocument::kNoGesture;
        m_surface.document().endGesture();
    }
}

void SelectTool::abandon() { finish(); }

void SelectTool::keepStartSnapshots() {
    m_startSnapshots.clear();
    for (const auto& [ref, box] : m_start) {
        if (std::optional<ComponentSnapshot> snapshot = m_surface.document().model().snapshot(ref))
            m_startSnapshots.append(std::move(*snapshot));
    }
}

// What the drag or the resize moved goes back where the press found it,
// pushed into the same gesture, so the gesture's undo step comes to nothing
// (a step that ends where it began is none); a band selects nothing.
void SelectTool::cancel() {
    if ((m_state == State::Moving || m_state == State::Resizing) && !m_startSnapshots.isEmpty())
        m_surface.document().changeComponents(m_startSnapshots, QStringLiteral("移动组件"), PageDocument::kNoMerge,
                                              m_gesture);
    finish();
}

// Esc takes back a gesture under way, or else empties the selection.
bool SelectTool::keyPressed(int key, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_Escape) {
        if (inGesture()) cancel();
        else m_surface.document().clearSelection();
        return true;
    }
    return nudgeByArrow(key, modifiers);
}

}  // namespace qingwu::app
