/*
 * Fits an orthographic camera round eight corner points, taken either from a box or from the main
 * camera's view volume. Both entry points first move the light camera to the middle of the
 * corners, then let frame measure them from there and set size, aspect and clip planes.
 */
#include "framework/shadow/shadow_utils.h"

#include "engine/math/bounds.h"
#include "engine/render/camera.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Corners = std::array<engine::Vec3, 8>;

/// Frames the corners from where the camera stands, looking its way.
void frame(const Corners& corners, engine::Camera& lightCamera) {
    engine::Node& eye = lightCamera.node();
    const engine::Mat4 toEye = engine::worldToEye(eye);
    float widest = 0;
    float highest = 0;
    float nearest = 0;
    float deepest = 0;
    for (std::size_t index = 0; index < corners.size(); ++index) {
        const engine::Vec3 local = engine::transformPoint(toEye, corners[index]);
        widest = std::max(widest, std::abs(local.x));
        highest = std::max(highest, std::abs(local.y));
        // The first corner seeds both depths. With depths from -5 to -2, the camera steps back 5
        // and the far plane is 3; a deepest seeded with 0 would make it 5.
        nearest = index == 0 ? local.z : std::min(nearest, local.z);
        deepest = index == 0 ? local.z : std::max(deepest, local.z);
    }
    // Step back until every corner lies in front.
    if (nearest < 0) {
        eye.setPosition(eye.position() + eye.forward() * nearest);
        deepest -= nearest;
    }
    lightCamera.orthographic = true;
    // The orthographic size is half the height: reaches of 4 across and 2 up give size 2 and
    // aspect 2. Flat corners have no height to divide by, hence the 1.
    lightCamera.setAspect(highest > 0 ? widest / highest : 1);
    lightCamera.orthographicSize = highest;
    lightCamera.nearClip = 0;
    lightCamera.farClip = std::abs(deepest);
}

} // namespace

void ShadowUtils::SetLightCamera(const engine::Bounds& bounds, engine::Camera& lightCamera) {
    lightCamera.node().setPosition(bounds.center);
    frame(bounds.corners(), lightCamera);
}

void ShadowUtils::SetLightCamera(const engine::Camera& mainCamera, engine::Camera& lightCamera) {
    const float t = std::tan(glm::radians(mainCamera.fieldOfView) / 2);
    const float aspect = mainCamera.aspect();
    const engine::Mat4 toWorld = glm::inverse(engine::worldToEye(mainCamera.node()));
    Corners corners;
    engine::Vec3 nearCentre{0};
    engine::Vec3 farCentre{0};
    std::size_t index = 0;
    // Depth is the outer loop, so corners 0 to 3 are near and 4 to 7 far. With a field of view of
    // 90 degrees t is 1, and at aspect 2 and depth 10 the corners lie at x ±20, y ±10.
    for (const float depth : {mainCamera.nearClip, mainCamera.farClip})
        for (const float sx : {-1.0f, 1.0f})
            for (const float sy : {-1.0f, 1.0f}) {
                const engine::Vec3 corner =
                    engine::transformPoint(toWorld, {sx * t * aspect * depth, sy * t * depth, depth});
                (index < 4 ? nearCentre : farCentre) += corner / 4.0f;
                corners[index++] = corner;
            }
    lightCamera.node().setPosition((nearCentre + farCentre) / 2.0f);
    frame(corners, lightCamera);
}
