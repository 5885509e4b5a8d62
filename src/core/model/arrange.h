#pragma once
// Arranging several components at once, as pure arithmetic on boxes:
// aligning, spacing evenly, matching sizes, snapping a dragged box to its
// neighbours and the window, moving a group, the rubber band and pasting.
//
// The boxes come in and go out in the page's order. `locked` runs beside
// `boxes` (an entry past its end counts as not locked); a locked component
// never moves and never changes size, whatever the arrangement.

#include <cstddef>
#include <vector>

#include "model/geometry.h"

namespace qingwu {

// How near (in pixels) an edge or centre has to come to a line to snap to it.
inline constexpr int kSnapDistance = 5;
// How far a pasted group lands from what was copied, right and down.
inline constexpr int kPasteOffset = 10;

// The centre of a box is left + width/2 (top + height/2): an odd size rounds
// down, so aligning centres never asks for half a pixel and aligning the
// same boxes twice gives the same places.
int centreX(Box box);
int centreY(Box box);

// ---- Align, distribute, same size ----------------------------------------

enum class Alignment { Left, Centre, Right, Top, Middle, Bottom };

// Each unlocked box with its chosen edge (or centre) on the reference's; the
// other axis and every size stay. The caller picks the reference: the
// current component's box, or the design window's (0, 0, w, h) when a
// single component is selected.
std::vector<Box> alignedBoxes(const std::vector<Box>& boxes, const std::vector<bool>& locked, Alignment alignment,
                              Box reference);

enum class Direction { Horizontal, Vertical };

// Equal gaps between neighbours. The unlocked boxes are taken in order of
// their left (top) edge, equal edges in their page order; the first and the
// last of them stay and the ones between move so every gap is the same.
// When the free room does not divide evenly, the first gaps are one pixel
// wider, so the last box stays exactly where it was. Locked boxes are left
// out: they stay, they are no anchors and the others may come to cover
// them. Fewer than three unlocked boxes have no gaps to even out and stay.
std::vector<Box> distributedBoxes(const std::vector<Box>& boxes, const std::vector<bool>& locked, Direction direction);

enum class SizeMatch { Width, Height, Both };

// Each unlocked box with the reference's width, height or both; its left and
// top stay, so it grows or shrinks to the right and down.
std::vector<Box> sameSizeBoxes(const std::vector<Box>& boxes, const std::vector<bool>& locked, SizeMatch match,
                               Box reference);

// ---- Snapping --------------------------------------------------------------
//
// While a box is moved, resized or placed, its edges and its centre are
// drawn to the edges and centres of the other components and of the design
// window when they come within a distance. The two axes snap independently.
// Of the lines within reach the nearest wins; at the same distance an edge
// meeting an edge wins over anything with a centre (edges are what a
// beginner lines up), and what is left of a tie goes towards the top left,
// so the answer never depends on the order of the components.
//
// A grid, when there is one, only comes after: an axis that found no line
// within reach puts the box's top-left on the nearest grid point.

// A line drawn while a box snaps: x = position from y = from to y = to for a
// vertical guide, y = position from x = from to x = to for a horizontal one.
// It spans the moving box and every box on that line, and the whole window
// when the line is one of the window's.
struct Guide {
    bool vertical = true;
    int position = 0;
    int from = 0;
    int to = 0;
    bool operator==(const Guide&) const = default;
};

struct SnapResult {
    Box box;
    // Vertical guides first, then horizontal, each by position; one for each
    // line the snapped box now lies on exactly.
    std::vector<Guide> guides;
};

// One line a box can snap to: a left, centre or right (vertical lines), or
// a top, middle or bottom (horizontal lines), with the extent of its box
// across the line, which is what a guide on it spans.
struct SnapLine {
    int position = 0;
    bool edge = true;  // false for a centre
    int from = 0;
    int to = 0;
};

// Every line of the components that stay still and of the window, sorted
// once when a gesture begins (built from all components not being moved), so
// each mouse move only looks at the lines near the moving box's own:
// O(log n + k) for the k lines within reach.
struct SnapTargets {
    SnapTargets(const std::vector<Box>& others, Box window);
    std::vector<SnapLine> vertical;    // sorted by position
    std::vector<SnapLine> horizontal;  // sorted by position
};

// The moving box shifted so its nearest left, centre or right meets a line
// within `distance` (the same for top, middle, bottom); sizes never change.
// A negative distance turns snapping to lines off (no guides); `grid` > 1
// then puts an axis that did not snap on the grid.
SnapResult snappedMove(Box moving, const SnapTargets& targets, int distance, int grid = 0);
// The same without prepared targets, in time linear in the number of
// `others`: for a single placement, where sorting first would cost more.
SnapResult snappedMove(Box moving, const std::vector<Box>& others, Box window, int distance, int grid = 0);

// The box being resized by handle `handle` (see geometry.h): only the edges
// that handle moves snap, the opposite edges stay, and a snap that would
// leave the box narrower or lower than `minimum` is not taken (nor is a
// box already below it left there). Guides are drawn for the moved edges
// only: the fixed ones did not go anywhere.
SnapResult snappedResize(Box box, int handle, const SnapTargets& targets, int distance, int minimum);
SnapResult snappedResize(Box box, int handle, const std::vector<Box>& others, Box window, int distance, int minimum);

// The nearest grid point; halfway rounds towards the bottom right. A grid of
// 1 or less is no grid.
Point snappedToGrid(Point p, int grid);

// ---- Groups, the rubber band, pasting --------------------------------------

// Each unlocked box moved by (dx, dy).
std::vector<Box> movedBoxes(const std::vector<Box>& boxes, const std::vector<bool>& locked, int dx, int dy);

// The smallest box holding them all; an empty box at (0, 0) for none.
Box boundingBox(const std::vector<Box>& boxes);

// The rubber band from where the press began to where the mouse is, drawn
// in any direction.
Box bandBox(Point start, Point end);

// The indices, in page order, of the boxes the band touches: they share at
// least one point, edges included, so a click-sized band of zero size picks
// what it lies in or on.
std::vector<std::size_t> boxesTouching(const std::vector<Box>& boxes, Box band);

// The copied group placed `offset` right and down of where it was, keeping
// its members' places to each other, so a paste is seen beside the
// original. The group is then kept inside the window (a paste lands where
// it can be seen); on an axis where it is larger than the window it starts
// at the window's left (top) edge.
std::vector<Box> pastedBoxes(const std::vector<Box>& copied, Box window, int offset = kPasteOffset);

}  // namespace qingwu
