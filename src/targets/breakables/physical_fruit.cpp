/*
 * Adds a thump to the fruit's death. All fruits share `lastSoundTime`, which holds the time of the
 * latest thump played or booked, so that fruits dying together sound one after another.
 */
#include "targets/breakables/physical_fruit.h"

#include "engine/assets/fields.h"
#include "engine/core/random.h"
#include "engine/scene/time.h"
#include "framework/boot/core.h"
#include "framework/sound/sound_manager.h"

#include <limits>

// Makes the first thump play at once, as any time is far enough from minus infinity.
float PhysicalFruit::lastSoundTime = -std::numeric_limits<float>::infinity();

void PhysicalFruit::describe(engine::Fields& fields) {
    ExplodingFruit::describe(fields);
    fields("HitBigSounds", HitBigSounds)("HitSmallSounds", HitSmallSounds);
}

float PhysicalFruit::death(engine::Vec3 hitPos, engine::Vec3 hitDir) {
    if (!hasExploded)
        startRoutine(thumpInTurn());
    return ExplodingFruit::death(hitPos, hitDir);
}

engine::Routine PhysicalFruit::thumpInTurn() {
    const float now = engine::time::now();
    const float sinceLast = now - lastSoundTime;
    // Thumps queue up a short way at most; one that would wait longer is dropped.
    if (sinceLast < -(PlaySoundTimes * PlaySoundInterval))
        co_return;
    if (sinceLast < PlaySoundInterval) {
        // With the last thump at 10.0 and now at 10.05, the turn is booked for 10.15 and the wait
        // is 0.10.
        lastSoundTime += PlaySoundInterval;
        co_yield engine::Seconds{lastSoundTime - now};
    } else {
        lastSoundTime = now;
    }
    if (Core::Sound && !HitBigSounds.empty())
        Core::Sound->Play(engine::random::pick(HitBigSounds));
}
