/*
 * Breaks a shield when it is hit: a metal sound, the broken piece if there is one, then its own
 * node switched off.
 */
#include "targets/terrorists/shield.h"

#include "engine/assets/fields.h"
#include "framework/boot/core.h"
#include "framework/sound/sound_manager.h"

void Shield::describe(engine::Fields& fields) {
    fields("goBroken", goBroken);
}

void Shield::HitShield(engine::Vec3 /*hitPos*/) {
    if (Core::Sound)
        Core::Sound->PlaySoundfx(SoundEnum::SE_MISS_METAL);
    if (goBroken)
        goBroken->setActive(true);
    node().setActive(false);
}
