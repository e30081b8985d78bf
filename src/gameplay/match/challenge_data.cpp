/*
 * Pairs each of the component's values with a name and hands them to the engine's `Fields`.
 */
#include "gameplay/match/challenge_data.h"

#include "engine/assets/fields.h"

void ChallengeData::describe(engine::Fields& fields) {
    fields("constraintType", constraintType)("ConstraintValue", ConstraintValue)("CopperScore", CopperScore)(
        "SilverScore", SilverScore)("GoldScore", GoldScore)("DefaultPlayerPos", DefaultPlayerPos);
}
