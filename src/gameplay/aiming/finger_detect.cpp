/*
 * Judges how much of the crosshair a finger hides. Both tests first carry the touch out to the
 * crosshair's depth and then compare the two points in the world. They part there: detect moves on
 * the polygon's remembered state with each call, so its answer depends on earlier calls, while
 * detectByPhase looks at the distance alone and remembers nothing.
 */
#include "gameplay/aiming/finger_detect.h"

#include "engine/render/camera.h"
#include "gameplay/magic_num.h"

FingerDetect::FingerDetect(engine::Camera& c, Hand handLike)
    : eyeCamera(&c), CrosshairRadius(MagicNum::CrossHair_Radius),
      polygonDetect(MagicNum::CrossHair_Radius, handLike) {}

engine::Vec3 FingerDetect::worldTouch(engine::Vec3 crosshair, engine::Vec2 screenTouchPos) const {
    return eyeCamera->screenToWorldPoint({screenTouchPos, crosshair.z});
}

FingerCover FingerDetect::detect(const engine::Node& trans_Crosshair, engine::Vec2 screenTouchPos,
                                 float aimRadio) {
    const engine::Vec3 c = trans_Crosshair.position();
    const engine::Vec3 w = worldTouch(c, screenTouchPos);
    // The polygon moves on before aimRadio is looked at, so its state follows the finger even
    // while the aim is far from a target.
    const PolygonStatus region = polygonDetect.inPolygon({w.x - c.x, w.y - c.y});
    const bool hides = region != PolygonStatus::None && aimRadio < MagicNum::Render_Disappear_Radio_Out;
    return {hides ? CoverCrosshair::FullyCover : CoverCrosshair::Far, glm::length(w - c), {}};
}

FingerCover FingerDetect::detectByPhase(const engine::Node& trans_Crosshair, engine::Vec2 screenTouchPos,
                                        bool drawing) const {
    const engine::Vec3 c = trans_Crosshair.position();
    const engine::Vec3 w = worldTouch(c, screenTouchPos);
    const float d = glm::length(w - c);
    const float b = drawing ? DrawFactor : AimFactor;
    const float r = CrosshairRadius;
    FingerCover result{CoverCrosshair::Far, d, {}};
    // In crosshair radii the bands end at 1, 2 and 3.5 while aiming, and at 1.5, 3 and 5.25 while
    // drawing. A distance right on a limit falls into the next band out.
    if (d < b * r)
        result.cover = CoverCrosshair::FullyCover;
    else if (d < b * PartlyConverFactor * r)
        result.cover = CoverCrosshair::PartlyCover;
    else if (d < b * NearFactor * r)
        result.cover = CoverCrosshair::Near;
    if (result.cover == CoverCrosshair::FullyCover || result.cover == CoverCrosshair::PartlyCover)
        result.expect_rotate = expectAngle(w, c, b);
    return result;
}

engine::Vec2 FingerDetect::expectAngle(engine::Vec3 worldTouPos, engine::Vec3 centerPos, float factor) const {
    // Level with the crosshair this gives -6. A finger 2 * factor radii above gives -12 and one as
    // far below gives 0, so detectByPhase, which asks only within that distance, stays between the
    // two.
    return {(worldTouPos.y - centerPos.y) * -Rotate / (2 * factor * CrosshairRadius) - Rotate, 0};
}
