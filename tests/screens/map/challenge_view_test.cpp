/*
 * Checks how ChallengeView deals a list of levels out to pages and which page it opens and turns
 * to. The fixture builds a small canvas by hand, with a grid that holds six levels a page, and
 * reads back the ids on the buttons that show. The player's highest level has to be set before
 * showChallenge, which chooses the opening page from it, and a frame has to run before the pages
 * are read.
 */
#include "../../framework/boot/booted_game.h"
#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "engine/scene/scene.h"
#include "screens/map/challenge_item.h"
#include "screens/map/challenge_view.h"
#include "screens/scroll/page_view.h"

#include <utility>

using namespace engine;

namespace {

/// A pager of level grids of three by two, a page to the view, over a booted game.
class ChallengeViewTest : public support::BootedGame {
protected:
    PlayerProxy& player() { return *RuntimeProxy<PlayerProxy>(); }

    // The item and the page are inactive because they serve as prefabs to copy. The sizes depend
    // on each other: three columns and two rows of 100 by 100 items fill a page of 300 by 200,
    // which equals both the cell size and the view. Each call builds another whole canvas.
    ChallengeView& grid() {
        Node& canvas = build(R"({"name": "Canvas", "layer": "UI",
            "components": {"RectTransform": {}, "Canvas": {}, "CanvasScaler": {}, "EventSystem": {}},
            "children": [
              {"name": "item", "active": false,
               "components": {"RectTransform": {"sizeDelta": [100, 100]}, "Button": {}, "ChallengeItem": {}}},
              {"name": "page", "active": false,
               "components": {"RectTransform": {"sizeDelta": [300, 200]},
                 "ChallengePage": {"ItemPrefab": "../item", "Content": ".", "NUMBER_OF_COLUMNS": 3,
                                   "NUMBER_OF_ROWS": 2}}},
              {"name": "levels", "components": {"RectTransform": {}, "ChallengeView": {}},
               "children": [
                 {"name": "view", "components": {"RectTransform": {"sizeDelta": [300, 200]},
                   "ScrollView": {"content": "content", "horizontal": true, "vertical": false},
                   "PageView": {"cellPrefab": "../../page", "canvasRec": "../..", "cellWidth": 300,
                                "cellHeight": 200}},
                  "children": [{"name": "content", "components": {"RectTransform": {"anchors": "TopLeft",
                    "pivot": [0, 1], "sizeDelta": [300, 200]}}}]}]}]})");
        return *canvas.find("levels")->get<ChallengeView>();
    }

    static std::vector<ProChallengeData> levels(int count) {
        std::vector<ProChallengeData> all;
        for (int id = 1; id <= count; ++id) {
            ProChallengeData row;
            row.ID = id;
            all.push_back(row);
        }
        return all;
    }

    /// The level ids that each page in use shows, in page order.
    static std::vector<std::vector<int>> pages(const ChallengeView& view) {
        std::vector<std::vector<int>> shown;
        for (const Ref<Node>& cell : view.pager()->usedCells()) {
            // The list is added before the active check, so a hidden page still counts as an empty
            // entry. That is why no levels at all give two empty lists and not none.
            std::vector<int>& ids = shown.emplace_back();
            if (!cell->isActiveSelf())
                continue;
            for (const Ref<ChallengeItem>& button : cell->get<ChallengePage>()->buttons())
                if (button->node().isActiveSelf() && button->level())
                    ids.push_back(button->level()->ID);
        }
        return shown;
    }
};

TEST_F(ChallengeViewTest, SplitsTheLevelsIntoGridsAndOpensOnThePageOfTheCurrentLevel) {
    boot();
    struct Case {
        int count, maxlevel, openPage;
        std::vector<std::vector<int>> shown;
    };
    // Six a page: twelve levels are two full pages, eight leave the second one short, and the player who
    // has reached level 5 plays level 6, the first of the second page by floor((5 + 1) / 6).
    for (const Case& c : {Case{12, 5, 1, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}},
                          Case{8, 4, 0, {{1, 2, 3, 4, 5, 6}, {7, 8}}}, Case{0, 0, 0, {{}, {}}}}) {
        // Level 4 opens page 0, as (4 + 1) / 6 rounds down to 0.
        player().setMaxlevel(c.maxlevel);
        ChallengeView& view = grid();
        view.showChallenge(levels(c.count), {});
        runFrames();
        EXPECT_EQ(view.pager()->CurrentPageIndex(), c.openPage) << c.count;
        EXPECT_EQ(pages(view), c.shown) << c.count;
        // Removes the whole canvas, so the next case does not run beside an old grid and a second
        // EventSystem. The view is gone after this line.
        view.node().root().destroyNow();
        runFrames();
    }
}

TEST_F(ChallengeViewTest, TheArrowButtonsTurnOnePageAndStopAtEitherEnd) {
    boot();
    player().setMaxlevel(0);
    ChallengeView& view = grid();
    view.showChallenge(levels(12), {});
    runFrames();
    // Twelve levels make pages 0 and 1. The second goToNext finds no page 2 and stays on 1, and
    // the second goToPrev stays on 0.
    for (const auto& [turn, page] :
         {std::pair{&ChallengeView::goToNext, 1}, std::pair{&ChallengeView::goToNext, 1},
          std::pair{&ChallengeView::goToPrev, 0}, std::pair{&ChallengeView::goToPrev, 0}}) {
        (view.*turn)();
        // Lets the turn finish before the page is read and the next arrow is pressed.
        runFrames(30);
        EXPECT_EQ(view.pager()->CurrentPageIndex(), page);
    }
}

} // namespace
