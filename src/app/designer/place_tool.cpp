// Placing components: a kind is picked in the component box, then a frame is
// dragged out on the design window; the release places the component.

#include "designer/place_tool.h"

#include <QApplication>
#include <QWidget>

#include "designer/component_box.h"
#include "designer/component_widgets.h"
#include "designer/design_surface.h"
#include "designer/focus_frame.h"
#include "designer/grid_views.h"
#include "designer/snap_helper.h"
#include "document/page_document.h"
#include "model/geometry.h"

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

PlaceTool::PlaceTool(DesignSurface& surface) : DesignTool(surface) {}

// A press on the page, or on a component, begins the frame; the page is
// selected meanwhile (no component, its own properties in the grid).
void PlaceTool::mousePressed(const ToolEvent& event) {
    if (event.button != Qt::LeftButton) return;
    m_surface.endEditing();
    m_state = State::Framing;
    // A new component starts on the grid, when there is one (Alt: where pressed).
    m_start = m_surface.snapping().placeStart(event.position, event.modifiers);
    m_end = m_start;
    m_surface.surfaceWidget()->setFocus(Qt::MouseFocusReason);
    m_surface.document().clearSelection();
    m_surface.hideHandles();
    m_surface.gridViews().showWindowView();
    m_surface.gridViews().showPropertyPage();
    m_surface.snapping().begin([](ControlRef) { return false; });
}

// The dragged corner snaps to the lines of the components and the page
// (Alt: not); a press that has not yet moved as far as a drag stays a
// click, which places the kind's own size.
void PlaceTool::mouseMoved(const ToolEvent& event) {
    if (m_state != State::Framing) return;
    SnapHelper::Corner corner =
        m_surface.snapping().placeCorner(m_start, event.position, QApplication::startDragDistance(), event.modifiers);
    m_surface.showGuides(std::move(corner.guides));
    m_end = corner.point;
    m_surface.focusFrame()->showBetween(m_start, m_end);
}

void PlaceTool::mouseReleased(const ToolEvent& event) {
    if (event.button != Qt::LeftButton || m_state != State::Framing) return;
    const SnapHelper::Corner corner =
        m_surface.snapping().placeCorner(m_start, event.position, QApplication::startDragDistance(), event.modifiers);
    clearFrame();
    place(corner.point);
}

ControlRef PlaceTool::place(QPoint end) {
    const std::optional<ComponentKind> kind = m_surface.box()->chosenKind();
    if (!kind) return kNoControl;
    const QRect place = placeFor(*kind, m_start, end);
    // The widget comes when the document says the component was added.
    PageDocument& document = m_surface.document();
    const ControlRef ref = document.placeComponent(*kind, place.x(), place.y(), place.width(), place.height(),
                                                   document.newEditBoxMode(),
                                                   QStringLiteral("放置组件"));
    // Each new component needs a new pick.
    m_surface.dropPick();
    document.select(ref);
    return ref;
}

void PlaceTool::clearFrame() {
    m_state = State::Armed;
    m_surface.focusFrame()->clear();
    m_surface.showGuides({});
    m_surface.snapping().end();
}

// Esc while framing drops the frame and keeps the pick; Esc with nothing
// drawn drops the pick, and the select tool is back.
void PlaceTool::cancel() { clearFrame(); }

bool PlaceTool::keyPressed(int key, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_Escape) {
        if (inGesture()) cancel();
        else m_surface.dropPick();
        return true;
    }
    return nudgeByArrow(key, modifiers);
}

}  // namespace qingwu::app
