/*
 * Builds small scenes of colliders and bodies, lets simulated time run, then checks positions,
 * velocities, sleep and reported contacts. The fixture supplies a ground and a crate, while the
 * tests of meshes and breaking pieces build their own nodes. Time moves through runFrames and
 * runSeconds, so a push made beforehand shows in the velocity after those calls. Gravity and the
 * fixed step are global settings, set before any frame runs.
 */
#include "engine/assets/fields.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/mesh.h"
#include "engine/scene/time.h"
#include "support/stage.h"

using engine::ForceMode;
using engine::Node;
using engine::Rigidbody;
using engine::Vec3;
namespace physics = engine::physics;

namespace {

/// Keeps what its node's body or collider touched.
class Recorder : public engine::Component, public engine::CollisionListener {
public:
    void onCollisionEnter(const engine::Collision& collision) override { heard.push_back(collision); }
    std::vector<engine::Collision> heard;
};

class BodyTest : public support::Stage {
protected:
    // The box is 1 thick and centred at y = -0.5, so its top face is at y = 0 and a unit box lying
    // on it has its centre at 0.5.
    Node& ground() {
        return build(R"({"name": "Ground", "position": [0, -0.5, 0],
                         "components": {"BoxCollider": {"size": [20, 1, 20]}}})");
    }

    Node& crate(Vec3 position) {
        Node& node = Node::create("Crate");
        node.setPosition(position);
        node.add<engine::BoxCollider>();
        node.add<Rigidbody>();
        return node;
    }
};

class RestingTest : public BodyTest, public testing::WithParamInterface<float> {};

TEST_P(RestingTest, ADroppedBodyComesToRestOnTheGround) {
    engine::time::setFixedStep(GetParam());
    ground();
    Node& node = build(R"({"name": "Crate", "position": [0.3, 3, -0.2], "rotation": [0, 30, 0],
                          "components": {"BoxCollider": {}, "Rigidbody": {"mass": 2}}})");
    const Rigidbody& body = *node.get<Rigidbody>();
    // With gravity of 9.81, a fall of 0.4 s covers about 0.78 and reaches a speed of 3.9, past
    // both bounds. The underside starts 2.5 above the ground, about 0.7 s away, so the crate is
    // still in the air.
    runSeconds(0.4f);
    EXPECT_LT(node.position().y, 3 - 0.5f) << "it falls";
    EXPECT_LT(body.velocity().y, -2);

    runSeconds(4);
    EXPECT_NEAR(node.position().y, 0.5f, 0.01f) << "it lies on the ground, not in it";
    EXPECT_NEAR(node.position().x, 0.3f, 0.03f) << "it lands flat, so it hardly slides";
    EXPECT_NEAR(node.eulerAngles().y, 30, 0.5f);
    EXPECT_LT(glm::length(body.velocity()), 0.01f);
    EXPECT_TRUE(body.isSleeping());
}

INSTANTIATE_TEST_SUITE_P(FixedSteps, RestingTest, testing::Values(0.02f, 0.001f));

TEST_F(BodyTest, AConvexMeshPieceFallsOntoAMeshFloor) {
    // The floor faces up, so it is solid from above; the piece, a tetrahedron, is solid as its hull.
    auto floor = std::make_shared<engine::Mesh>();
    floor->positions = {{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}};
    // The first triangle gives cross(b - a, c - a) = (0, 0, 20) x (20, 0, 20) = (0, 400, 0), which
    // points up. The reverse order would turn the solid side down, and the piece would fall
    // through.
    floor->indices = {0, 1, 2, 0, 2, 3};
    Node::create("Floor").add<engine::MeshCollider>().setMesh(floor);
    auto piece = std::make_shared<engine::Mesh>();
    piece->positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    piece->indices = {0, 1, 2, 0, 3, 1, 0, 2, 3, 1, 3, 2};
    Node& node = Node::create("Piece");
    node.setPosition({0, 2, 0});
    auto& collider = node.add<engine::MeshCollider>();
    collider.setMesh(piece);
    collider.setConvex(true);
    node.add<Rigidbody>();
    runSeconds(4);
    EXPECT_NEAR(node.position().y, 0, 0.01f) << "its flat base lies on the floor";
    EXPECT_TRUE(node.get<Rigidbody>()->isSleeping());
}

TEST_F(BodyTest, EachForceModeChangesTheVelocityByItsOwnRule) {
    struct Case {
        ForceMode mode;
        Vec3 velocity; ///< After one step of 0.02 s, for a body of 2 kg pushed by (0, 0, 10).
    };
    physics::setGravity({});
    // Force counts both step and mass: 10 * 0.02 / 2 = 0.1. Acceleration leaves out the mass, 10 *
    // 0.02 = 0.2; Impulse leaves out the step, 10 / 2 = 5; VelocityChange leaves out both.
    const Case cases[] = {{ForceMode::Force, {0, 0, 0.1f}},
                          {ForceMode::Acceleration, {0, 0, 0.2f}},
                          {ForceMode::Impulse, {0, 0, 5}},
                          {ForceMode::VelocityChange, {0, 0, 10}}};
    for (const Case& push : cases) {
        Node& node = crate({});
        Rigidbody& body = *node.get<Rigidbody>();
        body.mass = 2;
        // A push is spent in one step. Four frames make 0.067 s, room for three steps, so a later
        // pass of this loop may hold two; a Force still at work in the second would give 0.2
        // instead of 0.1.
        body.addForce({0, 0, 10}, push.mode);
        runFrames(2); // The first frame of 1/60 s holds no fixed step of 0.02 s.
        EXPECT_NEAR(glm::distance(body.velocity(), push.velocity), 0, 1e-4f) << static_cast<int>(push.mode);
        // The next crate is made at the same spot, and one left there would overlap it and disturb
        // its velocity.
        node.destroyNow();
    }
}

TEST_F(BodyTest, AnExplosionPushesBodiesAwayWithinItsRadius) {
    physics::setGravity({});
    Rigidbody& left = *crate({-2, 0, 0}).get<Rigidbody>();
    Rigidbody& right = *crate({1, 0, 0}).get<Rigidbody>();
    Rigidbody& far = *crate({0, 0, 8}).get<Rigidbody>();
    // The push fades linearly with the distance to the body's centre: 10 * (1 - 2 / 5) = 6 at 2
    // units, 8 at 1 unit, and nothing at 8.
    for (Rigidbody* body : {&left, &right, &far})
        body->addExplosionForce(10, {0, 0, 0}, 5, 0, ForceMode::Impulse);
    runFrames(2);
    EXPECT_NEAR(left.velocity().x, -10 * (1 - 2 / 5.0f), 1e-3f);
    EXPECT_NEAR(right.velocity().x, 10 * (1 - 1 / 5.0f), 1e-3f) << "nearer is harder";
    EXPECT_EQ(far.velocity(), Vec3()) << "beyond the radius";

    // Pushed from below its middle, a body goes up as well as away.
    Rigidbody& lifted = *crate({3, 0, 0}).get<Rigidbody>();
    // A radius of 0 turns the fading off, so the full 10 arrives at distance 3. The lift of 3
    // lowers the source of the push to (0, -3, 0), from where the body lies along (1, 1, 0): 7.07
    // each way.
    lifted.addExplosionForce(10, {0, 0, 0}, 0, 3, ForceMode::VelocityChange);
    runFrames(2);
    EXPECT_NEAR(lifted.velocity().x, 10 / std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(lifted.velocity().y, 10 / std::sqrt(2.0f), 1e-3f);
}

TEST_F(BodyTest, ATouchIsHeardOnceByBothSides) {
    Node& floor = ground();
    auto& floorEars = floor.add<Recorder>();
    Node& node = crate({0, 1.2f, 0});
    // A bounce would part the two and begin a second touch, and the counts below expect exactly
    // one.
    node.get<Rigidbody>()->bounciness = 0;
    // The collider sits on a child, so the body's node hears for it.
    node.get<engine::BoxCollider>()->destroyNow();
    node.addChild("Shell").add<engine::BoxCollider>();
    auto& crateEars = node.add<Recorder>();
    runSeconds(2);

    ASSERT_EQ(crateEars.heard.size(), 1u);
    EXPECT_EQ(crateEars.heard[0].other.get(), floor.get<engine::BoxCollider>());
    EXPECT_NEAR(glm::distance(crateEars.heard[0].normal, {0, 1, 0}), 0, 1e-3f) << "away from the ground";
    EXPECT_NEAR(crateEars.heard[0].point.y, 0, 0.05f);
    ASSERT_EQ(floorEars.heard.size(), 1u);
    EXPECT_EQ(&floorEars.heard[0].other->node(), node.find("Shell"));
    EXPECT_NEAR(floorEars.heard[0].normal.y, -1, 1e-3f);
}

TEST_F(BodyTest, AKinematicBodyStaysWhereItIsPutAndAMovedBodyJumps) {
    ground();
    Node& held = crate({0, 2, 0});
    Rigidbody& body = *held.get<Rigidbody>();
    body.setVelocity({1, 0, 0});
    body.setKinematic(true);
    EXPECT_EQ(body.velocity(), Vec3()) << "becoming kinematic stops it dead";
    // The impulse must neither move the kinematic body nor be kept for later: released with it,
    // the body would shoot up instead of falling below 1.8.
    body.addForce({0, 100, 0}, ForceMode::Impulse);
    runSeconds(0.5f);
    EXPECT_EQ(held.position(), Vec3(0, 2, 0));

    body.setKinematic(false);
    runSeconds(0.3f);
    EXPECT_LT(held.position().y, 1.8f) << "it falls once it is let go";
    held.setPosition({5, 4, 0});
    runFrames(2);
    EXPECT_NEAR(held.position().x, 5, 1e-3f);
    EXPECT_GT(held.position().y, 3.5f);
}

TEST_F(BodyTest, BodiesAreShownBetweenTheirLastTwoSteps) {
    engine::time::setFixedStep(0.1f);
    physics::setGravity({});
    Node& node = crate({});
    node.get<Rigidbody>()->setVelocity({6, 0, 0});
    std::vector<float> seen;
    // Without blending, the position would stand still for five frames and then leap by 0.6. The
    // comparison starts at index 7 because the body has not moved before the first step.
    for (int frame = 0; frame < 18; ++frame) {
        runFrames(1);
        seen.push_back(node.position().x);
    }
    // Six frames go to a step, and it moves 0.6 in a step; a frame shows a sixth of the way on.
    for (std::size_t i = 7; i < seen.size(); ++i)
        EXPECT_NEAR(seen[i] - seen[i - 1], 0.1f, 1e-3f) << "frame " << i;
}

TEST_F(BodyTest, PiecesGivenBodiesAsTheyBreakLooseFlyApartAndComeToRest) {
    // As a breakable does it: the hidden pieces are shown, let go of the whole, given a body and a collider
    // from their own mesh, and blown apart, all in one frame; they stay below the node that held them.
    ground();
    auto cube = std::make_shared<engine::Mesh>();
    for (const float x : {-0.1f, 0.1f})
        for (const float y : {-0.1f, 0.1f})
            for (const float z : {-0.1f, 0.1f})
                cube->positions.emplace_back(x, y, z);
    cube->indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                     2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    Node& whole = Node::create("Fruit");
    whole.setPosition({0, 1, 0});
    whole.setLocalScale(Vec3(1.5f));
    Node& parts = whole.addChild("Parts");
    const Vec3 offsets[] = {{0.2f, 0, 0}, {-0.2f, 0, 0}, {0, 0, 0.2f}, {0, 0, -0.2f}};
    for (const Vec3& offset : offsets) {
        Node& piece = parts.addChild("Piece");
        piece.setLocalPosition(offset);
        piece.add<engine::MeshRenderer>().mesh = cube;
    }
    parts.setActive(false);
    runFrames(2);

    parts.setActive(true);
    parts.setParent(nullptr);
    parts.setLocalScale(whole.localScale());
    for (Node* piece : parts.children()) {
        piece->add<Rigidbody>();
        // No mesh is set here, so the collider uses the one on the piece's MeshRenderer.
        auto& collider = piece->add<engine::MeshCollider>();
        collider.setConvex(true);
        collider.setInflated(true);
        piece->get<Rigidbody>()->addExplosionForce(200, whole.position(), 3, 0.05f);
    }
    whole.setActive(false);
    runSeconds(6);

    for (std::size_t i = 0; i < parts.children().size(); ++i) {
        SCOPED_TRACE(i);
        const Node& piece = *parts.children()[i];
        const Vec3 away = piece.position() - Vec3(0, 1, 0);
        // The offset is 0.2 long, so a product of 0.1 means 0.5 outward, against the 0.3 at which
        // the scaled piece started. Child i must still be the piece made from offset i.
        EXPECT_GT(glm::dot(Vec3(away.x, 0, away.z), offsets[i]), 0.1f) << "it flew away from the middle";
        EXPECT_NEAR(piece.position().y, 0.15f, 0.03f) << "it lies on the ground at its scale";
        EXPECT_TRUE(piece.get<Rigidbody>()->isSleeping());
    }
}

} // namespace
