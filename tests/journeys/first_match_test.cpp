#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "engine/scene/scene.h"
#include "finger_archer.h"

#include <gmock/gmock.h>

// A new player's first match, played as a finger would: the splash, PLAY, then level 1's arrows drawn,
// aimed at the target and loosed, until a medal is in the profile.
namespace {

/// Where the splash screen's PLAY button sits, in window pixels from the bottom left.
constexpr engine::Vec2 playButton{270, 210};

class FirstMatchJourney : public support::FingerArcher {
protected:
    static QV::Data::PlayerProxy* profile() { return RuntimeProxy<QV::Data::PlayerProxy>(); }
};

TEST_F(FirstMatchJourney, aNewPlayerWinsTheFirstLevelWithAMedal) {
    boot();
    ASSERT_TRUE(profile());
    runSeconds(3);
    tap(playButton);
    for (int frame = 0; frame < 1200 && !engine::scene::findFirst<Shooter>(); ++frame)
        runSeconds(0.05f);
    Shooter* shooter = engine::scene::findFirst<Shooter>();
    ASSERT_TRUE(shooter) << "the first level did not open";
    for (int arrow = 0; arrow < 12 && profile()->getMedal(1) == ShootPhase::None; ++arrow) {
        shooter = readyShooter();
        if (!shooter)
            break;
        shoot();
        runFrames(60);
    }
    for (int frame = 0; frame < 900 && profile()->getMedal(1) == ShootPhase::None; ++frame)
        runFrames();
    EXPECT_NE(profile()->getMedal(1), ShootPhase::None);
    EXPECT_NE(profile()->getMedal(1), ShootPhase::Fail);
}

} // namespace
