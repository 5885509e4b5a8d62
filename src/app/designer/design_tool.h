#pragma once
// A tool of the design window: what the mouse and the keys do on the page.
// The surface shows the page and hands every mouse event on it (on the
// page's background, on a component, on a resize handle) and the keys it
// does not keep for itself to the current tool; the tool keeps what its
// gesture needs between events in its own state and changes the page only
// through the document's push functions. Every gesture snaps through the
// surface's one SnapHelper.

#include <QPoint>
#include <Qt>

#include "model/component.h"

namespace qingwu::app {

class DesignSurface;

// One mouse event as the tools see it, in the surface's coordinates: what
// lies under the pointer is found by the view, so a tool sees components
// by their handles and never by the widgets that show them.
struct ToolEvent {
    enum class Target { Page, Component, Handle };
    Target target = Target::Page;
    QPoint position;  // the pointer, in the surface's coordinates
    Qt::MouseButton button = Qt::NoButton;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    ControlRef component = kNoControl;  // Target::Component: the one under the pointer
    int handle = 0;                      // Target::Handle: its number, 1 to 8
    QPoint inHandle;                     // Target::Handle: the pointer inside it
};

class DesignTool {
public:
    explicit DesignTool(DesignSurface& surface) : m_surface(surface) {}
    virtual ~DesignTool() = default;
    DesignTool(const DesignTool&) = delete;
    DesignTool& operator=(const DesignTool&) = delete;

    virtual void mousePressed(const ToolEvent& event) = 0;
    virtual void mouseMoved(const ToolEvent& event) = 0;
    virtual void mouseReleased(const ToolEvent& event) = 0;
    // A key on the design (outside the editing mode); true when taken.
    virtual bool keyPressed(int key, Qt::KeyboardModifiers modifiers) = 0;
    // Whether a gesture runs (from a press to its release).
    virtual bool inGesture() const = 0;
    // Esc during a gesture: what it did so far is taken back and the tool
    // waits for the next press; the release that follows does nothing.
    virtual void cancel() = 0;
    // A right press or a menu takes the mouse away mid-gesture: the gesture
    // ends where it stands, as a release would leave it.
    virtual void abandon() = 0;

protected:
    // An arrow key moves the selection by a pixel, ten with Shift; true
    // when the key was an arrow.
    bool nudgeByArrow(int key, Qt::KeyboardModifiers modifiers);

    DesignSurface& m_surface;
};

}  // namespace qingwu::app
