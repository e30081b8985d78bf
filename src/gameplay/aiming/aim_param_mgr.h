#pragma once

#include <map>
#include <memory>

enum class AimParamType { Linear, InOutCubic };

/// A ratio that changes with the aim's distance from a target, for aim assistance.
class IAiming {
public:
    virtual ~IAiming() = default;

    /// From `minradio` within one `radius` of the target to `maxradio` at `clamp` radii.
    virtual float getRadio(float minradio, float maxradio, float clamp, float radius,
                           float distance) const = 0;
};

/// Changes evenly between one radius and `clamp` radii. With a `clamp` of 1 there is no such stretch, and
/// the ratio at the edge is 1.
class LinearAiming final : public IAiming {
public:
    float getRadio(float minradio, float maxradio, float clamp, float radius, float distance) const override;
};

/// Eases in and out from the target's centre to `clamp` radii.
class InOutCubicAiming final : public IAiming {
public:
    float getRadio(float minradio, float maxradio, float clamp, float radius, float distance) const override;
};

/// The curves, one shared object of each kind.
class AimParamMgr {
public:
    static const IAiming& getParam(AimParamType type);

private:
    static inline std::map<AimParamType, std::unique_ptr<IAiming>> instance;
};
