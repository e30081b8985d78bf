#include "framework/geometry/math3d.h"
#include "framework/geometry/polygon_2d.h"
#include "framework/geometry/sutherland_hodgman.h"

#include <gmock/gmock.h>

#include <climits>

using engine::Vec2;
using engine::Vec3;
using QV::Util::Plane;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

const std::vector<Vec2> unitSquare = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

TEST(Polygon2DTest, APointIsInsideByTheEvenOddRule) {
    const Polygon2D square(unitSquare);
    // A notch cut into the top of a 4 x 4 square: the point in the notch lies outside although three sides
    // surround it, which a test of the sides alone would get wrong.
    const Polygon2D notched({{0, 0}, {4, 0}, {4, 4}, {3, 4}, {3, 1}, {1, 1}, {1, 4}, {0, 4}});
    struct Case {
        const Polygon2D& polygon;
        Vec2 point;
        bool inside;
    };
    const Case cases[] = {
        {square, {0.5f, 0.5f}, true},  {square, {1.5f, 0.5f}, false}, {square, {-0.5f, 0.5f}, false},
        {square, {0.5f, 1.5f}, false}, {notched, {2, 3}, false},      {notched, {0.5f, 3}, true},
        {notched, {3.5f, 3}, true},    {notched, {2, 0.5f}, true},
    };
    for (const Case& each : cases)
        EXPECT_EQ(each.polygon.PointInPolygon(each.point), each.inside)
            << each.point.x << "," << each.point.y;
    EXPECT_FALSE(Polygon2D().PointInPolygon({0, 0}));
}

TEST(Polygon2DTest, TheMirroredPolygonNegatesEachXInTheSameOrder) {
    const Inverse_Polygon2D mirrored = Inverse_Polygon2D::create(unitSquare);
    EXPECT_THAT(mirrored.Vects(), ElementsAre(Vec2(0, 0), Vec2(-1, 0), Vec2(-1, 1), Vec2(0, 1)));
    EXPECT_TRUE(mirrored.PointInPolygon({-0.5f, 0.5f}));
    EXPECT_FALSE(mirrored.PointInPolygon({0.5f, 0.5f}));
}

TEST(Math3dTest, SetVectorLengthScalesAndGivesZeroForAVectorTooShortToPoint) {
    EXPECT_EQ(Math3d::SetVectorLength({3, 0, 4}, 10), Vec3(6, 0, 8));
    EXPECT_EQ(Math3d::SetVectorLength({0, -2, 0}, -1), Vec3(0, 1, 0));
    EXPECT_EQ(Math3d::SetVectorLength({0.00001f, 0, 0}, 5), Vec3());
}

TEST(Math3dTest, LinePlaneIntersectionMeetsThePlaneAlongAUnitDirection) {
    Vec3 point{9, 9, 9};
    EXPECT_TRUE(Math3d::LinePlaneIntersection(point, {1, 2, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 5}));
    EXPECT_EQ(point, Vec3(1, 2, 5));
    // Behind the line's start the point lies backwards along it.
    EXPECT_TRUE(Math3d::LinePlaneIntersection(point, {0, 0, 8}, {0, 0, 1}, {0, 0, -1}, {0, 0, 5}));
    EXPECT_EQ(point, Vec3(0, 0, 5));
    // The direction is made a unit before it is scaled, so a longer one lands short: 2.5 along, not 5.
    EXPECT_TRUE(Math3d::LinePlaneIntersection(point, {}, {0, 0, 2}, {0, 0, 1}, {0, 0, 5}));
    EXPECT_EQ(point, Vec3(0, 0, 2.5f));

    point = {9, 9, 9};
    EXPECT_FALSE(Math3d::LinePlaneIntersection(point, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 5}));
    EXPECT_EQ(point, Vec3());
}

TEST(Math3dTest, PlaneDistancesAndRayCrossings) {
    EXPECT_FLOAT_EQ(Geometry::DistanceFromPointToPlane({0, 1, 0}, {0, 2, 0}, {5, -1, 3}), -3);
    EXPECT_FLOAT_EQ(Geometry::DistanceFromPointToPlane({0, 2, 0}, {0, 2, 0}, {5, 3, 3}), 2)
        << "a longer normal scales the distance";
    EXPECT_EQ(Intersections::GetRayPlaneIntersectionCoordinate({0, 0, 4}, {0, 0, 1}, {1, 1, 0}, {0, 0, 2}),
              Vec3(1, 1, 4));
    EXPECT_EQ(Intersections::GetRayPlaneIntersectionCoordinate({4, 0, 0}, {-1, 0, 0}, {0, 0, 0}, {1, 1, 0}),
              Vec3(4, 4, 0));
}

TEST(MathUtilityTest, ClampListIndexWrapsRoundTheList) {
    struct Case {
        int index;
        int size;
        int wrapped;
    };
    const Case cases[] = {
        {-1, 4, 3}, {5, 4, 1},  {4, 4, 0},        {-9, 4, 3},      {2, 4, 2},
        {7, 0, 7},  {3, -1, 0}, {INT_MIN, -1, 0}, {5, INT_MAX, 5},
    };
    for (const Case& each : cases)
        EXPECT_EQ(MathUtility::ClampListIndex(each.index, each.size), each.wrapped)
            << each.index << " in " << each.size;
}

/// A level square from (0, 0) to (2, 2) in x and z.
const SutherlandHodgman::Polygon levelSquare = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}};

TEST(SutherlandHodgmanTest, EachPlaneKeepsItsPositiveSideAndCutsTheEdgesThatCrossIt) {
    const Plane xAboveOne{{1, 0, 0}, {1, 0, 0}};
    EXPECT_THAT(SutherlandHodgman::ClipPolygon(levelSquare, {xAboveOne}),
                ElementsAre(Vec3(1, 0, 0), Vec3(2, 0, 0), Vec3(2, 0, 2), Vec3(1, 0, 2)));

    const Plane zBelowOne{{0, 0, 1}, {0, 0, -1}};
    EXPECT_THAT(SutherlandHodgman::ClipPolygon(levelSquare, {xAboveOne, zBelowOne}),
                ElementsAre(Vec3(2, 0, 0), Vec3(2, 0, 1), Vec3(1, 0, 1), Vec3(1, 0, 0)));

    EXPECT_EQ(SutherlandHodgman::ClipPolygon(levelSquare, std::vector<Plane>{}), levelSquare);
}

TEST(SutherlandHodgmanTest, WhatLiesOnTheNegativeSideOrOnThePlaneIsDropped) {
    EXPECT_THAT(SutherlandHodgman::ClipPolygon(levelSquare, {Plane{{5, 0, 0}, {1, 0, 0}}}), IsEmpty());
    // The plane runs through the left edge. An edge that starts on the plane adds nothing, not even its
    // end on the positive side, so of the right edge only its far end is kept.
    EXPECT_THAT(SutherlandHodgman::ClipPolygon(levelSquare, {Plane{{0, 0, 0}, {1, 0, 0}}}),
                ElementsAre(Vec3(2, 0, 2)));
}

TEST(SutherlandHodgmanTest, APolygonIsClippedByTheEdgesOfAnother) {
    // Anticlockwise seen from above, so each edge's plane faces inwards.
    const SutherlandHodgman::Polygon window = {{1, 0, 1}, {3, 0, 1}, {3, 0, 3}, {1, 0, 3}};
    EXPECT_THAT(SutherlandHodgman::ClipPolygon(levelSquare, window),
                ElementsAre(Vec3(1, 0, 1), Vec3(2, 0, 1), Vec3(2, 0, 2), Vec3(1, 0, 2)));
    // An edge of no length gives a plane without a normal, on which every vertex lies.
    const SutherlandHodgman::Polygon withAPoint = {{1, 0, 1}, {1, 0, 1}, {3, 0, 1}, {3, 0, 3}};
    EXPECT_THAT(SutherlandHodgman::ClipPolygon(levelSquare, withAPoint), IsEmpty());
}

} // namespace
