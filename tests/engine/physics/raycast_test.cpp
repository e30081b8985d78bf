/*
 * Casts rays at colliders placed mostly along the z axis and compares the distance, point, normal
 * and owner of what they meet. A single cast gives the nearest hit or nothing, while raycastAll
 * fills a caller's buffer and returns how many slots it used. Scenes are changed between casts
 * without running a frame, so the answers must come from the current state of the nodes. The last
 * test repeats such casts while heap allocations are counted.
 */
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/resources/mesh.h"
#include "support/counted_allocations.h"
#include "support/stage.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

using engine::Node;
using engine::Ray;
using engine::RaycastHit;
using engine::Vec3;
namespace physics = engine::physics;

namespace {

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(glm::distance(actual, expected), 0, tolerance)
        << actual.x << ", " << actual.y << ", " << actual.z;
}

const Ray alongZ{{0, 0, 0}, {0, 0, 1}};

class RaycastTest : public support::Stage {
protected:
    Node& box(std::string name, Vec3 position, Vec3 size = Vec3(1)) {
        Node& node = Node::create(std::move(name));
        node.setPosition(position);
        node.add<engine::BoxCollider>().setShape({}, size);
        return node;
    }

    /// A unit cube of triangles, each face wound clockwise from outside.
    static std::shared_ptr<engine::Mesh> cube() {
        // The bits of the index choose the corner: bit 0 gives x, bit 1 y and bit 2 z, so corner 6
        // is (-0.5, 0.5, 0.5). The face table below depends on this numbering.
        auto mesh = std::make_shared<engine::Mesh>();
        for (int i = 0; i < 8; ++i)
            mesh->positions.push_back(
                Vec3((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f));
        // Each face lists its corners so that cross(b - a, c - a) points out.
        const std::array<std::array<std::uint32_t, 4>, 6> faces{
            {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}}};
        for (const auto& f : faces)
            mesh->indices.insert(mesh->indices.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
        return mesh;
    }
};

struct ShapeCase {
    const char* name;
    const char* components;
    // The ray starts at the origin, so this is also the z of the point it meets.
    float distance;
    Vec3 normal;
};

// The distances are 5 less the half-extent along z. A capsule's height includes its round ends, so
// along the ray it is met at 5 - 1.5 = 3.5, and across it at 5 - 0.5 = 4.5. The off-centre box
// adds its centre first: 5 + 1 - 0.5 = 5.5.
TEST_F(RaycastTest, EachShapeIsMetWhereItsSurfaceIs) {
    // Each stands at z = 5, turned a quarter about y where its axis matters, and is met along z.
    const ShapeCase cases[] = {
        {"box", R"({"BoxCollider": {"size": [1, 1, 2]}})", 4, {0, 0, -1}},
        {"off-centre box", R"({"BoxCollider": {"center": [0, 0, 1], "size": [1, 1, 1]}})", 5.5f, {0, 0, -1}},
        {"sphere", R"({"SphereCollider": {"radius": 2}})", 3, {0, 0, -1}},
        {"capsule along the ray",
         R"({"CapsuleCollider": {"radius": 0.5, "height": 3, "direction": "Z"}})",
         3.5f,
         {0, 0, -1}},
        {"capsule across it",
         R"({"CapsuleCollider": {"radius": 0.5, "height": 3, "direction": "X"}})",
         4.5f,
         {0, 0, -1}},
        {"disc facing it",
         R"({"CylinderCollider": {"radius": 1, "height": 0.1, "direction": "Z"}})",
         4.95f,
         {0, 0, -1}},
        {"cylinder across it",
         R"({"CylinderCollider": {"radius": 1, "height": 4, "direction": "Y"}})",
         4,
         {0, 0, -1}},
    };
    for (const ShapeCase& shape : cases) {
        SCOPED_TRACE(shape.name);
        Node& node = build(std::string(R"({"position": [0, 0, 5], "components": )") + shape.components + "}");
        const auto hit = physics::raycast(alongZ);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->distance, shape.distance, 1e-4f);
        expectNear(hit->point, {0, 0, shape.distance});
        expectNear(hit->normal, shape.normal);
        EXPECT_EQ(&hit->collider->node(), &node);
        // The start is only 0.04 deep because the disc is 0.1 thick; a start 0.1 or more further
        // on would already be out at its back.
        EXPECT_FALSE(physics::raycast({hit->point + Vec3(0, 0, 0.04f), {0, 0, 1}}))
            << "a ray from just inside meets nothing";
        EXPECT_FALSE(physics::raycast({{0, 3, 0}, {0, 0, 1}})) << "a ray beside it passes";
        EXPECT_FALSE(physics::raycast(alongZ, 2)) << "a short ray stops before it";
        // All cases stand at the same place, so one left behind could be met instead of the next.
        node.destroyNow();
    }
}

TEST_F(RaycastTest, RaysSeePosesAndSwitchesAsTheyAreNow) {
    Node& node = box("Box", {0, 0, 5});
    // This is the only frame in the test. The moves, scalings and switches below are followed
    // directly by casts, so a collider whose pose was refreshed only once a frame would fail them.
    runFrames(1);

    node.setPosition({0, 3, 5});
    EXPECT_FALSE(physics::raycast(alongZ)) << "moved away";
    node.setPosition({0, 0, 8});
    ASSERT_TRUE(physics::raycast(alongZ));
    EXPECT_NEAR(physics::raycast(alongZ)->distance, 7.5f, 1e-4f) << "moved on";

    // The box is at z = 8 and now reaches 2 to either side, from 6 to 10. The ray from z = 20
    // further down therefore also travels 10.
    node.setLocalScale({1, 1, 4});
    EXPECT_NEAR(physics::raycast(alongZ)->distance, 6, 1e-4f) << "stretched";

    // A ray from the far side meets the mirrored box from outside, with its normal pointing out.
    node.setLocalScale({1, 1, -4});
    const auto back = physics::raycast({{0, 0, 20}, {0, 0, -1}});
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->distance, 10, 1e-4f);
    expectNear(back->normal, {0, 0, 1});

    node.get<engine::BoxCollider>()->setEnabled(false);
    EXPECT_FALSE(physics::raycast(alongZ)) << "switched off";
    node.get<engine::BoxCollider>()->setEnabled(true);
    EXPECT_TRUE(physics::raycast(alongZ)) << "switched on";
    node.setActive(false);
    EXPECT_FALSE(physics::raycast(alongZ)) << "its node switched off";
    node.setActive(true);
    EXPECT_TRUE(physics::raycast(alongZ));

    // The ray runs in the very plane the box is flattened into, and still must not meet it.
    node.setLocalScale({1, 0, 1});
    EXPECT_FALSE(physics::raycast(alongZ)) << "flattened";
}

TEST_F(RaycastTest, AllHitsComeNearestFirstAndAFullBufferKeepsTheNearest) {
    // The boxes are made out of order, so the order of the hits can't come from the order of
    // creation.
    box("Far", {0, 0, 9});
    box("Near", {0, 0, 3});
    box("Middle", {0, 0, 6});
    box("Aside", {4, 0, 6});

    std::array<RaycastHit, 4> room;
    ASSERT_EQ(physics::raycastAll(alongZ, room), 3);
    EXPECT_EQ(room[0].collider->node().name(), "Near");
    EXPECT_EQ(room[1].collider->node().name(), "Middle");
    EXPECT_EQ(room[2].collider->node().name(), "Far");
    EXPECT_NEAR(room[1].distance, 5.5f, 1e-4f);

    std::array<RaycastHit, 2> small;
    // Distances stay in world units whatever the direction's length: 2.5 here, not 0.25. Far was
    // made first, yet it is the one dropped when two slots must hold three hits.
    ASSERT_EQ(physics::raycastAll({{0, 0, 0}, {0, 0, 10}}, small), 2) << "the direction may have any length";
    EXPECT_EQ(small[0].collider->node().name(), "Near");
    EXPECT_EQ(small[1].collider->node().name(), "Middle");
    EXPECT_NEAR(small[0].distance, 2.5f, 1e-4f);

    EXPECT_EQ(physics::raycastAll(alongZ, room, 6), 2) << "the farthest lies beyond the ray";
    // A zero vector can't be normalized, so this case has to end in no hits before any distance is
    // worked out.
    EXPECT_EQ(physics::raycastAll({{0, 0, 0}, {0, 0, 0}}, room), 0) << "a ray with no direction";
}

TEST_F(RaycastTest, LayersAndTriggersAreLeftOutWhenAsked) {
    Node& ignored = box("Ignored", {0, 0, 2});
    ignored.setLayer(engine::Layer::named("Ignore Raycast"));
    Node& trigger = box("Trigger", {0, 0, 4});
    trigger.get<engine::BoxCollider>()->setTrigger(true);
    Node& ground = box("Ground", {0, 0, 6});
    ground.setLayer(engine::Layer::named("ground"));

    EXPECT_EQ(physics::raycast(alongZ)->collider->node().name(), "Trigger");
    // This setting is global and holds for the casts that follow, so the one with the Default mask
    // has to pass through the trigger too.
    physics::setQueriesHitTriggers(false);
    EXPECT_EQ(physics::raycast(alongZ)->collider->node().name(), "Ground");
    // The plain casts above pass over this layer although its box is nearest; naming the layer in
    // a mask brings it back.
    EXPECT_EQ(physics::raycast(alongZ, physics::unlimited, engine::LayerMask::only({"Ignore Raycast"}))
                  ->collider->node()
                  .name(),
              "Ignored");
    EXPECT_FALSE(physics::raycast(alongZ, physics::unlimited, engine::LayerMask::only({"Default"})));
}

TEST_F(RaycastTest, AMeshIsMetOnItsFrontFacesEvenWhenMirrored) {
    Node& node = Node::create("Crate");
    node.setPosition({0, 0, 5});
    auto& collider = node.add<engine::MeshCollider>();
    collider.setMesh(cube());

    const auto front = physics::raycast(alongZ);
    ASSERT_TRUE(front);
    EXPECT_NEAR(front->distance, 4.5f, 1e-4f);
    expectNear(front->normal, {0, 0, -1});
    EXPECT_FALSE(physics::raycast({{0, 0, 5}, {0, 0, 1}})) << "from inside, every face is a back face";

    // Mirroring one axis reverses the winding of the triangles in the world, so without a
    // correction the outer faces would count as back faces. The side at x = -0.5 * 2 = -1 is met
    // from x = -5 after 4 units.
    node.setLocalScale({-2, 1, 1});
    const auto mirrored = physics::raycast({{-5, 0, 5}, {1, 0, 0}});
    ASSERT_TRUE(mirrored);
    EXPECT_NEAR(mirrored->distance, 4, 1e-4f);
    expectNear(mirrored->normal, {-1, 0, 0});

    // As a hull, a flat square is met from either side.
    auto square = std::make_shared<engine::Mesh>();
    square->positions = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    square->indices = {0, 1, 2, 0, 2, 3};
    node.setLocalScale(Vec3(1));
    collider.setMesh(square);
    EXPECT_TRUE(physics::raycast(alongZ));
    EXPECT_FALSE(physics::raycast({{0, 0, 10}, {0, 0, -1}})) << "a lone face has no back";
    collider.setConvex(true);
    // The hull of a flat square has no thickness of its own. The wider tolerance of 0.02 below
    // leaves room for what inflating adds.
    collider.setInflated(true);
    const auto hull = physics::raycast({{0, 0, 10}, {0, 0, -1}});
    ASSERT_TRUE(hull);
    EXPECT_NEAR(hull->distance, 5, 0.02f);
    expectNear(hull->normal, {0, 0, 1});
}

TEST_F(RaycastTest, RaysIntoACallersBufferAllocateNothing) {
    // As a shot's hit scan: fifty short casts along a curve into thirty slots, through every kind of shape,
    // with one collider moved and another switched off between them.
    box("Box", {0, 0, 5});
    Node& moving = box("Moving", {0, 1, 8});
    build(R"({"name": "Ball", "position": [0, 0, 12], "components": {"SphereCollider": {}}})");
    build(R"({"name": "Pill", "position": [0, 0, 16], "components": {"CapsuleCollider": {}}})");
    build(R"({"name": "Post", "position": [0, 0, 20], "components": {"CylinderCollider": {}}})");
    Node& crate = Node::create("Crate");
    crate.setPosition({0, 0, 24});
    crate.add<engine::MeshCollider>().setMesh(cube());
    Node& piece = Node::create("Piece");
    piece.setPosition({0, 0, 28});
    auto& hull = piece.add<engine::MeshCollider>();
    hull.setMesh(cube());
    hull.setConvex(true);
    auto& off = box("Off", {0, 0, 30}).require<engine::BoxCollider>();
    // The mask is made before counting starts, so that looking up its names can't add to the
    // count.
    const engine::LayerMask grounds = engine::LayerMask::only({"Default"});
    runFrames(1);

    std::array<RaycastHit, 30> slots;
    int met = 0;
    support::countingAllocations = true;
    Vec3 previous{0, 0.5f, 0};
    // Fifty steps of 0.64 lead to z = 32, past the last shape at 30. Each short cast is limited to
    // its own piece of the curve, so the pieces join end to end.
    for (int step = 1; step <= 50; ++step) {
        const float z = 0.64f * static_cast<float>(step);
        const Vec3 here{0, 0.5f * std::sin(z / 10), z};
        met += physics::raycastAll({previous, here - previous}, slots, glm::distance(here, previous));
        met += physics::raycast({previous, here - previous}, physics::unlimited, grounds) ? 1 : 0;
        previous = here;
        // At step 10 the curve is at z = 6.4, so the box drops into its path just before the casts
        // get there.
        if (step == 10)
            moving.setPosition({0, 0, 8});
        if (step == 20)
            off.setEnabled(false);
    }
    // Counting stops before the checks, since the test framework may allocate on its own account.
    support::countingAllocations = false;
    EXPECT_EQ(support::allocations, 0);
    EXPECT_GT(met, 7) << "the casts met the shapes on their way";
}

} // namespace
