/*
 * Registers the component classes of targets, breakables, terrorists and treasure, then fills the
 * function hooks of RoundExtras. Through those hooks the shot reaches treasure and shields without
 * gameplay code including the target headers. Control comes back here during a match, when the
 * shot calls a hook with a flag or with the collider that was hit.
 */
#include "app/components.h"

#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "gameplay/shooter/round_extras.h"
#include "targets/breakables/break_fruit.h"
#include "targets/breakables/destruction.h"
#include "targets/breakables/exploding_fruit.h"
#include "targets/breakables/explosion_prop.h"
#include "targets/breakables/fruit_demos.h"
#include "targets/breakables/general_explode.h"
#include "targets/breakables/iiidb_destroyer.h"
#include "targets/breakables/physical_fruit.h"
#include "targets/effects/arrow_fx_delay.h"
#include "targets/motion/animation_ext.h"
#include "targets/motion/physical_target.h"
#include "targets/motion/round_animation.h"
#include "targets/motion/target_rigidbody.h"
#include "targets/motion/target_shadow.h"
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
    // One hook serves both directions: true pauses the treasure, false resumes it. The manager is
    // fetched at each call, so nothing is created when the hook is set.
    RoundExtras::holdTreasure = [](bool paused) {
        TreasureManager& treasures = TreasureManager::Instance();
        if (paused)
            treasures.pauseTreasure();
        else
            treasures.resumeTreasure();
    };
    // The collider may sit on a child of the treasure, so the component is looked for up the
    // hierarchy. A collider that belongs to no treasure is ignored.
    RoundExtras::hitTreasure = [](const engine::Collider& collider) {
        if (auto* treasure = collider.node().getInParents<TreasureTarget>())
            treasure->OnHit();
    };
    // Passes on the position of the collider's own node, not the arrow's point of contact, so a
    // shield built of several pieces learns which piece was struck.
    RoundExtras::breakShield = [](engine::Collider& collider) {
        if (auto* shield = collider.node().getInParents<Shield>())
            shield->HitShield(collider.node().position());
    };
}

} // namespace

void registerTargetComponents() {
    engine::registerComponents<TargetData, TargetChild, DelayDisable, ArrowFxDelay>();
    engine::registerComponents<AnimationExt, RoundAnimation, PhysicalTarget, TargetRigidbody, TargetShadow>();
    engine::registerComponents<GeneralExplode, ExplodingFruit, PhysicalFruit, destruction, BreakFruit,
                               DemoFruit, ShootFruit, IIIDB_Destroyer>();
    engine::registerComponents<Barrel_Explode, PropaneTank_Explode, Crate_Explode, Explosion>();
    engine::registerComponents<TargetTerrorist, TerroristController, Shield, Bomb, TerroristChallengeConfig,
                               TerroristWave, TerroristChallenge, TreasureTarget>();
    // Setting the hooks captures no scene object, so they stay valid from one scene to the next.
    linkRoundExtras();
}
