/*
 * Boots into the lobby, opens the settings panel and taps its controls by their scene paths, then
 * checks what follows on screen, in the player's profile and in the host. Panels that should open
 * are polled for up to two seconds rather than expected at once. The mute choice is followed
 * through four places: the icons, the live profile, the running sound manager and a profile loaded
 * anew after the quit.
 */
#include "data/profile/local_user_manager.h"
#include "engine/render/resources/sprite.h"
#include "engine/ui/graphics/image.h"
#include "framework/boot/core.h"
#include "framework/sound/sound_manager.h"
#include "journeys/screens_journey.h"

// The lobby's settings as a player uses them: the two sound switches, leaving through the quit dialog with
// what was switched kept for the next start, and the rate button.
namespace {

using engine::Node;
using journeys::ScreensJourney;

class SettingsJourney : public ScreensJourney {
protected:
    void openSettings() {
        bootToLobby(2);
        waitForMap();
        tapOn("GameRoot/Setting/button");
        ASSERT_TRUE(runUntil([] { return showing("GameRoot/Setting/panel/bgm"); }, 2)) << "no settings";
        runSeconds(1);
    }

    // Gives an empty name when the node, its image or its sprite is missing, so a wrong path fails
    // the name check instead of reading through null.
    static std::string iconOf(std::string_view path) {
        const Node* node = engine::scene::find(path);
        const auto* image = node ? node->get<engine::Image>() : nullptr;
        return image && image->sprite ? image->sprite->name() : "";
    }
};

TEST_F(SettingsJourney, bothSoundsMutedStayMutedAfterLeavingThroughTheQuitDialog) {
    openSettings();
    tapOn("GameRoot/Setting/panel/bgm");
    tapOn("GameRoot/Setting/panel/sound");
    EXPECT_THAT(iconOf("GameRoot/Setting/panel/bgm/icon"), testing::HasSubstr("music_off"));
    EXPECT_THAT(iconOf("GameRoot/Setting/panel/sound/icon"), testing::HasSubstr("sound_off"));
    EXPECT_EQ(player().MuteType(), static_cast<std::int16_t>(MuteType::ALL));
    ASSERT_TRUE(Core::Sound);
    EXPECT_EQ(Core::Sound->muteType(), MuteType::ALL);

    tapOn("GameRoot/Setting/panel/quit");
    ASSERT_TRUE(runUntil([] { return showing("QuitRoot/Canvas/panel/GameQuit/quit"); }, 2)) << "no dialog";
    EXPECT_FALSE(showing("QuitRoot/Canvas/panel/ShootQuit"));
    runSeconds(1);
    tapOn("QuitRoot/Canvas/panel/GameQuit/quit");
    // The host notes the quit in a flag and the process runs on, which lets the saved profile be
    // read back below.
    EXPECT_TRUE(host.terminated);
    // The next start reads what the last one wrote.
    EXPECT_EQ(LocalUserManager().load().user->mute, static_cast<std::int16_t>(MuteType::ALL));
}

TEST_F(SettingsJourney, theQuitDialogsCancelClosesItAndTheGameGoesOn) {
    openSettings();
    tapOn("GameRoot/Setting/panel/quit");
    ASSERT_TRUE(runUntil([] { return showing("QuitRoot/Canvas/panel/GameQuit/cancel"); }, 2)) << "no dialog";
    runSeconds(1);
    tapOn("QuitRoot/Canvas/panel/GameQuit/cancel");
    ASSERT_TRUE(runUntil([] { return !showing("QuitRoot/Canvas"); }, 2)) << "the dialog stayed";
    EXPECT_FALSE(host.terminated);
    // A level tap that still opens its popup shows that the closed dialog no longer keeps touches
    // from the map.
    tapLevel(3);
    EXPECT_TRUE(runUntil([] { return showing("EnterLevelView/panel/play"); }, 2));
}

TEST_F(SettingsJourney, theRateButtonsPromptMarksThePlayerAsRatedWhenConfirmed) {
    openSettings();
    tapOn("GameRoot/Setting/panel/rate");
    ASSERT_TRUE(runUntil([] { return showing("RateView/panel/confirm"); }, 2)) << "no rate prompt";
    tapOn("RateView/panel/confirm");
    runFrames(3);
    EXPECT_FALSE(showing("RateView"));
    EXPECT_TRUE(player().HasRate());
}

} // namespace
