#include "../../framework/boot/booted_game.h"
#include "engine/animation/animation.h"
#include "engine/assets/asset_source.h"
#include "engine/assets/template.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/rect_transform.h"
#include "framework/boot/mediator_plug.h"
#include "screens/splash/splash_view.h"

using namespace engine;

namespace {

class SplashTest : public support::BootedGame {
protected:
    Node* splashNode(std::string_view path) {
        SplashView* view = scene::findFirst<SplashView>();
        return view ? view->node().find(path) : nullptr;
    }
};

TEST_F(SplashTest, TheLoginButtonShowsOnceTheTablesAreReadAndThePrivacyToggleIsRemembered) {
    boot();
    runFrames(2);
    Node* login = splashNode("Login");
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isActiveSelf());
    EXPECT_FALSE(splashNode("Progress")->isActiveSelf());

    // Absent, the setting shows the toggle on; turning it off is stored as 0.
    Toggle& toggle = *splashNode("Privacy/Toggle")->get<Toggle>();
    EXPECT_TRUE(toggle.isOn());
    toggle.clicked();
    EXPECT_EQ(host.storedSetting("SplashPrivacyPolicyToggle", -1), 0);
}

TEST_F(SplashTest, ASplashScreenMadeAfterTheTablesAreReadOffersTheLoginAtOnce) {
    // On a second start nothing is installed, so the tables can be read before the screen is made.
    boot();
    runFrames(2);
    scene::findFirst<SplashView>()->node().root().destroyNow();
    instantiate(resources().load<Template>("UnPack/SplashRoot"));
    runFrames(2);
    Node* login = splashNode("Login");
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isActiveSelf());
}

TEST_F(SplashTest, TheBackgroundFollowsTheGyroscopeUpToItsOverhangOrPlaysItsAnimationWithoutOne) {
    struct Case {
        const char* name;
        std::optional<Vec3> rate;
        Vec2 restsAt; ///< where the background is after long turning, or nothing moved by hand
    };
    // Turning about y moves the background along x, about x against y; either way it stops at the overhang.
    for (const Case& c : {Case{"turning", Vec3{0.5f, 1, 0}, {80, -80}},
                          Case{"turning back", Vec3{-2, -0.25f, 0}, {-80, 80}}}) {
        SCOPED_TRACE(c.name);
        host.device.gyroscope = c.rate;
        instantiate(resources().load<Template>("UnPack/SplashRoot"));
        runFrames(200); // long enough to pass the overhang at 3 units a frame
        RectTransform& bg = splashNode("Bg")->require<RectTransform>();
        EXPECT_EQ(bg.anchoredPosition(), c.restsAt);
        EXPECT_EQ(bg.offsetMin(), Vec2(-80, -80) + c.restsAt) << "the background overhangs each edge by 80";
        EXPECT_FALSE(splashNode("Bg")->require<Animation>().isPlaying());
        scene::findFirst<SplashView>()->node().root().destroyNow();
    }
    host.device.gyroscope.reset();
    instantiate(resources().load<Template>("UnPack/SplashRoot"));
    runFrames(2);
    EXPECT_TRUE(splashNode("Bg")->require<Animation>().isPlaying());
}

TEST_F(SplashTest, TheProgressShowsAsAWholePercentageCutDown) {
    boot();
    for (const auto& [progress, shown] :
         {std::pair{0.5f, "50%"}, std::pair{0.999f, "99%"}, std::pair{0.f, "0%"}}) {
        KilnFacade::Instance().SendNotification("loadpro", progress);
        EXPECT_EQ(splashNode("Progress")->require<Text>().text, shown) << progress;
    }
}

TEST_F(SplashTest, AScreenThatNeedsAPlugAndNoBehaviourGetsAMediatorThatHearsNothing) {
    build(R"({"name": "Plain", "components": {"MediatorPlug": {"mediatorEnum": "Anonymous"}}})");
    const auto* mediator = KilnFacade::Instance().FindMediator("AnonymousMediator");
    ASSERT_TRUE(mediator);
    EXPECT_EQ(mediator->view()->name(), "Plain");
    EXPECT_THAT(mediator->ListNotificationInterests(), testing::IsEmpty());
}

} // namespace
