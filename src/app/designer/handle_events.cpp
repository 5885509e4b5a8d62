// Resizing by the eight handles: the edges a handle stands for follow the
// mouse, the opposite edges stay, and the grid shows the new geometry while
// the mouse moves.

#include <QFrame>

#include "designer/design_surface.h"
#include "designer/grid_views.h"
#include "designer/selection_handles.h"
#include "designer/selection_overlay.h"
#include "document/page_document.h"
#include "model/geometry.h"

namespace qingwu::app {

void DesignSurface::onHandlePressed(int number, QPoint position) {
    // A locked component keeps its size: its handles do nothing.
    const Component* selected = m_model.component(m_document.current());
    if (selected && selected->locked) return;
    m_state.gesture = Gesture::Resizing;
    m_state.handleGrip = position;
    prepareSnapping(m_document.current());
    // Everything from the press to the release is one undo step.
    m_gesture = m_document.beginGesture();
    if (SelectionHandles::movesLeftOrTop(number)) {
        if (const Component* c = m_model.component(m_document.current())) {
            m_state.savedRight = c->left + c->width;
            m_state.savedBottom = c->top + c->height;
        }
    }
    SelectionHandles::showPressed(m_handles->handle(number));
}

void DesignSurface::onHandleMoved(int number, const QPointF& globalPosition, Qt::KeyboardModifiers modifiers) {
    QFrame* handle = m_handles->handle(number);
    handle->setCursor(SelectionHandles::movingCursor(number));
    // The handles act on the page's current component.
    const Component* component = m_model.component(m_document.current());
    if (m_state.gesture != Gesture::Resizing || !component) return;

    // The press position counts from the handle's own corner (its border is
    // drawn inside it), so the inset is 0: a press without a move keeps the
    // handle, and the component, where they are.
    constexpr int kHandleInset = 0;
    const QPoint pointer = pointerInWindow(globalPosition);
    QPoint to = handle->pos();
    if (SelectionHandles::followsX(number)) to.setX(pointer.x() - m_state.handleGrip.x() - kHandleInset);
    if (SelectionHandles::followsY(number)) to.setY(pointer.y() - m_state.handleGrip.y() - kHandleInset);

    // A handle dragged past the opposite edge stops the component at the
    // minimum size instead of turning it inside out. The handles stand
    // around the component again when the document says it changed.
    Box box = resizedBox(number, {to.x(), to.y()}, {component->left, component->top, component->width, component->height},
                         m_state.savedRight, m_state.savedBottom, SelectionHandles::kSize, kMinimumSize);
    // The moved edges snap to the other components and the window (Alt: not).
    std::vector<Guide> guides;
    if (!(modifiers & Qt::AltModifier) && m_drag.targets) {
        SnapResult snap = snappedResize(box, number, *m_drag.targets, kSnapDistance, kMinimumSize);
        box = snap.box;
        guides = std::move(snap.guides);
    }
    m_overlay->showGuides(std::move(guides));
    moveComponent(component->handle, QRect(box.left, box.top, box.width, box.height), QStringLiteral("改变大小"),
                  PageDocument::kNoMerge, m_gesture);
}

void DesignSurface::onHandleReleased(int number) {
    QFrame* handle = m_handles->handle(number);
    m_state.gesture = Gesture::None;
    m_gesture = PageDocument::kNoGesture;
    m_drag = {};
    m_overlay->showGuides({});
    m_document.endGesture();
    handle->setCursor(SelectionHandles::releasedCursor(number));
    m_state.handleGrip = QPoint(0, 0);
    SelectionHandles::showReleased(handle);
}

}  // namespace qingwu::app
