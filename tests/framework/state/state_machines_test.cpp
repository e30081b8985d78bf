/*
 * Tests two state machines that pass each state change to registered listeners in order of
 * registration. The listeners write what they heard, and what the machine reported at that moment,
 * into a list owned by the test. The device machine takes shared pointers, while the game machine
 * takes plain pointers to listeners on the test's stack. Both machines are shared instances, and
 * the tests that use them expect their starting values, so each needs a machine that no other test
 * has changed.
 */
#include "framework/state/device_fsm.h"
#include "framework/state/game_play_fsm.h"

#include <gmock/gmock.h>

#include <stdexcept>

using testing::ElementsAre;

namespace {

class DeviceListener final : public IDeviceState {
public:
    // The list is held by reference and must outlive the machine's calls to this listener.
    explicit DeviceListener(std::vector<std::string>& heard, std::string name) : heard(heard), name(name) {}

    void OnGameLaunched(const StateParam<DeviceState>& param) override { note("launched", param); }
    void OnPaused(const StateParam<DeviceState>& param) override { note("paused", param); }
    void OnResume(const StateParam<DeviceState>& param) override { note("resumed", param); }
    void OnQuit(const StateParam<DeviceState>& param) override {
        note("quit", param);
        if (name == "failing")
            throw std::runtime_error("cannot save");
    }

private:
    void note(const char* what, const StateParam<DeviceState>& param) {
        heard.push_back(name + " " + what + " after " +
                        std::to_string(static_cast<int>(param.prevGameState)));
        EXPECT_FALSE(param.obj.has_value());
    }

    std::vector<std::string>& heard;
    std::string name;
};

TEST(DeviceFSMTest, EachStateCallsItsOperationOnEveryListenerInOrder) {
    std::vector<std::string> heard;
    DeviceFSM& machine = DeviceFSM::Instance();
    machine.registerStateReceiver(std::make_shared<DeviceListener>(heard, "a"));
    // A null listener must be passed over, and one registered twice is called twice.
    machine.registerStateReceiver(nullptr);
    const auto twice = std::make_shared<DeviceListener>(heard, "b");
    machine.registerStateReceiver(twice);
    machine.registerStateReceiver(twice);

    // The machine starts in state 1; pausing makes 3 the current state, which the resume then
    // reports as the previous one.
    machine.handleStateChg(DeviceState::GamePaused);
    machine.handleStateChg(DeviceState::GameResume);
    EXPECT_THAT(heard, ElementsAre("a paused after 1", "b paused after 1", "b paused after 1",
                                   "a resumed after 3", "b resumed after 3", "b resumed after 3"));

    heard.clear();
    // States that call nobody are still recorded: after None and 9, the launch below reports 9 as
    // the previous state.
    machine.handleStateChg(DeviceState::None);
    machine.handleStateChg(static_cast<DeviceState>(9));
    EXPECT_TRUE(heard.empty()) << "states outside 2 to 5 call nobody";
    EXPECT_EQ(machine.PreState(), DeviceState::None);
    EXPECT_EQ(machine.NowState(), static_cast<DeviceState>(9));

    machine.handleStateChg(DeviceState::GameLaunched);
    EXPECT_EQ(heard.front(), "a launched after 9");
}

TEST(DeviceFSMTest, AFailingListenerStopsTheLaterOnesAndReachesTheCaller) {
    std::vector<std::string> heard;
    DeviceFSM& machine = DeviceFSM::Instance();
    machine.registerStateReceiver(std::make_shared<DeviceListener>(heard, "failing"));
    machine.registerStateReceiver(std::make_shared<DeviceListener>(heard, "later"));
    EXPECT_THROW(machine.handleStateChg(DeviceState::GameQuit), std::runtime_error);
    EXPECT_THAT(heard, ElementsAre("failing quit after 1"));
}

/// Notes what it heard and the scenes that the machine had at that moment.
class GameListener final : public IGameState {
public:
    explicit GameListener(std::vector<std::string>& heard) : heard(heard) {}

    void OnLogin(const StateParam<GameState>&) override { note("login"); }
    void OnLevelChanged(const StateParam<GameState>& param) override {
        // levelChange leaves this field alone, so the machine has to fill it in from the state it
        // was given.
        EXPECT_EQ(param.NowGameState, GameState::LevelChanged);
        note("level");
    }
    void OnMuteChanged(const StateParam<GameState>& param) override {
        // The cast throws unless the payload holds exactly this type; a plain int 1 would fail.
        EXPECT_EQ(std::any_cast<std::uint16_t>(param.obj), 1);
        note("mute");
    }

private:
    void note(const char* what) {
        // Read during the call, so the entry shows the scene names as they stand in the middle of
        // a change.
        const GamePlayFSM& machine = GamePlayFSM::Instance();
        heard.push_back(std::string(what) + " " + machine.LastScene() + ">" + machine.CurScene());
    }

    std::vector<std::string>& heard;
};

StateParam<GameState> levelChange(std::string from, std::string to) {
    StateParam<GameState> param;
    param.obj = LevelChanged{std::move(from), std::move(to)};
    return param;
}

TEST(GamePlayFSMTest, SceneNamesChangeOnceTheFirstListenerHasBeenTold) {
    GamePlayFSM& machine = GamePlayFSM::Instance();
    EXPECT_EQ(machine.CurScene(), "Splash");
    EXPECT_EQ(machine.LastScene(), "");

    std::vector<std::string> heard;
    GameListener first(heard);
    GameListener second(heard);
    machine.registerStateReceiver(&first);
    machine.registerStateReceiver(nullptr);
    machine.registerStateReceiver(&second);

    // The first listener still sees the old names, an empty last scene and Splash. The second sees
    // both names from the payload: the last scene becomes Game, although the current one was
    // Splash.
    machine.handleStateChg(levelChange("Game", "Bake_Harbour"), GameState::LevelChanged);
    EXPECT_THAT(heard, ElementsAre("level >Splash", "level Game>Bake_Harbour"));
    EXPECT_EQ(machine.LastScene(), "Game");
    EXPECT_EQ(machine.CurScene(), "Bake_Harbour");

    heard.clear();
    StateParam<GameState> mute;
    mute.obj = std::uint16_t{1};
    machine.handleStateChg(mute, GameState::MuteChanged);
    // Init adds nothing to the listeners' notes, yet it becomes the current state, and InitOK
    // stays false.
    machine.handleStateChg({}, GameState::Init);
    EXPECT_THAT(heard, ElementsAre("mute Game>Bake_Harbour", "mute Game>Bake_Harbour"));
    EXPECT_EQ(machine.PreState(), GameState::MuteChanged);
    EXPECT_EQ(machine.NowState(), GameState::Init);
    EXPECT_FALSE(machine.InitOK());
}

TEST(GamePlayFSMTest, WithoutListenersTheScenesNeverChange) {
    GamePlayFSM& machine = GamePlayFSM::Instance();
    // The names change in the course of telling listeners, so with none registered the payload has
    // no effect on them.
    machine.handleStateChg(levelChange("Splash", "Game"), GameState::LevelChanged);
    EXPECT_EQ(machine.CurScene(), "Splash");
}

TEST(SceneNameTest, OnlyTheSixBakedFieldsAreShootingScenes) {
    for (const std::string_view field : SceneName::ShootFields)
        EXPECT_TRUE(SceneName::isShootingScene(std::string(field))) << field;
    // The match is exact in case: the baked field ends in night, so Night fails, and so does
    // bake_garage.
    for (const char* other : {"Shoot", "Game", "Splash", "Rec", "", "Bake_OutFactory_Night", "bake_garage"})
        EXPECT_FALSE(SceneName::isShootingScene(other)) << other;
    EXPECT_THAT(SceneName::ShootFields,
                ElementsAre("Bake_Garage", "Bake_Harbour", "Bake_Military", "Bake_OutFactory_Daylight",
                            "Bake_OutFactory_night", "Bake_FactoryII"));
}

} // namespace
