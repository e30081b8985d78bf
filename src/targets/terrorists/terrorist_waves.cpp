/*
 * Names the stored fields of the wave components: a challenge holds waves, and a wave holds its
 * delay and its controllers.
 */
#include "targets/terrorists/terrorist_waves.h"

#include "engine/assets/fields.h"
#include "targets/terrorists/terrorist_controller.h"

void TerroristChallengeConfig::describe(engine::Fields& fields) {
    fields("waves", waves);
}

void TerroristWave::describe(engine::Fields& fields) {
    fields("delayTime", delayTime)("targets", targets);
}

void TerroristChallenge::describe(engine::Fields& fields) {
    fields("targetWaves", targetWaves);
}
