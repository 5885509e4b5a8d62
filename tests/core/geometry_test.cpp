// Placing, resizing and nudging as arithmetic on boxes, against tables of
// cases the design window's gestures produce.

#include <gtest/gtest.h>

#include "model/geometry.h"

namespace qingwu {
namespace {

TEST(Geometry, PlacingByAFrame) {
    struct Case {
        const char* name;
        Point start, end;
        Box expected;
    };
    // Default size 100 x 24, at least 5 each way, a click below 4 px of movement.
    const Case cases[] = {
        {"a frame drawn down and right", {10, 20}, {110, 60}, {10, 20, 100, 40}},
        {"drawn up and left, the same frame", {110, 60}, {10, 20}, {10, 20, 100, 40}},
        {"a click places the default size", {10, 20}, {12, 21}, {10, 20, 100, 24}},
        {"a thin frame keeps the minimum", {10, 20}, {110, 22}, {10, 20, 100, 5}},
        {"negative places are kept as drawn", {-30, -10}, {20, 30}, {-30, -10, 50, 40}},
    };
    for (const Case& c : cases) EXPECT_EQ(placedBox(c.start, c.end, 100, 24, 5, 4), c.expected) << c.name;
}

TEST(Geometry, ResizingByEachHandle) {
    // The box 100,100 80x40; handles are 8 px squares outside it, so the
    // top-left handle of the box itself stands at (92, 92).
    const Box box{100, 100, 80, 40};
    struct Case {
        const char* name;
        int handle;
        Point to;
        Box expected;
    };
    const Case cases[] = {
        {"top left follows, bottom right stays", 1, {82, 72}, {90, 80, 90, 60}},
        {"top edge only", 2, {136, 72}, {100, 80, 80, 60}},
        {"top right", 3, {200, 72}, {100, 80, 100, 60}},
        {"right edge only", 4, {200, 116}, {100, 100, 100, 40}},
        {"bottom right", 5, {200, 150}, {100, 100, 100, 50}},
        {"bottom edge only", 6, {136, 150}, {100, 100, 80, 50}},
        {"bottom left", 7, {82, 150}, {90, 100, 90, 50}},
        {"left edge only", 8, {82, 116}, {90, 100, 90, 40}},
        {"dragged past the right edge, the left stops at the minimum", 8, {300, 116}, {175, 100, 5, 40}},
        {"dragged past the left edge, the right stops at the minimum", 4, {20, 116}, {100, 100, 5, 40}},
        {"dragged past the top, the bottom stops at the minimum", 6, {136, 0}, {100, 100, 80, 5}},
        {"a press without a move keeps the box", 5, {180, 140}, {100, 100, 80, 40}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resizedBox(c.handle, c.to, box, box.right(), box.bottom(), 8, 5), c.expected) << c.name;
}

TEST(Geometry, NudgingMovesOnlyWhatIsNotLocked) {
    const Box box{10, 20, 30, 40};
    EXPECT_EQ(nudgedBox(box, -1, 0, false), (Box{9, 20, 30, 40}));
    EXPECT_EQ(nudgedBox(box, 0, 10, false), (Box{10, 30, 30, 40}));
    EXPECT_EQ(nudgedBox(box, 5, 5, true), box);
}

}  // namespace
}  // namespace qingwu
