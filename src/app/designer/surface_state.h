#pragma once
// The design surface's shared state: what placement, selection, resizing,
// dragging and the component commands remember between events. One per
// design window, every field zero or empty at start.

#include <QPoint>
#include <QString>

#include "model/component.h"

namespace qingwu::app {

// What the mouse is doing on the design window: one gesture at a time.
enum class Gesture {
    None,       // nothing held (a kind may be chosen in the component box)
    Placing,    // pressed on the window with a kind chosen: a frame follows until the release places it
    Selecting,  // pressed on the window with no kind chosen: a rubber band follows
    Moving,     // a component follows the mouse
    Resizing,   // a handle follows the mouse
};

struct SurfaceState {
    // Offsets from the design window's outer top-left corner to its client
    // area (the surface), measured from the window itself when it is created.
    int frameX = 0;
    int frameY = 0;

    Gesture gesture = Gesture::None;
    QPoint placeStart;  // client position of the press that began a placement or a rubber band
    QPoint placeEnd;    // where the placement frame's dragged corner stands (snapped)
    bool bandAdds = false;  // the rubber band adds to the selection (Shift or Ctrl at the press)

    QPoint handleGrip;  // pointer position inside the handle at its press
    int savedRight = 0;     // left + width of the component when a handle was pressed
    int savedBottom = 0;    // top + height

    // The grid a dragged selection snaps to where no other component's
    // line is near; 0 or 1: none.
    int grid = 0;
};

}  // namespace qingwu::app
