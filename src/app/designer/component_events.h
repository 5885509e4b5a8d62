#pragma once
// One event filter per component kind: the handlers every component of the
// kind shares. It hands presses, drags, releases and keys to the design
// surface and keeps them from the widget itself, so a pressed button does
// not click and a pressed combo box does not open.

#include <QObject>

class QMouseEvent;

#include "model/component_kind.h"

namespace qingwu::app {

class DesignSurface;

class ComponentEvents : public QObject {
public:
    // When the arrow keys of a kind nudge its components.
    enum class KeyMoment { None, Press, Release };

    ComponentEvents(ComponentKind kind, DesignSurface& surface);

    ComponentKind kind() const { return m_kind; }
    KeyMoment keyMoment() const;
    // Installs the filter on a component's widget and the widgets inside it.
    void watch(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool mouseEvent(QWidget* receiver, QEvent* event);
    bool keyEvent(QWidget* receiver, QEvent* event);
    bool editingKeyEvent(QWidget* receiver, QEvent* event);
    bool beginEditing(QWidget* receiver, QMouseEvent* event);

    ComponentKind m_kind;
    DesignSurface& m_surface;
};

}  // namespace qingwu::app
