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
    void describe(engine::Fields& fields) override;

    void init(TargetObject& to);

    /// Comes out at a random spot a little behind the targets. True when it was out already.
    bool appear(int minZ, int maxZ, RandomGenerator& nRandom);
    void onEnd() { isOut = false; }
    bool Exist() const { return isOut; }
    void pause();
    void resume();

    void OnHit();

    TreasureType tType = TreasureType::Treasure_Gold;
    TreasureManager* treasureMgr = nullptr;

private:
    void showBurst();
    void dropArrow();

    int reward = 2000;
    engine::Ref<engine::Node> gExplorePs;
    engine::Ref<engine::Node> rootTrans; ///< What is seen of it.

    engine::Ref<TargetObject> tarObj;
    engine::Ref<engine::Animation> anim;
    int curHp = 0;
    bool isOut = false;
};
