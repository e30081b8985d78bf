/*
 * Turns a distance into a ratio along one of two curves, and hands out the curve objects, each
 * made when first asked for and then kept.
 */
#include "gameplay/aiming/aim_param_mgr.h"

#include "engine/math/easing.h"

#include <algorithm>
#include <cmath>

namespace {

/// How near to 1 a `clamp` counts as 1.
constexpr float clampTolerance = 1e-5f;

} // namespace

float LinearAiming::getRadio(float minradio, float maxradio, float clamp, float radius,
                             float distance) const {
    const float t = distance / radius;
    if (t < 1)
        return minradio;
    if (t > clamp)
        return maxradio;
    // Here t lies between 1 and `clamp`, so a `clamp` this near to 1 would leave almost nothing to
    // divide by below.
    if (std::abs(clamp - 1) < clampTolerance)
        return 1;
    // With radius 2, `clamp` 3 and distance 4, t is 2, half way along: ratios 0.5 and 1 give 0.75.
    return minradio + (maxradio - minradio) * (t - 1) / (clamp - 1);
}

float InOutCubicAiming::getRadio(float minradio, float maxradio, float clamp, float radius,
                                 float distance) const {
    const float t = std::clamp(distance / (clamp * radius), 0.0f, 1.0f);
    return minradio + (maxradio - minradio) * engine::ease(engine::Easing::CubicInOut, t);
}

const IAiming& AimParamMgr::getParam(AimParamType type) {
    std::unique_ptr<IAiming>& shared = instance[type];
    if (!shared) {
        if (type == AimParamType::InOutCubic)
            shared = std::make_unique<InOutCubicAiming>();
        else
            shared = std::make_unique<LinearAiming>();
    }
    return *shared;
}
