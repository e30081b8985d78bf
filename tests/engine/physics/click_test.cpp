/*
 * Sends taps and a ray into small scenes and checks which collider answers. A tap goes from a
 * window position through the main camera into the scene, and the listener on the node of the
 * nearest collider hears it. The last test casts a ray directly and needs no camera.
 */
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/mesh.h"
#include "support/stage.h"

using engine::Node;
using engine::Vec3;
namespace physics = engine::physics;

namespace {

/// Counts the times the pointer went down on its node's collider.
class Button : public engine::Component, public engine::ClickListener {
public:
    void onMouseDown() override { ++clicks; }
    int clicks = 0;
};

class ClickTest : public support::Stage {
protected:
    // The camera is given no pose, so it looks from the origin along +z, and the middle of the
    // window points down the line where the targets stand.
    ClickTest() { build(R"({"name": "Eye", "tag": "MainCamera", "components": {"Camera": {}}})"); }
};

TEST_F(ClickTest, APointerGoingDownOnAColliderIsHeardOnItsNodeOnly) {
    Node& near = build(R"({"name": "Near", "position": [0, 0, 5], "components": {"BoxCollider": {}}})");
    Node& far = build(R"({"name": "Far", "position": [0, 0, 9], "components": {"SphereCollider": {}}})");
    Button& nearButton = near.add<Button>();
    Button& farButton = far.add<Button>();
    const engine::Vec2 middle = engine::Vec2(host.windowSize()) / 2.0f;

    tap(middle);
    EXPECT_EQ(nearButton.clicks, 1) << "once for a tap, though it lasts two frames";
    EXPECT_EQ(farButton.clicks, 0) << "the nearer collider takes it";

    near.setActive(false);
    tap(middle);
    EXPECT_EQ(farButton.clicks, 1);
    tap({10, 10});
    EXPECT_EQ(farButton.clicks, 1) << "beside every collider";
}

TEST_F(ClickTest, AMeshColliderTakesTheMeshOfItsRendererWhenItHasNone) {
    auto square = std::make_shared<engine::Mesh>();
    square->positions = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    square->indices = {0, 1, 2, 0, 2, 3};
    Node& wall = Node::create("Wall");
    wall.setPosition({0, 0, 4});
    auto& renderer = wall.add<engine::MeshRenderer>();
    renderer.mesh = square;
    renderer.setEnabled(false);
    // The collider is never given a mesh, so it must find the renderer's, even with that renderer
    // switched off. The pointer comparison below shows that it shares the mesh and does not copy
    // it.
    wall.add<engine::MeshCollider>();

    const auto hit = physics::raycast({{0, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4, 1e-4f);
    EXPECT_EQ(wall.get<engine::MeshCollider>()->mesh(), square);
}

} // namespace
