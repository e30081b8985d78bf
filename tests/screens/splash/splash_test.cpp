#include "../../framework/boot/booted_game.h"
#include "engine/assets/asset_source.h"
#include "engine/assets/template.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/toggle.h"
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

} // namespace
