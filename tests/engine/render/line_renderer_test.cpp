/*
 * Checks the ribbon of triangles that a line renderer makes for a given eye. The tests share a
 * line of three points along x and an eye that each places as it needs; geometry is asked for anew
 * after a change, since it depends on where the eye and the node are.
 */
#include "engine/render/renderers/line_renderer.h"

#include "support/stage.h"

using engine::LineRenderer;
using engine::Node;
using engine::Vec3;

namespace {

// The members are initialised in the order they stand, so `line` has to come before the `renderer`
// taken from it.
class LineRendererTest : public support::Stage {
protected:
    Node& line = build(R"({"name": "Line", "components": {"LineRenderer": {
        "positions": [[0, 0, 0], [2, 0, 0], [4, 0, 0]], "startWidth": 1, "endWidth": 0.5,
        "widthCurve": [[0, 1], [1, 2]], "startColor": "#ff0000", "endColor": "#0000ff"}}})");
    LineRenderer& renderer = line.require<LineRenderer>();
    Node& eye = Node::create("Eye");
};

TEST_F(LineRendererTest, EachPointGetsItsWidthColourAndPlaceAlongTheLine) {
    eye.setPosition({2, 0, -10});
    const auto drawn = renderer.geometry(eye);
    ASSERT_NE(drawn.mesh, nullptr);
    const auto& mesh = *drawn.mesh;
    // Two vertices for each of three points, and two triangles for each of the two stretches
    // between them.
    ASSERT_EQ(mesh.positions.size(), 6u);
    EXPECT_EQ(mesh.indices.size(), 12u);
    // The width runs from 1 to 0.5 and is multiplied by a curve from 1 to 2: halfway that is 0.75
    // * 1.5 = 1.125.
    const float widths[] = {1, 0.75f * 1.5f, 0.5f * 2};
    const float along[] = {0, 0.5f, 1};
    for (int point = 0; point < 3; ++point) {
        const Vec3 side = mesh.positions[2 * point + 1] - mesh.positions[2 * point];
        EXPECT_NEAR(side.y, widths[point], 1e-4) << "across the line, facing the eye; point " << point;
        EXPECT_NEAR((mesh.positions[2 * point] + side * 0.5f).x, 2.0f * point, 1e-4);
        EXPECT_EQ(mesh.uvs[2 * point].x, along[point]);
        EXPECT_EQ(mesh.colors[2 * point].r, engine::Pixel::of({1 - along[point], 0, along[point], 1}).r);
    }
    const Vec3 a = mesh.positions[mesh.indices[0]], b = mesh.positions[mesh.indices[1]],
               c = mesh.positions[mesh.indices[2]];
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), eye.position() - a), 0)
        << "clockwise as the eye sees it, so the face points at the eye";
    EXPECT_GE(renderer.bounds().extents.y, 0.5f) << "the box holds the width";
}

TEST_F(LineRendererTest, ItTurnsItsFaceToAnEyeAboveAndFollowsItsNodeInLocalSpace) {
    eye.setPosition({2, 10, 0});
    const auto fromAbove = renderer.geometry(eye);
    const Vec3 side = fromAbove.mesh->positions[1] - fromAbove.mesh->positions[0];
    EXPECT_NEAR(side.y, 0, 1e-4);
    // Which edge comes first does not matter here, only that the width now lies along z.
    EXPECT_NEAR(std::abs(side.z), 1, 1e-4);

    renderer.useWorldSpace = false;
    line.setPosition({0, 3, 0});
    line.setEulerAngles({0, -90, 0});
    const auto moved = renderer.geometry(eye);
    const auto& corners = moved.mesh->positions;
    // Vertices 4 and 5 are the two edges of the last point, so their middle is the point itself.
    const Vec3 end = (corners[4] + corners[5]) * 0.5f;
    EXPECT_NEAR(glm::distance(end, line.toWorld({4, 0, 0})), 0, 1e-4);
    EXPECT_NEAR(glm::distance(renderer.bounds().center, line.toWorld({2, 0, 0})), 0, 1e-3);
}

TEST_F(LineRendererTest, FewerThanTwoPlacesDrawNothing) {
    // Two points in the same place count as one, as they give the line no direction.
    for (const std::vector<Vec3>& points : {std::vector<Vec3>{}, {{1, 1, 1}}, {{1, 1, 1}, {1, 1, 1}}}) {
        renderer.positions = points;
        EXPECT_EQ(renderer.geometry(eye).mesh, nullptr) << points.size() << " points";
    }
}

} // namespace
