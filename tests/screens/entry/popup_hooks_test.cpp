/*
 * Checks that booting fills the static hooks through which the result screens reach the entry
 * popup, the gift box and the network tip, then calls them to see that they work. Each hook is
 * asserted before its call.
 */
#include "../../framework/boot/booted_game.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "screens/entry/enter_view.h"
#include "screens/lobby/win_or_lose_view.h"
#include "screens/results/game_failed_view.h"
#include "screens/results/game_relife_view.h"

using namespace engine;

namespace {

class PopupHooksTest : public support::BootedGame {};

} // namespace

TEST_F(PopupHooksTest, AFailureOffersTheLevelAgainThroughTheEntryPopupAndAPanelWithoutABoxStays) {
    boot();
    ASSERT_TRUE(GameFailedView::showEnterView);
    ProChallengeData level;
    level.ID = 2;
    level.ConstraintType = Enum_ConstraintType::Count;
    GameFailedView::showEnterView(level, [](const ProChallengeData&) {}, {});
    runSeconds(1);
    EXPECT_NE(scene::findFirst<EnterView>(), nullptr);

    ASSERT_TRUE(WinOrLoseView::showGiftBox);
    // There is no box node here; true tells the panel to stay.
    EXPECT_TRUE(WinOrLoseView::showGiftBox(PlayerShootParam{}, nullptr))
        << "nothing to show is no reason to leave";

    ASSERT_TRUE(GameRelifeView::showNetworkTip);
    // The tip appears only while offline.
    host.device.internetReachable = false;
    GameRelifeView::showNetworkTip();
    runSeconds(1);
    EXPECT_NE(scene::find("NetworkTipView"), nullptr);
}
