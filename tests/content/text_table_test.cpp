/*
 * Boots the packed game and checks that its string table is the English one and holds a text for
 * each listed id. The ids come mostly from the views' own constants, so a changed constant is
 * checked against the table too.
 */
#include "data/data_core.h"
#include "data/tables/proxies.h"
#include "framework/boot/booted_game.h"
#include "screens/overlays/quit_view.h"
#include "screens/results/game_quit_view.h"
#include "screens/settings/network_tip_view.h"
#include "screens/settings/rate_view.h"

#include <fmt/format.h>

// The English texts as the packed game reads them: every text that the code asks for by its id is there.
namespace {

class EnglishTextsTest : public support::BootedGame {};

TEST_F(EnglishTextsTest, EveryTextTheGameAsksForIsInTheEnglishTable) {
    boot();
    const auto* strings = Proxy<QV::Data::StringProxy>();
    // The proxy is looked up only after booting, and a null one ends the test before it is used.
    ASSERT_NE(strings, nullptr);
    EXPECT_EQ(strings->configFileName(), "text/text_English.cfg");
    const std::pair<int, const char*> asked[] = {
        {static_cast<int>(QV::Data::StringEnum::Login), "the login"},
        {3, "the tip to touch lower down, of the match's touch tips"},
        {GameQuitView::DescTextId, "the abandon confirmation"},
        {RateView::DescText, "the rate prompt"},
        {QuitView::QuitTextId, "the leave-the-game panel"},
        {NetworkTipView::TitleText, "the network tip"},
    };
    for (const auto& [id, what] : asked)
        EXPECT_FALSE(strings->Text(id).empty()) << fmt::format("no text {} for {}", id, what);
}

} // namespace
