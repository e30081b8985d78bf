#pragma once

#include "engine/scene/component.h"

#include <vector>

class TerroristController;

// Notes on a level's waves that a template may carry. The match itself goes by `TargetChild`.

struct TerroristWaveConfig {
    void describe(engine::Fields&) {}
};

struct TerroristChallengeConfig final : engine::Component {
    /// Not the table row of the same name.
    struct TerroristConfig {
        void describe(engine::Fields&) {}
    };

    void describe(engine::Fields& fields) override;

    std::vector<TerroristWaveConfig> waves;
};

struct TerroristWave final : engine::Component {
    void describe(engine::Fields& fields) override;

    float delayTime = 0;
    std::vector<engine::Ref<TerroristController>> targets;
};

struct BaseChallenge : engine::Component {};

struct TerroristChallenge final : BaseChallenge {
    void describe(engine::Fields& fields) override;

    std::vector<engine::Ref<TerroristWave>> targetWaves;
};
