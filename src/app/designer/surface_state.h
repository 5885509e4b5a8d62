#pragma once
// The design surface's shared state: what placement, selection, resizing,
// dragging and the component commands remember between events. One per
// design window, every field zero or empty at start.

#include <QPoint>
#include <QString>

#include "model/component.h"

namespace qingwu::app {

struct SurfaceState {
    // Offsets from the design window's outer top-left corner to its client
    // area (the surface), measured from the window itself when it is created.
    int frameX = 0;
    int frameY = 0;

    QPoint placeStart;         // client position of the press that began a placement
    bool placeArmed = false;   // that press waits for its release
    bool rubberBand = false;   // the left button went down on the background

    bool dragging = false;  // a component follows the mouse
    QPoint dragGrip;        // pointer position inside the pressed widget at the press

    bool resizing = false;  // a handle is being dragged
    QPoint handleGrip;      // pointer position inside the handle at its press
    int savedRight = 0;     // left + width of the component when a handle was pressed
    int savedBottom = 0;    // top + height

    QString copiedName;  // key of the last copied component
    int copiedWidth = 0;
    int copiedHeight = 0;
};

}  // namespace qingwu::app
