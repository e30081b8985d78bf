#include "app/components.h"

#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "gameplay/shooter/round_extras.h"
#include "targets/effects/arrow_fx_delay.h"
#include "targets/target_data.h"
#include "targets/terrorists/bomb.h"
#include "targets/terrorists/shield.h"
#include "targets/terrorists/target_terrorist.h"
#include "targets/terrorists/terrorist_controller.h"
#include "targets/terrorists/terrorist_waves.h"
#include "targets/treasure/treasure_manager.h"
#include "targets/treasure/treasure_target.h"

namespace {

/// The shot's answers for the round beyond its targets: the treasure and the shields.
void linkRoundExtras() {
    RoundExtras::holdTreasure = [](bool paused) {
        TreasureManager& treasures = TreasureManager::Instance();
        if (paused)
            treasures.pauseTreasure();
        else
            treasures.resumeTreasure();
    };
    RoundExtras::hitTreasure = [](const engine::Collider& collider) {
        if (auto* treasure = collider.node().getInParents<TreasureTarget>())
            treasure->OnHit();
    };
    RoundExtras::breakShield = [](engine::Collider& collider) {
        if (auto* shield = collider.node().getInParents<Shield>())
            shield->HitShield(collider.node().position());
    };
}

} // namespace

void registerTargetComponents() {
    engine::registerComponents<TargetData, TargetChild, DelayDisable, ArrowFxDelay, TargetTerrorist,
                               TerroristController, Shield, Bomb, TerroristChallengeConfig, TerroristWave,
                               TerroristChallenge, TreasureTarget>();
    linkRoundExtras();
}
