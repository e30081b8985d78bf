#pragma once

#include "targets/breakables/exploding_fruit.h"

/// A fruit that also thumps when it dies. Thumps take turns, and those that would come too late are dropped.
class PhysicalFruit final : public ExplodingFruit {
public:
    static constexpr float PlaySoundInterval = 0.15f;
    static constexpr int PlaySoundTimes = 3;

    void describe(engine::Fields& fields) override;

    float death(engine::Vec3 hitPos, engine::Vec3 hitDir) override;

private:
    engine::Routine thumpInTurn();

    std::vector<std::string> HitBigSounds{"SE_HIT_FRUIT_BIG1", "SE_HIT_FRUIT_BIG2"};
    std::vector<std::string> HitSmallSounds{"SE_HIT_FRUIT_SMALL1", "SE_HIT_FRUIT_SMALL2",
                                            "SE_HIT_FRUIT_SMALL3"};
    static float lastSoundTime;
};
