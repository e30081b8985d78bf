#include "engine/assets/asset_source.h"
#include "engine/assets/template.h"
#include "engine/render/render.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "journeys/screens_journey.h"

#include <fmt/format.h>

// Every screen of the lobby and the match, reached by touches at three shapes of window: each one's buttons
// and texts lie whole on the screen and its buttons do not overlap. The pictures go to `NOCKPOINT_PICTURES`
// when it is set.
namespace {

using engine::IVec2;
using engine::Node;
using engine::Vec2;
using journeys::ScreensJourney;

class ScreenPicturesJourney : public ScreensJourney, public testing::WithParamInterface<IVec2> {
protected:
    static constexpr IVec2 archersWindow{540, 960};

    ScreenPicturesJourney() { host.device.windowSize = GetParam(); }

    /// The rectangle of a widget on the screen, in pixels.
    static engine::Rect onScreen(const Node& node) {
        const auto& rect = node.get<engine::RectTransform>()->rect();
        const engine::Canvas& canvas = *node.get<engine::Widget>()->canvas();
        const Vec2 a = canvas.worldToScreen(node.toWorld(engine::Vec3(rect.min, 0)));
        const Vec2 b = canvas.worldToScreen(node.toWorld(engine::Vec3(rect.max, 0)));
        return {glm::min(a, b), glm::max(a, b)};
    }

    /// What a scroll view holds runs past the screen by design.
    static bool inScrolledContent(const Node& node) {
        for (const Node* above = node.parent(); above; above = above->parent())
            if (above->get<engine::ScrollView>())
                return true;
        return false;
    }

    /// Checks the screen at `root`, draws it and saves its picture.
    void look(const std::string& name, std::string_view root) {
        Node* screen = engine::scene::find(root);
        ASSERT_TRUE(screen) << name << ": " << root << " is not up";
        const Vec2 window = GetParam();
        constexpr float slack = 1;
        std::vector<std::pair<std::string, engine::Rect>> buttons;
        screen->forEach([&](Node& node) {
            if (!node.isActive() || !node.get<engine::Widget>() || !node.get<engine::RectTransform>() ||
                inScrolledContent(node))
                return;
            const bool button = node.get<engine::Button>() != nullptr;
            if (!button && !node.get<engine::Text>())
                return;
            const engine::Rect at = onScreen(node);
            EXPECT_TRUE(at.min.x >= -slack && at.min.y >= -slack && at.max.x <= window.x + slack &&
                        at.max.y <= window.y + slack)
                << name << ": " << node.name() << " is cut off at " << at.min.x << "," << at.min.y << " - "
                << at.max.x << "," << at.max.y;
            if (button)
                buttons.emplace_back(node.name(), at);
        });
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                const engine::Rect& a = buttons[i].second;
                const engine::Rect& b = buttons[j].second;
                const bool apart = a.max.x <= b.min.x + slack || b.max.x <= a.min.x + slack ||
                                   a.max.y <= b.min.y + slack || b.max.y <= a.min.y + slack;
                EXPECT_TRUE(apart) << name << ": the buttons " << buttons[i].first << " and "
                                   << buttons[j].first << " overlap";
            }
        host.drawing = true;
        runFrames(2);
        host.drawing = false;
        if (const char* folder = std::getenv("NOCKPOINT_PICTURES"))
            engine::render::savePicture(
                fmt::format("{}/{}_{}x{}.png", folder, name, GetParam().x, GetParam().y));
    }

    /// Lets a popup's opening animation end before it is looked at.
    void settle() { runSeconds(1.2f); }
};

TEST_P(ScreenPicturesJourney, everyScreenFitsTheWindow) {
    boot();
    ASSERT_TRUE(runUntil([] { return showing("SplashRoot/Login"); }, 10));
    look("splash", "SplashRoot");
    bootToLobbyFromSplash(12, 3, 30);
    waitForMap();
    look("map", "GameRoot");
    look("map_levels", "ChallengeMap");

    tapOn("GameRoot/Setting/button");
    settle();
    look("settings", "GameRoot/Setting");
    tapOn("GameRoot/Setting/panel/quit");
    settle();
    look("quit", "QuitRoot");
    tapOn("QuitRoot/Canvas/panel/GameQuit/cancel");
    settle();
    tapOn("GameRoot/Setting/button");
    settle();

    tapOn("GameRoot/Top/Hearts/add");
    settle();
    look("hearts", "HeartAddView");
    tapOn("HeartAddView/panel/close");
    settle();

    // The bow card names the bow it shows.
    tapOn("GameRoot/Top/Shop");
    settle();
    EXPECT_EQ(engine::scene::find("ShopView/panel/name")->get<engine::Text>()->text, "BOW 1");
    look("shop", "ShopView");
    tapOn("ShopView/panel/close");
    settle();

    tapLevel(13);
    settle();
    look("popup_gift", "EnterLevelView");
    tapOn("EnterLevelView/panel/close");
    settle();
    tapLevel(11);
    settle();
    look("popup", "EnterLevelView");
    tapOn("EnterLevelView/panel/close");
    settle();

    // A match lost: the revive offer and the failure screen.
    enterFromMap(11);
    waitForMatch();
    ASSERT_TRUE(readyToDraw());
    runSeconds(3);
    look("match", "ShootRoot");
    shootAll(false);
    ASSERT_TRUE(showing("GameRelifeView"));
    settle();
    look("revive", "GameRelifeView");
    tapOn("GameRelifeView/panel/close");
    ASSERT_TRUE(runUntil([] { return showing("GameFailedView"); }, 5));
    settle();
    look("failure", "GameFailedView");
    ASSERT_TRUE(runUntil([] { return showing("EnterLevelView/panel/close"); }, 8));
    tapOn("EnterLevelView/panel/close");

    // A match won: the success screen and the lobby's result panel. The archer aims in the window it was
    // made for; the screens that follow are looked at in this one.
    waitForMap();
    host.device.windowSize = archersWindow;
    const Archer::Outcome won = sharpArcher.playLevel(10, [&](const Archer::Outcome&) {
        host.device.windowSize = GetParam();
        ASSERT_TRUE(runUntil([] { return showing("GameSuccessView"); }, 5)) << "no success screen";
        // Late in its short stand, when its stars and score have come in.
        runSeconds(1.4f);
        look("success", "GameSuccessView");
    });
    host.device.windowSize = GetParam();
    ASSERT_NE(won.medal, "fail");
    ASSERT_TRUE(runUntil([] { return showing("WinOrFail/panel/next"); }, 20));
    settle();
    look("result", "WinOrFail");

    // The error panel of a first start that could not copy its files.
    engine::instantiate(engine::resources().load<engine::Template>("UnPack/RoomIsFullRoot"));
    engine::scene::find("RoomIsFullRoot/panel/message")->get<engine::Text>()->text =
        "There is no room on the device for the game's files. Free some space and start again.";
    runFrames(2);
    look("error", "RoomIsFullRoot");
    log.takeErrors();
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenPicturesJourney,
                         testing::Values(IVec2{540, 960}, IVec2{450, 1050}, IVec2{768, 1024}),
                         [](const testing::TestParamInfo<IVec2>& info) {
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

} // namespace
