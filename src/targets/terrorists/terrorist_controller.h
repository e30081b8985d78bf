#pragma once

#include "engine/scene/component.h"

class TargetTerrorist;

/// The spot where a villain or hostage pops up, by the first clip of its node's animation. From then on it
/// makes them attack at intervals until they are dead. Every wait stands still while its terrorist is paused.
class TerroristController final : public engine::Component {
public:
    /// The local height at which the spot is out of sight until it pops up.
    static constexpr float hiddenHeight = -100;

    void describe(engine::Fields& fields) override;

    void Appear(TargetTerrorist& to);
    /// Sets the node's local height (its y).
    void setPositionZ(float posZ);

private:
    void awake() override;
    engine::Routine appearAndAttack();
    /// Gives the seconds that the pop-up clip lasts.
    float popUp();

    float appearDelay = 0;
    float fireInterval = 0;
    bool isUseSelfPos = false; ///< It stays where it is, and is not kept out of sight until it pops up.
    engine::Ref<TargetTerrorist> terrorist;
};
