#pragma once

#include "engine/scene/component.h"

class TargetTerrorist;

/// The spot where a villain or hostage pops up, by the first clip of its node's animation. From then on it
/// makes them attack at intervals until they are dead.
class TerroristController final : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

    void Appear(TargetTerrorist& to);
    /// Sets the node's local height.
    void setPositionZ(float posZ);

private:
    void awake() override;
    engine::Routine appearAndAttack();
    float popUp();

    float appearDelay = 0;
    float fireInterval = 0;
    bool isUseSelfPos = false; ///< It stays where it is, and is not kept out of sight until it pops up.
    engine::Ref<TargetTerrorist> terrorist;
};
