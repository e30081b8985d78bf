/*
 * Runs the shop screen inside the booted lobby by clicking nodes found by path, then reads back
 * its page, state, pictures and the player's profile. SetUp loads the scene and keeps the
 * ShopView; a test sets the owned and current bows before it opens the shop, since these decide
 * the first page. Models arrive and slide in over later frames, so tests let time pass before they
 * look at one. The parameterised suite keeps the game's own bow table and measures the models
 * through the stage's camera at several window sizes. The gold shop is tested directly, without
 * the screen.
 */
#include "../../framework/boot/booted_game.h"
#include "data/data_core.h"
#include "data/messages/kiln_protobuf.h"
#include "data/profile/player_proxy.h"
#include "data/tables/proxies.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/shader.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "framework/quality/detect_hardware.h"
#include "gameplay/field/static_object_manager.h"
#include "screens/lobby/game_view.h"
#include "screens/lobby/win_or_lose_view.h"
#include "screens/shop/model_presentation.h"
#include "screens/shop/shop.h"
#include "screens/shop/shop_view.h"

#include <fmt/format.h>

#include <cstdlib>
#include <fstream>

using namespace engine;

namespace {

/// The lobby with its shop, over a bow table of a few bows that all wear the first bow's model.
class ShopTest : public support::BootedGame {
protected:
    /// `ownTable`: the few bows below in place of the game's own.
    explicit ShopTest(IVec2 window = {540, 960}, bool ownTable = true) : ownTable(ownTable) {
        // Set before SetUp calls boot(), so the game starts with this window.
        host.device.windowSize = window;
    }

    void SetUp() override {
        boot();
        runFrames(2);
        // Comes after boot(), because writeBows reaches the table through Core::DCore, and before
        // the lobby loads, so the shop is built over the new rows.
        if (ownTable)
            writeBows({100, 200, 300, 400});
        player().setMaxlevel(1); // a new player would go straight into the first level
        ASSERT_TRUE(scene::load("Game"));
        // The scene may take several frames to appear. This gives it at most 60 tries and stops at
        // the first success; the assertion below reports a root that never came.
        for (int frame = 0; frame < 60 && !scene::find("GameRoot"); ++frame)
            runFrames();
        Node* root = scene::find("GameRoot");
        ASSERT_NE(root, nullptr);
        Node* holder = root->find("ShopView");
        ASSERT_NE(holder, nullptr);
        shop = holder->get<ShopView>();
        ASSERT_NE(shop, nullptr);
    }

    PlayerProxy& player() { return *RuntimeProxy<PlayerProxy>(); }

    /// Rewrites the bow table on disk and reads it again; each bow costs its id in gold.
    static void writeBows(std::initializer_list<int> ids) {
        auto* bows = Core::DCore->getConfigProxy<BowCfgProxy>();
        ASSERT_NE(bows, nullptr);
        // Bow 100 has to be in the table already loaded. Its row is copied by value because the
        // table is read again below.
        const ProBowCfg first = *bows->get(100);
        ProBowFamilly table;
        for (const int id : ids) {
            ProBowCfg row = first;
            row.ID = id;
            row.Buy = id;
            table.F.push_back(row);
        }
        // The stream is a temporary that closes at the end of this statement, so the whole table
        // is on disk before loadFromConfig reads it. Truncating removes the longer table that was
        // there.
        std::ofstream(QV::Data::ConfigBase::getBasePath(bows->configPath()),
                      std::ios::binary | std::ios::trunc)
            << QV::Protobuf::KilnProtobuf::serializeProtoObject(table);
        ASSERT_TRUE(bows->loadFromConfig());
    }

    // Without a list the shop pages through the bows the player owns. The second that follows is
    // long enough for the model to arrive and finish its entry.
    void open(std::optional<std::vector<int>> bows = std::nullopt) {
        shop->setBowQueue(std::move(bows));
        shop->show({});
        runSeconds(1);
    }

    /// A node of the shop by its path below the lobby's root.
    static Node* find(std::string_view path) {
        Node* root = scene::find("GameRoot");
        return root ? root->find(path) : nullptr;
    }
    // False for a missing node as well as for an inactive one, so a check for false does not tell
    // the two apart.
    static bool shown(std::string_view path) {
        const Node* node = find(path);
        return node && node->isActive();
    }
    // Calls the button's handler directly, with no pointer event, so even a hidden button can be
    // pressed; the paging test relies on this at both ends of the list. A failed assertion leaves
    // only this function, and the calling test goes on.
    static void click(std::string_view path) {
        Node* node = find(path);
        ASSERT_NE(node, nullptr) << path;
        node->get<Button>()->onClick();
    }
    /// The name of the decision button's picture.
    static std::string decisionPicture() {
        const auto& sprite = find("ShopView/panel/decision")->get<Image>()->sprite;
        return sprite ? sprite->name() : std::string{};
    }

    ShopView* shop = nullptr;
    bool ownTable;
};

} // namespace

TEST_F(ShopTest, OpensOnTheCurrentBowAndPagesWithinTheList) {
    player().setCurOwnedBow({100, 200, 300});
    player().setCurBow(200);
    open();
    // Pages count from 0, so bow 200 in {100, 200, 300} is page 1.
    EXPECT_EQ(shop->page(), 1);
    EXPECT_EQ(shop->Parameter().visionState, VisionState::Equipping);
    EXPECT_EQ(decisionPicture(), "equipped");
    EXPECT_TRUE(shown("ShopView/panel/stage/owned"));
    ASSERT_NE(shop->shownModel(), nullptr);
    EXPECT_TRUE(shop->shownModel()->get<ModelPresentation>()->turning()) << "it slid in, then turns";

    struct Step {
        const char* button;
        int page;
        bool left, right;
    };
    // From page 1, the second press on left and the third on right go against an end of the list:
    // the page stays at 0 or 2, and the button towards that end stays hidden.
    for (const Step& step :
         {Step{"left", 0, false, true}, Step{"left", 0, false, true}, Step{"right", 1, true, true},
          Step{"right", 2, true, false}, Step{"right", 2, true, false}}) {
        click(fmt::format("ShopView/panel/{}", step.button));
        EXPECT_EQ(shop->page(), step.page) << step.button;
        EXPECT_EQ(shown("ShopView/panel/left"), step.left) << step.page;
        EXPECT_EQ(shown("ShopView/panel/right"), step.right) << step.page;
    }
    // The last page holds bow 300, which is owned while 200 is still the current one, so the
    // button offers to equip it.
    EXPECT_EQ(shop->Parameter().visionState, VisionState::Own);
    EXPECT_EQ(decisionPicture(), "equip");
}

TEST_F(ShopTest, ACurrentBowOutsideTheListStartsOnTheFirstPageAndAListOfOneHidesBoth) {
    player().setCurOwnedBow({100});
    player().setCurBow(100);
    // Bow 100 is not in this list, so the shop falls back to page 0 and shows bow 300, which the
    // player does not own.
    open(std::vector<int>{300, 400});
    EXPECT_EQ(shop->page(), 0);
    EXPECT_EQ(shop->Parameter().visionState, VisionState::NotOwned);
    EXPECT_EQ(decisionPicture(), "get");
    EXPECT_FALSE(shown("ShopView/panel/stage/owned"));
    click("ShopView/panel/close");

    open();
    EXPECT_FALSE(shown("ShopView/panel/left"));
    EXPECT_FALSE(shown("ShopView/panel/right"));
}

TEST_F(ShopTest, GettingABowEquipsItFreeAndClosingDropsTheKeptBowButKeepsItsArrows) {
    player().setCurOwnedBow({100});
    player().setCurBow(100);
    const int gold = player().curGold();
    Node& keptBow = build(R"({"name": "kept", "children": [{"name": "Arrow"}, {"name": "limb"}]})");
    // Puts a bow in the place where the game keeps one, with an arrow that has to outlive it and a
    // limb that goes with it.
    StaticObjectManager::goBow = keptBow;
    bool closed = false;
    shop->setBowQueue(std::vector<int>{100, 200});
    shop->show([&](PlayerProxy&) { closed = true; });
    runSeconds(1);
    click("ShopView/panel/right");
    runSeconds(1);
    click("ShopView/panel/decision");
    // Page 1 holds bow 200. One press both adds it to the owned bows and makes it current, and the
    // gold stays as it was although the table prices it at 200.
    EXPECT_EQ(player().curBow(), 200);
    EXPECT_EQ(player().curOwnedBow(), (std::vector<int>{100, 200}));
    EXPECT_EQ(player().curGold(), gold) << "the shop gives its bows away";
    EXPECT_EQ(shop->Parameter().visionState, VisionState::Equipping);
    // Read before another frame runs: the entry has just begun again, and turning starts only
    // after it.
    EXPECT_FALSE(shop->shownModel()->get<ModelPresentation>()->turning()) << "a new bow slides in again";

    click("ShopView/panel/close");
    runFrames(2);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(shown("ShopView"));
    // The current bow went from 100 to 200 while the shop was open, so the kept one no longer
    // matches and is dropped.
    EXPECT_FALSE(StaticObjectManager::goBow);
    EXPECT_NE(scene::find("Arrow"), nullptr) << "the arrow left the bow before it went";
    EXPECT_EQ(scene::find("kept"), nullptr);
}

TEST_F(ShopTest, ClosingWithoutAChangeKeepsTheKeptBowAndEmptiesTheCache) {
    player().setCurOwnedBow({100, 200});
    player().setCurBow(100);
    Node& keptBow = build(R"({"name": "kept"})");
    StaticObjectManager::goBow = keptBow;
    open();
    click("ShopView/panel/right");
    runSeconds(1);
    // A Ref does not keep its node alive and reads as false once the node is destroyed, so it can
    // still be tested after the close, when a plain pointer would dangle.
    const Ref<Node> model = shop->shownModel();
    ASSERT_TRUE(model);
    // Closes through the static call instead of the close button. Paging to bow 200 without
    // pressing the decision button left 100 current, so the kept bow stays.
    WinOrLoseView::closeShop();
    runFrames(2);
    EXPECT_TRUE(StaticObjectManager::goBow);
    EXPECT_FALSE(model) << "the cached models go with the screen";
    EXPECT_FALSE(shown("ShopView"));
}

TEST_F(ShopTest, AModelThatArrivesAfterThePageMovedOnDoesNotSlideIn) {
    player().setCurOwnedBow({100, 200, 300});
    player().setCurBow(100);
    // Not open(), which would let a second pass and the first model arrive. Both clicks come
    // before any frame runs, so the page is already 2 when the models turn up.
    shop->show({});
    click("ShopView/panel/right");
    click("ShopView/panel/right");
    runSeconds(1);
    int sliding = 0;
    // Searches all scenes' presentations rather than the shown model alone, so a late model that
    // played its entry would raise the count above 1.
    for (ModelPresentation* presentation : scene::findAll<ModelPresentation>())
        sliding += presentation->turning() ? 1 : 0;
    EXPECT_EQ(sliding, 1) << "only the last page's model plays its entry";
}

TEST_F(ShopTest, ALowEndDeviceKeepsTwoModelsAndDestroysTheOneItEvicts) {
    host.device.figures = {GraphicsApi::OpenGLES2, 512, 1400};
    // Made anew after the figures change, so that the hardware check sees the weak device and the
    // cache limit becomes 2.
    Core::hardware = std::make_unique<DetectHardware>();
    EXPECT_EQ(ShopView::MAX_CACHE_NUMBER(), 2);
    player().setCurOwnedBow({100, 200, 300});
    player().setCurBow(100);
    open();
    // With room for two models, showing 100, 200 and 300 in turn leaves 100 the least recently
    // used, so it goes when 300 comes in.
    const Ref<Node> first = shop->shownModel();
    click("ShopView/panel/right");
    runSeconds(1);
    click("ShopView/panel/right");
    runSeconds(1);
    runFrames(1);
    EXPECT_FALSE(first) << "the least recently used bow was destroyed";
    EXPECT_EQ(ShopView::cacheKey(300, EquipType::Bow), "Bow_300");
}

TEST_F(ShopTest, TheGoldShopPricesFromTheTablesAndChargesOnlyForANewItem) {
    Shop gold;
    // The result is the price and not a yes or no: 300 for bow 300, and -1 for id 7, which has no
    // row.
    EXPECT_EQ(gold.hasEnoughGold(300, EquipType::Bow), 300);
    EXPECT_EQ(gold.hasEnoughGold(7, EquipType::Bow), -1);
    player().setCurOwnedBow({100});
    // Brings the gold to exactly 1000 whatever the player held before, so that one purchase leaves
    // 1000 - 300 = 700.
    player().addGold(1000 - player().curGold());
    EXPECT_TRUE(gold.buy(300, EquipType::Bow));
    EXPECT_EQ(player().curGold(), 700);
    EXPECT_TRUE(gold.buy(300, EquipType::Bow));
    EXPECT_EQ(player().curGold(), 700) << "an owned bow is not paid for twice";
    EXPECT_EQ(gold.ownedItem(0, EquipType::Bow), (std::vector<int>{100, 300}));
}

namespace {

class ShopPicturesTest : public ShopTest, public testing::WithParamInterface<IVec2> {
protected:
    // The parameter is already set when the fixture is constructed, so it can be handed on as the
    // window size. Passing false keeps SetUp from rewriting the bow table.
    ShopPicturesTest() : ShopTest(GetParam(), false) {}

    // Drawing is on for these two frames only. A file is written only when the environment
    // variable names a folder, for instance shop_500_0_540x960.png; the frames run either way, and
    // the model's turn goes on during them.
    void picture(std::string_view name) {
        host.drawing = true;
        runFrames(2);
        if (const char* folder = std::getenv("NOCKPOINT_PICTURES"))
            render::savePicture(
                fmt::format("{}/shop_{}_{}x{}.png", folder, name, GetParam().x, GetParam().y));
        host.drawing = false;
    }

    /// The box that the model's renderers fill in the world; without the arrow on the string, when asked.
    static Bounds drawnBounds(Node& model, bool withArrow) {
        // Starts empty instead of from a default box, which could stretch the result to a place
        // that no renderer fills. The default is returned only when no renderer counts.
        std::optional<Bounds> box;
        for (const Renderer* renderer : model.getAllInChildren<Renderer>()) {
            if ((!withArrow && onArrowMount(renderer->node())) || castsOnly(*renderer))
                continue;
            if (box)
                box->encapsulate(renderer->bounds());
            else
                box = renderer->bounds();
        }
        return box.value_or(Bounds{});
    }
    /// The arrow's shadow caster, which only the shadow's light camera draws.
    static bool castsOnly(const Renderer& renderer) {
        // A renderer without a material or a shader counts as one that is drawn.
        const auto material = renderer.sharedMaterial();
        return material && material->shader && material->shader->name() == "KilnEffects/ShadowOnly";
    }
    static bool onArrowMount(const Node& node) {
        // Starts at the node itself and climbs to the top, so it matches the mount and whatever
        // hangs below it at any depth.
        for (const Node* above = &node; above; above = above->parent())
            if (above->name() == "arrow_mount")
                return true;
        return false;
    }
};

} // namespace

/// The game's own bows stand upright on the stage and turn about the stage's vertical, each inside the
/// camera's view at every turn: a bow tipped over or cut by the stage's edge is a fault a player sees.
TEST_P(ShopPicturesTest, EachBowStandsUprightAndStaysInViewAsItTurns) {
    // All of them are owned and the first is current, so the shop opens on page 0 and each press
    // on right brings the next id of this list.
    const std::vector<int> bows = {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
    player().setCurOwnedBow(bows);
    player().setCurBow(100);
    open();
    const Node* stage = scene::find("Stage"); // it leaves the panel when the screen wakes
    ASSERT_NE(stage, nullptr);
    const Camera* camera = stage->getInChildren<Camera>();
    ASSERT_NE(camera, nullptr);
    for (const int id : bows) {
        runSeconds(0.6f); // past the entry
        Node* model = shop->shownModel();
        ASSERT_NE(model, nullptr) << id;
        // The looks fall at frames 0, 23, 46 and 69 after the first, plus two for each picture
        // taken between them, so all four lie within one quarter turn.
        for (int quarter = 0; quarter < 4; ++quarter) {
            const Bounds bow = drawnBounds(*model, false);
            // Lying down, a bow is as low as its limbs are thick; standing, it is taller than most of its
            // width even drawn, with an arrow across it.
            EXPECT_GT(bow.size().y, 0.6f * std::max(bow.size().x, bow.size().z)) << "bow " << id << " stands";
            // The arrow counts here, since it must not be cut off either, while the height check
            // above leaves it out. The box encloses all the renderers counted, so its corners
            // stand for the whole model.
            const Bounds box = drawnBounds(*model, true);
            const Vec2 frame = camera->pixelSize();
            for (const Vec3& corner : box.corners()) {
                const Vec3 seen = camera->worldToScreenPoint(corner);
                EXPECT_TRUE(seen.x > 0 && seen.x < frame.x && seen.y > 0 && seen.y < frame.y)
                    << "bow " << id << " is cut off at turn " << quarter;
            }
            // Eight bows get one picture, at their second look, and bows 100 and 500 get all four:
            // 16 for each window size.
            if (quarter == 1 || id == 100 || id == 500)
                picture(fmt::format("{}_{}", id, quarter));
            runFrames(23); // a quarter turn is 90 frames; four looks at other angles
        }
        click("ShopView/panel/right");
    }
}

// One window taller and narrower than the usual 540 by 960 and one wider in shape, since the room
// for a turning bow depends on the proportions.
INSTANTIATE_TEST_SUITE_P(Windows, ShopPicturesTest,
                         testing::Values(IVec2{540, 960}, IVec2{450, 1050}, IVec2{768, 1024}));
