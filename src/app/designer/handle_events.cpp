// Resizing by the eight handles: the edges a handle stands for follow the
// mouse, the opposite edges stay, and the grid shows the new geometry while
// the mouse moves.

#include <QFrame>

#include "designer/design_surface.h"
#include "designer/grid_views.h"
#include "designer/selection_handles.h"
#include "document/page_document.h"

namespace qingwu::app {
namespace {

// The component's place for a handle dragged to handleTopLeft. The edges the
// handle stands for follow it; the others stay. A handle dragged past the
// opposite edge stops the component at the minimum size instead of turning
// it inside out, where it could no longer be seen or pressed.
QRect resizedPlace(int number, QPoint handleTopLeft, const QRect& place, int savedRight, int savedBottom) {
    constexpr int side = SelectionHandles::kSize;
    constexpr int least = DesignSurface::kMinimumSize;
    int left = place.x(), top = place.y(), width = place.width(), height = place.height();
    const int hx = handleTopLeft.x(), hy = handleTopLeft.y();
    const bool movesLeft = number == 1 || number == 7 || number == 8;
    const bool movesTop = number == 1 || number == 2 || number == 3;
    const bool movesRight = number == 3 || number == 4 || number == 5;
    const bool movesBottom = number == 5 || number == 6 || number == 7;
    if (movesLeft) {
        left = std::min(hx + side, savedRight - least);
        width = savedRight - left;
    }
    if (movesRight) width = std::max(least, hx - left);
    if (movesTop) {
        top = std::min(hy + side, savedBottom - least);
        height = savedBottom - top;
    }
    if (movesBottom) height = std::max(least, hy - top);
    return {left, top, width, height};
}

}  // namespace

void DesignSurface::onHandlePressed(int number, QPoint position) {
    // A locked component keeps its size: its handles do nothing.
    const Component* selected = m_model.component(m_document.current());
    if (selected && selected->locked) return;
    m_state.resizing = true;
    m_state.handleGrip = position;
    rememberBeforeGesture(m_document.current());
    if (SelectionHandles::movesLeftOrTop(number)) {
        if (const Component* c = m_model.component(m_document.current())) {
            m_state.savedRight = c->left + c->width;
            m_state.savedBottom = c->top + c->height;
        }
    }
    SelectionHandles::showPressed(m_handles->handle(number));
}

void DesignSurface::onHandleMoved(int number, const QPointF& globalPosition) {
    QFrame* handle = m_handles->handle(number);
    handle->setCursor(SelectionHandles::movingCursor(number));
    // The handles act on the page's current component.
    Component* component = m_model.component(m_document.current());
    if (!m_state.resizing || !component) return;

    // The press position counts from the handle's own corner (its border is
    // drawn inside it), so the inset is 0: a press without a move keeps the
    // handle, and the component, where they are.
    constexpr int kHandleInset = 0;
    const QPoint pointer = pointerInWindow(globalPosition);
    QPoint to = handle->pos();
    if (SelectionHandles::followsX(number)) to.setX(pointer.x() - m_state.handleGrip.x() - kHandleInset);
    if (SelectionHandles::followsY(number)) to.setY(pointer.y() - m_state.handleGrip.y() - kHandleInset);
    handle->move(to);

    const QRect place(component->left, component->top, component->width, component->height);
    moveComponent(*component, resizedPlace(number, to, place, m_state.savedRight, m_state.savedBottom));
    m_grid.showGeometry(*component);
    layoutHandles(component->handle);
}

void DesignSurface::onHandleReleased(int number) {
    QFrame* handle = m_handles->handle(number);
    m_state.resizing = false;
    recordGesture(QStringLiteral("改变大小"));
    handle->setCursor(SelectionHandles::releasedCursor(number));
    m_state.handleGrip = QPoint(0, 0);
    SelectionHandles::showReleased(handle);
}

}  // namespace qingwu::app
