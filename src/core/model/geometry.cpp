/*
 * Turns pointer and key input into boxes using integer arithmetic alone, with no state shared
 * between calls: placedBox normalises a drag frame, resizedBox moves the edges a numbered handle
 * stands for while the opposite edges stay at values captured when the drag began, and nudgedBox
 * shifts a box unless it is locked.
 */
#include "model/geometry.h"

#include <algorithm>
#include <cstdlib>

namespace qingwu {

Box placedBox(Point start, Point end, int defaultWidth, int defaultHeight, int minimum, int dragDistance) {
    const int dx = end.x - start.x, dy = end.y - start.y;
    // The test is by Manhattan distance: with dragDistance 4, a move of (2,1) sums to 3 and counts
    // as a click.
    if (std::abs(dx) + std::abs(dy) < dragDistance) return {start.x, start.y, defaultWidth, defaultHeight};
    // Taking the smaller corner lets a frame dragged up or left still give a positive box: start
    // (50,50) and end (20,80) give left 20, top 50, 30 by 30.
    return {std::min(start.x, end.x), std::min(start.y, end.y), std::max(minimum, std::abs(dx)),
            std::max(minimum, std::abs(dy))};
}

bool handleMovesLeft(int handle) { return handle == 1 || handle == 7 || handle == 8; }
bool handleMovesTop(int handle) { return handle == 1 || handle == 2 || handle == 3; }
bool handleMovesRight(int handle) { return handle == 3 || handle == 4 || handle == 5; }
bool handleMovesBottom(int handle) { return handle == 5 || handle == 6 || handle == 7; }

Box resizedBox(int handle, Point handleTopLeft, Box box, int fixedRight, int fixedBottom, int handleSize, int minimum) {
    const int hx = handleTopLeft.x, hy = handleTopLeft.y;
    if (handleMovesLeft(handle)) {
        // The handle stands outside the box, so its right side (hx + handleSize) becomes the left
        // edge, capped so the width stays at least minimum: fixedRight 100 and minimum 10 cap left
        // at 90.
        box.left = std::min(hx + handleSize, fixedRight - minimum);
        box.width = fixedRight - box.left;
    }
    if (handleMovesRight(handle)) box.width = std::max(minimum, hx - box.left);
    if (handleMovesTop(handle)) {
        box.top = std::min(hy + handleSize, fixedBottom - minimum);
        box.height = fixedBottom - box.top;
    }
    if (handleMovesBottom(handle)) box.height = std::max(minimum, hy - box.top);
    return box;
}

Box nudgedBox(Box box, int dx, int dy, bool locked) {
    if (locked) return box;
    box.left += dx;
    box.top += dy;
    return box;
}

}  // namespace qingwu
