/*
 * Drives a SettingView on a small panel built from JSON and checks which sprites its music and
 * sound images show. The fixture boots the game, builds the nodes and keeps their root, so that a
 * test can compare the two sprite names as a pair. One test feeds mute values straight to Init;
 * the other presses the switches, first without callbacks and then with ones that return the new
 * flags.
 */
#include "../../framework/boot/booted_game.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/node.h"
#include "engine/ui/graphics/image.h"
#include "screens/settings/setting_view.h"

#include <cstdint>
#include <string>

using namespace engine;

namespace {

/// The lobby's two sound switches on a panel of their own.
class SettingsTest : public support::BootedGame {
protected:
    // Must run before switches(), which looks the two images up under the root stored here.
    SettingView& panel() {
        boot();
        Node& root =
            build(R"({"name": "Settings", "layer": "UI", "components": {"Canvas": {}, "SettingView": {
            "bgm": "bgm", "soundeff": "sound",
            "bgmOn": "UI/Icons/music_on", "bgmOff": "UI/Icons/music_off",
            "soundOn": "UI/Icons/sound_on", "soundOff": "UI/Icons/sound_off"}},
            "children": [
              {"name": "bgm", "components": {"RectTransform": {}, "Image": {}}},
              {"name": "sound", "components": {"RectTransform": {}, "Image": {}}}]})");
        shownRoot = &root;
        return *root.get<SettingView>();
    }

    /// The names of the pictures that the music and the sound switch show.
    std::pair<std::string, std::string> switches() const {
        const auto nameOf = [this](std::string_view part) {
            // An image without a sprite reads as "none", so a missing picture fails the comparison
            // instead of dereferencing null.
            const auto& sprite = shownRoot->find(part)->get<Image>()->sprite;
            return sprite ? sprite->name() : std::string("none");
        };
        return {nameOf("bgm"), nameOf("sound")};
    }

    Node* shownRoot = nullptr;
};

TEST_F(SettingsTest, TheSwitchesShowEachMuteFlagAndAValueThatIsNoSetOfFlagsAsNothingMuted) {
    SettingView& view = panel();
    struct Case {
        std::int16_t mute;
        const char* music;
        const char* sound;
    };
    for (const Case& c : {Case{0, "music_on", "sound_on"}, Case{1, "music_off", "sound_on"},
                          Case{2, "music_on", "sound_off"}, Case{3, "music_off", "sound_off"},
                          Case{7, "music_on", "sound_on"}, Case{-1, "music_on", "sound_on"}}) {
        // One view serves all the cases, so each Init has to replace what the case before it left
        // on show.
        view.Init(c.mute);
        EXPECT_EQ(switches(), (std::pair<std::string, std::string>{c.music, c.sound})) << c.mute;
    }
}

TEST_F(SettingsTest, EachSwitchShowsTheFlagsThatItsSoundSwitchGivesBackAndNoneWithoutOne) {
    SettingView& view = panel();
    // Starts with both muted, so that the presses without callbacks visibly change the pictures to
    // on.
    view.Init(3);
    view.BgmSwitch();
    view.SoundSwitch();
    EXPECT_EQ(switches(), (std::pair<std::string, std::string>{"music_on", "sound_on"}))
        << "nothing to switch";

    std::int16_t mute = 0;
    // Each callback flips its own bit and returns the whole mask. The three presses below give 1,
    // 3 and 2, so the last one brings the music back while the sound stays off.
    view.SwitchBGM = [&] { return mute ^= 1; };
    view.SwitchSound = [&] { return mute ^= 2; };
    view.BgmSwitch();
    EXPECT_EQ(switches(), (std::pair<std::string, std::string>{"music_off", "sound_on"}));
    view.SoundSwitch();
    EXPECT_EQ(switches(), (std::pair<std::string, std::string>{"music_off", "sound_off"}));
    view.BgmSwitch();
    EXPECT_EQ(switches(), (std::pair<std::string, std::string>{"music_on", "sound_off"}));
}

} // namespace
