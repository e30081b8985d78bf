/*
 * Plays wins in the lobby's result panel and checks what they do to the gift box, its pieces and
 * the bow it promises. The fixture boots the game, adds three reward levels to the level table and
 * gives the player a single bow. A test then sets the pending bow and the piece count, calls win()
 * to build the panel and let it play, and compares the player's data with the nodes, sprites and
 * animator state on show. The helpers that look inside the panel need it to be still there, so the
 * result of win() has to be checked first. A parameterised fixture repeats the main states at
 * three window sizes to draw them.
 */
#include "../../framework/boot/booted_game.h"
#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "data/tables/proxies.h"
#include "engine/animation/animator.h"
#include "engine/assets/template.h"
#include "engine/render/render.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "framework/loading/res_loader_mgr.h"
#include "gameplay/field/static_object_manager.h"
#include "screens/entry/gift_box_view.h"
#include "screens/lobby/win_or_lose_view.h"

#include <fmt/format.h>

#include <gmock/gmock.h>

#include <cstdlib>

using namespace engine;

namespace {

/// Levels of their own beyond the campaign's, one of each reward.
constexpr int boxLevel = 900, codeLevel = 901, plainLevel = 902;
/// The bow that the box level names.
constexpr int boxBow = 300;

/// The lobby's result panel with its gift box, after a win.
class GiftBoxTest : public support::BootedGame {
protected:
    // The window size is set while the fixture is constructed, which googletest does before SetUp,
    // so the game already boots at that size. The default serves the plain tests; the picture
    // tests pass their own.
    explicit GiftBoxTest(IVec2 window = {540, 960}) { host.device.windowSize = window; }

    void SetUp() override {
        boot();
        auto* levels = Core::DCore->getConfigProxy<QV::Data::ChallengeProxy>();
        // Only the box level names a bow, 300. The other two carry 0, so a bow that turns up after
        // winning them must come from the player's pending one.
        for (const auto& [id, reward] :
             {std::pair{boxLevel, Enum_RewardType::GiftBox}, std::pair{codeLevel, Enum_RewardType::Code},
              std::pair{plainLevel, Enum_RewardType::None}}) {
            ProChallengeData row;
            row.ID = id;
            row.RewardType = reward;
            row.RewardBow = reward == Enum_RewardType::GiftBox ? boxBow : 0;
            levels->addChallenge(row);
        }
        // One owned bow, also the current one, is the common start; a changed current bow then
        // means that a box was completed.
        player().setCurOwnedBow({100});
        player().setCurBow(100);
    }

    static PlayerProxy& player() { return *RuntimeProxy<PlayerProxy>(); }

    /// Places the panel as the lobby does after winning `level`; false when it left at once.
    bool win(int level, bool isNew = true) {
        // Every call builds a new canvas and panel and leaves older ones in place, so a test that
        // wins again destroys the previous panel first.
        Node& root = build(R"({"components": {"Canvas": {}, "CanvasScaler": {}}})");
        Node& placed = instantiate(ResLoaderMgr::Instance().Load<Template>("UnPack/WinOrFail"), &root);
        PlayerShootParam param;
        param.level = level;
        param.isNewLevel = isNew;
        param.winLose = WinOrLose::Win;
        param.phase = ShootPhase::Gold;
        // The score lies above the gold mark of 90, in keeping with the phase set above.
        param.score = 95;
        param.GoldScore = 90, param.SilverScore = 60, param.CopperScore = 30;
        placed.get<WinOrLoseView>()->showWinOrLose(param, {});
        runSeconds(1.5f);
        return scene::findFirst<WinOrLoseView>() != nullptr;
    }

    // Needs a panel that stayed, as the search result is used unchecked. A missing part throws,
    // because an assertion cannot leave a function that returns a reference; googletest reports
    // the exception as a failure.
    static Node& part(std::string_view path) {
        Node* found = scene::findFirst<WinOrLoseView>()->node().find(fmt::format("panel/giftBox/{}", path));
        if (!found)
            throw std::runtime_error(fmt::format("no {}", path));
        return *found;
    }
    static bool shown(std::string_view path) { return part(path).isActive(); }
    // An image without a sprite gives an empty name, so comparisons fail cleanly instead of
    // reading through null.
    static std::string spriteOf(std::string_view path) {
        const auto& sprite = part(path).get<Image>()->sprite;
        return sprite ? sprite->name() : std::string{};
    }
    static int piecesShown() {
        int count = 0;
        for (int k = 0; k < GiftBoxView::CodeCountPerBox; ++k)
            count += shown(fmt::format("codes/slot{}/piece", k)) ? 1 : 0;
        return count;
    }
    // The state is copied into a string of its own, so it can be compared after the panel has
    // changed or gone.
    static std::string state() {
        return std::string(
            scene::findFirst<WinOrLoseView>()->node().find("panel/giftBox")->get<Animator>()->stateName());
    }
    // The button sits beside the gift box in the panel, so part() cannot reach it. A missing
    // button counts as hidden.
    static bool nextShown() {
        const Node* next = scene::findFirst<WinOrLoseView>()->node().find("panel/next");
        return next && next->isActive();
    }
};

} // namespace

TEST_F(GiftBoxTest, TheFifthPieceGivesTheBoxBowWhichTheBoxButtonReveals) {
    player().setRewardBowId(boxBow);
    // Four pieces and the one won make five, which completes the box.
    player().setRewardCodeCount(4);
    // Any node will do as the bow already loaded; it is set so that finding the reference empty
    // afterwards means something.
    Node& kept = build(R"({"name": "kept"})");
    StaticObjectManager::goBow = kept;
    ASSERT_TRUE(win(codeLevel));
    // The bow is granted and equipped during the win itself, before the box is pressed. The button
    // only reveals it.
    EXPECT_EQ(player().curBow(), boxBow);
    EXPECT_EQ(player().curOwnedBow(), (std::vector<int>{100, boxBow}));
    EXPECT_EQ(player().RewardBowId(), 0);
    EXPECT_EQ(player().RewardCodeCount(), 0);
    EXPECT_FALSE(StaticObjectManager::goBow) << "the next match loads the new bow";
    // The stored count is back at 0 by now, yet the panel still shows the full set of five.
    EXPECT_EQ(piecesShown(), 5);
    EXPECT_EQ(state(), "Ready");
    EXPECT_TRUE(shown("box/open")) << "the box asks to be opened";
    EXPECT_FALSE(nextShown()) << "the bow comes before the next level";
    EXPECT_EQ(spriteOf("bow/picture"), "bow_300");

    part("box").get<Button>()->onClick();
    runSeconds(1);
    EXPECT_EQ(state(), "Open");
    EXPECT_TRUE(nextShown());
    EXPECT_TRUE(shown("newBow"));
    EXPECT_TRUE(shown("bow/burst"));
    EXPECT_FALSE(shown("codes"));
    EXPECT_FALSE(shown("box/open"));
}

TEST_F(GiftBoxTest, EachResultLeavesTheBoxAsItsRewardSays) {
    struct Case {
        const char* what;
        int level;
        bool isNew;
        // What the player holds before the win: the pending bow and the pieces.
        int bow, pieces;
        bool stays;
        // Not compared when the panel leaves, as there is no animator left to ask.
        const char* state;
        int bowAfter, piecesAfter, piecesShown;
    };
    // A code level takes 1 piece to 2, while a box level sets the pending bow to 300 and keeps its
    // 2 pieces. With bow 150 the fifth piece is not counted: the 4 pieces and the bow stay as they
    // were and the panel leaves.
    for (const Case& c : {
             Case{"a box level names its bow", boxLevel, true, 0, 2, true, "Waiting", boxBow, 2, 2},
             Case{"a code level adds a piece", codeLevel, true, boxBow, 1, true, "Waiting", boxBow, 2, 2},
             Case{"a level won again changes nothing", codeLevel, false, boxBow, 1, true, "Waiting", boxBow,
                  1, 1},
             Case{"a plain level shows the pieces", plainLevel, true, boxBow, 3, true, "Waiting", boxBow, 3,
                  3},
             Case{"nothing pending: the panel leaves", plainLevel, true, 0, 0, false, "", 0, 0, 0},
             Case{"a fifth piece of an unknown bow", codeLevel, true, 150, 4, false, "", 150, 4, 0},
         }) {
        // Both values are set anew for each case, so no case depends on what the one before left.
        player().setRewardBowId(c.bow);
        player().setRewardCodeCount(c.pieces);
        EXPECT_EQ(win(c.level, c.isNew), c.stays) << c.what;
        EXPECT_EQ(player().RewardBowId(), c.bowAfter) << c.what;
        EXPECT_EQ(player().RewardCodeCount(), c.piecesAfter) << c.what;
        EXPECT_EQ(player().curBow(), 100) << c.what;
        if (!c.stays)
            continue;
        EXPECT_EQ(state(), c.state) << c.what;
        EXPECT_EQ(piecesShown(), c.piecesShown) << c.what;
        EXPECT_TRUE(nextShown()) << c.what;
        // Without this the next win() could find the old panel and report that the new one stayed.
        scene::findFirst<WinOrLoseView>()->node().destroyNow();
    }
}

TEST_F(GiftBoxTest, AWonPieceSparklesThenSettles) {
    player().setRewardBowId(boxBow);
    player().setRewardCodeCount(1);
    ASSERT_TRUE(win(codeLevel));
    // Slots count from 0, so with one piece already held the new one lands in slot1. Only the
    // prefix is compared, since the frame on show depends on the timing; the older piece keeps its
    // plain sprite.
    EXPECT_THAT(spriteOf("codes/slot1/piece"), testing::StartsWith("code_win_"));
    EXPECT_EQ(spriteOf("codes/slot0/piece"), "code_piece");
    runSeconds(1);
    EXPECT_EQ(spriteOf("codes/slot1/piece"), "code_piece");
}

namespace {

class GiftBoxPicturesTest : public GiftBoxTest, public testing::WithParamInterface<IVec2> {
protected:
    // GetParam is static and googletest sets the parameter before it creates the fixture, so it
    // can be used here, before the base class exists.
    GiftBoxPicturesTest() : GiftBoxTest(GetParam()) {}

    void picture(std::string_view name) {
        host.drawing = true;
        runFrames(2);
        // Drawing happens either way, so errors in it still surface; only saving depends on the
        // variable. A name comes out as giftbox_get_540x960.png.
        if (const char* folder = std::getenv("NOCKPOINT_PICTURES"))
            render::savePicture(
                fmt::format("{}/giftbox_{}_{}x{}.png", folder, name, GetParam().x, GetParam().y));
        host.drawing = false;
    }
};

} // namespace

TEST_P(GiftBoxPicturesTest, EveryStateOfTheBoxIsDrawn) {
    addScene("Pictures", R"({"children": [{"name": "eye", "components": {"Camera": {
        "clearFlags": "Color", "backgroundColor": "#7a5a3a"}}}]})");
    scene::load("Pictures");
    runFrames(2);
    // The steps build on one another: this win sets the pending bow to 300, and the two code wins
    // below rely on it without setting it again.
    player().setRewardBowId(0);
    ASSERT_TRUE(win(boxLevel));
    picture("get");
    scene::findFirst<WinOrLoseView>()->node().destroyNow();

    player().setRewardCodeCount(2);
    ASSERT_TRUE(win(codeLevel));
    picture("code");
    scene::findFirst<WinOrLoseView>()->node().destroyNow();

    // This panel is kept after its picture, because the press on the box turns the same one from
    // ready to open.
    player().setRewardCodeCount(4);
    ASSERT_TRUE(win(codeLevel));
    picture("ready");
    part("box").get<Button>()->onClick();
    runSeconds(1);
    picture("open");
}

INSTANTIATE_TEST_SUITE_P(Windows, GiftBoxPicturesTest,
                         testing::Values(IVec2{540, 960}, IVec2{450, 1050}, IVec2{768, 1024}),
                         [](const testing::TestParamInfo<IVec2>& size) {
                             // Googletest allows only letters, digits and underscores in these
                             // names, which "540x960" satisfies.
                             return fmt::format("{}x{}", size.param.x, size.param.y);
                         });
