#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/boot/booted_game.h"
#include "framework/tasks/coroutine_provider.h"
#include "gameplay/field/static_object_manager.h"
#include "gameplay/match/player_info.h"
#include "gameplay/match/shoot_mediator.h"
#include "gameplay/match/shoot_view.h"
#include "gameplay/shooter/shooter.h"
#include "screens/results/game_failed_view.h"
#include "targets/terrorists/target_terrorist.h"
#include "tools/playtest/archer.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cstdlib>

// The armed levels played as a finger would: villains pop up in waves against the clock and shoot back,
// a hostage stands among them, a riot shield takes an arrow, a keg of powder goes up among them.
namespace {

using engine::Vec2;
using engine::Vec3;

/// How near the crosshair must come to the point, in window pixels: the hand sways while it holds the draw.
constexpr float onTarget = 3;
/// Where a figure's body and head are, above its feet.
constexpr float bodyHeight = 2.9f;
constexpr float headHeight = 4.62f;
/// The frames in which a dialog eases in.
constexpr int dialogFrames = 30;
/// The match's seed, which draws its wind.
constexpr int seed = 7;

class ArmedLevelJourney : public support::BootedGame {
protected:
    /// Boots and enters the level as the map would, then waits for its rig.
    void enterLevel(int level) {
        boot();
        ASSERT_TRUE(profile());
        runSeconds(3);
        openLevelAsTheLobbyDoes(*profile(), level, profile()->curHand(), seed);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(player());
        ASSERT_EQ(player()->ConstraintType, Enum_ConstraintType::TimeRound);
    }

    static QV::Data::PlayerProxy* profile() { return RuntimeProxy<QV::Data::PlayerProxy>(); }

    static PlayerInfo* player() {
        ShootView* view = engine::scene::findFirst<ShootView>();
        return view ? view->mediator().sharedPlayer().get() : nullptr;
    }

    /// The figures that have popped up and still stand, nearest first.
    static std::vector<TargetTerrorist*> standing(std::optional<TargetTerrorist::TargetType> kind = {}) {
        std::vector<TargetTerrorist*> found;
        for (TargetTerrorist* figure : engine::scene::findAll<TargetTerrorist>())
            if (figure->node().isActive() && !figure->IsDead() && figure->node().position().y > -1 &&
                (!kind || figure->type == *kind))
                found.push_back(figure);
        std::ranges::sort(found, {}, [](TargetTerrorist* figure) { return figure->node().position().z; });
        return found;
    }

    static std::vector<TargetTerrorist*> villains() {
        std::vector<TargetTerrorist*> found = standing();
        std::erase_if(found, [](TargetTerrorist* figure) {
            return figure->type == TargetTerrorist::TargetType::Hostage;
        });
        return found;
    }

    /// Runs until the shooter can draw again, or the match is over.
    bool readyToShoot(int frames = 1200) {
        for (int frame = 0; frame < frames; ++frame) {
            Shooter* shooter = engine::scene::findFirst<Shooter>();
            if (!shooter)
                return false;
            if (shooter->VisionOk() && shooter->Status() == Shooter::Shoot_Status::Idle)
                return true;
            runFrames();
        }
        return false;
    }

    /// Waits until a figure of the kind has popped up and stood through its spring.
    TargetTerrorist* waitFor(std::optional<TargetTerrorist::TargetType> kind, int frames = 900) {
        for (int frame = 0; frame < frames; ++frame) {
            if (auto found = standing(kind); !found.empty()) {
                runFrames(45);
                return found.front();
            }
            runFrames();
        }
        return nullptr;
    }

    /// Draws, lays the crosshair on `point` through the archer, and looses; the picture, when it is named,
    /// is of the last frame of the aim.
    void shootAt(const std::function<Vec3()>& point, const char* picture = nullptr) {
        const std::optional<Vec2> finger = archer.drawAt(point, Archer::Allowance::Nothing, onTarget);
        ASSERT_TRUE(finger) << "no arrow could be drawn";
        if (picture)
            takePicture(picture);
        archer.loose(*finger);
    }

    void shootAt(TargetTerrorist& figure, float height = bodyHeight, const char* picture = nullptr) {
        const engine::Ref<engine::Node> aimed(figure.node());
        const Vec3 last = figure.node().position();
        shootAt(
            [aimed, last, height] {
                return (aimed ? aimed->position() : last) + Vec3{0, height, 0};
            },
            picture);
    }

    /// The interface node of that name that the window shows, if any.
    static engine::Node* shown(std::string_view name) {
        for (engine::RectTransform* rect : engine::scene::findAll<engine::RectTransform>())
            if (rect->node().name() == name && rect->node().isActive())
                return &rect->node();
        return nullptr;
    }

    /// A touch on the middle of an interface node, where the window shows it.
    void tapOn(std::string_view name) {
        engine::Node* found = shown(name);
        ASSERT_TRUE(found) << "no " << name << " on the screen";
        tapOn(*found);
    }
    void tapOn(engine::Node& found) {
        engine::Canvas* canvas = found.getInParents<engine::Canvas>();
        ASSERT_TRUE(canvas);
        const Vec2 middle = found.get<engine::RectTransform>()->rect().center();
        tap(canvas->worldToScreen(found.toWorld(Vec3{middle, 0})));
    }

    /// The node at `path` when the window shows it.
    static engine::Node* showing(std::string_view path) {
        engine::Node* found = engine::scene::find(path);
        return found && found->isActive() ? found : nullptr;
    }

    /// Saves what the window shows when NOCKPOINT_PICTURES names a folder.
    void takePicture(const std::string& name) {
        const char* folder = std::getenv("NOCKPOINT_PICTURES");
        if (!folder)
            return;
        host.drawing = true;
        runFrames(1);
        host.drawing = false;
        engine::render::savePicture(std::string(folder) + "/" + name + ".png");
    }

    /// Shoots every villain as it comes, until the match is decided.
    void clearEveryWave(int level, int arrows = 30) {
        for (int arrow = 0; arrow < arrows && profile()->getMedal(level) == ShootPhase::None; ++arrow) {
            if (!readyToShoot())
                break;
            TargetTerrorist* villain = nullptr;
            for (int frame = 0; frame < 900 && !villain; ++frame) {
                if (auto found = villains(); !found.empty())
                    villain = found.front();
                else
                    runFrames();
            }
            if (!villain)
                break;
            runFrames(40);
            shootAt(*villain);
            runFrames(60);
        }
        for (int frame = 0; frame < 900 && profile()->getMedal(level) == ShootPhase::None; ++frame)
            runFrames();
    }

    Archer archer{host, runner, {.style = Archer::Style::Perfect, .seed = seed}};
};

class ArmedLevelWin : public ArmedLevelJourney, public testing::WithParamInterface<int> {};

TEST_P(ArmedLevelWin, aTimeRoundLevelIsWonByClearingItsWaves) {
    const int level = GetParam();
    enterLevel(level);
    ASSERT_NO_FATAL_FAILURE();
    ASSERT_TRUE(waitFor(std::nullopt));
    takePicture(fmt::format("armed_level_{}_first_wave", level));
    clearEveryWave(level);
    EXPECT_NE(profile()->getMedal(level), ShootPhase::None);
    EXPECT_NE(profile()->getMedal(level), ShootPhase::Fail);
}

INSTANTIATE_TEST_SUITE_P(EachArmedLevel, ArmedLevelWin, testing::Values(10, 11, 12, 13, 14));

TEST_F(ArmedLevelJourney, standingIdleLosesTheLevelALifeAtATime) {
    enterLevel(10);
    ASSERT_NO_FATAL_FAILURE();
    const int lives = player()->totalLife();
    ASSERT_GT(lives, 1);
    std::vector<int> lost{0};
    bool pictured = false;
    bool firing = false;
    // The lives lost until the failure screen ends the match.
    for (int frame = 0; frame < 60 * 120 && player() && !showing("GameFailedView"); ++frame) {
        runFrames();
        if (!firing)
            for (TargetTerrorist* villain : villains())
                if (villain->bulletFlying()) {
                    firing = true;
                    runFrames(4);
                    takePicture("armed_gunman_fires");
                }
        if (PlayerInfo* match = player(); match && match->curLife != lost.back()) {
            lost.push_back(match->curLife);
            if (!pictured) {
                // The glass cracks at once; the heart breaks a little later.
                runFrames(45);
                takePicture("armed_cracked_screen");
                pictured = true;
            }
        }
    }
    ASSERT_TRUE(showing("GameFailedView")) << "the match did not end in a failure";
    // One life a shot, until none is left.
    std::vector<int> expected;
    for (int life = 0; life <= lives; ++life)
        expected.push_back(life);
    EXPECT_EQ(lost, expected);
    runFrames(30);
    takePicture("armed_failed");

    // The failure screen gives way to the lost level's popup, the one of the levels against the clock,
    // whose close leaves the match for the lobby.
    if (GameFailedView::showEnterView) {
        constexpr const char* close = "EnterLevelViewHeart/panel/close";
        for (int frame = 0; frame < 60 * 8 && !showing(close); ++frame)
            runFrames();
        ASSERT_TRUE(showing(close)) << "no retry popup";
        runFrames(dialogFrames);
        tapOn(*showing(close));
    }
    for (int frame = 0; frame < 1200 && player(); ++frame)
        runFrames();
    EXPECT_FALSE(player()) << "the lost match did not close";
    EXPECT_EQ(profile()->getMedal(10), ShootPhase::None);
}

TEST_F(ArmedLevelJourney, aHitHostageCostsALifeAndASparedOneIsRescued) {
    enterLevel(11);
    ASSERT_NO_FATAL_FAILURE();
    TargetTerrorist* spared = waitFor(TargetTerrorist::TargetType::Hostage);
    ASSERT_TRUE(spared);
    const engine::Ref<engine::Node> sparedNode(spared->node());
    ASSERT_EQ(villains().size(), 1u);
    ASSERT_TRUE(readyToShoot());
    shootAt(*villains().front(), bodyHeight, "armed_hostage_beside_gunman");
    ASSERT_TRUE(readyToShoot());
    EXPECT_EQ(player()->curLife, 0) << "the first wave cost a life";
    EXPECT_TRUE(spared->IsDead()) << "the spared hostage left play";
    EXPECT_EQ(player()->curRound, 1);
    runFrames(30);
    takePicture("armed_hostage_thanks");
    runFrames(60 * 3);
    EXPECT_FALSE(sparedNode && sparedNode->isActive()) << "the rescued hostage is still there";

    TargetTerrorist* caught = waitFor(TargetTerrorist::TargetType::Hostage);
    ASSERT_TRUE(caught);
    ASSERT_TRUE(readyToShoot());
    const int lost = player()->curLife;
    const int score = player()->curScore;
    shootAt(*caught, bodyHeight);
    runFrames(30);
    EXPECT_EQ(player()->curLife, lost + 1);
    EXPECT_TRUE(caught->IsDead());
    ASSERT_TRUE(readyToShoot());
    EXPECT_EQ(player()->curScore, score) << "a hostage scores nothing";
    EXPECT_EQ(player()->curRound, 1) << "a hostage does not clear a wave";
}

TEST_F(ArmedLevelJourney, aShieldStopsAnArrowAndBreaks) {
    enterLevel(12);
    ASSERT_NO_FATAL_FAILURE();
    TargetTerrorist* gunman = waitFor(TargetTerrorist::TargetType::Gun);
    ASSERT_TRUE(gunman);
    engine::Node* spawn = gunman->node().parent();
    ASSERT_TRUE(spawn);
    engine::Node* shield = spawn->find("shield");
    engine::Node* broken = spawn->find("shield_broken");
    ASSERT_TRUE(shield && broken);
    ASSERT_TRUE(readyToShoot());
    shootAt(*gunman, bodyHeight, "armed_shield_aimed");
    runFrames(30);
    EXPECT_FALSE(shield->isActiveSelf());
    EXPECT_TRUE(broken->isActiveSelf());
    EXPECT_FALSE(gunman->IsDead()) << "the arrow went through the shield";
    takePicture("armed_shield_broken");
    ASSERT_TRUE(readyToShoot());
    EXPECT_EQ(player()->curScore, 0);
    shootAt(*gunman, bodyHeight);
    runFrames(30);
    EXPECT_TRUE(gunman->IsDead()) << "the gunman stood behind nothing and was not hit";
}

TEST_F(ArmedLevelJourney, aShotKegKillsThoseNearItAndItsScoreIsCounted) {
    enterLevel(13);
    ASSERT_NO_FATAL_FAILURE();
    TargetTerrorist* first = waitFor(TargetTerrorist::TargetType::Bomb);
    ASSERT_TRUE(first);
    ASSERT_TRUE(readyToShoot());
    shootAt(*first, bodyHeight);
    ASSERT_TRUE(readyToShoot());
    ASSERT_EQ(player()->curRound, 1);

    ASSERT_TRUE(waitFor(TargetTerrorist::TargetType::Gun));
    const std::vector<TargetTerrorist*> near = villains();
    ASSERT_EQ(near.size(), 2u);
    engine::Node* keg = nullptr;
    for (TargetTerrorist* villain : near)
        if (engine::Node* parent = villain->node().parent(); parent && parent->find("keg"))
            keg = parent->find("keg");
    ASSERT_TRUE(keg);
    const engine::Ref<engine::Node> aimed(*keg);
    const int score = player()->curScore;
    ASSERT_TRUE(readyToShoot());
    shootAt([aimed] { return aimed ? aimed->position() + Vec3{0, 0.9f, 0} : Vec3{}; }, "armed_keg_aimed");
    for (int frame = 0; frame < 600 && keg->isActiveSelf(); ++frame)
        runFrames();
    runFrames(8);
    takePicture("armed_keg_blast");
    EXPECT_FALSE(keg->isActiveSelf());
    for (TargetTerrorist* villain : near)
        EXPECT_TRUE(villain->IsDead());
    ASSERT_TRUE(readyToShoot());
    int counted = 0;
    for (TargetTerrorist* villain : near)
        counted += villain->explodeHitScore;
    EXPECT_GT(counted, 0);
    EXPECT_EQ(player()->curScore, score + counted);
    EXPECT_EQ(player()->curRound, 2);
}

TEST_F(ArmedLevelJourney, leavingWhileBulletsBombsAndCallsAreUnderWayLogsNoError) {
    enterLevel(14);
    ASSERT_NO_FATAL_FAILURE();
    TargetTerrorist* boxer = waitFor(TargetTerrorist::TargetType::Boxer);
    ASSERT_TRUE(boxer);
    ASSERT_TRUE(readyToShoot());
    shootAt(*boxer, headHeight);
    ASSERT_TRUE(readyToShoot());
    // The last wave: a boxer, a bomb thrower with its keg and a gunman behind a shield.
    TargetTerrorist* thrower = nullptr;
    for (int frame = 0; frame < 60 * 40 && !thrower; ++frame) {
        runFrames();
        if (player()->curRound == 2)
            for (TargetTerrorist* villain : villains())
                if (villain->type == TargetTerrorist::TargetType::Bomb && villain->bulletFlying())
                    thrower = villain;
        // The second wave's boxer falls as soon as the bow is ready, so that the last wave comes.
        if (player()->curRound == 1 && readyToShoot(1))
            if (auto standingBoxers = standing(TargetTerrorist::TargetType::Boxer); !standingBoxers.empty())
                shootAt(*standingBoxers.front(), headHeight);
    }
    ASSERT_TRUE(thrower) << "no bomb was thrown";
    // An arrow in the air, the bomb on its way, the round's delayed calls waiting: and the player leaves.
    host.fingerDown(Archer::drawStart);
    runFrames(Archer::drawFrames);
    host.fingerUp(Archer::drawStart);
    runFrames(5);
    takePicture("armed_bomb_in_flight");
    tapOn("Pause");
    runFrames(dialogFrames);
    tapOn("home");
    runFrames(dialogFrames);
    // Leaving a match may cost a heart, which the player confirms.
    if (shown("confirm"))
        tapOn("confirm");
    for (int frame = 0; frame < 600 && engine::scene::findFirst<ShootView>(); ++frame)
        runFrames();
    EXPECT_FALSE(engine::scene::findFirst<ShootView>()) << "the match did not close";
    // What was under way would have come due by now.
    runFrames(60 * 5);
}

} // namespace
