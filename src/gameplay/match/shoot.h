#pragma once

#include "engine/scene/component.h"

/// Starts the match in a shooting scene: it brings in the display and hands it the rig.
class Shoot final : public engine::Component {
public:
    static constexpr const char* RootTemplate = "UnPack/ShootRoot";

    void describe(engine::Fields& fields) override;

private:
    void start() override;

    engine::Ref<engine::Node> mTranShooter;
};
