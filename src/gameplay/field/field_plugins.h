#pragma once

#include "gameplay/field/base_field.h"

/// The light of a field family, for a scene that has no sun of its own.
struct FieldDefaults {
    engine::Vec3 mainLight;
    engine::Color shadowColor;
};

/// A field family whose light never changes.
template <const FieldDefaults& defaults>
class FixedLightPlugin : public BaseField {
protected:
    engine::Vec3 Default_Main_Light() const override { return defaults.mainLight; }
    engine::Color Default_Shadow_Color() const override { return defaults.shadowColor; }
};

inline constexpr FieldDefaults factoryIIDefaults{{-0.5f, -0.6f, -0.7f}, {0, 0, 0, 0.45f}};
inline constexpr FieldDefaults garageDefaults{{0, 0, 0}, {0, 0, 0, 0.2f}};
inline constexpr FieldDefaults harbourDefaults{{0.27f, -0.19f, 0.95f}, {0, 0, 0, 0.24f}};
inline constexpr FieldDefaults militaryDefaults{{0.6f, -1, 0.6f}, {0, 0, 0, 0.4f}};

class FactoryIIPlugin final : public FixedLightPlugin<factoryIIDefaults> {};
class GaragePlugin final : public FixedLightPlugin<garageDefaults> {};
class HarbourPlugin final : public FixedLightPlugin<harbourDefaults> {};

/// The military range, whose sky stands still whatever the wind.
class MilitaryPlugin final : public FixedLightPlugin<militaryDefaults> {
public:
    void windTakeEffect(engine::Vec3) override {}
};

/// The factory yard, by day or by night.
class OutFactoryPlugin final : public BaseField {
public:
    void describe(engine::Fields& fields) override;

    bool Daylight = true;

protected:
    engine::Vec3 Default_Main_Light() const override { return {0.4f, -0.7f, 0.4f}; }
    /// Shadows are darker in sunlight.
    engine::Color Default_Shadow_Color() const override {
        return Daylight ? engine::Color{0, 0, 0, 0.45f} : engine::Color{0, 0, 0, 0.2f};
    }
};
