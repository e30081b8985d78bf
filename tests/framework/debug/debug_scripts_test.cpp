/*
 * Drives the debugging components on the test stage: coloured log lines, an orbiting camera, a
 * trail of points before the camera, and a model that fingers turn and scale. Touches are given to
 * the host and take effect when frames run, so frames stand between a touch and the check of its
 * result. Positions, angles and scales that come out of float arithmetic are compared within small
 * tolerances.
 */
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "framework/debug/camera_orbit.h"
#include "framework/debug/debug_ex.h"
#include "framework/debug/finger_control_target.h"
#include "framework/debug/full_turbo.h"
#include "framework/debug/gl_draw_lines.h"
#include "support/stage.h"

#include <glm/geometric.hpp>
#include <gmock/gmock.h>

namespace {

using engine::Vec2;
using engine::Vec3;

class DebugScriptsTest : public support::Stage {
protected:
    DebugScriptsTest() {
        // Registered before any test body runs, since the scene and the JSON nodes refer to
        // components by name.
        engine::registerComponents<GLDrawLines, CameraOrbit, FingerControlTarget, FullTurbo,
                                   Find_Missing_Shader>();
    }
};

TEST_F(DebugScriptsTest, LogLinesCarryTheirColourMarkup) {
    EXPECT_EQ(DebugEx::colored("hit", DebugEx::RED), "<color=red>hit</color>");
    DebugEx::LogWarning("wind up", DebugEx::YELLOW);
    EXPECT_TRUE(log.saw("<color=yellow>wind up</color>"));
    DebugEx::LogError("lost", DebugEx::PURPLE);
    EXPECT_THAT(log.takeErrors(), testing::ElementsAre(testing::HasSubstr("<color=purple>lost</color>")));
}

TEST_F(DebugScriptsTest, TheScenePlaysItsScriptsWithoutAnError) {
    ASSERT_TRUE(engine::scene::load("DebugScripts"));
    runFrames(3);
    EXPECT_EQ(engine::time::targetFrameRate(), 60);

    // The orbit keeps its distance and looks at the model while it turns round it.
    engine::Node& camera = *engine::scene::find("Main Camera");
    const Vec3 model = engine::scene::find("Pivot")->position();
    const Vec3 before = camera.position();
    runFrames(20);
    EXPECT_NEAR(glm::distance(camera.position(), model), 12, 1e-3);
    // The dot product of two unit vectors is 1 only when they point the same way.
    EXPECT_NEAR(glm::dot(camera.forward(), glm::normalize(model - camera.position())), 1, 1e-4);
    // A camera that stood still could pass the two checks above, so its movement is checked too.
    EXPECT_GT(glm::distance(camera.position(), before), 0.5f);
}

TEST_F(DebugScriptsTest, TheTrailTakesScreenPointsOnTheNearPlaneAndEmptiesThreeSecondsAfterAClear) {
    engine::Node& eye = build(R"({"name": "eye", "tag": "MainCamera",
                                  "components": {"Camera": {}, "GLDrawLines": {}}})");
    GLDrawLines& trail = *eye.get<GLDrawLines>();
    // This point lies a mere 0.005 from the origin and is not taken, so three calls leave two
    // points and the first one kept is (100, 200).
    trail.addPoint({0.005f, 0, 0});
    trail.addPoint({100, 200, 0});
    trail.addPoint({300, 200, 0});
    ASSERT_EQ(trail.worldPoints().size(), 2u);
    EXPECT_EQ(trail.screenPoints()[0], Vec3(100, 200, 0));
    const engine::Camera& camera = *eye.get<engine::Camera>();
    // The z of a screen point is its depth before the camera, which on the near plane equals
    // nearClip.
    EXPECT_NEAR(camera.worldToScreenPoint(trail.worldPoints()[1]).z, camera.nearClip, 1e-4);

    trail.clearPoint();
    // Clearing only starts a wait of three seconds: the points are still there after 2.5 and gone
    // after 3.5.
    runSeconds(2.5f);
    EXPECT_EQ(trail.worldPoints().size(), 2u);
    runSeconds(1);
    EXPECT_TRUE(trail.worldPoints().empty());
    EXPECT_TRUE(trail.screenPoints().empty());
}

TEST_F(DebugScriptsTest, OneFingerTurnsTheModelAndTwoPinchItsScaleNoSmallerThanTheFloor) {
    engine::Node& model =
        build(R"({"name": "model", "components": {"FingerControlTarget": {"speed": 0.5}}})");
    host.fingerDown({100, 100}, 0);
    runFrames();
    host.fingerMove({140, 100}, 0);
    runFrames();
    // 40 pixels to the right at 0.5 degrees a pixel: 20 degrees about the down axis.
    EXPECT_NEAR(model.eulerAngles().y, 340, 1e-2);
    // Lifting the finger and running frames ends the drag before the pinch begins with fresh
    // touches.
    host.fingerUp({140, 100}, 0);
    runFrames(2);

    host.fingerDown({100, 100}, 0);
    host.fingerDown({200, 100}, 1);
    runFrames();
    host.fingerMove({250, 100}, 1);
    runFrames();
    // The fingers part from 100 to 150 pixels, and at 0.01 a pixel this adds 0.5 to the scale of
    // 1.
    EXPECT_NEAR(model.localScale().x, 1.5f, 1e-4);
    host.fingerMove({101, 100}, 1);
    runFrames();
    // 1.5 - 1.49 would fall below the floor, so the scale stays.
    EXPECT_NEAR(model.localScale().x, 1.5f, 1e-4);
}

} // namespace
