#pragma once
// The one place every gesture of the design window snaps through: placing
// (the frame's first corner on the grid, the dragged corner to the lines of
// the other components and the page), moving (the group's box to those
// lines, then the grid) and resizing (the dragged edges to those lines).
// Alt held turns it off. The lines are those of the page as the document
// keeps it: its size is the page's, not the size the window happens to be
// shown at. The arithmetic is the core's (model/arrange.h); this only
// gathers its inputs and remembers them for the length of one gesture.

#include <QPoint>
#include <Qt>
#include <functional>
#include <optional>

#include "model/arrange.h"
#include "model/component.h"

namespace qingwu::app {

class DesignWindow;
class PageDocument;

class SnapHelper {
public:
    SnapHelper(const PageDocument& document, const DesignWindow& window);

    // The grid a moved selection and a new component's first corner snap
    // to where no line is near; 0: none.
    void setGrid(int size) { m_grid = size > 1 ? size : 0; }
    int grid() const { return m_grid; }

    // The page in the surface's coordinates: (0, 0) and the client area of
    // the window size the page's settings give. A page not yet given a size
    // (none begun) has the surface as it is shown.
    Box page() const;

    // A gesture begins: every component for which `moves` is false, and the
    // page, become the lines to snap to, gathered once for the gesture.
    void begin(const std::function<bool(ControlRef)>& moves);
    // The gesture is over: the lines are let go.
    void end() { m_targets.reset(); }
    bool inGesture() const { return m_targets.has_value(); }

    // A dragged group's box (its bounding box), snapped.
    SnapResult moved(Box box, Qt::KeyboardModifiers modifiers) const;
    // A box being resized by handle 1 to 8, the dragged edges snapped, never
    // below `minimum`.
    SnapResult resized(Box box, int handle, int minimum, Qt::KeyboardModifiers modifiers) const;
    // Where a new component's frame begins: the press, on the grid when there is one.
    QPoint placeStart(QPoint press, Qt::KeyboardModifiers modifiers) const;
    // Where the dragged corner of a new component's frame from `start`
    // stands; a press that has not moved as far as a drag (`dragDistance`)
    // is a click and stays where it is.
    struct Corner {
        QPoint point;
        std::vector<Guide> guides;
    };
    Corner placeCorner(QPoint start, QPoint pointer, int dragDistance, Qt::KeyboardModifiers modifiers) const;

private:
    static bool snaps(Qt::KeyboardModifiers modifiers) { return !(modifiers & Qt::AltModifier); }

    const PageDocument& m_document;
    const DesignWindow& m_window;
    int m_grid = 0;
    std::optional<SnapTargets> m_targets;
};

}  // namespace qingwu::app
