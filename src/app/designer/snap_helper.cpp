/*
 * Gathers what snapping needs for one design gesture and passes it to the core's snapping
 * functions. begin builds m_targets once from the page box and the boxes of the components that
 * stay put. moved, resized and placeCorner read m_targets until end clears it. With no gesture
 * begun, or with Alt held, they hand back the pointer or box as it came, with no guides.
 */
#include "designer/snap_helper.h"

#include <QWidget>

#include "designer/design_window.h"
#include "document/page_document.h"
#include "page/phone_layout.h"

namespace qingwu::app {

SnapHelper::SnapHelper(const PageDocument& document, const DesignWindow& window)
    : m_document(document), m_window(window) {}

Box SnapHelper::page() const {
    if (m_document.phoneView()) return {0, 0, kPhoneWidth, m_window.surface()->height()};
    const PageSettings& s = m_document.model().settings;
    // Both width and height must be above zero; a page with either at zero takes the surface's
    // current size instead.
    const QSize size = s.width > 0 && s.height > 0 ? m_window.surfaceSizeFor(QSize(s.width, s.height))
                                                   : m_window.surface()->size();
    return {0, 0, size.width(), size.height()};
}

void SnapHelper::begin(const std::function<bool(ControlRef)>& moves) {
    const PageModel& model = m_document.model();
    std::vector<Box> others;
    for (ControlRef ref : model.pageOrder()) {
        if (moves(ref)) continue;
        const Component* c = model.component(ref);
        // On the phone, one hidden there is nothing to line up with.
        if (c && !(m_document.phoneView() && c->phone.hidden)) others.push_back(m_document.placeOf(*c));
    }
    // Built once per gesture, so each mouse move of a drag reuses these boxes rather than walking
    // the page order again.
    m_targets.emplace(others, page());
}

SnapResult SnapHelper::moved(Box box, Qt::KeyboardModifiers modifiers) const {
    if (!snaps(modifiers) || !m_targets) return {box, {}};
    return snappedMove(box, *m_targets, kSnapDistance, m_grid);
}

SnapResult SnapHelper::resized(Box box, int handle, int minimum, Qt::KeyboardModifiers modifiers) const {
    if (!snaps(modifiers) || !m_targets) return {box, {}};
    return snappedResize(box, handle, *m_targets, kSnapDistance, minimum);
}

QPoint SnapHelper::placeStart(QPoint press, Qt::KeyboardModifiers modifiers) const {
    // Needs only the grid, not the targets, so a placement can start on the grid before any
    // gesture has begun.
    if (m_grid == 0 || !snaps(modifiers)) return press;
    const Point onGrid = snappedToGrid({press.x(), press.y()}, m_grid);
    return {onGrid.x, onGrid.y};
}

SnapHelper::Corner SnapHelper::placeCorner(QPoint start, QPoint pointer, int dragDistance,
                                           Qt::KeyboardModifiers modifiers) const {
    // Example: start (10, 10) and pointer (12, 13) are 5 apart; with a dragDistance of 10 this is
    // a click, and the pointer comes back unsnapped.
    const bool dragged = (pointer - start).manhattanLength() >= dragDistance;
    if (!dragged || !snaps(modifiers) || !m_targets) return {pointer, {}};
    const Box frame = bandBox({start.x(), start.y()}, {pointer.x(), pointer.y()});
    const bool right = pointer.x() >= start.x(), down = pointer.y() >= start.y();
    // The handle of the corner being dragged: 5 bottom right, 7 bottom
    // left, 3 top right, 1 top left.
    const int corner = down ? (right ? 5 : 7) : (right ? 3 : 1);
    // A minimum of 1 lets the snapped frame shrink to a single pixel but not flip over its start.
    SnapResult snap = snappedResize(frame, corner, *m_targets, kSnapDistance, 1);
    // The corner is read back from the sides that were dragged: a frame dragged left and up takes
    // the snapped box's left and top.
    return {QPoint(right ? snap.box.right() : snap.box.left, down ? snap.box.bottom() : snap.box.top),
            std::move(snap.guides)};
}

}  // namespace qingwu::app
