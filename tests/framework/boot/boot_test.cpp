/*
 * Boots the game from a package folder into a writable data folder and checks what comes of it:
 * the notes heard, the services in Core, the error panel, the music, the frame rate and the saved
 * profile. Files, the device's language and a scene to open afterwards are put in place before
 * boot(), which reads them on its way. A good boot is heard as "startup" and then "cred", so the
 * notes in heard tell how far a failing one got. Tests of later behaviour go on from there by
 * driving the state machines, pausing or quitting.
 */
#include "data/data_core.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/files.h"
#include "engine/host/host.h"
#include "engine/scene/time.h"
#include "engine/ui/graphics/text.h"
#include "framework/boot/booted_game.h"
#include "framework/boot/global.h"
#include "framework/boot/mediator_manager.h"
#include "framework/sound/mute_type.h"
#include "framework/sound/sound_engine.h"
#include "framework/state/device_fsm.h"
#include "framework/state/game_play_fsm.h"
#include "framework/tasks/lumo_async_task.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

class BootTest : public support::BootedGame {
protected:
    /// Replaces a file of the package, never the real one behind its link.
    void replaceInPackage(const std::string& name, std::string_view bytes) {
        // Removing the entry takes away the link itself, whereas writing to it straight away would
        // go through to the file it points at.
        fs::remove(packageFolder / name);
        packageFolder.write(name, bytes);
    }

    /// The text of the error panel, or nothing while none is shown.
    static std::optional<std::string> errorShown() {
        // The panel is looked up anew on each call, so an empty result means that no such node
        // exists at that moment.
        engine::Node* panel = engine::scene::find("RoomIsFullRoot/panel/message");
        return panel ? std::optional(panel->require<engine::Text>().text) : std::nullopt;
    }

    static std::string musicPlaying() {
        engine::AudioSource& music = *SoundEngine::Instance().channel(0);
        // Silence reads as an empty name, so a test that expects a track also fails when nothing
        // plays.
        return music.isPlaying() ? music.clip()->name() : "";
    }

    // Tells the game's state machine of a change from its current scene to the given one, which is
    // what the music and frame rate are chosen by.
    static void enter(const std::string& scene) {
        Core::GameFSM->handleStateChg({.obj = LevelChanged{Core::GameFSM->CurScene(), scene}},
                                      GameState::LevelChanged);
    }
};

TEST_F(BootTest, ThreadAnEmptyDataFolderIsInstalledAndTheTablesAreRead) {
    boot();
    EXPECT_THAT(heard, testing::ElementsAre("startup", "cred"));
    EXPECT_EQ(Core::phase, Core::Init_Phase::phase_finish);
    EXPECT_TRUE(Core::DCore->DataReady);
    EXPECT_TRUE(fs::exists(dataFolder / "tag.bin"));
    // The services have unrelated types, so they are compared as plain addresses.
    for (const void* service :
         {static_cast<const void*>(Core::DevFSM), static_cast<const void*>(Core::GameFSM),
          static_cast<const void*>(Core::LumoTask), static_cast<const void*>(Core::ThreadTask),
          static_cast<const void*>(Core::ResLoader), static_cast<const void*>(Core::Sound),
          static_cast<const void*>(Core::hardware.get())})
        EXPECT_TRUE(service);
    // The splash screen's mediator heard "cred" and started the lobby music.
    EXPECT_TRUE(KilnFacade::Instance().FindMediator("SplashMediator"));
    // The music is given a few frames to start before it is asked for.
    runFrames(3);
    EXPECT_EQ(musicPlaying(), "BGM_LOBBY");
    // The task runner hangs below the node tagged "Global", the one that lasts from scene to
    // scene.
    EXPECT_EQ(LumoAsyncTask::Instance().node().parent(), engine::scene::findWithTag("Global"));
}

TEST_F(BootTest, ThreadTheFirstSceneStartsTheCrashReporterWithTheBuildsId) {
    boot();
    engine::host().reportCrash("A test", "details");
    // The build's id stands in brackets before the title of the crash, so finding both together
    // shows that the reporter was set up with it.
    EXPECT_THAT(engine::readFile((dataFolder / "crashes.log").string()),
                testing::HasSubstr("[4c0b7e19a2] A test"));
}

TEST_F(BootTest, ThreadASecondSetUpChangesNothing) {
    boot();
    // The addresses are noted before the second set-up. Finding the same ones afterwards shows
    // that the services were kept and not made anew.
    const DataCore* registry = Core::DCore;
    const MediatorManager* mediators = Core::MediatorMgr.get();
    const DetectHardware* hardware = Core::hardware.get();
    Core::Initialize(Core::DCore->engCfg());
    Core::defaultRun();
    EXPECT_EQ(Core::DCore, registry);
    EXPECT_EQ(Core::MediatorMgr.get(), mediators);
    EXPECT_EQ(Core::hardware.get(), hardware);
    EXPECT_EQ(Core::phase, Core::Init_Phase::phase_finish);
}

TEST_F(BootTest, ThreadPausingTellsTheDeviceOnlyOnceTheServicesExist) {
    // Loads the first scene by hand in place of boot(), so that the pause arrives before the
    // services are there.
    ASSERT_TRUE(engine::scene::load("Splash"));
    host.send({engine::HostEvent::Kind::Pause});
    runFrames();
    host.send({engine::HostEvent::Kind::Resume});
    runFrames();
    // Neither the pause nor the resume left a trace: the state is still the one it began with.
    EXPECT_EQ(DeviceFSM::Instance().NowState(), DeviceState::None);

    // From "cred" on the services exist, and the same two events now change the state.
    runUntilHeard("cred");
    host.send({engine::HostEvent::Kind::Pause});
    runFrames();
    EXPECT_EQ(Core::DevFSM->NowState(), DeviceState::GamePaused);
    host.send({engine::HostEvent::Kind::Resume});
    runFrames();
    EXPECT_EQ(Core::DevFSM->NowState(), DeviceState::GameResume);
}

TEST_F(BootTest, ThreadTheMusicAndTheFrameRateFollowTheScenes) {
    boot();
    const EngineCfg& cfg = Core::DCore->engCfg();
    // A rate of 0 in the settings would make the comparisons below say little.
    ASSERT_NE(cfg.FrameRate, 0);
    enter("Bake_Garage");
    runFrames(3);
    EXPECT_EQ(musicPlaying(), "AMB_GARAGE");
    EXPECT_EQ(engine::time::targetFrameRate(), cfg.FrameRate);
    enter("Shoot");
    runFrames(3);
    EXPECT_EQ(musicPlaying(), "AMB_GARAGE") << "the scene \"Shoot\" changes neither";
    EXPECT_EQ(engine::time::targetFrameRate(), cfg.FrameRate);

    // Back from a match with a medal, the result screens have the say; the next time the lobby's music plays.
    RuntimeProxy<PlayerProxy>()->forBGPhase = ShootPhase::Gold;
    enter("Game");
    runFrames(3);
    EXPECT_EQ(musicPlaying(), "AMB_GARAGE");
    // The medal holds the music back only once: entering the scene sets the phase back to None,
    // which is why the second visit below starts the lobby's track.
    EXPECT_EQ(RuntimeProxy<PlayerProxy>()->forBGPhase, ShootPhase::None);
    // The frame rate drops to the power-saving one even on the visit that leaves the music alone.
    EXPECT_EQ(engine::time::targetFrameRate(), cfg.SavePowerFR);
    enter("Game");
    runFrames(3);
    EXPECT_EQ(musicPlaying(), "BGM_LOBBY");
}

TEST_F(BootTest, UnreadableSettingsShowTheErrorPanelAndGoNoFurther) {
    replaceInPackage("StreamingAssets/ReadWritePath/Config/Engine.cfg", "{ not json");
    boot(20);
    // Not even "startup" is heard, as the settings are needed before it.
    EXPECT_THAT(heard, testing::IsEmpty());
    // An assertion and not an expectation, because the next line reads the optional's value.
    ASSERT_TRUE(errorShown());
    EXPECT_THAT(*errorShown(), testing::HasSubstr("\"Engine.cfg\""));
    EXPECT_THAT(log.takeErrors(), testing::Contains(testing::HasSubstr("\"Engine.cfg\"")));
    // The panel's close button, in the middle of its lower edge, ends the game.
    tap({270, 363});
    EXPECT_TRUE(host.terminated);
}

TEST_F(BootTest, AnInstallThatFailsShowsWhyOnTheErrorPanelAndGoesNoFurther) {
    const std::string whole = packageFolder.read("StreamingAssets/ReadWritePath.zip");
    // A zip keeps its directory at the end, so the first half alone cannot be opened as an
    // archive.
    replaceInPackage("StreamingAssets/ReadWritePath.zip", whole.substr(0, whole.size() / 2));
    boot(60);
    EXPECT_THAT(heard, testing::IsEmpty());
    ASSERT_TRUE(errorShown());
    EXPECT_THAT(*errorShown(), testing::HasSubstr("could not be installed"));
    // Exactly one error is logged, and it names the archive.
    EXPECT_THAT(log.takeErrors(), testing::ElementsAre(testing::HasSubstr("ReadWritePath.zip")));
}

TEST_F(BootTest, AWritableFolderThatCannotBeWrittenShowsTheErrorPanel) {
    // The salt of the save files cannot be made where a folder stands in the way of its draft.
    fs::create_directories(dataFolder / "salt.bin.tmp");
    boot(60);
    EXPECT_THAT(heard, testing::IsEmpty());
    ASSERT_TRUE(errorShown());
    EXPECT_THAT(*errorShown(), testing::HasSubstr("salt.bin"));
    EXPECT_THAT(log.takeErrors(), testing::Contains(testing::HasSubstr("salt.bin")));
}

TEST_F(BootTest, ThreadATableThatCannotBeOpenedShowsTheErrorPanelInPlaceOfCred) {
    // Installed already, but with a folder where a table should be.
    const auto cfg =
        nlohmann::json::parse(packageFolder.read("StreamingAssets/ReadWritePath/Config/Engine.cfg"));
    // The tag holds the two version numbers with a semicolon between them, such as 3;5. Taking
    // them from the package's own settings makes the data folder pass for installed and up to
    // date, so the install does not run over what is prepared here.
    dataFolder.write("tag.bin",
                     fmt::format("{};{}", cfg.value("CfgVersionCode", 0), cfg.value("ResVersionCode", 0)));
    fs::create_directories(dataFolder / "ReadWritePath/Config/Bow.cfg");
    boot(60);
    // The tables are read after "startup", so that note is still heard, while "cred" never comes.
    EXPECT_THAT(heard, testing::ElementsAre("startup"));
    ASSERT_TRUE(errorShown());
    EXPECT_THAT(*errorShown(), testing::HasSubstr("tables"));
    log.takeErrors();
}

TEST_F(BootTest, ThreadADeveloperSceneOpensOnceTheGameHasBootedInPlaceOfTheSplashScreensNextStep) {
    packageFolder.write("Scenes/Lab.json", R"({ "name": "Lab", "children": [ { "name": "bench" } ] })");
    // Has to be asked for before boot(), since the wish is looked at when the boot is done.
    Global::OpenAfterBoot("Lab");
    boot();
    runFrames();
    EXPECT_EQ(engine::scene::activeName(), "Lab");
    EXPECT_TRUE(engine::scene::find("bench"));
    // The state machine has followed to the new scene too and does not still name the splash
    // screen.
    EXPECT_EQ(Core::GameFSM->CurScene(), "Lab");
    // The boot's lasting node and its services came along.
    EXPECT_TRUE(engine::scene::findWithTag("Global"));
    EXPECT_TRUE(Core::DCore->DataReady);
    EXPECT_FALSE(errorShown());
}

TEST_F(BootTest, ThreadADeveloperSceneThatCannotBeOpenedShowsTheErrorPanel) {
    // The package has no scene of this name, so the boot itself goes well and only the opening
    // afterwards fails.
    Global::OpenAfterBoot("Nowhere");
    boot();
    runFrames();
    ASSERT_TRUE(errorShown());
    EXPECT_THAT(*errorShown(), testing::HasSubstr("\"Nowhere\""));
    log.takeErrors();
}

TEST_F(BootTest, ThreadTheTextsAreReadInTheLanguageOfTheDevice) {
    // Installed already, with texts in Chinese beside the English ones.
    const auto cfg =
        nlohmann::json::parse(packageFolder.read("StreamingAssets/ReadWritePath/Config/Engine.cfg"));
    // The matching tag keeps the install from running, so the two text files written next are the
    // ones that get read.
    dataFolder.write("tag.bin",
                     fmt::format("{};{}", cfg.value("CfgVersionCode", 0), cfg.value("ResVersionCode", 0)));
    // A text file holds one JSON object to a line. Both files use ID 1, so the words that come
    // back tell which file was read.
    dataFolder.write("ReadWritePath/Config/text/text_English.cfg", R"({"ID": 1, "text": "Login"})"
                                                                   "\n");
    dataFolder.write("ReadWritePath/Config/text/text_Chinese.cfg", R"({"ID": 1, "text": "登录"})"
                                                                   "\n");
    host.device.language = "ChineseTraditional";
    boot();
    // The device's "ChineseTraditional" is cut down to "Chinese", the ending of the text file's
    // name.
    EXPECT_EQ(StringProxy::systemLanguage(), "Chinese");
    EXPECT_EQ(Proxy<StringProxy>()->Text(StringEnum::Login), "登录");
}

TEST_F(BootTest, ThreadQuittingWritesAChangedProfile) {
    boot();
    PlayerProxy& player = *RuntimeProxy<PlayerProxy>();
    // The gold is noted first, so the test does not depend on what a new profile starts with.
    const int gold = player.curGold();
    player.addGold(250);
    player.changeHand(Hand::RightHand);
    runner.quit();
    // A newly made proxy reads the profile from its file, so it shows what was written and not
    // what the running game still holds in memory.
    const PlayerProxy reloaded;
    EXPECT_EQ(reloaded.curGold(), gold + 250);
    EXPECT_EQ(reloaded.curHand(), Hand::RightHand);
}

TEST_F(BootTest, ThreadEndingTheGameAtOnceWritesAChangedProfileFirst) {
    boot();
    PlayerProxy& player = *RuntimeProxy<PlayerProxy>();
    player.setMuteType(MuteTypeCls::bits(MuteType::ALL));
    player.setHasRate(true);
    // Ends the game from within, without the runner's quit, so the profile has to be written on
    // this path as well.
    Global::QuitGame();
    EXPECT_TRUE(host.terminated);
    const PlayerProxy reloaded;
    EXPECT_EQ(reloaded.MuteType(), MuteTypeCls::bits(MuteType::ALL));
    EXPECT_TRUE(reloaded.HasRate());
}

} // namespace
