#include "app/components.h"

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

void registerTargetComponents() {
    engine::registerComponents<TargetData, TargetChild, DelayDisable, ArrowFxDelay>();
    engine::registerComponents<AnimationExt, RoundAnimation, PhysicalTarget, TargetRigidbody, TargetShadow>();
    engine::registerComponents<GeneralExplode, ExplodingFruit, PhysicalFruit, destruction, BreakFruit,
                               DemoFruit, ShootFruit, IIIDB_Destroyer>();
    engine::registerComponents<Barrel_Explode, PropaneTank_Explode, Crate_Explode, Explosion>();
}
