#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "data/tables/proxies.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/render.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/shader.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/raw_image.h"
#include "framework/boot/booted_game.h"
#include "framework/boot/kiln_facade.h"
#include "framework/boot/u_message.h"
#include "framework/quality/detect_hardware.h"
#include "framework/quality/fx_renderer_tune.h"
#include "framework/quality/renderer_gather.h"
#include "framework/quality/target_renderer_gather.h"
#include "gameplay/arrow/arrow_object.h"
#include "gameplay/camera/local_move_camera.h"
#include "gameplay/field/static_object_manager.h"
#include "gameplay/magic_num.h"
#include "gameplay/match/player_info.h"
#include "gameplay/shooter/aim_controller.h"
#include "gameplay/shooter/shooter.h"
#include "screens/hud/ui_wind_indicator.h"
#include "tools/playtest/archer.h"

#include <gmock/gmock.h>

#include <cstdlib>

// Level 1 played through touches by the scripted archer, under the settings that change how a match plays:
// the flight, the aiming method, the hand, the wind, the way the field loads and the device's tier. Each
// journey changes a table row or the device before the game reaches the level.
namespace {

using engine::Vec2;
using engine::Vec3;

/// The rows of the tables hold still while the game runs; a journey changes one before the level opens.
template <class ProxyT, class Edit>
void editRow(int id, Edit edit) {
    const auto* proxy = Proxy<ProxyT>();
    ASSERT_TRUE(proxy);
    const auto* row = proxy->get(id);
    ASSERT_TRUE(row) << "no row " << id;
    edit(*const_cast<std::remove_cvref_t<decltype(*row)>*>(row));
}

/// Notes, frame by frame, whether the arrow-following camera is on, whether the arm's camera was on with
/// it, and whether an arrow off the string was drawn as part of the arm.
class TrackingWatch final : public engine::Component {
public:
    void update() override {
        const Shooter* rig = engine::scene::findFirst<Shooter>();
        if (!rig)
            return;
        const LocalMoveCamera* camera = rig->tracker();
        const bool tracking = camera && camera->curCamera() && camera->curCamera()->isEnabled();
        seen = seen || tracking;
        for (const engine::Camera* each : engine::scene::findAll<engine::Camera>())
            if (each->node().name() == "ArmCamera" && each->isEnabled())
                armSeenFromTheArrow = armSeenFromTheArrow || tracking;
        const engine::Layer arm = engine::Layer::named("Arm");
        for (const ArrowObject* arrow : engine::scene::findAll<ArrowObject>())
            if (arrow->node().parent() != rig->m_transArrowPos.get() && arrow->node().layer() == arm)
                looseArrowWithTheArm = true;
    }
    bool seen = false;
    bool armSeenFromTheArrow = false;
    bool looseArrowWithTheArm = false;
};

class MatchJourney : public support::BootedGame {
protected:
    static QV::Data::PlayerProxy* profile() { return RuntimeProxy<QV::Data::PlayerProxy>(); }
    static Shooter* shooter() { return Archer::shooter(); }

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

    /// Boots a new player and opens level 1. Tables may be changed in `before`.
    void openLevel1(const std::function<void()>& before = {}) {
        boot();
        ASSERT_TRUE(archer.boot());
        if (before)
            before();
        ASSERT_TRUE(archer.enterLevel(1)) << "the first level did not open";
    }

    /// Shoots until the match is over; how it ended.
    Archer::Outcome playOut() {
        while (!archer.matchOver())
            if (!archer.shoot())
                archer.runFrames();
        return archer.outcome();
    }

    /// Draws a frame, and saves it as `name`.png in the folder `NOCKPOINT_PICTURES` when that is set.
    void picture(const std::string& name) {
        const char* folder = std::getenv("NOCKPOINT_PICTURES");
        if (!folder)
            return;
        // Once the loading overlay has faded.
        archer.runSeconds(1);
        host.drawing = true;
        runFrames(1);
        host.drawing = false;
        engine::render::savePicture(std::string(folder) + "/" + name + ".png");
    }

    static bool won(const Archer::Outcome& outcome) { return outcome.ended && outcome.medal != "fail"; }

    Archer archer{host, runner, {.style = Archer::Style::Perfect, .seed = 7}};
};

// Flights

class FlightJourney : public MatchJourney, public testing::WithParamInterface<bool> {};

TEST_P(FlightJourney, WinsTotallingEachShotOnceAndOnlyATrackedArrowTakesTheCamera) {
    const bool tracking = GetParam();
    openLevel1([&] { editRow<AimParamProxy>(1, [&](auto& row) { row.IsTrack = tracking; }); });
    auto& watch = engine::Node::create("watch").add<TrackingWatch>();
    const std::shared_ptr<PlayerInfo> player = shooter()->mCurPlayer;
    const Archer::Outcome outcome = playOut();
    EXPECT_TRUE(won(outcome)) << outcome.json();
    // Ballistic shots come as fast as the archer can draw, while the last arrow still flies.
    EXPECT_EQ(player->curArrow, outcome.arrows) << "each shot spends one arrow";
    EXPECT_EQ(watch.seen, tracking);
    EXPECT_FALSE(watch.armSeenFromTheArrow);
    EXPECT_FALSE(watch.looseArrowWithTheArm) << "a loosed arrow is drawn by the eye, not over it";
}

INSTANTIATE_TEST_SUITE_P(Flights, FlightJourney, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Tracking" : "Ballistic"; });

// Aiming methods

class AimMethodJourney : public MatchJourney,
                         public testing::WithParamInterface<QV::Data::AimConfigData::AimMethods> {};

TEST_P(AimMethodJourney, TheFingerSteersTheAimOntoTheTarget) {
    openLevel1([&] { editRow<AimParamProxy>(1, [&](auto& row) { row.AimMethod = GetParam(); }); });
    EXPECT_EQ(AimController::AimMethod, GetParam());
    // Under the New method the aim does not rest while the finger is off where it went down; the archer
    // steers it by its turning speed.
    const Archer::Outcome outcome = playOut();
    EXPECT_TRUE(won(outcome)) << outcome.json();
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
    ASSERT_TRUE(shooter());
    EXPECT_EQ(shooter()->node().localScale().x, GetParam() == Hand::LeftHand ? -1.f : 1.f);
    const Archer::Outcome outcome = playOut();
    EXPECT_TRUE(won(outcome)) << outcome.json();
}

INSTANTIATE_TEST_SUITE_P(Hands, HandJourney, testing::Values(Hand::RightHand, Hand::LeftHand),
                         [](const auto& info) { return info.param == Hand::LeftHand ? "Left" : "Right"; });

// A draw let go early

TEST_F(MatchJourney, ADrawLetGoEarlyIsCancelledAndSpendsNoArrow) {
    openLevel1();
    ASSERT_TRUE(shooter());
    const int used = shooter()->mCurPlayer->curArrow;
    host.fingerDown(Archer::drawStart);
    runFrames(5);
    EXPECT_EQ(shooter()->Status(), Shooter::Shoot_Status::Drawing);
    host.fingerUp(Archer::drawStart);
    runFrames(Archer::drawFrames);
    EXPECT_EQ(shooter()->Status(), Shooter::Shoot_Status::Idle) << "the draw was not cancelled";
    EXPECT_EQ(shooter()->mCurPlayer->curArrow, used);

    ASSERT_TRUE(archer.shoot()) << "the next draw did not shoot";
    ASSERT_TRUE(shooter());
    EXPECT_EQ(shooter()->mCurPlayer->curArrow, used + 1);
}

// The touch hint

TEST_F(MatchJourney, ADrawBegunHighUpShowsHowToDrawAndLeavingTheMatchStopsTheInput) {
    openLevel1();
    ASSERT_TRUE(shooter());
    engine::Node* tips = nullptr;
    for (engine::Node* top : engine::scene::topNodes())
        if (!tips)
            tips = top->find("TouchTips");
    ASSERT_TRUE(tips);

    ASSERT_TRUE(archer.shoot());
    EXPECT_FALSE(tips->isActive()) << "a draw from the lower half needs no hint";

    const Vec2 highUp{270, 620};
    host.fingerDown(highUp);
    runFrames(5);
    ASSERT_EQ(shooter()->Status(), Shooter::Shoot_Status::Drawing);
    EXPECT_TRUE(tips->isActive());
    picture("touch_hint");
    host.fingerUp(highUp);
    ASSERT_TRUE(
        archer.runUntil([] { return shooter() && shooter()->Status() == Shooter::Shoot_Status::Idle; }, 10));
    ASSERT_TRUE(tips->isActive());
    ASSERT_TRUE(archer.shoot()) << "the hint stands in the way of no draw";

    // Abandoning the match, as the quit dialog does, leaves the field deaf to the finger.
    KilnFacade::Instance().SendNotification(UMessage::ShootEnd);
    host.fingerDown(Archer::drawStart);
    runFrames(5);
    EXPECT_EQ(shooter()->Status(), Shooter::Shoot_Status::Idle);
    host.fingerUp(Archer::drawStart);
    runFrames(2);
}

// The magnifier

TEST_F(MatchJourney, TheMagnifierShowsWhatTheFingerCoversWhileItCoversTheCrosshair) {
    openLevel1();
    ASSERT_TRUE(shooter());
    engine::Node* panel = nullptr;
    for (engine::Node* top : engine::scene::topNodes())
        for (engine::RawImage* view : top->getAllInChildren<engine::RawImage>(engine::Search::All))
            if (view->node().name() == "view" && view->node().parent()->name() == "AimAssistant")
                panel = view->node().parent();
    ASSERT_TRUE(panel);
    const auto shown = [&] { return panel->isActive(); };

    // A finger well below the crosshair leaves it in sight.
    host.fingerDown(Archer::drawStart);
    runFrames(Archer::drawFrames);
    host.fingerMove(Archer::drawStart + Vec2{2, 2});
    runFrames(4);
    EXPECT_FALSE(shown());
    host.fingerUp(Archer::drawStart + Vec2{2, 2});
    ASSERT_TRUE(
        archer.runUntil([] { return shooter() && shooter()->Status() == Shooter::Shoot_Status::Idle; }, 10));

    // A finger on the crosshair brings the view under it up beside it, and takes it away on release.
    const Vec3 scope = eye()->worldToScreenPoint(shooter()->m_transScopePos->position());
    const Vec2 onCrosshair{scope.x, scope.y};
    host.fingerDown(onCrosshair);
    runFrames(Archer::drawFrames);
    host.fingerMove(onCrosshair + Vec2{1, 1});
    runFrames(4);
    EXPECT_TRUE(shown());
    // A right hand's finger comes from the right: the view stands to the crosshair's left.
    ASSERT_EQ(shooter()->mCurPlayer->curHand, Hand::RightHand);
    EXPECT_LT(panel->position().x, scope.x);
    picture("magnifier");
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
    ASSERT_TRUE(shooter());
    const engine::Node* indicator = nullptr;
    for (engine::Node* top : engine::scene::topNodes())
        for (UIWind_Indicator* wind : top->getAllInChildren<UIWind_Indicator>(engine::Search::All))
            indicator = wind->node().find("indicator");
    ASSERT_TRUE(indicator);
    // The arrow of the indicator's picture points down before it is turned.
    const Vec3 shown = indicator->rotation() * -engine::axis::up;

    engine::Camera* camera = eye();
    const Vec3 centre = target()->position();
    ASSERT_TRUE(archer.shootAtPoint([&] { return centre; }, Archer::Allowance::Nothing));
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
    // Each way of loading faces the shooter as its field row says, not as the last field did.
    const ProFieldDataCfg& field = *Proxy<QV::Data::FieldDataProxy>()->get(1);
    EXPECT_EQ(MagicNum::ShooterInitAngle, Vec3(field.RX, field.RY, field.RZ));
    EXPECT_NE(MagicNum::ShooterInitAngle, Vec3(0)) << "level 1 faces as a fresh process would";
    picture(std::string("field-") + GetParam().name);
    const Archer::Outcome outcome = playOut();
    EXPECT_TRUE(won(outcome)) << outcome.json();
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
    /// What the tier draws: the bow's shader, the targets' shadow shader, and the share of the wind's
    /// particles.
    std::string_view bowShader;
    std::string_view targetShader;
    float particleShare;
};

struct TierField {
    const char* name;
    int shape;
    /// The particles a second that the field's wind effects emit on the best devices.
    float fullParticleRate;
};

class TierJourney : public MatchJourney, public testing::WithParamInterface<std::tuple<Tier, TierField>> {
protected:
    static std::string shaderOf(const engine::Renderer* renderer) {
        const auto material = renderer ? renderer->sharedMaterial() : nullptr;
        return material && material->shader ? std::string(material->shader->name()) : "none";
    }

    /// The particles a second of the flows that the field tunes by the device.
    static float tunedParticleRate() {
        float rate = 0;
        if (engine::Node* field = StaticObjectManager::goField.get())
            for (FxRendererTune* tune : field->getAllInChildren<FxRendererTune>(engine::Search::All))
                for (engine::ParticleSystem* flow : tune->node().getAllInChildren<engine::ParticleSystem>())
                    rate += flow->rateOverTime.max;
        return rate;
    }
};

TEST_P(TierJourney, EachTierDrawsItsOwnMaterialShadowAndParticlesAndPlaysTheMatch) {
    const auto& [tier, field] = GetParam();
    host.device.figures = tier.figures;
    openLevel1([&] { editRow<FieldDataProxy>(1, [&](auto& row) { row.FieldShapeID = field.shape; }); });
    ASSERT_TRUE(Core::hardware);
    EXPECT_EQ(Core::hardware->performance(), tier.tier);
    picture(std::string("tier-") + field.name + "-" + tier.name);

    ASSERT_TRUE(StaticObjectManager::goBow);
    const auto* bow = StaticObjectManager::goBow->getInChildren<RendererGather>(engine::Search::All);
    ASSERT_TRUE(bow);
    EXPECT_EQ(shaderOf(bow->Fit_Renderer.get()), tier.bowShader);
    const std::vector<TargetRendererGather*> targets = engine::scene::findAll<TargetRendererGather>();
    ASSERT_FALSE(targets.empty()) << "no target is dressed for the device";
    for (const TargetRendererGather* target : targets) {
        for (const auto& renderer : target->Renderers)
            EXPECT_EQ(shaderOf(renderer.get()), tier.targetShader) << target->node().path();
        // A mesh whose shadow is in view is drawn, even when the mesh itself is off the screen.
        for (const auto& filter : target->all_MeshFilter)
            EXPECT_GE(filter->bounds().extents.x, 40) << filter->node().path();
    }
    EXPECT_FLOAT_EQ(tunedParticleRate(), field.fullParticleRate * tier.particleShare);

    const Archer::Outcome outcome = playOut();
    EXPECT_TRUE(won(outcome)) << outcome.json();
}

using engine::GraphicsApi;
INSTANTIATE_TEST_SUITE_P(
    Tiers, TierJourney,
    testing::Combine(testing::Values(Tier{"High",
                                          {GraphicsApi::OpenGLES3, 2048, 2000},
                                          End_Device::HighEnd,
                                          "Equipment/PBR",
                                          TargetRendererGather::SOFT_SHADOW,
                                          1},
                                     Tier{"Middle",
                                          {GraphicsApi::Vulkan, 256, 1000},
                                          End_Device::MiddleEnd,
                                          "Equipment/MobileSpec",
                                          TargetRendererGather::HARD_SHADOW,
                                          0.6f},
                                     Tier{"Low",
                                          {GraphicsApi::OpenGLES2, 512, 1400},
                                          End_Device::LowEnd,
                                          "Equipment/MobileDiffuse",
                                          TargetRendererGather::NO_SHADOW,
                                          0.3f}),
                     testing::Values(TierField{"Military", 1, 19}, TierField{"Harbour", 2000, 16},
                                     TierField{"Garage", 2100, 14}, TierField{"FactoryII", 3000, 18})),
    [](const auto& info) {
        return std::string(std::get<1>(info.param).name) + std::get<0>(info.param).name;
    });

} // namespace
