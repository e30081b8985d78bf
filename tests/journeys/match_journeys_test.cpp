#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "data/tables/proxies.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/raw_image.h"
#include "framework/boot/booted_game.h"
#include "framework/quality/detect_hardware.h"
#include "gameplay/camera/local_move_camera.h"
#include "gameplay/field/static_object_manager.h"
#include "gameplay/match/player_info.h"
#include "gameplay/shooter/aim_controller.h"
#include "gameplay/shooter/shooter.h"
#include "screens/hud/ui_wind_indicator.h"

#include <gmock/gmock.h>

// Level 1 played through touches, as a player would, under the settings that change how a match plays:
// the flight, the aiming method, the hand, the wind, the way the field loads and the device's tier. Each
// journey changes a table row or the device before the game reaches the level, then draws, steers the
// crosshair by what it sees on the screen, and looses.
namespace {

using engine::Vec2;
using engine::Vec3;

/// Where the splash screen's PLAY button sits, in window pixels from the bottom left.
constexpr Vec2 playButton{270, 210};
/// Where each draw starts: low on the screen, where a draw may begin.
constexpr Vec2 drawStart{270, 160};
/// Longer than any draw and zoom.
constexpr int drawFrames = 70;
constexpr int aimSteps = 60;
/// A nudge that tells how far the aim follows the finger.
constexpr float probe = 40;
/// Near enough to the gold, in screen pixels.
constexpr float onTarget = 1;
constexpr int arrowsAtMost = 12;

/// The rows of the tables hold still while the game runs; a journey changes one before the level opens.
template <class ProxyT, class Edit>
void editRow(int id, Edit edit) {
    const auto* proxy = Proxy<ProxyT>();
    ASSERT_TRUE(proxy);
    const auto* row = proxy->get(id);
    ASSERT_TRUE(row) << "no row " << id;
    edit(*const_cast<std::remove_cvref_t<decltype(*row)>*>(row));
}

class MatchJourney : public support::BootedGame {
protected:
    static QV::Data::PlayerProxy* profile() { return RuntimeProxy<QV::Data::PlayerProxy>(); }
    static Shooter* shooter() { return engine::scene::findFirst<Shooter>(); }

    static engine::Camera* eye() {
        for (engine::Camera* camera : engine::scene::findAll<engine::Camera>())
            if (camera->node().name() == "Eye")
                return camera;
        return nullptr;
    }

    /// The nearest target's centre.
    static engine::Node* target() {
        engine::Node* nearest = nullptr;
        for (engine::Collider* collider : engine::scene::findAll<engine::Collider>()) {
            engine::Node* node = &collider->node();
            if (node->tag() == "target" && node->isActive() &&
                (!nearest || node->position().z < nearest->position().z))
                nearest = node;
        }
        return nearest;
    }

    /// From where the crosshair points to the target's centre, in screen pixels; none while the rig or the
    /// target is missing.
    static std::optional<Vec2> aimError() {
        engine::Camera* camera = eye();
        Shooter* rig = shooter();
        engine::Node* centre = target();
        if (!camera || !rig || !centre || !rig->m_transScopePos)
            return std::nullopt;
        const Vec3 at = camera->worldToScreenPoint(centre->position());
        const Vec3 aim = camera->worldToScreenPoint(rig->m_transScopePos->position() +
                                                    rig->m_transScopePos->forward() * 100.f);
        return Vec2{at.x - aim.x, at.y - aim.y};
    }

    /// Boots a new player and taps PLAY, which opens level 1. Tables may be changed in `before`.
    void openLevel1(const std::function<void()>& before = {}) {
        boot();
        ASSERT_TRUE(profile());
        if (before)
            before();
        runSeconds(3);
        tap(playButton);
        for (int frame = 0; frame < 1200 && !shooter(); ++frame)
            runSeconds(0.05f);
        ASSERT_TRUE(shooter()) << "the first level did not open";
    }

    /// Runs frames until the rig may draw again; false when the match has left the scene.
    bool waitUntilReady() {
        for (int frame = 0; frame < 900; ++frame) {
            Shooter* rig = shooter();
            if (!rig)
                return false;
            if (rig->VisionOk() && rig->Status() == Shooter::Shoot_Status::Idle)
                return true;
            runFrames();
        }
        return false;
    }

    /// Draws, steers the crosshair onto the target through finger moves and looses. The aim follows the
    /// finger along a curve, and with some methods keeps turning after it, so how far it follows is
    /// measured again after every move.
    void shoot(Vec2 start = drawStart) {
        Vec2 finger = start;
        host.fingerDown(finger);
        runFrames(drawFrames);
        Vec2 move{probe, probe};
        Vec2 gain{0, 0};
        std::optional<Vec2> before = aimError();
        for (int step = 0; step < aimSteps && before && glm::length(*before) >= onTarget; ++step) {
            host.fingerMove(finger += move);
            runFrames(3);
            const auto after = aimError();
            if (!after)
                break;
            for (int axis = 0; axis < 2; ++axis) {
                const float change = (*after)[axis] - (*before)[axis];
                if (std::abs(change) > 0.5f && std::abs(move[axis]) > 0.5f)
                    gain[axis] = move[axis] / change;
                move[axis] = gain[axis] == 0 ? probe : -(*after)[axis] * gain[axis] * 0.5f;
            }
            before = after;
        }
        runFrames(10);
        host.fingerUp(finger);
    }

    /// Shoots until level 1 has a medal or the arrows run out; the medal.
    ShootPhase playLevel1() {
        for (int arrow = 0; arrow < arrowsAtMost && profile()->getMedal(1) == ShootPhase::None; ++arrow) {
            if (!waitUntilReady())
                break;
            shoot();
            runFrames(60);
        }
        for (int frame = 0; frame < 900 && profile()->getMedal(1) == ShootPhase::None; ++frame)
            runFrames();
        return profile()->getMedal(1);
    }

    static bool won(ShootPhase medal) { return medal != ShootPhase::None && medal != ShootPhase::Fail; }
};

// Flights

class FlightJourney : public MatchJourney, public testing::WithParamInterface<bool> {};

TEST_P(FlightJourney, WinsAndOnlyATrackedArrowTakesTheCamera) {
    const bool tracking = GetParam();
    openLevel1([&] { editRow<AimParamProxy>(1, [&](auto& row) { row.IsTrack = tracking; }); });
    bool tracked = false;
    int shots = 0;
    for (int arrow = 0; arrow < arrowsAtMost && profile()->getMedal(1) == ShootPhase::None; ++arrow) {
        if (!waitUntilReady())
            break;
        EXPECT_EQ(shooter()->mCurPlayer->curArrow, shots) << "each shot spends one arrow";
        shoot();
        ++shots;
        for (int frame = 0; frame < 60 && shooter(); ++frame) {
            runFrames();
            if (LocalMoveCamera* camera = shooter() ? shooter()->tracker() : nullptr)
                tracked = tracked || (camera->curCamera() && camera->curCamera()->isEnabled());
        }
    }
    for (int frame = 0; frame < 900 && profile()->getMedal(1) == ShootPhase::None; ++frame)
        runFrames();
    EXPECT_TRUE(won(profile()->getMedal(1))) << "in " << shots << " shots";
    EXPECT_EQ(tracked, tracking);
}

INSTANTIATE_TEST_SUITE_P(Flights, FlightJourney, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Tracking" : "Ballistic"; });

// Aiming methods

class AimMethodJourney : public MatchJourney,
                         public testing::WithParamInterface<QV::Data::AimConfigData::AimMethods> {};

TEST_P(AimMethodJourney, TheFingerSteersTheAimOntoTheTarget) {
    openLevel1([&] { editRow<AimParamProxy>(1, [&](auto& row) { row.AimMethod = GetParam(); }); });
    EXPECT_TRUE(won(playLevel1()));
    EXPECT_EQ(AimController::AimMethod, GetParam());
}

using Method = QV::Data::AimConfigData::AimMethods;
std::string methodName(const testing::TestParamInfo<Method>& info) {
    constexpr std::array<const char*, 3> names{"Original", "New", "Quendix"};
    return names[static_cast<std::size_t>(info.param)];
}
INSTANTIATE_TEST_SUITE_P(Methods, AimMethodJourney,
                         testing::Values(Method::Original, Method::New, Method::Quendix), methodName);

// Hands

class HandJourney : public MatchJourney, public testing::WithParamInterface<Hand> {};

TEST_P(HandJourney, EitherHandWinsWithTheRigOnItsSide) {
    openLevel1([&] { profile()->changeHand(GetParam()); });
    ASSERT_TRUE(waitUntilReady());
    EXPECT_EQ(shooter()->node().localScale().x, GetParam() == Hand::LeftHand ? -1.f : 1.f);
    EXPECT_TRUE(won(playLevel1()));
}

INSTANTIATE_TEST_SUITE_P(Hands, HandJourney, testing::Values(Hand::RightHand, Hand::LeftHand),
                         [](const auto& info) { return info.param == Hand::LeftHand ? "Left" : "Right"; });

// A draw let go early

TEST_F(MatchJourney, ADrawLetGoEarlyIsCancelledAndSpendsNoArrow) {
    openLevel1();
    ASSERT_TRUE(waitUntilReady());
    const int used = shooter()->mCurPlayer->curArrow;
    host.fingerDown(drawStart);
    runFrames(5);
    EXPECT_EQ(shooter()->Status(), Shooter::Shoot_Status::Drawing);
    host.fingerUp(drawStart);
    runFrames(drawFrames);
    EXPECT_EQ(shooter()->Status(), Shooter::Shoot_Status::Idle) << "the draw was not cancelled";
    EXPECT_EQ(shooter()->mCurPlayer->curArrow, used);

    shoot();
    ASSERT_TRUE(waitUntilReady());
    EXPECT_EQ(shooter()->mCurPlayer->curArrow, used + 1) << "the next draw did not shoot";
}

// The magnifier

TEST_F(MatchJourney, TheMagnifierShowsWhatTheFingerCoversWhileItCoversTheCrosshair) {
    openLevel1();
    ASSERT_TRUE(waitUntilReady());
    engine::Node* panel = nullptr;
    for (engine::Node* top : engine::scene::topNodes())
        for (engine::RawImage* view : top->getAllInChildren<engine::RawImage>(engine::Search::All))
            if (view->node().name() == "view")
                panel = view->node().parent();
    ASSERT_TRUE(panel);
    const auto shown = [&] { return panel->isActive(); };

    // A finger well below the crosshair leaves it in sight.
    host.fingerDown(drawStart);
    runFrames(drawFrames);
    host.fingerMove(drawStart + Vec2{2, 2});
    runFrames(4);
    EXPECT_FALSE(shown());
    host.fingerUp(drawStart + Vec2{2, 2});
    ASSERT_TRUE(waitUntilReady());

    // A finger on the crosshair brings the view under it up beside it, and takes it away on release.
    const Vec3 scope = eye()->worldToScreenPoint(shooter()->m_transScopePos->position());
    const Vec2 onCrosshair{scope.x, scope.y};
    host.fingerDown(onCrosshair);
    runFrames(drawFrames);
    host.fingerMove(onCrosshair + Vec2{1, 1});
    runFrames(4);
    EXPECT_TRUE(shown());
    const auto* view = panel->find("view")->get<engine::RawImage>();
    ASSERT_TRUE(view->texture);
    EXPECT_GT(view->color.a, 0);
    host.fingerUp(onCrosshair + Vec2{1, 1});
    runFrames(2);
    EXPECT_FALSE(shown());
}

// Wind

TEST_F(MatchJourney, TheWindCarriesTheArrowTheWayTheIndicatorPoints) {
    // Ten points of wind: strong enough to carry an arrow aimed at the gold out of it.
    openLevel1([] {
        // A match reads its rounds by group, from copies of the rows.
        const auto* proxy = Proxy<RoundFactorProxy>();
        const auto* rounds = proxy ? proxy->getGroup(1) : nullptr;
        ASSERT_TRUE(rounds && !rounds->empty());
        auto& first = const_cast<QV::Protobuf::ProRoundFactorGCfg&>(rounds->front());
        first.MinWindPower = 10;
        first.MaxWindPower = 11;
    });
    ASSERT_TRUE(waitUntilReady());
    const engine::Node* indicator = nullptr;
    for (engine::Node* top : engine::scene::topNodes())
        for (UIWind_Indicator* wind : top->getAllInChildren<UIWind_Indicator>(engine::Search::All))
            indicator = wind->node().find("indicator");
    ASSERT_TRUE(indicator);
    // The arrow of the indicator's picture points down before it is turned.
    const Vec3 shown = indicator->rotation() * -engine::axis::up;

    engine::Camera* camera = eye();
    const Vec3 centre = target()->position();
    shoot();
    runFrames(60);
    ASSERT_TRUE(shooter());
    const ShootResult* hit = shooter()->mCurPlayer->getFinalShoot();
    ASSERT_TRUE(hit) << "the arrow aimed at the gold missed the target";
    const Vec3 from = camera->worldToScreenPoint(centre), to = camera->worldToScreenPoint(hit->hitRealPos);
    const Vec2 carried{to.x - from.x, to.y - from.y};
    ASSERT_GT(glm::length(carried), 3) << "the wind did not move the arrow";
    EXPECT_GT(glm::dot(glm::normalize(carried), glm::normalize(Vec2{shown.x, shown.y})), 0.8f)
        << "carried (" << carried.x << ", " << carried.y << "), shown (" << shown.x << ", " << shown.y << ")";
}

// Ways of loading the field

struct FieldLoad {
    const char* name;
    int shape;
    const char* scene;
};

class FieldLoadJourney : public MatchJourney, public testing::WithParamInterface<FieldLoad> {};

TEST_P(FieldLoadJourney, TheLevelOpensInItsSceneAndIsWon) {
    openLevel1([&] { editRow<FieldDataProxy>(1, [&](auto& row) { row.FieldShapeID = GetParam().shape; }); });
    EXPECT_EQ(engine::scene::activeName(), GetParam().scene);
    EXPECT_TRUE(StaticObjectManager::goField) << "the field did not load";
    EXPECT_TRUE(won(playLevel1()));
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldLoadJourney,
                         testing::Values(FieldLoad{"Baked", 1, "Bake_Military"},
                                         FieldLoad{"Template", 2, "Shoot"}, FieldLoad{"Bundle", 3, "Shoot"}),
                         [](const auto& info) { return info.param.name; });

// Device tiers

struct Tier {
    const char* name;
    engine::DeviceFigures figures;
    End_Device tier;
};

class TierJourney : public MatchJourney, public testing::WithParamInterface<Tier> {};

TEST_P(TierJourney, EveryTierPlaysTheMatch) {
    host.device.figures = GetParam().figures;
    openLevel1();
    ASSERT_TRUE(Core::hardware);
    EXPECT_EQ(Core::hardware->performance(), GetParam().tier);
    EXPECT_TRUE(won(playLevel1()));
}

using engine::GraphicsApi;
INSTANTIATE_TEST_SUITE_P(
    Tiers, TierJourney,
    testing::Values(Tier{"High", {GraphicsApi::OpenGLES3, 2048, 2000}, End_Device::HighEnd},
                    Tier{"Middle", {GraphicsApi::Vulkan, 256, 1000}, End_Device::MiddleEnd},
                    Tier{"Low", {GraphicsApi::OpenGLES2, 512, 1400}, End_Device::LowEnd}),
    [](const auto& info) { return info.param.name; });

} // namespace
