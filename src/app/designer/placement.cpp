// Placing components: a kind is picked in the component box, then a frame is
// dragged out on the design window; the release places the component.

#include <QApplication>
#include <QCursor>

#include "designer/component_box.h"
#include "designer/component_widgets.h"
#include "designer/design_surface.h"
#include "model/geometry.h"
#include "designer/design_window.h"
#include "designer/focus_frame.h"
#include "designer/grid_views.h"
#include "designer/selection_overlay.h"
#include "document/page_document.h"

namespace qingwu::app {
namespace {


// The place of a new component for a frame from start to end: the frame as
// the user drew it, whichever corner it was drawn from, never smaller than
// the minimum; a click without a drag gives the kind's usual size.
QRect placeFor(ComponentKind kind, QPoint start, QPoint end) {
    const QSize size = defaultComponentSize(kind);
    const Box box = placedBox({start.x(), start.y()}, {end.x(), end.y()}, size.width(), size.height(),
                              DesignSurface::kMinimumSize, QApplication::startDragDistance());
    return {box.left, box.top, box.width, box.height};
}

}  // namespace

void DesignSurface::onBoxLabelPressed(ComponentKind kind) {
    if (!isDesignWindowShown()) return;
    m_box->choose(kind);
    surface()->setCursor(Qt::CrossCursor);
}

void DesignSurface::onDesignWindowLeftPressed(QPoint position, Qt::KeyboardModifiers modifiers) {
    // With a kind chosen in the component box the press begins a placement
    // (the cross cursor only shows that choice); otherwise a rubber band.
    endEditing();
    m_state.gesture = m_box->chosenKind() ? Gesture::Placing : Gesture::Selecting;
    // A new component starts on the grid, when there is one (Alt: where pressed).
    if (m_state.gesture == Gesture::Placing && m_state.grid > 1 && !(modifiers & Qt::AltModifier)) {
        const Point onGrid = snappedToGrid({position.x(), position.y()}, m_state.grid);
        position = QPoint(onGrid.x, onGrid.y);
    }
    m_state.placeStart = position;
    m_state.placeEnd = position;
    m_state.bandAdds = modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
    surface()->setFocus(Qt::MouseFocusReason);
    if (m_state.bandAdds && m_state.gesture == Gesture::Selecting) return;
    // A press on the window itself selects it: no component, its own
    // properties in the grid.
    m_document.clearSelection();
    hideHandles();
    m_grid.showWindowView();
    m_grid.showPropertyPage();
    if (m_state.gesture == Gesture::Placing) prepareSnapping(kNoControl);
}

// The dragged corner of a new component's frame snaps to the lines of the
// components and the window (Alt: not); a press that has not yet moved as
// far as a drag stays a click, which places the kind's own size.
QPoint DesignSurface::snappedPlaceEnd(QPoint position, Qt::KeyboardModifiers modifiers) {
    std::vector<Guide> guides;
    QPoint end = position;
    const bool dragged = (position - m_state.placeStart).manhattanLength() >= QApplication::startDragDistance();
    if (dragged && !(modifiers & Qt::AltModifier) && m_drag.targets) {
        const Box frame = bandBox({m_state.placeStart.x(), m_state.placeStart.y()}, {position.x(), position.y()});
        const bool right = position.x() >= m_state.placeStart.x(), down = position.y() >= m_state.placeStart.y();
        // The handle of the corner being dragged: 5 bottom right, 7 bottom
        // left, 3 top right, 1 top left.
        const int corner = down ? (right ? 5 : 7) : (right ? 3 : 1);
        const SnapResult snap = snappedResize(frame, corner, *m_drag.targets, kSnapDistance, 1);
        end = QPoint(right ? snap.box.right() : snap.box.left, down ? snap.box.bottom() : snap.box.top);
        guides = snap.guides;
    }
    m_overlay->showGuides(std::move(guides));
    return end;
}

void DesignSurface::onDesignWindowMouseMoved(QPoint position, Qt::KeyboardModifiers modifiers) {
    if (m_state.gesture == Gesture::Placing) {
        m_state.placeEnd = snappedPlaceEnd(position, modifiers);
        m_focusFrame->showBetween(m_state.placeStart, m_state.placeEnd);
    } else if (m_state.gesture == Gesture::Selecting) {
        m_focusFrame->showBetween(m_state.placeStart, position);
    }
}

void DesignSurface::onDesignWindowLeftReleased(QPoint position, Qt::KeyboardModifiers modifiers) {
    m_focusFrame->clear();
    const Gesture gesture = m_state.gesture;
    m_state.gesture = Gesture::None;
    if (gesture == Gesture::Placing) placeComponent(snappedPlaceEnd(position, modifiers));
    m_overlay->showGuides({});
    m_drag = {};
    if (gesture == Gesture::Selecting) selectInBand(position);
}

// The rubber band selects every component it touches; a click without a
// drag selects nothing (the press has already cleared the selection).
void DesignSurface::selectInBand(QPoint end) {
    if ((end - m_state.placeStart).manhattanLength() < QApplication::startDragDistance()) return;
    const Box band = bandBox({m_state.placeStart.x(), m_state.placeStart.y()}, {end.x(), end.y()});
    const std::vector<ControlRef>& order = m_model.pageOrder();
    std::vector<Box> boxes;
    for (ControlRef ref : order) boxes.push_back(boxOf(ref));
    QList<ControlRef> selected = m_state.bandAdds ? m_document.selection() : QList<ControlRef>();
    for (size_t i : boxesTouching(boxes, band)) {
        if (!selected.contains(order[i])) selected.append(order[i]);
    }
    m_document.setSelection(selected, m_document.current());
}

ControlRef DesignSurface::placeComponent(QPoint end) {
    const std::optional<ComponentKind> kind = m_box->chosenKind();
    if (!kind) return kNoControl;
    const QRect place = placeFor(*kind, m_state.placeStart, end);
    // The widget comes when the document says the component was added.
    const ControlRef ref = m_document.placeComponent(*kind, place.x(), place.y(), place.width(), place.height(),
                                                     m_document.newEditBoxMode(), QStringLiteral("放置组件"));

    // Each new component needs a new pick.
    m_box->clearChoice();
    surface()->unsetCursor();
    m_state.placeStart = QPoint(0, 0);
    m_state.gesture = Gesture::None;
    m_document.select(ref);
    return ref;
}

void DesignSurface::onDesignWindowRightPressed(QPoint globalPosition) {
    m_state.gesture = Gesture::None;
    hideHandles();
    showOperationsMenu(globalPosition);
}

}  // namespace qingwu::app
