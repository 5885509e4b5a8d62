#pragma once
// Where components go, as pure arithmetic on boxes: placing by a frame,
// resizing by one of the eight handles, nudging by the arrow keys. The
// design window only turns mouse and keys into these calls.

namespace qingwu {

struct Point {
    int x = 0;
    int y = 0;
};

struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool operator==(const Box&) const = default;
};

// The box a placement frame from `start` to `end` gives: the frame itself,
// at least `minimum` each way; a press that moved less than `dragDistance`
// (a click) places the kind's default size at `start`.
Box placedBox(Point start, Point end, int defaultWidth, int defaultHeight, int minimum, int dragDistance);

// The eight handles, numbered clockwise from the top-left corner: 1 top
// left, 2 top, 3 top right, 4 right, 5 bottom right, 6 bottom, 7 bottom
// left, 8 left.
bool handleMovesLeft(int handle);
bool handleMovesTop(int handle);
bool handleMovesRight(int handle);
bool handleMovesBottom(int handle);

// The box when handle `handle` (whose squares are `handleSize` wide and
// stand outside the box) is dragged to `handleTopLeft`. The edges the handle
// stands for follow it; the others stay where they were when the drag began
// (`fixedRight`, `fixedBottom`). A handle dragged past the opposite edge
// stops at `minimum` instead of turning the box inside out.
Box resizedBox(int handle, Point handleTopLeft, Box box, int fixedRight, int fixedBottom, int handleSize, int minimum);

// The box moved by (dx, dy); a locked component stays where it is.
Box nudgedBox(Box box, int dx, int dy, bool locked);

}  // namespace qingwu
