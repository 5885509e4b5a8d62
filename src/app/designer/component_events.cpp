// Presses, drags, releases and keys on the placed components. A press with
// either button selects; a left press also drags the component unless it is
// locked; the arrow keys nudge it by a pixel; Enter may make an edit box
// single-line.

#include "designer/component_events.h"

#include <array>

#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableWidget>

#include "designer/component_widgets.h"
#include "designer/design_surface.h"
#include "model/geometry.h"
#include "designer/grid_views.h"
#include "designer/selection_handles.h"
#include "document/page_document.h"

namespace qingwu::app {

ComponentEvents::ComponentEvents(ComponentKind kind, DesignSurface& surface) : m_kind(kind), m_surface(surface) {}

// When each kind's widget takes an arrow key as a nudge, in component-box
// order: a label and a picture box take no keys, a radio button and a
// player nudge on the release, the others on the press.
ComponentEvents::KeyMoment ComponentEvents::keyMoment() const {
    using M = KeyMoment;
    static constexpr std::array<M, kKindCount> kMoments = {M::None,    M::Press,   M::Press, M::None,    M::Press,
                                                           M::Release, M::Press,   M::Press, M::Release, M::Press};
    return kMoments[static_cast<size_t>(kindIndex(m_kind))];
}

void ComponentEvents::watch(QWidget* widget) {
    widget->installEventFilter(this);
    // The widgets inside (a text box's viewport, a table's cells) get the
    // presses first; they share the component's handlers.
    for (QWidget* inner : widget->findChildren<QWidget*>()) inner->installEventFilter(this);
}

bool ComponentEvents::eventFilter(QObject* watched, QEvent* event) {
    auto* receiver = qobject_cast<QWidget*>(watched);
    if (!receiver) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            return mouseEvent(receiver, event);
        case QEvent::MouseButtonDblClick:
            // A double click opens a table cell for typing; on other kinds it is a press.
            if (m_kind == ComponentKind::Table) return editTableCell(receiver, static_cast<QMouseEvent*>(event));
            return mouseEvent(receiver, event);
        case QEvent::ContextMenu:
            return true;  // the right press has opened the component menu
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return keyEvent(receiver, event);
        default:
            return false;
    }
}

bool ComponentEvents::mouseEvent(QWidget* receiver, QEvent* event) {
    auto* e = static_cast<QMouseEvent*>(event);
    // A table's cell editor is the table's own business.
    if (componentWidgetOf(receiver) == nullptr) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (e->button() == Qt::LeftButton) m_surface.onComponentLeftPressed(receiver, e->position().toPoint());
            else if (e->button() == Qt::RightButton) m_surface.onComponentRightPressed(receiver, e->globalPosition().toPoint());
            return true;
        case QEvent::MouseMove:
            if (!(e->buttons() & Qt::LeftButton)) return false;  // hover stays the widget's own
            m_surface.onComponentMoved(receiver, e->globalPosition());
            return true;
        case QEvent::MouseButtonRelease:
            if (e->button() == Qt::LeftButton) m_surface.onComponentLeftReleased();
            else if (e->button() == Qt::RightButton && m_kind == ComponentKind::PictureBox) m_surface.onPictureBoxRightReleased();
            return true;
        default:
            return false;
    }
}

bool ComponentEvents::editTableCell(QWidget* receiver, QMouseEvent* event) {
    auto* table = qobject_cast<QTableWidget*>(componentWidgetOf(receiver));
    if (!table || event->button() != Qt::LeftButton) return false;
    const QPoint inViewport = table->viewport()->mapFrom(receiver, event->position().toPoint());
    QTableWidgetItem* item = table->itemAt(inViewport);
    if (!item) return true;
    table->setCurrentItem(item);
    table->editItem(item);
    return true;
}

bool ComponentEvents::keyEvent(QWidget* receiver, QEvent* event) {
    auto* e = static_cast<QKeyEvent*>(event);
    const int key = e->key();
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
    if (arrow) {
        const KeyMoment moment = keyMoment();
        if (moment == KeyMoment::None) return false;
        const bool press = event->type() == QEvent::KeyPress;
        if (moment == KeyMoment::Press && press) m_surface.onComponentKey(receiver, key);
        // A key that acts on release moves once per release; held down it
        // repeats release and press, and only the last release counts.
        if (moment == KeyMoment::Release && !press && !e->isAutoRepeat()) m_surface.onComponentKey(receiver, key);
        return true;  // an arrow key never moves a cursor or a choice inside a component
    }
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (enter && m_kind == ComponentKind::EditBox && event->type() == QEvent::KeyPress) {
        return m_surface.onEditBoxEnter(receiver);
    }
    return false;
}

// --- the surface's component handlers ---

void DesignSurface::onComponentLeftPressed(QWidget* receiver, QPoint position) {
    QWidget* widget = componentWidgetOf(receiver);
    const ControlRef ref = handleOfWidget(widget);
    const Component* component = m_model.component(ref);
    if (!component) return;
    m_state.gesture = Gesture::Moving;
    m_state.dragGrip = position;
    // The press position counts from the widget that took the press. In an
    // edit box, a text box or a table that is the viewport inside the frame:
    // measured with the Fusion style, 1 pixel right and down for those three
    // kinds, 0 for the other seven, whose widget takes the press itself. It is
    // measured at every press rather than assumed, since a style with a wider
    // frame moves the viewport; taking it off keeps a press without a move in
    // place.
    m_dragInset = receiver->mapTo(widget, QPoint(0, 0));
    if (widget->focusPolicy() != Qt::NoFocus) widget->setFocus(Qt::MouseFocusReason);
    // Everything from the press to the release is one undo step.
    m_gesture = m_document.beginGesture();
    selectComponent(component->kind, ref, Qt::LeftButton);
}

void DesignSurface::onComponentRightPressed(QWidget* receiver, QPoint globalPosition) {
    const ControlRef ref = handleOfWidget(receiver);
    const Component* component = m_model.component(ref);
    if (!component) return;
    selectComponent(component->kind, ref, Qt::RightButton);
    if (component->kind == ComponentKind::Button) m_state.gesture = Gesture::None;
    showOperationsMenu(globalPosition);
}

// Each move pushes the component's new place; the moves of one drag merge
// into one undo step.
void DesignSurface::onComponentMoved(QWidget* receiver, const QPointF& globalPosition) {
    const Component* component = m_model.component(handleOfWidget(receiver));
    if (!component || component->locked || m_state.gesture != Gesture::Moving) return;
    const QPoint pointer = pointerInWindow(globalPosition);
    const QPoint topLeft = pointer - m_state.dragGrip - m_dragInset;
    moveComponent(component->handle, QRect(topLeft, QSize(component->width, component->height)),
                  QStringLiteral("移动组件"), PageDocument::kNoMerge, m_gesture);
}

void DesignSurface::onComponentLeftReleased() {
    m_state.gesture = Gesture::None;
    m_gesture = PageDocument::kNoGesture;
    m_document.endGesture();
}

void DesignSurface::onPictureBoxRightReleased() { m_state.gesture = Gesture::None; }

bool DesignSurface::onComponentKey(QWidget* receiver, int key) {
    const Component* component = m_model.component(handleOfWidget(receiver));
    if (!component) return false;
    QPoint step;
    switch (key) {
        case Qt::Key_Left: step = {-1, 0}; break;
        case Qt::Key_Up: step = {0, -1}; break;
        case Qt::Key_Right: step = {1, 0}; break;
        case Qt::Key_Down: step = {0, 1}; break;
        default: return false;
    }
    // A lock locks: a locked component stays where it is (the key is still
    // taken, so it does not move the focus instead).
    if (component->locked) return true;
    // Nudges of one component in a row undo as one step.
    const Box box = nudgedBox({component->left, component->top, component->width, component->height}, step.x(),
                              step.y(), component->locked);
    moveComponent(component->handle, QRect(box.left, box.top, box.width, box.height), QStringLiteral("移动组件"),
                  PageDocument::kNudge, PageDocument::kNoGesture);
    return true;
}

bool DesignSurface::onEditBoxEnter(QWidget* receiver) {
    std::optional<ComponentSnapshot> after = m_model.snapshot(handleOfWidget(receiver));
    if (!after || after->component.kind != ComponentKind::EditBox) return false;
    if (m_grid.inputModeText() != QStringLiteral("单行输入")) return false;  // Enter goes into the text
    Component& c = after->component;
    QString joined = QString::fromStdString(c.content);
    joined.remove(QStringLiteral("\r\n"));
    c.multiLine = false;
    c.content = joined.toStdString();
    m_document.changeComponent(*after, QStringLiteral("单行输入"));
    return true;
}

}  // namespace qingwu::app
