#pragma once
// The place tool: on while a kind is chosen in the component box. A press
// anywhere on the page (on a component too) begins the new component's
// frame, which follows the mouse and snaps; the release places the kind
// there (a click: at its usual size). Each new component needs a new pick:
// after the placement the select tool is back.

#include <QPoint>

#include "designer/design_tool.h"

namespace qingwu::app {

class PlaceTool : public DesignTool {
public:
    enum class State {
        Armed,    // a kind is chosen; the next press begins its frame
        Framing,  // the frame follows the mouse until the release places the component
    };

    explicit PlaceTool(DesignSurface& surface);

    State state() const { return m_state; }
    // The frame's corners while framing.
    QPoint frameStart() const { return m_start; }
    QPoint frameEnd() const { return m_end; }

    void mousePressed(const ToolEvent& event) override;
    void mouseMoved(const ToolEvent& event) override;
    void mouseReleased(const ToolEvent& event) override;
    bool keyPressed(int key, Qt::KeyboardModifiers modifiers) override;
    bool inGesture() const override { return m_state == State::Framing; }
    void cancel() override;
    void abandon() override { cancel(); }

    // Places a component of the chosen kind in the frame from the press to
    // `end`; returns its handle, or kNoControl when no kind is chosen.
    ControlRef place(QPoint end);

private:
    void clearFrame();

    State m_state = State::Armed;
    QPoint m_start;  // the press that began the frame (on the grid when there is one)
    QPoint m_end;    // where the frame's dragged corner stands (snapped)
};

}  // namespace qingwu::app
