// Presses, drags, releases and keys on the placed components: each kind's
// filter hands the mouse to the surface, which gives it to the current tool,
// and the arrow keys at the moment the kind takes them. The editing mode:
// typing into a component entered on purpose; Enter may make an edit box
// single-line.

#include "designer/component_events.h"

#include <array>
#include <utility>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTableWidget>

#include "designer/component_widgets.h"
#include "model/property_values.h"
#include "designer/selection_overlay.h"
#include "designer/design_surface.h"
#include "designer/grid_views.h"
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
    return m_surface.onComponentMouse(receiver, static_cast<QMouseEvent*>(event));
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

// --- the surface's editing mode ---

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
    if (hadFocus) surfaceWidget()->setFocus(Qt::OtherFocusReason);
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
