#include "app/components.h"

#include "gameplay/field/wind_effect.h"
#include "gameplay/match/challenge_data.h"

void registerGameplayComponents() {
    engine::registerComponents<WindEffect, ChallengeData>();
}
