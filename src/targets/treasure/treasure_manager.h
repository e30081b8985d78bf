#pragma once

#include "data/install/ab_group.h"
#include "framework/lifetime/singleton.h"
#include "targets/treasure/treasure_type.h"

#include <array>
#include <map>

namespace QV::Data {
class PlayerProxy;
}
class RandomGenerator;
class TargetObject;
class TreasureTarget;

/// Knows the match's treasures and what they have paid. A treasure plays only in an A/B group with its
/// Capital switch on, and no round makes one come out yet: `createTreasure` always declines.
class TreasureManager final : public Singleton<TreasureManager>, public ABGroup {
public:
    /// The odds of a treasure, and of each kind for a draw from 0 to 99.
    static constexpr int THRESHOLD = 12;
    static const std::map<TreasureType, int> THRESHOLD_RANDOM;
    static const std::array<TreasureType, 100> THRESHOLD_RANDOM_HELPER;
    /// How often each kind pays in one match.
    static const std::map<TreasureType, int> MAX_TIMES;

    /// The A/B group plays with treasure.
    bool enable() const;

    /// Registers a target that has a `TreasureTarget`, under its kind.
    void init(TargetObject& goTreasure);
    /// Starts a match whose targets stand between the two distances: nothing has been paid yet.
    void initData(int nearZ, int farZ, RandomGenerator* globalRandom);

    /// Offers each round the chance of a treasure, and always declines.
    bool createTreasure() const { return false; }
    /// The gold treasure holds still while an arrow flies. A field without one has nothing to hold.
    void pauseTreasure();
    void resumeTreasure();

    /// Pays a reward, unless the kind has paid all it may in this match. Only gold is worth anything.
    void gainTreasure(TreasureType treasureType, int val);
    /// The gold paid since it was last set.
    int totalGain() const { return _gainGod; }
    void setTotalGain(int gold) { _gainGod = gold; }

    bool hasCache() const { return cachedTarObj; }
    /// With a cache, keeps the treasures, hidden, for the next scene.
    void saveCache();
    void clear();

    /// The registered treasure of a kind, or null.
    TreasureTarget* treasure(TreasureType kind) const;
    int received(TreasureType kind) const;

private:
    friend Singleton;
    TreasureManager();

    RandomGenerator* random = nullptr;
    std::map<TreasureType, int> createdTimes;
    std::map<TreasureType, int> receivedTimes;
    std::map<TreasureType, engine::Ref<TreasureTarget>> kilnTreasureObjects;
    QV::Data::PlayerProxy* pProxy = nullptr;
    int minZ = 0;
    int maxZ = 0;
    bool cachedTarObj = false;
    int _gainGod = 0;
};
