/*
 * Checks how a footprint on the level grid becomes a position in the world. The grid counts y
 * downwards and the world's z runs upwards, so the lot's height is needed to flip one into the
 * other. PlaceOnGrid computes the centre directly, while GetGridCells lists the covered cells; one
 * test compares the two, so a change to the turning rule has to be made in both. The rest covers
 * refused angles and sizes and the rectangles in pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "level/FieldElement.h"
#include "level/GridPlacement.h"

using eng::Vec2Int;
using eng::Vec3;

namespace {

class PlacementTest : public ::testing::Test {
protected:
    eng::World world;
};

struct PlacementCase {
    // The anchor cell, which stays covered whichever way the footprint is turned.
    Vec2Int position;
    int angle;
    Vec2Int size;
    // Height of the lot in cells, not of the element.
    int height;
    Vec3 centre;
};

// Centres fall on whole and half units, so they must come out exact: no float noise from turning.
TEST_F(PlacementTest, CentresForEveryAngle) {
    // Row three: 1 x 2 at (3, 4) turned by 90 covers (3, 4) and (2, 4). That is x from 2 to 4,
    // centre 3, and z from 10 - 5 to 10 - 4, centre 5.5.
    const PlacementCase cases[] = {
        {{0, 0}, 0, {1, 1}, 15, {0.5f, 0, 14.5f}},
        {{3, 4}, 0, {1, 2}, 10, {3.5f, 0, 5}},
        {{3, 4}, 90, {1, 2}, 10, {3, 0, 5.5f}},
        {{3, 4}, -270, {1, 2}, 10, {3, 0, 5.5f}},
        {{3, 4}, 180, {1, 2}, 10, {3.5f, 0, 6}},
        {{3, 4}, -180, {1, 2}, 10, {3.5f, 0, 6}},
        {{3, 4}, 270, {1, 2}, 10, {4, 0, 5.5f}},
        {{3, 4}, -90, {1, 2}, 10, {4, 0, 5.5f}},
        {{5, 5}, 90, {2, 3}, 8, {4.5f, 0, 2}},
        {{5, 5}, 180, {2, 3}, 8, {5, 0, 3.5f}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE("anchor (" + std::to_string(c.position.x) + ", " + std::to_string(c.position.y) + ") angle " +
                     std::to_string(c.angle));
        const GridPlacement p = PlaceOnGrid(c.position, c.angle, c.size, c.height);
        EXPECT_EQ(p.position.x, c.centre.x);
        EXPECT_EQ(p.position.y, c.centre.y);
        EXPECT_EQ(p.position.z, c.centre.z);
        // The angle is passed on as given: -270 has the same centre as 90 but is not rewritten to
        // it.
        EXPECT_EQ(p.euler, Vec3(0, static_cast<float>(c.angle), 0));
    }
}

TEST_F(PlacementTest, OffsetIsHalfTheTurnedFootprintWithoutTheCorrection) {
    // The centre is (3, 5.5), so taking off the offset leads to (4, 6), one cell right of the
    // plain corner (3, 6). That step is the correction the offset must not contain.
    const GridPlacement p = PlaceOnGrid({3, 4}, 90, {1, 2}, 10);
    EXPECT_EQ(p.offset.x, -1);
    EXPECT_EQ(p.offset.z, -0.5f);
    const GridPlacement back = PlaceOnGrid({3, 4}, 180, {1, 2}, 10);
    EXPECT_EQ(back.offset.x, -0.5f);
    EXPECT_EQ(back.offset.z, 1);
}

TEST_F(PlacementTest, CentreIsTheMiddleOfTheCoveredCells) {
    const Vec2Int sizes[] = {{1, 1}, {1, 2}, {1, 3}, {2, 2}, {2, 3}, {3, 1}};
    const int angles[] = {0, 90, 180, 270, -90, -180, -270};
    const Vec2Int anchor{5, 6};
    const int height = 12;
    for (Vec2Int size : sizes) {
        for (int angle : angles) {
            SCOPED_TRACE("size " + std::to_string(size.x) + "x" + std::to_string(size.y) + " angle " +
                         std::to_string(angle));
            FieldElement element;
            element.size = size;
            // GetGridCells refuses negative angles, so they are normalised first. Dereferencing is
            // fine because the list holds only quarter turns.
            const std::vector<Vec2Int> cells = element.GetGridCells(anchor, *QuarterTurn(angle));
            ASSERT_EQ(cells.size(), static_cast<size_t>(size.x * size.y));
            Vec3 middle(0);
            for (Vec2Int cell : cells) middle += CellCentre(cell, height);
            middle /= static_cast<float>(cells.size());
            const Vec3 centre = PlaceOnGrid(anchor, angle, size, height).position;
            // A tolerance is needed here, as the average over 3 or 6 cells may be rounded.
            EXPECT_NEAR(centre.x, middle.x, 1e-5);
            EXPECT_EQ(centre.y, 0);
            EXPECT_NEAR(centre.z, middle.z, 1e-5);
        }
    }
}

TEST_F(PlacementTest, AngleOffTheQuarterTurnsGetsNoCorrection) {
    const GridPlacement p = PlaceOnGrid({3, 4}, 45, {1, 2}, 10);
    // Position minus offset gives back the corner used: x = 3 and z = 10 - 4 = 6, not shifted.
    const Vec3 corner = p.position - p.offset;
    EXPECT_NEAR(corner.x, 3, 1e-6);
    EXPECT_NEAR(corner.z, 6, 1e-6);
}

TEST_F(PlacementTest, QuarterTurnAcceptsTheSevenAnglesOnly) {
    EXPECT_EQ(QuarterTurn(-90), 270);
    EXPECT_EQ(QuarterTurn(-180), 180);
    EXPECT_EQ(QuarterTurn(-270), 90);
    EXPECT_EQ(QuarterTurn(270), 270);
    // A full turn is refused, not wrapped to 0. The check asks whether there is a value at all.
    EXPECT_FALSE(QuarterTurn(360));
    EXPECT_FALSE(QuarterTurn(-360));
    EXPECT_FALSE(QuarterTurn(45));
}

TEST_F(PlacementTest, GridCellsInWidthThenLengthOrder) {
    struct Case {
        int angle;
        std::vector<Vec2Int> cells;
    };
    // The anchor comes first, the inner loop follows the length and the outer one the width. At 90
    // the length runs left and the width down; at 270 they run right and up.
    const Case cases[] = {
        {0, {{5, 5}, {5, 6}, {5, 7}, {6, 5}, {6, 6}, {6, 7}}},
        {90, {{5, 5}, {4, 5}, {3, 5}, {5, 6}, {4, 6}, {3, 6}}},
        {180, {{5, 5}, {5, 4}, {5, 3}, {4, 5}, {4, 4}, {4, 3}}},
        {270, {{5, 5}, {6, 5}, {7, 5}, {5, 4}, {6, 4}, {7, 4}}},
    };
    FieldElement element;
    element.size = {2, 3};
    for (const Case& c : cases) {
        SCOPED_TRACE("angle " + std::to_string(c.angle));
        EXPECT_EQ(element.GetGridCells({5, 5}, c.angle), c.cells);
    }
    FieldElement car;
    car.size = {1, 2};
    EXPECT_EQ(car.GetGridCells({3, 4}, 90), (std::vector<Vec2Int>{{3, 4}, {2, 4}}));
}

TEST_F(PlacementTest, EditorOperationsRejectOtherAngles) {
    FieldElement element;
    element.size = {1, 2};
    // -90 is refused here although QuarterTurn accepts it.
    for (int angle : {45, -90, 360}) {
        SCOPED_TRACE("angle " + std::to_string(angle));
        eng::Log::Clear();
        EXPECT_TRUE(element.GetGridCells({3, 4}, angle).empty());
        EXPECT_TRUE(eng::Log::Contains("Incorect angle in GetGridCells"));
        // Zero is also the regular answer for angle 0, so only the log tells a refusal apart.
        EXPECT_EQ(FieldElement::GetOffset(64, angle), eng::Vec2(0, 0));
        EXPECT_TRUE(eng::Log::Contains("Incorect angle in GetOffset"));
    }
}

TEST_F(PlacementTest, FootprintsTooLargeOrTooFarOutHaveNoCells) {
    struct Case {
        Vec2Int size, anchor;
        const char* message;
    };
    // The limits hold whatever the angle: an anchor at the largest int is refused even at 180,
    // where the cells would run towards smaller x. The smallest int is written as a subtraction
    // because 2147483648 does not fit an int.
    const Case cases[] = {
        {{100000, 100000}, {0, 0}, "Footprint size out of bounds in GetGridCells"},
        {{0, 2}, {0, 0}, "Footprint size out of bounds in GetGridCells"},
        {{2, 3}, {2147483647, 0}, "Anchor out of bounds in GetGridCells"},
        {{2, 3}, {0, -2147483647 - 1}, "Anchor out of bounds in GetGridCells"},
    };
    for (const Case& c : cases) {
        eng::Log::Clear();
        FieldElement element;
        element.size = c.size;
        for (int angle : {0, 90, 180, 270}) EXPECT_TRUE(element.GetGridCells(c.anchor, angle).empty());
        EXPECT_TRUE(eng::Log::Contains(c.message));
    }
}

TEST_F(PlacementTest, EditorGeometry) {
    EXPECT_EQ(FieldElement::GetOffset(64, 0), eng::Vec2(0, 0));
    EXPECT_EQ(FieldElement::GetOffset(64, 90), eng::Vec2(64, 0));
    EXPECT_EQ(FieldElement::GetOffset(64, 180), eng::Vec2(64, 64));
    EXPECT_EQ(FieldElement::GetOffset(64, 270), eng::Vec2(0, 64));
    EXPECT_TRUE(eng::Log::Lines().empty());

    FieldElement element;
    element.size = {2, 3};
    element.horizontalOffset = 4;
    element.verticalOffset = 6;
    // The offsets are taken off on both sides: 2 * 50 - 2 * 4 = 92, and below 3 * 50 - 2 * 6 =
    // 138.
    EXPECT_EQ(element.GetWidth(50), 92);
    EXPECT_EQ(element.GetHeight(50), 138);
    const eng::Rect full = element.GetFullRect(10, 20, 50);
    EXPECT_EQ((std::vector<float>{full.x, full.y, full.width, full.height}), (std::vector<float>{10, 20, 100, 150}));
    // The corner moves in by one offset, to 10 + 4 and 20 + 6, so the inset stays centred in the
    // full rectangle.
    const eng::Rect inset = element.GetRect(10, 20, 50);
    EXPECT_EQ((std::vector<float>{inset.x, inset.y, inset.width, inset.height}), (std::vector<float>{14, 26, 92, 138}));
}

} // namespace
