/*
 * Checks that a raycast hits a CustomerImage only within the polygon collider on its node, and not
 * at all when there is none.
 */
#include "framework/scene/customer_image.h"

#include "engine/ui/event_system.h"
#include "support/stage.h"

namespace {

class CustomerImageTest : public support::Stage {
protected:
    CustomerImageTest() {
        engine::registerComponents<CustomerImage>();
        // This window makes the canvas draw at half scale, which the screen points in the tests
        // count on.
        host.device.windowSize = {540, 960};
    }

    bool hitAt(engine::Vec2 screenPoint) { return !engine::EventSystem::raycast(screenPoint).empty(); }
};

TEST_F(CustomerImageTest, OnlyThePartOfTheImageWithinItsPolygonIsHit) {
    // A square of 400 at half scale, centred on the screen, of which only the lower left triangle counts.
    build(R"({"name": "ui", "components": {"Canvas": {}, "CanvasScaler": {}}, "children": [
        {"name": "wedge", "components": {"RectTransform": {"sizeDelta": [400, 400]},
            "PolygonCollider2D": {"points": [[-200, -200], [200, -200], [-200, 200]]},
            "CustomerImage": {"raycastTarget": true}}}]})");
    runFrames(1);
    // The square covers 170 to 370 across and 380 to 580 up, around 270, 480. This point lies at
    // -140, -120 in the image's own units, on the triangle's side of the slanted edge; 340, 540
    // lies at 140, 120, beyond it.
    EXPECT_TRUE(hitAt({200, 420}));
    EXPECT_FALSE(hitAt({340, 540})) << "inside the rectangle, outside the polygon";
    EXPECT_FALSE(hitAt({100, 480})) << "outside both";
}

TEST_F(CustomerImageTest, WithoutAPolygonNothingOfTheImageIsHit) {
    build(R"({"name": "ui", "components": {"Canvas": {}, "CanvasScaler": {}}, "children": [
        {"name": "plain", "components": {"RectTransform": {"sizeDelta": [400, 400]},
                                         "CustomerImage": {"raycastTarget": true}}}]})");
    runFrames(1);
    // The middle of the image, so nothing but the missing polygon can be the reason for the miss.
    EXPECT_FALSE(hitAt({270, 480}));
}

} // namespace
