// Presses, drags, releases and keys on the placed components. A press with
// either button selects; a left press also drags the component unless it is
// locked; the arrow keys nudge it by a pixel; Enter may make an edit box
// single-line.

#include "designer/component_events.h"

#include <array>
#include <utility>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTableWidget>

#include "designer/component_box.h"
#include "designer/component_widgets.h"
#include "model/property_values.h"
#include "designer/selection_overlay.h"
#include "designer/design_surface.h"
#include "model/geometry.h"
#include "designer/grid_views.h"
#include "designer/selection_handles.h"
#include "document/page_document.h"

namespace qingwu::app {
namespace {

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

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
    // The component being typed into takes the mouse as a text field does
    // (placing the cursor, selecting); only Esc and Enter are watched.
    const bool editing = m_surface.isEditing(handleOfWidget(receiver));
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            return !editing && mouseEvent(receiver, event);
        case QEvent::MouseButtonDblClick:
            if (editing) return false;
            // A double click begins typing into a component that takes it;
            // on other kinds it is a press.
            if (takesTyping(m_kind)) return beginEditing(receiver, static_cast<QMouseEvent*>(event));
            return mouseEvent(receiver, event);
        case QEvent::ContextMenu:
            return !editing;  // the right press has opened the component menu
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return editing ? editingKeyEvent(receiver, event) : keyEvent(receiver, event);
        default:
            return false;
    }
}

bool ComponentEvents::mouseEvent(QWidget* receiver, QEvent* event) {
    auto* e = static_cast<QMouseEvent*>(event);
    if (componentWidgetOf(receiver) == nullptr) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (e->button() == Qt::LeftButton)
                m_surface.onComponentLeftPressed(receiver, e->position().toPoint(), e->modifiers());
            else if (e->button() == Qt::RightButton) m_surface.onComponentRightPressed(receiver, e->globalPosition().toPoint());
            return true;
        case QEvent::MouseMove:
            if (!(e->buttons() & Qt::LeftButton)) return false;  // hover stays the widget's own
            m_surface.onComponentMoved(receiver, e->globalPosition(), e->modifiers());
            return true;
        case QEvent::MouseButtonRelease:
            if (e->button() == Qt::LeftButton) m_surface.onComponentLeftReleased();
            else if (e->button() == Qt::RightButton && m_kind == ComponentKind::PictureBox) m_surface.onPictureBoxRightReleased();
            return true;
        default:
            return false;
    }
}

bool ComponentEvents::beginEditing(QWidget* receiver, QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return true;
    QWidget* widget = componentWidgetOf(receiver);
    if (!widget) return false;
    m_surface.beginEditing(handleOfWidget(widget), receiver->mapTo(widget, event->position().toPoint()));
    return true;
}

// Outside the editing mode every key acts on the design, on every kind: a
// selected edit box is moved, copied or deleted like a button. Enter or F2
// begins typing into a component that takes it.
bool ComponentEvents::keyEvent(QWidget* receiver, QEvent* event) {
    auto* e = static_cast<QKeyEvent*>(event);
    const int key = e->key();
    const bool press = event->type() == QEvent::KeyPress;
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
    if (arrow) {
        const KeyMoment moment = keyMoment();
        if (moment == KeyMoment::None) return false;
        if (moment == KeyMoment::Press && press) m_surface.onComponentKey(receiver, key, e->modifiers());
        // A key that acts on release moves once per release; held down it
        // repeats release and press, and only the last release counts.
        if (moment == KeyMoment::Release && !press && !e->isAutoRepeat())
            m_surface.onComponentKey(receiver, key, e->modifiers());
        return true;  // an arrow key never moves a cursor or a choice inside a component
    }
    if (takesTyping(m_kind) && (isEnter(key) || key == Qt::Key_F2)) {
        if (press) m_surface.beginEditing(handleOfWidget(receiver));
        return true;
    }
    if (press && m_surface.onSurfaceKey(e)) return true;
    // What would be typed does not reach a component that takes typing
    // until its editing mode; Tab still moves the focus.
    return takesTyping(m_kind) && key != Qt::Key_Tab && key != Qt::Key_Backtab;
}

// In the editing mode the keys are the widget's own but for Esc, which
// leaves the mode, and Enter in an edit box, which may keep it one line.
bool ComponentEvents::editingKeyEvent(QWidget* receiver, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
        m_surface.endEditing();
        return true;
    }
    if (isEnter(key) && m_kind == ComponentKind::EditBox) return m_surface.onEditBoxEnter(receiver);
    return false;
}

// --- the surface's component handlers ---

void DesignSurface::onComponentLeftPressed(QWidget* receiver, QPoint position, Qt::KeyboardModifiers modifiers) {
    QWidget* widget = componentWidgetOf(receiver);
    const ControlRef ref = handleOfWidget(widget);
    const Component* component = m_model.component(ref);
    if (!component) return;
    // A press on another component ends typing into the one being edited.
    if (m_editing != ref) endEditing();
    const QPoint pointer = pointerInWindow(receiver->mapToGlobal(QPointF(position)));
    // With a kind chosen in the component box, a press anywhere, on a
    // component too, begins placing the new one.
    if (m_box->chosenKind()) {
        onDesignWindowLeftPressed(pointer, Qt::NoModifier);
        return;
    }
    if (widget->focusPolicy() != Qt::NoFocus) widget->setFocus(Qt::MouseFocusReason);
    else surface()->setFocus(Qt::MouseFocusReason);
    // Shift or Ctrl adds the component to the selection or takes it out.
    if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) {
        m_state.gesture = Gesture::None;
        m_document.toggleSelected(ref);
        return;
    }
    m_state.gesture = Gesture::Moving;
    // Everything from the press to the release is one undo step.
    m_gesture = m_document.beginGesture();
    // A press on a selected component drags the whole selection; on another
    // one it selects that one alone.
    if (m_document.isSelected(ref)) m_document.setSelection(m_document.selection(), ref);
    selectComponent(component->kind, ref, Qt::LeftButton);
    beginGroupDrag(pointer);
}

void DesignSurface::beginGroupDrag(QPoint pointer) {
    m_drag = {};
    m_drag.pointer = pointer;
    for (ControlRef ref : selectedUnlocked()) m_drag.start.emplace_back(ref, boxOf(ref));
    prepareSnapping(kNoControl);
}

void DesignSurface::prepareSnapping(ControlRef moving) {
    std::vector<Box> others;
    for (ControlRef ref : m_model.pageOrder()) {
        const bool moves = ref == moving || (moving == kNoControl && m_document.isSelected(ref));
        if (!moves) others.push_back(boxOf(ref));
    }
    m_drag.targets.emplace(others, windowBox());
}

void DesignSurface::onComponentRightPressed(QWidget* receiver, QPoint globalPosition) {
    const ControlRef ref = handleOfWidget(receiver);
    const Component* component = m_model.component(ref);
    if (!component) return;
    selectComponent(component->kind, ref, Qt::RightButton);
    if (component->kind == ComponentKind::Button) m_state.gesture = Gesture::None;
    showOperationsMenu(globalPosition);
}

// Each move pushes the selection's new places; the moves of one drag merge
// into one undo step. The group's box snaps to the other components and the
// window (Alt held: it goes where the mouse says).
void DesignSurface::onComponentMoved(QWidget*, const QPointF& globalPosition, Qt::KeyboardModifiers modifiers) {
    if (m_state.gesture != Gesture::Moving || m_drag.start.empty()) return;
    QPoint delta = pointerInWindow(globalPosition) - m_drag.pointer;
    std::vector<Box> boxes;
    for (const auto& [ref, box] : m_drag.start) boxes.push_back(box);
    const Box group = boundingBox(boxes);
    const Box moved{group.left + delta.x(), group.top + delta.y(), group.width, group.height};
    std::vector<Guide> guides;
    if (!(modifiers & Qt::AltModifier) && m_drag.targets) {
        const SnapResult snap = snappedMove(moved, *m_drag.targets, kSnapDistance, m_state.grid);
        delta += QPoint(snap.box.left - moved.left, snap.box.top - moved.top);
        guides = snap.guides;
    }
    m_overlay->showGuides(std::move(guides));
    std::vector<std::pair<ControlRef, Box>> places;
    for (const auto& [ref, box] : m_drag.start)
        places.emplace_back(ref, Box{box.left + delta.x(), box.top + delta.y(), box.width, box.height});
    pushBoxes(places, QStringLiteral("移动组件"), PageDocument::kNoMerge, m_gesture);
}

void DesignSurface::onComponentLeftReleased() {
    m_state.gesture = Gesture::None;
    m_gesture = PageDocument::kNoGesture;
    m_drag = {};
    m_overlay->showGuides({});
    m_document.endGesture();
}

void DesignSurface::onPictureBoxRightReleased() { m_state.gesture = Gesture::None; }

bool DesignSurface::onComponentKey(QWidget* receiver, int key, Qt::KeyboardModifiers modifiers) {
    if (!m_model.component(handleOfWidget(receiver))) return false;
    const int step = modifiers & Qt::ShiftModifier ? 10 : 1;
    switch (key) {
        case Qt::Key_Left: nudgeSelection(-step, 0); break;
        case Qt::Key_Up: nudgeSelection(0, -step); break;
        case Qt::Key_Right: nudgeSelection(step, 0); break;
        case Qt::Key_Down: nudgeSelection(0, step); break;
        default: return false;
    }
    // Taken even when everything selected is locked, so the key does not
    // move the focus instead.
    return true;
}

// The editing mode gives the component's widget the focus and the keys;
// a double click on a table opens the cell under the pointer, Enter or F2
// the current cell; in an edit box or a text box the cursor goes where the
// pointer was, or to the end.
void DesignSurface::beginEditing(ControlRef ref, std::optional<QPoint> at) {
    const Component* component = m_model.component(ref);
    QWidget* widget = widgetOf(ref);
    if (!component || !widget || !takesTyping(component->kind)) return;
    if (m_editing != ref) endEditing();
    if (m_document.current() != ref) m_document.select(ref);
    m_editing = ref;
    allowTyping(widget, true);
    widget->setFocus(Qt::OtherFocusReason);
    if (auto* table = qobject_cast<QTableWidget*>(widget)) {
        QTableWidgetItem* item = at ? table->itemAt(table->viewport()->mapFrom(widget, *at)) : table->currentItem();
        if (!item) item = table->item(0, 0);
        if (!item) return;
        table->setCurrentItem(item);
        table->editItem(item);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        if (at) edit->setTextCursor(edit->cursorForPosition(edit->viewport()->mapFrom(widget, *at)));
        else edit->moveCursor(QTextCursor::End);
    }
}

// Leaving the mode ends a cell being typed (the focus moving away keeps
// what was typed) and gives the keys back to the design.
void DesignSurface::endEditing() {
    const ControlRef ref = std::exchange(m_editing, kNoControl);
    QWidget* widget = widgetOf(ref);
    if (!widget) return;
    const bool hadFocus = widget->isAncestorOf(QApplication::focusWidget()) || widget->hasFocus();
    if (hadFocus) surface()->setFocus(Qt::OtherFocusReason);
    allowTyping(widget, false);
    // The cell typed into is not marked on the page; nor is it here.
    if (auto* table = qobject_cast<QTableWidget*>(widget)) table->clearSelection();
}

bool DesignSurface::onEditBoxEnter(QWidget* receiver) {
    std::optional<ComponentSnapshot> after = m_model.snapshot(handleOfWidget(receiver));
    if (!after || after->component.kind != ComponentKind::EditBox) return false;
    if (m_document.newEditBoxMode() != kFirstInputMode) return false;  // Enter goes into the text
    Component& c = after->component;
    QString joined = QString::fromStdString(c.content);
    joined.remove(QStringLiteral("\r\n"));
    c.multiLine = false;
    c.content = joined.toStdString();
    m_document.changeComponent(*after, QStringLiteral("单行输入"));
    return true;
}

}  // namespace qingwu::app
