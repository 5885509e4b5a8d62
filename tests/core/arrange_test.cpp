// Arranging several components: align, distribute, same size, snapping to
// neighbours, the window and a grid, group moves, the rubber band and paste.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <random>

#include "model/arrange.h"
#include "model/stacking.h"

namespace qingwu {

// Readable failures: "{left,top widthxheight}" instead of raw bytes.
static void PrintTo(const Box& b, std::ostream* os) {
    *os << '{' << b.left << ',' << b.top << ' ' << b.width << 'x' << b.height << '}';
}
static void PrintTo(const Guide& g, std::ostream* os) {
    *os << (g.vertical ? "x=" : "y=") << g.position << " [" << g.from << ',' << g.to << ']';
}

namespace {

using Boxes = std::vector<Box>;
using Guides = std::vector<Guide>;

TEST(Arrange, AlignEachWayLeavesLockedAndSizesAlone) {
    // The third box is locked. The reference is 101 x 51, so its centre is
    // (50, 25) and an odd-sized box's centre rounds down.
    const Boxes boxes{{10, 10, 20, 10}, {50, 40, 31, 15}, {100, 100, 7, 7}};
    const std::vector<bool> locked{false, false, true};
    const Box reference{0, 0, 101, 51};
    struct Case {
        const char* name;
        Alignment alignment;
        Box first, second;
    };
    const Case cases[] = {
        {"left", Alignment::Left, {0, 10, 20, 10}, {0, 40, 31, 15}},
        {"centre", Alignment::Centre, {40, 10, 20, 10}, {35, 40, 31, 15}},
        {"right", Alignment::Right, {81, 10, 20, 10}, {70, 40, 31, 15}},
        {"top", Alignment::Top, {10, 0, 20, 10}, {50, 0, 31, 15}},
        {"middle", Alignment::Middle, {10, 20, 20, 10}, {50, 18, 31, 15}},
        {"bottom", Alignment::Bottom, {10, 41, 20, 10}, {50, 36, 31, 15}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(alignedBoxes(boxes, locked, c.alignment, reference), (Boxes{c.first, c.second, boxes[2]})) << c.name;
    }
    // A `locked` list shorter than the boxes counts the rest as not locked.
    EXPECT_EQ(alignedBoxes(boxes, {}, Alignment::Left, reference)[2], (Box{0, 100, 7, 7}));
}

TEST(Arrange, DistributeEvensTheGaps) {
    struct Case {
        const char* name;
        Direction direction;
        Boxes boxes;
        std::vector<bool> locked;
        Boxes expected;
    };
    const Case cases[] = {
        // In page order 60, 0, 100, 15: free room 70 in three gaps is
        // 24, 23, 23; the first (0) and last (100) stay.
        {"uneven gaps, the remainder on the first gap",
         Direction::Horizontal,
         {{60, 0, 10, 10}, {0, 5, 10, 10}, {100, 0, 10, 10}, {15, 9, 10, 10}},
         {},
         {{67, 0, 10, 10}, {0, 5, 10, 10}, {100, 0, 10, 10}, {34, 9, 10, 10}}},
        {"vertical, by height",
         Direction::Vertical,
         {{0, 0, 10, 10}, {0, 12, 10, 20}, {5, 70, 10, 10}},
         {},
         {{0, 0, 10, 10}, {0, 30, 10, 20}, {5, 70, 10, 10}}},
        // Free room -79 in two gaps: -39 then -40.
        {"overlapping boxes spread evenly too",
         Direction::Horizontal,
         {{0, 0, 50, 10}, {5, 0, 50, 10}, {21, 0, 50, 10}},
         {},
         {{0, 0, 50, 10}, {11, 0, 50, 10}, {21, 0, 50, 10}}},
        {"equal lefts keep their page order",
         Direction::Horizontal,
         {{0, 0, 10, 10}, {50, 0, 10, 10}, {50, 0, 20, 10}, {100, 0, 10, 10}},
         {},
         {{0, 0, 10, 10}, {30, 0, 10, 10}, {60, 0, 20, 10}, {100, 0, 10, 10}}},
        {"fewer than three stay",
         Direction::Horizontal,
         {{0, 0, 10, 10}, {50, 0, 10, 10}},
         {},
         {{0, 0, 10, 10}, {50, 0, 10, 10}}},
        // Only 0, 30 and 100 are spaced: the middle one goes to 50.
        {"a locked box is no anchor and stays",
         Direction::Horizontal,
         {{0, 0, 10, 10}, {20, 0, 10, 10}, {30, 0, 10, 10}, {100, 0, 10, 10}},
         {false, true, false, false},
         {{0, 0, 10, 10}, {20, 0, 10, 10}, {50, 0, 10, 10}, {100, 0, 10, 10}}},
        {"locked boxes leave fewer than three",
         Direction::Horizontal,
         {{0, 0, 10, 10}, {15, 0, 10, 10}, {100, 0, 10, 10}},
         {false, false, true},
         {{0, 0, 10, 10}, {15, 0, 10, 10}, {100, 0, 10, 10}}},
    };
    for (const Case& c : cases) EXPECT_EQ(distributedBoxes(c.boxes, c.locked, c.direction), c.expected) << c.name;

    // Many boxes on the same left (more than a sort orders by simple
    // insertion) are still laid out in their page order.
    Boxes pile{{0, 0, 10, 10}};
    for (int i = 0; i < 40; ++i) pile.push_back({50, 0, 5 + i % 3, 10});
    pile.push_back({2000, 0, 10, 10});
    const Boxes spread = distributedBoxes(pile, {}, Direction::Horizontal);
    for (std::size_t i = 2; i + 1 < spread.size(); ++i)
        EXPECT_GT(spread[i].left, spread[i - 1].right()) << "box " << i << " is out of page order";
}

TEST(Arrange, SameSizeKeepsTheTopLeft) {
    const Boxes boxes{{10, 10, 20, 10}, {50, 40, 31, 15}, {100, 100, 7, 7}};
    const std::vector<bool> locked{false, false, true};
    const Box reference{0, 0, 60, 25};
    struct Case {
        SizeMatch match;
        Box first, second;
    };
    const Case cases[] = {
        {SizeMatch::Width, {10, 10, 60, 10}, {50, 40, 60, 15}},
        {SizeMatch::Height, {10, 10, 20, 25}, {50, 40, 31, 25}},
        {SizeMatch::Both, {10, 10, 60, 25}, {50, 40, 60, 25}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sameSizeBoxes(boxes, locked, c.match, reference), (Boxes{c.first, c.second, boxes[2]}))
            << static_cast<int>(c.match);
}

// Two components and the window. Lines: A at x 100/125/150, y 100/115/130;
// B at x 300/320/340, y 200/220/240; the window at x 0/400/800, y 0/300/600.
const Boxes kOthers{{100, 100, 50, 30}, {300, 200, 40, 40}};
const Box kWindow{0, 0, 800, 600};

TEST(Arrange, SnapMoveToTheNearestLine) {
    struct Case {
        const char* name;
        Box moving, expected;
        Guides guides;
    };
    const Case cases[] = {
        {"left edge to A's right edge", {153, 400, 20, 20}, {150, 400, 20, 20}, {{true, 150, 100, 420}}},
        {"centre to A's centre", {112, 500, 30, 10}, {110, 500, 30, 10}, {{true, 125, 100, 510}}},
        {"centre to the window's centre, both ways",
         {378, 288, 40, 20},
         {380, 290, 40, 20},
         {{true, 400, 0, 600}, {false, 300, 0, 800}}},
        {"nothing within reach", {600, 450, 20, 20}, {600, 450, 20, 20}, {}},
        // Left 146 is 4 from A's right, right 297 is 3 from B's left.
        {"the nearer of two lines", {146, 450, 151, 20}, {149, 450, 151, 20}, {{true, 300, 200, 470}}},
        // Centre 128 is 3 from A's centre, right 297 is 3 from B's left.
        {"an edge wins over a centre at the same distance",
         {-41, 450, 338, 20},
         {-38, 450, 338, 20},
         {{true, 300, 200, 470}}},
        // Left 153 is 3 right of A's right, right 297 is 3 left of B's left.
        {"a tie goes towards the top left", {153, 450, 144, 20}, {150, 450, 144, 20}, {{true, 150, 100, 470}}},
        {"both axes at once",
         {152, 133, 20, 20},
         {150, 130, 20, 20},
         {{true, 150, 100, 150}, {false, 130, 100, 170}}},
        // Its left, centre and right are one line, and so is the guide.
        {"a box of no width", {152, 450, 0, 20}, {150, 450, 0, 20}, {{true, 150, 100, 470}}},
    };
    const SnapTargets targets(kOthers, kWindow);
    for (const Case& c : cases) {
        const SnapResult r = snappedMove(c.moving, targets, kSnapDistance);
        EXPECT_EQ(r.box, c.expected) << c.name;
        EXPECT_EQ(r.guides, c.guides) << c.name;
    }
}

TEST(Arrange, SnapGuideSpansEveryBoxOnTheLine) {
    // A and C share the left line x = 100; the moving box lies between them.
    const SnapTargets targets({{100, 100, 50, 30}, {100, 300, 40, 10}}, kWindow);
    const SnapResult r = snappedMove({103, 200, 10, 10}, targets, kSnapDistance);
    EXPECT_EQ(r.box, (Box{100, 200, 10, 10}));
    EXPECT_EQ(r.guides, (Guides{{true, 100, 100, 310}}));
    // A window line spans the whole window.
    EXPECT_EQ(snappedMove({-3, 200, 20, 20}, targets, kSnapDistance).guides, (Guides{{true, 0, 0, 600}}));
}

TEST(Arrange, SnapResizeMovesOnlyTheHandlesEdges) {
    struct Case {
        const char* name;
        int handle;
        Box box, expected;
        Guides guides;
    };
    const int minimum = 5;
    const Case cases[] = {
        // The left edge also lies on A's left, but it does not move: no guide.
        {"right edge snaps, left stays", 4, {100, 400, 47, 20}, {100, 400, 50, 20}, {{true, 150, 100, 420}}},
        {"left edge snaps, right stays", 8, {153, 400, 40, 20}, {150, 400, 43, 20}, {{true, 150, 100, 420}}},
        {"top edge only, though the left is near A's right",
         2,
         {152, 133, 30, 30},
         {152, 130, 30, 33},
         {{false, 130, 100, 182}}},
        {"a corner snaps both of its edges",
         5,
         {100, 180, 197, 57},
         {100, 180, 200, 60},
         {{true, 300, 180, 240}, {false, 240, 100, 340}}},
        // Snapping the left 146 to 150 would leave 4 of the 5 wide.
        {"a snap below the minimum is not taken", 8, {146, 400, 8, 20}, {146, 400, 8, 20}, {}},
        {"a box below the minimum grows to it", 4, {100, 400, 2, 20}, {100, 400, 5, 20}, {}},
    };
    const SnapTargets targets(kOthers, kWindow);
    for (const Case& c : cases) {
        const SnapResult r = snappedResize(c.box, c.handle, targets, kSnapDistance, minimum);
        EXPECT_EQ(r.box, c.expected) << c.name;
        EXPECT_EQ(r.guides, c.guides) << c.name;
    }
}

TEST(Arrange, GridPointsAndWhatComesFirst) {
    struct Case {
        Point p;
        int grid;
        Point expected;
    };
    const Case cases[] = {
        {{12, 17}, 10, {10, 20}}, {{15, -15}, 10, {20, -10}},  // halfway rounds to the bottom right
        {{-16, 4}, 10, {-20, 0}}, {{3, 4}, 8, {0, 8}},
        {{13, 17}, 1, {13, 17}},  {{13, 17}, 0, {13, 17}},  // no grid
    };
    for (const Case& c : cases) {
        const Point got = snappedToGrid(c.p, c.grid);
        EXPECT_TRUE(got.x == c.expected.x && got.y == c.expected.y)
            << c.p.x << ',' << c.p.y << " on " << c.grid << " gave " << got.x << ',' << got.y;
    }

    // A line within reach wins over the grid on its axis: the left 154 goes
    // to A's right 150, though 154 is a point of the 7 grid. The top has no
    // line within reach and goes to the grid (407 to 406).
    const SnapTargets targets(kOthers, kWindow);
    EXPECT_EQ(snappedMove({154, 407, 20, 20}, targets, kSnapDistance, 7).box, (Box{150, 406, 20, 20}));
    EXPECT_EQ(snappedMove({603, 455, 20, 20}, targets, kSnapDistance, 10).box, (Box{600, 460, 20, 20}));
    // Snapping to lines switched off: the grid alone, and no guides.
    const SnapResult off = snappedMove({152, 133, 20, 20}, targets, -1, 10);
    EXPECT_EQ(off.box, (Box{150, 130, 20, 20}));
    EXPECT_TRUE(off.guides.empty());
}

// The sorted targets only look near the moving box; a pass over every box
// looks at all. On random designs, sparse and crowded (where ties are
// everywhere), both must give the same box and guides, and what they give
// must keep its promises: a move shifts by no more than the distance and
// keeps the size, a resize keeps the edges the handle does not move and the
// minimum, and every guide lies on an edge or centre of the result.
TEST(Arrange, SortedTargetsAgreeWithAPassOverTheBoxes) {
    std::mt19937 random(20240611);
    auto next = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
    const Box window{0, 0, 1000, 800};
    const int minimum = 5;
    for (int count : {20, 400}) {
        Boxes others;
        for (int i = 0; i < count; ++i) others.push_back({next(1000), next(800), next(120), next(80)});
        const SnapTargets targets(others, window);
        for (int step = 0; step < 300; ++step) {
            const Box moving{next(1040) - 20, next(840) - 20, next(150), next(100)};
            const int distance = step % 10 == 0 ? 0 : kSnapDistance;

            const SnapResult sorted = snappedMove(moving, targets, distance);
            const SnapResult pass = snappedMove(moving, others, window, distance);
            ASSERT_EQ(sorted.box, pass.box) << "move " << count << '/' << step;
            ASSERT_EQ(sorted.guides, pass.guides) << "move " << count << '/' << step;
            EXPECT_LE(std::abs(sorted.box.left - moving.left), distance);
            EXPECT_LE(std::abs(sorted.box.top - moving.top), distance);
            EXPECT_EQ(sorted.box.width, moving.width);
            EXPECT_EQ(sorted.box.height, moving.height);
            for (const Guide& g : sorted.guides) {
                const Box& b = sorted.box;
                const int s = g.vertical ? b.left : b.top, n = g.vertical ? b.width : b.height;
                EXPECT_TRUE(g.position == s || g.position == s + n / 2 || g.position == s + n);
            }

            for (int handle = 1; handle <= 8; ++handle) {
                const Box box{moving.left, moving.top, moving.width + minimum, moving.height + minimum};
                const SnapResult r = snappedResize(box, handle, targets, distance, minimum);
                const SnapResult p = snappedResize(box, handle, others, window, distance, minimum);
                ASSERT_EQ(r.box, p.box) << "resize " << count << '/' << step << " handle " << handle;
                ASSERT_EQ(r.guides, p.guides) << "resize " << count << '/' << step << " handle " << handle;
                EXPECT_GE(r.box.width, minimum);
                EXPECT_GE(r.box.height, minimum);
                if (!handleMovesLeft(handle)) {
                    EXPECT_EQ(r.box.left, box.left);
                }
                if (!handleMovesRight(handle)) {
                    EXPECT_EQ(r.box.right(), box.right());
                }
                if (!handleMovesTop(handle)) {
                    EXPECT_EQ(r.box.top, box.top);
                }
                if (!handleMovesBottom(handle)) {
                    EXPECT_EQ(r.box.bottom(), box.bottom());
                }
            }
        }
    }
}

TEST(Arrange, GroupMoveAndBoundingBox) {
    EXPECT_EQ(movedBoxes({{10, 10, 5, 5}, {20, 30, 5, 5}}, {false, true}, 3, -4),
              (Boxes{{13, 6, 5, 5}, {20, 30, 5, 5}}));
    EXPECT_EQ(boundingBox({{10, 20, 5, 5}, {-5, 30, 10, 40}, {12, 0, 1, 1}}), (Box{-5, 0, 20, 70}));
    EXPECT_EQ(boundingBox({}), (Box{0, 0, 0, 0}));
}

TEST(Arrange, RubberBand) {
    EXPECT_EQ(bandBox({30, 40}, {10, 5}), (Box{10, 5, 20, 35}));
    EXPECT_EQ(bandBox({7, 8}, {7, 8}), (Box{7, 8, 0, 0}));

    // A at 10..30 x 10..30, B at 50..70 x 10..30, C at 10..30 x 50..70.
    const Boxes boxes{{10, 10, 20, 20}, {50, 10, 20, 20}, {10, 50, 20, 20}};
    using Indices = std::vector<std::size_t>;
    struct Case {
        const char* name;
        Box band;
        Indices expected;
    };
    const Case cases[] = {
        {"holds one box", {5, 5, 30, 30}, {0}},
        {"lies inside one box", {15, 15, 5, 5}, {0}},
        {"crosses two", {25, 15, 30, 5}, {0, 1}},
        {"touches the right edge of one", {70, 20, 10, 5}, {1}},
        {"in the room between them", {35, 35, 10, 10}, {}},
        {"zero size inside a box", {60, 20, 0, 0}, {1}},
        {"zero size outside every box", {40, 40, 0, 0}, {}},
        {"over all, in page order", {0, 0, 100, 100}, {0, 1, 2}},
    };
    for (const Case& c : cases) EXPECT_EQ(boxesTouching(boxes, c.band), c.expected) << c.name;
}

TEST(Arrange, PasteBesideAndInsideTheWindow) {
    const Box window{0, 0, 200, 100};
    struct Case {
        const char* name;
        Boxes copied, expected;
    };
    const Case cases[] = {
        {"beside the original", {{10, 10, 20, 20}, {40, 30, 10, 10}}, {{20, 20, 20, 20}, {50, 40, 10, 10}}},
        {"just fits at the right", {{170, 10, 20, 20}}, {{180, 20, 20, 20}}},
        // The group is 150..195 x 60..95: only 5 more fit each way.
        {"pulled back inside at the right and bottom",
         {{175, 60, 20, 20}, {150, 85, 10, 10}},
         {{180, 65, 20, 20}, {155, 90, 10, 10}}},
        // 250 wide in a 200 wide window: at the left edge; down by 10 as usual.
        {"wider than the window starts at its left",
         {{30, 5, 250, 20}, {60, 40, 10, 10}},
         {{0, 15, 250, 20}, {30, 50, 10, 10}}},
        {"nothing copied", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(pastedBoxes(c.copied, window), c.expected) << c.name;
}

}  // namespace
}  // namespace qingwu

namespace qingwu {
namespace {

TEST(Stacking, MovedComponentsKeepTheirOwnOrder) {
    const std::vector<ControlRef> order = {1, 2, 3, 4, 5};
    struct Case {
        const char* name;
        std::vector<ControlRef> moved;
        Stacking stacking;
        std::vector<ControlRef> expected;
    };
    const Case cases[] = {
        {"to the front", {2, 4}, Stacking::ToFront, {1, 3, 5, 2, 4}},
        {"to the back", {2, 4}, Stacking::ToBack, {2, 4, 1, 3, 5}},
        {"one forward", {2}, Stacking::Forward, {1, 3, 2, 4, 5}},
        {"a run climbs together", {2, 3}, Stacking::Forward, {1, 4, 2, 3, 5}},
        {"two apart each climb one", {2, 4}, Stacking::Forward, {1, 3, 2, 5, 4}},
        {"the front one stays", {5}, Stacking::Forward, {1, 2, 3, 4, 5}},
        {"one backward", {4}, Stacking::Backward, {1, 2, 4, 3, 5}},
        {"two apart each sink one", {2, 4}, Stacking::Backward, {2, 1, 4, 3, 5}},
        {"the back one stays", {1}, Stacking::Backward, {1, 2, 3, 4, 5}},
        {"nothing moved", {}, Stacking::ToFront, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) EXPECT_EQ(restacked(order, c.moved, c.stacking), c.expected) << c.name;
}

}  // namespace
}  // namespace qingwu
