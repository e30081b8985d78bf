#pragma once

#include "engine/scene/node.h"
#include "targets/treasure/treasure_type.h"

class RandomGenerator;
class TargetObject;
class TreasureManager;
namespace engine {
class Animation;
}

/// A treasure: it is out for as long as its clip lasts, and bursts and pays after its row's `Life` hits.
class TreasureTarget final : public engine::Component {
public:
    /// How far behind the targets it may come out, and how far to either side.
    static constexpr int behindTargets = 10;
    static constexpr int sideReach = 8;

    void describe(engine::Fields& fields) override;

    void init(TargetObject& to);

    /// Comes out at a spot drawn from the match's sequence, a little behind the targets. True when it was out
    /// already.
    bool appear(int minZ, int maxZ, RandomGenerator& nRandom);
    /// Its clip has ended.
    void onEnd() { start = false; }
    bool Exist() const { return start; }
    void pause();
    void resume();

    /// An arrow hit it.
    void OnHit();

    int hitsLeft() const { return curHp; }

    TreasureType tType = TreasureType::Treasure_Gold;
    int reward = 2000;
    TreasureManager* treasureMgr = nullptr;

private:
    void burst();
    void dropArrow();

    engine::Ref<engine::Node> gExplorePs;
    engine::Ref<engine::Node> rootTrans; ///< What is seen of it.

    engine::Ref<TargetObject> tarObj;
    engine::Ref<engine::Animation> anim;
    int curHp = 0;
    bool start = false; ///< It is out.
};
