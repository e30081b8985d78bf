/*
 * Moves and turns a parent node and checks that a child with a Follower takes on the movement but
 * not the rotation.
 */
#include "app/components.h"
#include "support/stage.h"

using namespace engine;

namespace {

class SceneHelpersTest : public support::Stage {
protected:
    SceneHelpersTest() { registerGameComponents(); }
};

TEST_F(SceneHelpersTest, AFollowerKeepsItsOffsetFromItsParentButNeverTurnsWithIt) {
    Node& carrier = build(R"({"name": "cart", "position": [1, 0, 2], "children": [
        {"name": "lamp", "position": [0, 3, 0], "components": {"Follower": {}}}]})");
    Node& lamp = *carrier.find("lamp");
    runFrames(1);
    carrier.setPosition({5, 1, 2});
    carrier.setEulerAngles({0, 90, 30});
    runFrames(1);
    // The cart at (5, 1, 2) plus the offset (0, 3, 0) makes (5, 4, 2). An offset turned by the
    // cart's 30 degrees would lean sideways and miss that point.
    EXPECT_NEAR(glm::distance(lamp.position(), Vec3{5, 4, 2}), 0, 1e-4f) << "its offset does not turn";
    EXPECT_NEAR(glm::distance(lamp.rotation() * axis::forward, axis::forward), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(lamp.rotation() * axis::up, axis::up), 0, 1e-4f);
}

} // namespace
