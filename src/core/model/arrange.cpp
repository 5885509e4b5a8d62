/*
 * Carries out the box arithmetic declared in arrange.h. Aligning, spacing and size matching each
 * copy the boxes and change only unlocked entries, and pasting shifts a whole group through
 * movedBoxes. Snapping is written once, as the snapMove and snapResize templates, over a source of
 * lines. SortedLines binary-searches prebuilt SnapTargets, while BoxLines walks every box and the
 * window, and both pass each line in range to the same visitor. Pick's tie rules ignore visiting
 * order, and guides are built only from the final box after both axes are settled, so the two
 * sources agree.
 */
#include "model/arrange.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

namespace qingwu {

namespace {

// An index past the end counts as unlocked, so an empty vector (as pastedBoxes passes) locks
// nothing.
bool isLocked(const std::vector<bool>& locked, std::size_t i) { return i < locked.size() && locked[i]; }

// Rounds towards minus infinity, so negative places and overlapping boxes
// (a negative free room) round the same way as positive ones.
int floorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// One axis of a box: x (left, width) when `xAxis`, else y (top, height).
int startOf(Box b, bool xAxis) { return xAxis ? b.left : b.top; }
int sizeOf(Box b, bool xAxis) { return xAxis ? b.width : b.height; }
// Writes through a conditional reference so one helper serves both axes.
void setStart(Box& b, bool xAxis, int v) { (xAxis ? b.left : b.top) = v; }
void setSize(Box& b, bool xAxis, int v) { (xAxis ? b.width : b.height) = v; }

// The three lines of a box on one axis: start edge, centre, end edge. The
// lines on the x axis are the vertical ones.
std::array<SnapLine, 3> linesOf(Box b, bool xAxis) {
    const int s = startOf(b, xAxis), n = sizeOf(b, xAxis);
    const int from = startOf(b, !xAxis), to = from + sizeOf(b, !xAxis);
    return {{{s, true, from, to}, {s + n / 2, false, from, to}, {s + n, true, from, to}}};
}

// The lines near a position come either from the sorted targets or, without
// them, from a pass over every box: the snapping below is written once for
// both, so the two give the same answer.
struct SortedLines {
    // Holds a reference, so the targets must outlive the call that uses this.
    const SnapTargets& targets;
    template <class Visit>
    void near(bool xAxis, int low, int high, Visit visit) const {
        const std::vector<SnapLine>& lines = xAxis ? targets.vertical : targets.horizontal;
        // Relies on the vectors being sorted by position. lower_bound skips lines below `low`, and
        // the loop stops past `high`, so the range is inclusive at both ends.
        auto it = std::lower_bound(lines.begin(), lines.end(), low,
                                   [](const SnapLine& l, int v) { return l.position < v; });
        for (; it != lines.end() && it->position <= high; ++it) visit(*it);
    }
};

struct BoxLines {
    const std::vector<Box>& others;
    Box window;
    template <class Visit>
    void near(bool xAxis, int low, int high, Visit visit) const {
        // Lines are visited in page order, not sorted, and filtered by the same inclusive range as
        // SortedLines.
        auto visitBox = [&](Box b) {
            for (const SnapLine& l : linesOf(b, xAxis))
                if (l.position >= low && l.position <= high) visit(l);
        };
        for (Box b : others) visitBox(b);
        visitBox(window);
    }
};

// The best shift found so far on one axis: the smallest; at the same size
// an edge meeting an edge; then the one towards the top left. No rule looks
// at the order the lines come in, so sorted targets and a pass over the
// boxes choose alike.
struct Pick {
    bool found = false;
    int offset = 0;
    bool edgeToEdge = false;

    // The first candidate is always taken. Example: holding +3 edge-to-centre, a candidate -3
    // edge-to-edge replaces it. Holding +3 edge-to-edge, another -3 edge-to-edge also replaces it,
    // because the smaller (more top-left) shift wins.
    void consider(int candidate, bool edges) {
        if (found) {
            const int a = std::abs(candidate), b = std::abs(offset);
            if (a > b) return;
            if (a == b && (edges != edgeToEdge ? !edges : candidate >= offset)) return;
        }
        *this = {true, candidate, edges};
    }
};

// The nearest line to any of `features` with a shift in [lowShift, highShift].
template <class Lines>
Pick pickShift(const Lines& lines, bool xAxis, const SnapLine* features, std::size_t count, int lowShift,
               int highShift) {
    Pick pick;
    // An empty range occurs in snapResize when the box has no room above its minimum in that
    // direction.
    if (lowShift > highShift) return pick;
    for (std::size_t i = 0; i < count; ++i) {
        const SnapLine& f = features[i];
        // A shift counts as edge-to-edge only when both the feature and the line are edges.
        lines.near(xAxis, f.position + lowShift, f.position + highShift,
                   [&](const SnapLine& l) { pick.consider(l.position - f.position, f.edge && l.edge); });
    }
    return pick;
}

// A guide for each of `features` (ascending positions) that lies exactly on
// a line, spanning the moving box and every box on that line.
template <class Lines>
void addGuides(std::vector<Guide>& guides, const Lines& lines, bool xAxis, Box box, const SnapLine* features,
               std::size_t count) {
    const int from = startOf(box, !xAxis), to = from + sizeOf(box, !xAxis);
    for (std::size_t i = 0; i < count; ++i) {
        const int p = features[i].position;
        // Features are ascending, so equal positions are adjacent. A box 0 or 1 px wide has
        // coinciding lines that would otherwise give duplicate guides.
        if (i > 0 && features[i - 1].position == p) continue;
        // Starts spanning the moving box, then widens to every line found exactly at `p`. It is
        // kept only if at least one such line exists.
        Guide g{xAxis, p, from, to};  // a line on the x axis is a vertical guide
        bool onLine = false;
        lines.near(xAxis, p, p, [&](const SnapLine& l) {
            onLine = true;
            g.from = std::min(g.from, l.from);
            g.to = std::max(g.to, l.to);
        });
        if (onLine) guides.push_back(g);
    }
}

// Example: grid 10 turns 14 into 10 and 15 into 20, and with floorDiv, -15 becomes -10, so halves
// always go towards the bottom right.
int roundedToGrid(int v, int grid) { return grid > 1 ? floorDiv(v + grid / 2, grid) * grid : v; }

template <class Lines>
SnapResult snapMove(Box moving, const Lines& lines, int distance, int grid) {
    SnapResult r{moving, {}};
    for (bool xAxis : {true, false}) {
        const auto features = linesOf(moving, xAxis);
        // A negative distance yields an empty Pick, so the axis falls through to the grid, and a
        // grid of 0 or 1 leaves it unchanged.
        const Pick pick = distance >= 0 ? pickShift(lines, xAxis, features.data(), 3, -distance, distance) : Pick{};
        const int start = startOf(moving, xAxis);
        setStart(r.box, xAxis, pick.found ? start + pick.offset : roundedToGrid(start, grid));
    }
    // Guides come from r.box after both axes have moved, so they reflect the final place. Vertical
    // guides come first because the x axis comes first.
    if (distance >= 0)
        for (bool xAxis : {true, false})
            addGuides(r.guides, lines, xAxis, r.box, linesOf(r.box, xAxis).data(), 3);
    return r;
}

template <class Lines>
SnapResult snapResize(Box box, int handle, const Lines& lines, int distance, int minimum) {
    SnapResult r{box, {}};
    for (bool xAxis : {true, false}) {
        const bool movesStart = xAxis ? handleMovesLeft(handle) : handleMovesTop(handle);
        const bool movesEnd = xAxis ? handleMovesRight(handle) : handleMovesBottom(handle);
        // A handle that moves no edge on this axis, such as a side handle on the other axis,
        // leaves that axis and its size alone.
        if (!movesStart && !movesEnd) continue;
        const int start = startOf(box, xAxis), end = start + sizeOf(box, xAxis);
        const SnapLine edge{movesStart ? start : end, true, 0, 0};
        // How far the moved edge may come towards the fixed one and still leave `minimum`.
        const int room = end - start - minimum;
        const Pick pick = distance < 0 ? Pick{}
                          : movesStart ? pickShift(lines, xAxis, &edge, 1, -distance, std::min(distance, room))
                                       : pickShift(lines, xAxis, &edge, 1, std::max(-distance, -room), distance);
        const int shift = pick.found ? pick.offset : 0;
        // Even without a snap, or with distance < 0, a box below `minimum` is brought up to it.
        const int size = std::max(minimum, end - start + (movesStart ? -shift : shift));
        setSize(r.box, xAxis, size);
        // Setting start from the end keeps the opposite edge fixed when the start edge moves.
        if (movesStart) setStart(r.box, xAxis, end - size);
    }
    if (distance >= 0)
        for (bool xAxis : {true, false}) {
            const int start = startOf(r.box, xAxis), end = start + sizeOf(r.box, xAxis);
            std::array<SnapLine, 2> moved;
            std::size_t count = 0;
            // Start is pushed before end so the features stay ascending, as addGuides' duplicate
            // skip needs.
            if (xAxis ? handleMovesLeft(handle) : handleMovesTop(handle)) moved[count++] = {start, true, 0, 0};
            if (xAxis ? handleMovesRight(handle) : handleMovesBottom(handle)) moved[count++] = {end, true, 0, 0};
            addGuides(r.guides, lines, xAxis, r.box, moved.data(), count);
        }
    return r;
}

}  // namespace

int centreX(Box box) { return box.left + box.width / 2; }
int centreY(Box box) { return box.top + box.height / 2; }

std::vector<Box> alignedBoxes(const std::vector<Box>& boxes, const std::vector<bool>& locked, Alignment alignment,
                              Box reference) {
    std::vector<Box> out = boxes;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (isLocked(locked, i)) continue;
        Box& b = out[i];
        switch (alignment) {
            case Alignment::Left: b.left = reference.left; break;
            // Example: reference 0..100 has centre 50. A box 31 wide gets left 35, and its own
            // centreX, 35 + 15, is 50.
            case Alignment::Centre: b.left = centreX(reference) - b.width / 2; break;
            case Alignment::Right: b.left = reference.right() - b.width; break;
            case Alignment::Top: b.top = reference.top; break;
            case Alignment::Middle: b.top = centreY(reference) - b.height / 2; break;
            case Alignment::Bottom: b.top = reference.bottom() - b.height; break;
        }
    }
    return out;
}

std::vector<Box> distributedBoxes(const std::vector<Box>& boxes, const std::vector<bool>& locked, Direction direction) {
    const bool xAxis = direction == Direction::Horizontal;
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (!isLocked(locked, i)) order.push_back(i);
    std::vector<Box> out = boxes;
    if (order.size() < 3) return out;
    // stable_sort keeps page order among equal starts, so the choice of first and last is
    // deterministic.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return startOf(boxes[a], xAxis) < startOf(boxes[b], xAxis);
    });

    const Box first = boxes[order.front()], last = boxes[order.back()];
    int inner = 0;
    for (std::size_t k = 1; k + 1 < order.size(); ++k) inner += sizeOf(boxes[order[k]], xAxis);
    const int gaps = static_cast<int>(order.size()) - 1;
    // This is the room left for the gaps once the first box's end, the last box's start and the
    // middle boxes' sizes are fixed. It may be negative when the boxes overlap.
    const int free = startOf(last, xAxis) - (startOf(first, xAxis) + sizeOf(first, xAxis)) - inner;
    const int gap = floorDiv(free, gaps);
    // Example: first box at 0 width 10, last at 100, two middles 20 wide: free 50, gaps 3, gap 16,
    // wider 2. The gaps come out 17, 17 and 16, and the last box still starts at 100. With free -5
    // and two gaps: gap -3, wider 1, giving gaps -2 and -3.
    const int wider = free - gap * gaps;  // 0 .. gaps-1 gaps get one pixel more

    int at = startOf(first, xAxis) + sizeOf(first, xAxis);
    for (std::size_t k = 1; k + 1 < order.size(); ++k) {
        at += gap + (static_cast<int>(k) - 1 < wider ? 1 : 0);
        setStart(out[order[k]], xAxis, at);
        at += sizeOf(boxes[order[k]], xAxis);
    }
    return out;
}

std::vector<Box> sameSizeBoxes(const std::vector<Box>& boxes, const std::vector<bool>& locked, SizeMatch match,
                               Box reference) {
    std::vector<Box> out = boxes;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (isLocked(locked, i)) continue;
        // Both comparisons hold for SizeMatch::Both, so it sets width and height.
        if (match != SizeMatch::Height) out[i].width = reference.width;
        if (match != SizeMatch::Width) out[i].height = reference.height;
    }
    return out;
}

SnapTargets::SnapTargets(const std::vector<Box>& others, Box window) {
    // Each box gives three lines per axis, and the window adds one more box.
    vertical.reserve(3 * (others.size() + 1));
    horizontal.reserve(3 * (others.size() + 1));
    auto add = [&](Box b) {
        for (const SnapLine& l : linesOf(b, true)) vertical.push_back(l);
        for (const SnapLine& l : linesOf(b, false)) horizontal.push_back(l);
    };
    for (Box b : others) add(b);
    add(window);
    auto byPosition = [](const SnapLine& a, const SnapLine& b) { return a.position < b.position; };
    // std::sort is not stable, but neither Pick nor addGuides depends on the order of equal
    // positions.
    std::sort(vertical.begin(), vertical.end(), byPosition);
    std::sort(horizontal.begin(), horizontal.end(), byPosition);
}

SnapResult snappedMove(Box moving, const SnapTargets& targets, int distance, int grid) {
    return snapMove(moving, SortedLines{targets}, distance, grid);
}

SnapResult snappedMove(Box moving, const std::vector<Box>& others, Box window, int distance, int grid) {
    return snapMove(moving, BoxLines{others, window}, distance, grid);
}

SnapResult snappedResize(Box box, int handle, const SnapTargets& targets, int distance, int minimum) {
    return snapResize(box, handle, SortedLines{targets}, distance, minimum);
}

SnapResult snappedResize(Box box, int handle, const std::vector<Box>& others, Box window, int distance, int minimum) {
    return snapResize(box, handle, BoxLines{others, window}, distance, minimum);
}

Point snappedToGrid(Point p, int grid) { return {roundedToGrid(p.x, grid), roundedToGrid(p.y, grid)}; }

std::vector<Box> movedBoxes(const std::vector<Box>& boxes, const std::vector<bool>& locked, int dx, int dy) {
    std::vector<Box> out;
    out.reserve(boxes.size());
    // The output keeps the input's length and order. The lock flag goes to nudgedBox with each
    // box.
    for (std::size_t i = 0; i < boxes.size(); ++i) out.push_back(nudgedBox(boxes[i], dx, dy, isLocked(locked, i)));
    return out;
}

Box boundingBox(const std::vector<Box>& boxes) {
    if (boxes.empty()) return {};
    // Starting from the int extremes lets the first box set all four edges.
    int left = std::numeric_limits<int>::max(), top = left;
    int right = std::numeric_limits<int>::min(), bottom = right;
    for (const Box& b : boxes) {
        left = std::min(left, b.left);
        top = std::min(top, b.top);
        right = std::max(right, b.right());
        bottom = std::max(bottom, b.bottom());
    }
    return {left, top, right - left, bottom - top};
}

Box bandBox(Point start, Point end) {
    // Example: start (50, 40) to end (10, 60) gives the box (10, 40, 40, 20).
    return {std::min(start.x, end.x), std::min(start.y, end.y), std::abs(end.x - start.x), std::abs(end.y - start.y)};
}

std::vector<std::size_t> boxesTouching(const std::vector<Box>& boxes, Box band) {
    std::vector<std::size_t> touched;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& b = boxes[i];
        // The comparisons are <= on both sides, so boxes that only share an edge, or a zero-size
        // band on a border, still count.
        if (b.left <= band.right() && band.left <= b.right() && b.top <= band.bottom() && band.top <= b.bottom())
            touched.push_back(i);
    }
    return touched;
}

std::vector<Box> pastedBoxes(const std::vector<Box>& copied, Box window, int offset) {
    const Box group = boundingBox(copied);
    // The shift on one axis: the offset, pulled back inside the window.
    auto shift = [&](bool xAxis) {
        // Using the group's bounding box moves every member by the same amount, so their places
        // relative to each other stay.
        const int start = startOf(group, xAxis), size = sizeOf(group, xAxis);
        const int low = startOf(window, xAxis), high = low + sizeOf(window, xAxis);
        int to = start + offset;
        // The end is clamped before the start, so a group larger than the window finishes at the
        // low edge. Example: window 0..800, group at 700 width 150, offset 10: 710 is pulled back
        // to 650, a shift of -50.
        if (to + size > high) to = high - size;
        if (to < low) to = low;
        return to - start;
    };
    // The empty lock list moves every copied box.
    return movedBoxes(copied, {}, shift(true), shift(false));
}

}  // namespace qingwu
