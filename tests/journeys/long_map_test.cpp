#include "engine/ui/controls/scroll_view.h"
#include "journeys/screens_journey.h"
#include "screens/scroll/scrollable_area_controller.h"
#include <set>

// A map of 300 levels: it is built as far as the player may go, scrolled by the finger from one end to the
// other, and shown the whole way by the same few page cells.
namespace {

using engine::Vec2;
using journeys::ScreensJourney;

constexpr int tableLength = 300;

class LongMapJourney : public ScreensJourney {
protected:
    static ScrollableAreaController& list() { return *engine::scene::findFirst<ScrollableAreaController>(); }

    /// The levels whose buttons are on the screen now.
    std::vector<int> levelsInView() const {
        std::vector<int> ids;
        const engine::IVec2 window = host.device.windowSize;
        for (ChallengeItem* item : engine::scene::findAll<ChallengeItem>()) {
            const Vec2 at = centreOf(item->node());
            if (item->level() && at.y >= 0 && at.y < window.y)
                ids.push_back(item->level()->ID);
        }
        std::ranges::sort(ids);
        return ids;
    }

    /// The recycled cells show, wherever the list rests, the unbroken run of levels that belongs there.
    void expectAnUnbrokenRunInView() const {
        const std::vector<int> ids = levelsInView();
        ASSERT_FALSE(ids.empty()) << "no level in view";
        EXPECT_EQ(ids.back() - ids.front() + 1, static_cast<int>(ids.size()))
            << "levels " << ids.front() << " to " << ids.back() << " with gaps";
    }

    /// A finger's drag up the screen by `pixels` (down when negative), then the list comes to rest.
    void drag(float pixels) {
        const engine::IVec2 window = host.device.windowSize;
        Vec2 finger{window.x * 0.5f, pixels > 0 ? window.y * 0.2f : window.y * 0.8f};
        host.fingerDown(finger);
        runFrames(1);
        for (int step = 0; step < 10; ++step) {
            host.fingerMove(finger += Vec2{0, pixels / 10});
            runFrames(1);
        }
        runFrames(3);
        host.fingerUp(finger);
        runSeconds(2);
    }
};

TEST_F(LongMapJourney, scrollingTheWholeMapKeepsTheSameCellsShowingTheLevelsWhereverItRests) {
    bootToLobby(150, 5, tableLength);
    waitForMap();
    const int cells = list().cellCount();
    EXPECT_LE(cells, list().rowsInView() + 1);
    const std::vector<int> start = levelsInView();
    ASSERT_FALSE(start.empty());
    EXPECT_TRUE(std::ranges::binary_search(start, 151)) << "the current level is not in view";
    // Built ten levels past the highest reached, no more.
    EXPECT_TRUE(levelButton(160) || std::ranges::none_of(start, [](int id) { return id > 160; }));

    // Down to level 1, the finger pushing the trail upwards, meets every level on the way.
    std::set<int> seen(start.begin(), start.end());
    for (int swipe = 0; swipe < 200 && !seen.contains(1); ++swipe) {
        drag(600);
        for (int id : levelsInView())
            seen.insert(id);
        ASSERT_EQ(list().cellCount(), cells) << "after swipe " << swipe;
        expectAnUnbrokenRunInView();
    }
    ASSERT_TRUE(seen.contains(1)) << "the map did not scroll to its first level";
    tapLevel(1);
    ASSERT_TRUE(runUntil([] { return showing("EnterLevelView/panel/title"); }, 2));
    EXPECT_EQ(textOf("EnterLevelView/panel/title"), "STAGE 1");
    tapOn("EnterLevelView/panel/close");
    runFrames(3);

    // And back up, where the map ends at the last level built.
    int highest = 0;
    for (int swipe = 0; swipe < 200 && highest < 160; ++swipe) {
        drag(-600);
        for (int id : levelsInView())
            highest = std::max(highest, id);
        ASSERT_EQ(list().cellCount(), cells);
        expectAnUnbrokenRunInView();
    }
    EXPECT_EQ(highest, 160);
    EXPECT_FALSE(levelButton(161));
}

TEST_F(LongMapJourney, nearTheEndOfTheTableTheMapGoesOnTenLevelsPastTheHighestReached) {
    bootToLobby(295, 5, tableLength);
    waitForMap();
    ChallengeItem* current = levelButton(296);
    ASSERT_TRUE(current);
    EXPECT_TRUE(current->node().find("current")->isActive());
    ASSERT_FALSE(map()->itemPositions().empty());
    const int pageSize = static_cast<int>(map()->itemPositions().front().size());
    int highest = 0;
    for (int swipe = 0; swipe < 10; ++swipe) {
        drag(-600);
        for (int id : levelsInView())
            highest = std::max(highest, id);
    }
    ASSERT_TRUE(map()) << "the map went";
    // The table grows by copies of its later levels before the player runs out of them, and the map is
    // built page by page until a page would begin ten levels past the highest reached.
    EXPECT_GE(highest, 295 + MapView::SHOW_MORE_COUNT);
    EXPECT_LT(highest, 295 + MapView::SHOW_MORE_COUNT + pageSize);
}

} // namespace
