/*
 * Checks which camera styles are offered for a shot, given whether it hit anything, whether it hit
 * a fruit, and how far away the point is along z.
 */
#include "gameplay/camera/local_move_camera.h"
#include "gameplay/shooter/shoot_data.h"

#include <gmock/gmock.h>

namespace {

using Style = LocalMoveCamera::TrackMethod;
using testing::ElementsAreArray;

// One default result is enough to make a shot count as a hit. The fruit flag is separate, and it
// limits even a far hit to the Look style.
ShootData shotThatHits(bool hits, bool fruit = false) {
    ShootData data;
    if (hits)
        data.listResults.emplace_back();
    data.mIsFruitHitted = fruit;
    return data;
}

TEST(TrackStylesTest, aFarHitMayBeFollowedInEveryStyleANearOneFromBesideOrTheBowAndAMissOnlyFromTheBow) {
    struct Case {
        const char* name;
        ShootData data;
        float z;
        std::vector<Style> styles;
    };
    const Case cases[] = {
        {"beyond 55", shotThatHits(true), 60, {Style::FollowHalf, Style::Follow, Style::Look}},
        {"at 55", shotThatHits(true), 55, {Style::FollowHalf, Style::Look}},
        {"between", shotThatHits(true), 40, {Style::FollowHalf, Style::Look}},
        {"at 35", shotThatHits(true), 35, {Style::Look}},
        {"a far miss", shotThatHits(false), 80, {Style::Look}},
        {"a far fruit", shotThatHits(true, true), 80, {Style::Look}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The matcher compares order as well as content, so rearranging the offered styles fails
        // here too.
        EXPECT_THAT(LocalMoveCamera::candidateStyles(c.data, {0, 0, c.z}), ElementsAreArray(c.styles));
    }
}

} // namespace
