#include "../../framework/boot/booted_game.h"
#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "engine/animation/animator.h"
#include "engine/assets/template.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "framework/loading/res_loader_mgr.h"
#include "screens/entry/enter_view.h"
#include "screens/lobby/game_mediator.h"
#include "screens/map/challenge_item.h"
#include "screens/map/map_page.h"
#include "screens/map/map_view.h"
#include "screens/scroll/scrollable_area_controller.h"

#include <functional>
#include <utility>

using namespace engine;

namespace {

/// The level map of the package on a canvas of its own, over a player at a chosen level.
class MapTest : public support::BootedGame {
protected:
    PlayerProxy& player() { return *RuntimeProxy<PlayerProxy>(); }

    MapView& map() {
        Node& canvas = build(R"({"name": "Canvas", "layer": "UI",
            "components": {"RectTransform": {}, "Canvas": {}, "CanvasScaler": {}, "EventSystem": {}}})");
        const auto asset = ResLoaderMgr::Instance().Load<Template>("UnPack/ChallengeMap");
        Node& shown = instantiate(asset, &canvas);
        return *shown.get<MapView>();
    }

    static std::vector<ProChallengeData> levels(int count, int codeFrom = 0) {
        std::vector<ProChallengeData> all;
        for (int id = 1; id <= count; ++id) {
            ProChallengeData row;
            row.ID = id;
            if (codeFrom && id >= codeFrom)
                row.RewardType = Enum_RewardType::Code;
            all.push_back(row);
        }
        return all;
    }

    /// Every level button that shows, by level id.
    static std::map<int, ChallengeItem*> buttons() {
        std::map<int, ChallengeItem*> shown;
        for (ChallengeItem* item : scene::findAll<ChallengeItem>())
            if (item->node().isActive() && item->level())
                shown[item->level()->ID] = item;
        return shown;
    }
};

TEST_F(MapTest, BuildsTenLevelsPastTheHighestReachedAndPutsTheSignOnTheNext) {
    boot();
    struct Case {
        int maxlevel, count, pages, signPage;
    };
    // Eight places a page: a new player gets two pages; one at 30 stops at level 40 on page 4; a list that
    // ends inside a page ends the map there; a player past every level finds the sign past the last page.
    for (const Case& c : {Case{0, 300, 2, 0}, Case{30, 300, 5, 3}, Case{5, 12, 2, 0}, Case{12, 12, 2, 2}}) {
        player().setMaxlevel(c.maxlevel);
        MapView& view = map();
        view.showChallenge(levels(c.count), {});
        runFrames();
        EXPECT_EQ(view.builtPages(), c.pages) << c.maxlevel;
        EXPECT_EQ(view.currentPage(), c.signPage) << c.maxlevel;
        EXPECT_EQ(view.pageHeight(), 1920);
        ASSERT_EQ(view.itemPositions().size(), 3U);
        // A fixed set of pages, whatever the length of the list.
        EXPECT_LE(scene::findAll<MapPage>().size(), 4U);
        view.node().destroyNow();
        runFrames();
    }
}

TEST_F(MapTest, TheGiftBoxWinOpensThePopupAfterThreeSecondsAndLightsTheNextCodesInTurn) {
    boot();
    player().setMaxlevel(3);
    GameMediator::IsNewLevel = true;
    GameMediator::IsShowGiftBoxAnim = true;
    GameMediator::IsEnterNextLevel = true;
    map().showChallenge(levels(40, 1), {});
    auto shown = buttons();
    ASSERT_TRUE(shown.count(4));
    EXPECT_EQ(shown[4]->state(), ChallengeItem::State::ShowBox);
    EXPECT_TRUE(shown[4]->waitingToEnter());
    EXPECT_FALSE(EventSystem::current().isEnabled());
    runSeconds(0.5F);
    // 0.2 s apart: levels 5 and 6 are lit, 7 not yet; level 10 never is.
    EXPECT_EQ(shown[6]->state(), ChallengeItem::State::ShowCode);
    EXPECT_EQ(shown[7]->state(), ChallengeItem::State::None);
    runSeconds(3);
    EXPECT_EQ(shown[9]->state(), ChallengeItem::State::ShowCode);
    EXPECT_EQ(shown[10]->state(), ChallengeItem::State::None);
    EXPECT_TRUE(EventSystem::current().isEnabled());
    EXPECT_FALSE(GameMediator::IsShowGiftBoxAnim);
    EXPECT_FALSE(GameMediator::IsEnterNextLevel);
    // The sign's walk has ended, and with it the win's one-shot flag.
    EXPECT_FALSE(GameMediator::IsNewLevel);
    log.takeErrors();
}

TEST_F(MapTest, TouchesComeBackWhenTheWaitingButtonGoesBeforeItsPopup) {
    boot();
    player().setMaxlevel(4);
    const std::vector<std::pair<const char*, std::function<void(ChallengeItem&)>>> ways = {
        {"hidden", [](ChallengeItem& item) { item.node().setActive(false); }},
        {"destroyed", [](ChallengeItem& item) { item.node().destroyNow(); }},
        {"recycled", [](ChallengeItem& item) { item.ConfigureCellData(levels(40)[9]); }},
    };
    for (const auto& [way, leave] : ways) {
        GameMediator::IsNewLevel = true;
        GameMediator::IsEnterNextLevel = true;
        map().showChallenge(levels(40), {});
        ChallengeItem* waiting = buttons()[5];
        ASSERT_TRUE(waiting->waitingToEnter());
        ASSERT_FALSE(EventSystem::current().isEnabled());
        leave(*waiting);
        EXPECT_TRUE(EventSystem::current().isEnabled()) << way;
        runSeconds(3);
        EXPECT_TRUE(EventSystem::current().isEnabled()) << way;
        EXPECT_EQ(scene::findFirst<EnterView>(), nullptr) << way << ": the popup went with its button";
    }
}

TEST_F(MapTest, ButtonsShowTheirMedalsAndOnlyReachedLevelsOpen) {
    boot();
    // A gold on level 1 and a silver on level 2, won the way a match wins them.
    for (const auto& [level, medal] : {std::pair{1, ShootPhase::Gold}, std::pair{2, ShootPhase::Silver}}) {
        PlayerShootParam won;
        won.isNewLevel = true;
        won.level = level;
        won.winLose = WinOrLose::Win;
        won.phase = medal;
        player().create(1, 1, 1, 1, level, Hand::RightHand, 7, GameMode::Play);
        player().setShootParam(won);
        player().changeParam();
    }
    runFrames(3);
    ASSERT_EQ(player().maxlevel(), 2);
    map().showChallenge(levels(20), {});
    auto shown = buttons();
    const auto visible = [&](int id, const char* path) {
        return shown[id]->node().find(path)->isActiveSelf();
    };
    EXPECT_TRUE(visible(1, "stars") && visible(1, "stars/star2") && visible(1, "stars/star3"));
    EXPECT_TRUE(visible(2, "stars") && visible(2, "stars/star2") && !visible(2, "stars/star3"));
    EXPECT_TRUE(visible(3, "current") && !visible(3, "stars"));
    EXPECT_FALSE(visible(4, "stars"));
    // Pages are built whole: level 12 is the tenth past the highest reached, and its page ends at 16.
    EXPECT_EQ(shown.size(), 16U);
    EXPECT_TRUE(shown[3]->node().get<Button>()->interactable);
    EXPECT_FALSE(shown[4]->node().get<Button>()->interactable);
}

} // namespace

namespace {

/// What a player sees of a button: its size, the gift's and the code icon's, and whether the gift shows.
struct ButtonLook {
    float scale, codeScale;
    bool gift;
    bool operator==(const ButtonLook&) const = default;
};

ButtonLook lookOf(const ChallengeItem& item) {
    const Node* gift = item.node().find("gift");
    return {item.node().localScale().x, item.node().find("code")->localScale().x,
            gift && gift->isActiveSelf()};
}

} // namespace

TEST_F(MapTest, EveryStateThatAButtonIsSetToPlaysSomethingThatShows) {
    boot();
    player().setMaxlevel(3);
    map().showChallenge(levels(20, 1), {});
    runFrames(2);
    ChallengeItem* button = buttons()[4];
    ASSERT_NE(button, nullptr);
    const ButtonLook atRest = lookOf(*button);
    EXPECT_EQ(atRest, (ButtonLook{1, 1, false}));
    // Each state, a moment into its animation, then back at rest, as a button given another level is.
    struct Case {
        ChallengeItem::State state;
        float after;
        const char* path; ///< The part that moves.
    };
    for (const Case& c : {Case{ChallengeItem::State::Show, 0.55f, "."},
                          Case{ChallengeItem::State::Star, 0.45f, "stars/star1"},
                          Case{ChallengeItem::State::ShowBox, 0.55f, "gift"},
                          Case{ChallengeItem::State::ShowCode, 0.15f, "code"}}) {
        button->setState(c.state);
        runSeconds(c.after);
        const Node* part = button->node().find(c.path);
        ASSERT_NE(part, nullptr) << c.path;
        EXPECT_GT(std::abs(part->localScale().x - 1), 0.1f)
            << "state " << int(c.state) << " moves " << c.path;
        if (c.state == ChallengeItem::State::ShowBox) {
            EXPECT_TRUE(part->isActiveSelf()) << "the gift shows";
        }
        runSeconds(2);
        button->setState(ChallengeItem::State::None);
        runFrames(2);
        EXPECT_EQ(lookOf(*button), atRest) << "after state " << int(c.state);
    }
}
