#pragma once
// The select tool: a click selects a component (Shift or Ctrl: adds it or
// takes it out), a press on the page's background draws a rubber band that
// selects what it touches, a press on a component drags the selection, one
// of the eight handles resizes the current component, the arrow keys nudge
// the selection. Locked components neither move nor resize.

#include <QList>
#include <QPoint>
#include <utility>
#include <vector>

#include "designer/design_tool.h"
#include "model/geometry.h"
#include "model/page_model.h"

namespace qingwu::app {

class SelectTool : public DesignTool {
public:
    enum class State {
        Idle,           // nothing held
        Clicking,       // pressed on the background, not yet dragged as far as a drag: a click
        BandSelecting,  // the rubber band follows the mouse
        Moving,         // the selection follows the mouse
        Resizing,       // a handle follows the mouse
    };

    explicit SelectTool(DesignSurface& surface);

    State state() const { return m_state; }
    // The handle being dragged while resizing, else 0.
    int handle() const { return m_state == State::Resizing ? m_handle : 0; }
    // The document's serial of the drag or resize under way, or none.
    int gesture() const { return m_gesture; }

    void mousePressed(const ToolEvent& event) override;
    void mouseMoved(const ToolEvent& event) override;
    void mouseReleased(const ToolEvent& event) override;
    bool keyPressed(int key, Qt::KeyboardModifiers modifiers) override;
    bool inGesture() const override { return m_state != State::Idle; }
    void cancel() override;
    void abandon() override;

private:
    void pressOnPage(const ToolEvent& event);
    void pressOnComponent(const ToolEvent& event);
    void pressOnHandle(const ToolEvent& event);
    void moveSelection(const ToolEvent& event);
    void resize(const ToolEvent& event);
    void selectInBand(QPoint end);
    // Back to Idle: the band, the guides and the snapping lines go, the
    // document's gesture ends.
    void finish();
    void keepStartSnapshots();

    State m_state = State::Idle;
    int m_gesture = 0;
    QPoint m_press;          // where the band began, or the pointer when a drag began
    bool m_bandAdds = false; // the band adds to the selection (Shift or Ctrl at the press)
    // Each moving component's box when the drag or resize began; a resize
    // has the one current component.
    std::vector<std::pair<ControlRef, Box>> m_start;
    // The moved components as the press found them, which a cancelled
    // gesture puts back whole (on the phone, not refined either).
    QList<ComponentSnapshot> m_startSnapshots;
    int m_handle = 0;        // the handle being dragged
    QPoint m_grip;           // the pointer inside that handle at the press
};

}  // namespace qingwu::app
