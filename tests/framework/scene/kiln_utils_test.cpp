/*
 * Tests the static helpers of KilnUtils in three settings. Node searches, deletion, parenting and
 * component lookups run on small trees built from JSON, whose repeated names and one inactive node
 * make search order and early stops visible. The text helpers are largely tables of input and
 * expected output and need no stage. The pointer tests lay two overlapping images on a canvas, put
 * a finger on a chosen point, run a frame and then ask what lies under it. Deletion also waits for
 * a frame, as do the particle checks.
 */
#include "framework/scene/kiln_utils.h"

#include "engine/render/particles/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "framework/scene/kiln_distance.h"
#include "framework/state/game_play_fsm.h"
#include "support/stage.h"

#include <fmt/format.h>

#include <locale>

using engine::Node;
using engine::Vec2;
using engine::Vec3;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

std::vector<std::string> namesOf(const std::vector<Node*>& nodes) {
    std::vector<std::string> names;
    names.reserve(nodes.size());
    for (const Node* node : nodes)
        names.push_back(node->path());
    return names;
}

class KilnUtilsTest : public support::Stage {
protected:
    // The tree refers to KilnDistance by its name in the JSON, so the type is registered before
    // the tree is built.
    KilnUtilsTest() { engine::registerComponents<KilnDistance>(); }

    /// "root" holds "arm" (with "bow" and an inactive "hand" holding a "bow" of its own) and a second "bow"
    /// that holds a "string". The markers sit on "arm", "hand", the second "bow" and "string".
    Node& tree() {
        return build(R"({"name": "root", "children": [
            {"name": "arm", "layer": "Arm", "components": {"KilnDistance": {}}, "children": [
                {"name": "bow"},
                {"name": "hand", "active": false, "components": {"KilnDistance": {}},
                 "children": [{"name": "bow", "layer": "Arm"}]}]},
            {"name": "bow", "components": {"KilnDistance": {}},
             "children": [{"name": "string", "components": {"KilnDistance": {}}}]}]})");
    }
};

TEST_F(KilnUtilsTest, FindChildSearchesDepthFirstFromTheRootAndTheFirstMatchWins) {
    Node& root = tree();
    EXPECT_EQ(KilnUtils::FindChild(&root, "root"), &root);
    // Depth first takes "arm/bow" even though the other "bow" is a direct child of the root and so
    // nearer to it.
    EXPECT_EQ(KilnUtils::FindChild(&root, "bow"), root.find("arm/bow"));
    EXPECT_EQ(KilnUtils::FindChild(root.find("arm/hand"), "bow"), root.find("arm/hand/bow"))
        << "switched off, and still searched";
    EXPECT_EQ(KilnUtils::FindChild(&root, "string"), root.find("bow/string"));
    // Names are compared with their case, and an empty name matches nothing rather than the start
    // node.
    EXPECT_EQ(KilnUtils::FindChild(&root, "Bow"), nullptr);
    EXPECT_EQ(KilnUtils::FindChild(&root, ""), nullptr);
    EXPECT_EQ(KilnUtils::FindChild(nullptr, "bow"), nullptr);
}

TEST_F(KilnUtilsTest, FindChildsAndFindChildrenStopAtAMatch) {
    Node& root = tree();
    std::vector<Node*> found;
    KilnUtils::FindChilds(&root, "bow", found);
    EXPECT_THAT(namesOf(found), ElementsAre("root/arm/bow", "root/arm/hand/bow", "root/bow"));
    // Results go into the caller's list, and these two calls must leave the three found before in
    // place.
    KilnUtils::FindChilds(&root, "", found);
    KilnUtils::FindChilds(nullptr, "bow", found);
    EXPECT_EQ(found.size(), 3u);

    // A match below a match is left out.
    root.find("bow/string")->setName("bow");
    found.clear();
    KilnUtils::FindChilds(root.find("bow"), "bow", found);
    EXPECT_THAT(namesOf(found), ElementsAre("root/bow"));

    found.clear();
    // The search by layer follows the same rule: "arm" matches, so its branch is not entered and
    // "hand/bow" is not reached.
    KilnUtils::FindChildren(&root, engine::Layer::named("Arm"), found);
    EXPECT_THAT(namesOf(found), ElementsAre("root/arm")) << "the bow of the same layer below it is left out";
    found.clear();
    KilnUtils::FindChildren(&root, engine::Layer(), found);
    EXPECT_THAT(namesOf(found), ElementsAre("root"));
}

TEST_F(KilnUtilsTest, DeleteChildDestroysEveryMatchAtTheEndOfTheFrame) {
    Node& root = tree();
    KilnUtils::DeleteChild(&root, "bow");
    KilnUtils::DeleteChild(&root, "");
    KilnUtils::SafeDestroy(static_cast<Node*>(nullptr));
    EXPECT_NE(root.find("bow"), nullptr);
    runFrames(1);
    EXPECT_EQ(root.find("arm/bow"), nullptr);
    EXPECT_EQ(root.find("arm/hand/bow"), nullptr);
    EXPECT_EQ(root.find("bow"), nullptr);
    EXPECT_EQ(root.childCount(), 1);
    EXPECT_NE(root.find("arm/hand"), nullptr);
}

TEST_F(KilnUtilsTest, AddChildKeepsTheLocalPoseAndHandsDownTheParentsLayer) {
    Node& parent =
        build(R"({"name": "field", "layer": "ground", "position": [10, 0, 0], "scale": [2, 2, 2]})");
    Node& child = build(R"({"name": "flag", "layer": "Head", "position": [1, 2, 3], "rotation": [0, 90, 0],
                            "children": [{"name": "cloth", "layer": "Arrow"}]})");
    KilnUtils::AddChild(&child, &parent);
    EXPECT_EQ(child.parent(), &parent);
    EXPECT_EQ(child.localPosition(), Vec3(1, 2, 3));
    EXPECT_NEAR(child.localEulerAngles().y, 90, 1e-3f);
    EXPECT_EQ(child.localScale(), Vec3(1));
    // The local position is kept, so the parent's pose now applies to it: 10 + 2 * 1 = 12, 2 * 2 =
    // 4 and 2 * 3 = 6.
    EXPECT_EQ(child.position(), Vec3(12, 4, 6));
    EXPECT_EQ(child.layer().name(), "ground");
    EXPECT_EQ(child.find("cloth")->layer().name(), "ground");

    Node& kept = build(R"({"name": "kept", "layer": "Head", "position": [0, 1, 0]})");
    // With false as the last argument the node keeps its own layer; the default passes the
    // parent's on to the child and what is below it.
    KilnUtils::AddChild(&kept, &parent, false);
    EXPECT_EQ(kept.localPosition(), Vec3(0, 1, 0));
    EXPECT_EQ(kept.layer().name(), "Head");

    KilnUtils::AddChild(nullptr, &parent);
    // A null parent is ignored rather than detaching the node, so "kept" stays where the earlier
    // call put it.
    KilnUtils::AddChild(&kept, nullptr);
    EXPECT_EQ(kept.parent(), &parent);
}

TEST_F(KilnUtilsTest, ComponentsAreGatheredByBranchOrBelowTheTopOfTheHierarchy) {
    Node& root = tree();
    std::vector<KilnDistance*> tops;
    KilnUtils::GetCompDeepTop(&root, tops);
    // The marker of "arm" hides the one on "hand"; that of the second "bow" hides that of "string".
    EXPECT_THAT(tops,
                ElementsAre(root.find("arm")->get<KilnDistance>(), root.find("bow")->get<KilnDistance>()));

    // Asked from anywhere in it, of the whole hierarchy but its top, and only what is switched on.
    root.add<KilnDistance>();
    // Unlike the search above, this one goes on below a match, so "string" is listed as well.
    // "hand" is missing because it is inactive, and the root's own marker because the top is left
    // out.
    const std::vector<KilnDistance*> below = KilnUtils::GetCompNoRoot<KilnDistance>(root.find("bow/string"));
    EXPECT_THAT(below,
                ElementsAre(root.find("arm")->get<KilnDistance>(), root.find("bow")->get<KilnDistance>(),
                            root.find("bow/string")->get<KilnDistance>()));
    EXPECT_THAT(KilnUtils::GetCompNoRoot<KilnDistance>(nullptr), IsEmpty());

    Node& bare = *root.find("arm/bow");
    KilnDistance* added = KilnUtils::safeAddComponent<KilnDistance>(&bare);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(KilnUtils::safeAddComponent<KilnDistance>(&bare), added);
    EXPECT_EQ(bare.componentCount(), 1);
    EXPECT_EQ(KilnUtils::safeAddComponent<KilnDistance>(nullptr), nullptr);
}

TEST_F(KilnUtilsTest, ArraysOfObjectsAndParticleSystemsAreSwitchedTogether) {
    Node& root = tree();
    // The null stands for an empty slot in the array; it is skipped and the entry after it is
    // still switched.
    const std::vector<engine::Ref<Node>> objects = {root.find("arm"), nullptr, root.find("bow")};
    KilnUtils::EnableObjects(objects, false);
    EXPECT_FALSE(root.find("arm")->isActiveSelf());
    EXPECT_FALSE(root.find("bow")->isActiveSelf());
    KilnUtils::EnableObjects(objects, true);
    EXPECT_TRUE(root.find("bow")->isActive());

    auto& sparks = root.find("bow")->add<engine::ParticleSystem>();
    // Otherwise the system could start by itself, and the check would not show that
    // EnableParticleSystem did it.
    sparks.playOnAwake = false;
    const std::vector<engine::Ref<engine::ParticleSystem>> systems = {sparks, nullptr};
    KilnUtils::EnableParticleSystem(systems, true);
    runFrames(1);
    EXPECT_TRUE(sparks.isPlaying());
    KilnUtils::EnableParticleSystem(systems, false);
    // Gives particles already emitted time to run out; the check does not say that the system
    // stops at once.
    runFrames(200);
    EXPECT_FALSE(sparks.isPlaying());
}

TEST_F(KilnUtilsTest, TheRectanglesOfTheInterfaceAreSizedAndEdged) {
    Node& panel = build(R"({"name": "panel", "components": {"RectTransform": {"sizeDelta": [100, 50]}}})");
    engine::RectTransform& rect = panel.require<engine::RectTransform>();
    KilnUtils::Set_Width(&panel, 300);
    EXPECT_EQ(rect.sizeDelta(), Vec2(300, 50));
    KilnUtils::Set_Height(&rect, 80);
    EXPECT_EQ(rect.sizeDelta(), Vec2(300, 80));
    KilnUtils::Set_Size(&panel, 40, 20);
    EXPECT_EQ(rect.sizeDelta(), Vec2(40, 20));

    // At 40 by 20 around the centre the corners are at (20, 10) and (-20, -10). The top setters
    // replace only the y of the upper one, and the node's form takes the value with its sign.
    KilnUtils::Set_Top(&panel, 30);
    EXPECT_EQ(rect.offsetMax(), Vec2(20, 30));
    KilnUtils::Set_Top(&rect, 30);
    EXPECT_EQ(rect.offsetMax(), Vec2(20, -30)) << "the component's form counts downwards";
    KilnUtils::Set_Bottom(&rect, -50);
    EXPECT_EQ(rect.offsetMin(), Vec2(-20, -50));
    KilnUtils::Set_Bottom(&panel, -60);
    EXPECT_EQ(rect.offsetMin(), Vec2(-20, -60));
    EXPECT_EQ(rect.offsetMax(), Vec2(20, -30)) << "the opposite corner stays";

    Node& plain = build(R"({"name": "plain"})");
    KilnUtils::Set_Size(&plain, 1, 1);
    KilnUtils::Set_Top(static_cast<Node*>(nullptr), 1);
    EXPECT_EQ(plain.get<engine::RectTransform>(), nullptr);
}

TEST(KilnUtilsTextTest, AssetNamesLoseTheirFolderAndEveryBundleEnding) {
    struct Case {
        std::string_view path;
        std::string_view name;
    };
    // The name starts after the last slash, so a path that ends in one gives an empty name. In
    // "x..abab" the ".ab" in the middle goes, and the "x." and "ab" left over join into a new
    // ".ab" that stays.
    const Case cases[] = {
        {"fields/forest.ab", "forest"},
        {"forest", "forest"},
        {"BG/Harbour/", ""},
        // The three characters go wherever they stand, once each: what a cut joins up is not cut again.
        {"lab.abc", "labc"},
        {"a/x.ab.ab", "x"},
        {"x..abab", "x.ab"},
    };
    for (const Case& each : cases)
        EXPECT_EQ(KilnUtils::getAssetName(each.path), each.name) << each.path;
}

TEST(KilnUtilsTextTest, NoneInAnyCaseCountsAsNothing) {
    for (std::string_view nothing : {"", "none", "None", "NONE", "nOnE"})
        EXPECT_TRUE(KilnUtils::isNullOrEmprty(nothing)) << nothing;
    // Spaces are not trimmed, and the word must match in full: one letter less or more is already
    // text.
    for (std::string_view something : {" none", "none ", "non", "nones", "0"})
        EXPECT_FALSE(KilnUtils::isNullOrEmprty(something)) << something;
}

TEST(KilnUtilsTextTest, ATwoPartReferenceSplitsAtItsSeparator) {
    struct Case {
        std::string_view text;
        std::optional<std::string> first;
        std::optional<std::string> second;
    };
    // Exactly one separator is needed: "a@b@c" has two and "field" none, and both give nothing.
    // With "@tail" the split succeeds and only the first part is empty.
    const Case cases[] = {
        {"Bottles@bottle_green", "Bottles", "bottle_green"},
        {"a@b@c", std::nullopt, std::nullopt},
        {"field", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"@tail", "", "tail"},
        {"head@", "head", ""},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(KilnUtils::findDefaultHandle(each.text, '@'), each.first) << each.text;
        // Here the separator is passed as a character code; 64 is '@' in ASCII.
        EXPECT_EQ(KilnUtils::findAssetName(each.text, 64), each.second) << each.text;
    }
}

/// A decimal comma, as a German phone has it.
struct CommaDecimals final : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
};

TEST(KilnUtilsTextTest, ToVec3ReadsUpToThreeNumbersWithADecimalPointInEveryLocale) {
    // The locale takes ownership of the facet, so the new needs no delete. The former global
    // locale is kept because the setting holds for the whole process and has to be put back at the
    // end.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    struct Case {
        std::string_view text;
        Vec3 vector;
    };
    // The parts are read one by one, and a part that is missing or not wholly a number becomes 0,
    // so "1,x,3" keeps the 3 in third place and "2.5m" gives 0, not 2.5. Spaces around a number
    // are allowed and a fourth part is dropped.
    const Case cases[] = {
        {"1.5,-2,0.25", {1.5f, -2, 0.25f}},
        {" 3 , 4 ,5 ", {3, 4, 5}},
        {"7", {7, 0, 0}},
        {"1,x,3", {1, 0, 3}},
        {"1,2,3,4", {1, 2, 3}},
        {"", {}},
        {"1e2,.5,+2", {100, 0.5f, 2}},
        {"2.5m,2;3,", {0, 0, 0}},
    };
    for (const Case& each : cases)
        EXPECT_EQ(KilnUtils::toVec3(each.text), each.vector) << each.text;
    std::locale::global(before);
}

/// Notes each change of level that it hears of.
class LevelListener final : public IGameState {
public:
    void OnLogin(const StateParam<GameState>&) override {}
    void OnMuteChanged(const StateParam<GameState>&) override {}
    void OnLevelChanged(const StateParam<GameState>& param) override {
        const auto& change = std::any_cast<const LevelChanged&>(param.obj);
        heard.push_back(fmt::format("{} {}>{}", static_cast<int>(param.NowGameState), change.curLevel,
                                    change.targetLevel));
    }

    std::vector<std::string> heard;
};

TEST(KilnUtilsTextTest, JumpToSceneReportsTheChangeOfLevel) {
    GamePlayFSM& machine = GamePlayFSM::Instance();
    LevelListener listener;
    machine.registerStateReceiver(&listener);
    KilnUtils::JumpToScene(&machine, "Splash", "");
    KilnUtils::JumpToScene(nullptr, "Splash", "Game");
    EXPECT_EQ(machine.NowState(), GameState::None);

    KilnUtils::JumpToScene(&machine, "Splash", "Game");
    EXPECT_THAT(listener.heard, ElementsAre("5 Splash>Game"));
    EXPECT_EQ(machine.CurScene(), "Game");
}

class KilnUtilsPointerTest : public support::Stage {
protected:
    KilnUtilsPointerTest() {
        // Set before the canvas is built, since its scale depends on the window. At half scale
        // "back" covers x 170 to 370 and "front" 270 to 470, both y 380 to 580; the points below
        // are chosen from these ranges.
        host.device.windowSize = {540, 960};
        // At half the reference size, the squares overlap from x 270 to 370 on the screen.
        ui = &build(R"({"name": "ui", "components": {"Canvas": {}, "CanvasScaler": {}}, "children": [
            {"name": "back", "tag": "Shop", "components": {"RectTransform": {"sizeDelta": [400, 400]},
                                                          "Image": {"raycastTarget": true}}},
            {"name": "front", "tag": "miss", "components": {
                "RectTransform": {"anchoredPosition": [200, 0], "sizeDelta": [400, 400]},
                "Image": {"raycastTarget": true}}}]})");
        runFrames(1);
    }

    void pointAt(Vec2 position) {
        host.fingerDown(position);
        runFrames(1);
    }

    static constexpr Vec2 overlap{320, 480};
    static constexpr Vec2 backOnly{200, 480};
    static constexpr Vec2 frontOnly{420, 480};
    static constexpr Vec2 nothing{20, 20};

    Node* ui = nullptr;
};

TEST_F(KilnUtilsPointerTest, WhatCarriesTheExceptedTagDoesNotCountAsInterface) {
    struct Case {
        Vec2 point;
        std::string_view exceptTag;
        bool over;
    };
    // At the overlap "front" is excepted but "back" still counts, so the answer is true; at
    // frontOnly nothing else is hit. An empty tag excepts nothing.
    const Case cases[] = {
        {frontOnly, "miss", false}, {frontOnly, "", true}, {overlap, "miss", true},
        {backOnly, "miss", true},   {nothing, "", false},  {nothing, "miss", false},
    };
    for (const Case& each : cases) {
        pointAt(each.point);
        EXPECT_EQ(KilnUtils::IsPointerOverUIObject(each.exceptTag), each.over)
            << each.point.x << " except " << each.exceptTag;
    }

    engine::Canvas* canvas = ui->get<engine::Canvas>();
    // The form with a canvas tests the position it is given: the finger was last put on empty
    // ground, yet backOnly is reported as over.
    EXPECT_TRUE(KilnUtils::IsPointerOverUIObject(canvas, backOnly));
    EXPECT_FALSE(KilnUtils::IsPointerOverUIObject(canvas, nothing));
    EXPECT_FALSE(KilnUtils::IsPointerOverUIObject(nullptr, backOnly));
}

TEST_F(KilnUtilsPointerTest, TheTagsUnderThePointerAreFoundInTheOrderOfTheHits) {
    pointAt(overlap);
    // Both tags are found at the overlap, so a covered image counts as well as the one in front.
    EXPECT_TRUE(KilnUtils::IsTouchTaggedUI("Shop"));
    EXPECT_TRUE(KilnUtils::IsTouchTaggedUI("miss"));
    EXPECT_FALSE(KilnUtils::IsTouchTaggedUI("Finish"));
    EXPECT_FALSE(KilnUtils::IsTouchTaggedUI(""));

    // "Shop" is listed first and still loses: the answer follows the order of the hits, not that
    // of the list.
    const std::vector<std::string> cancels = {"Shop", "miss"};
    EXPECT_EQ(KilnUtils::IsTouchTaggedUI(cancels), "miss") << "the front one is hit first";
    const std::vector<std::string> shopOnly = {"Shop"};
    EXPECT_EQ(KilnUtils::IsTouchTaggedUI(shopOnly), "Shop");
    EXPECT_EQ(KilnUtils::IsTouchTaggedUI(std::vector<std::string>{}), std::nullopt);

    // The hits of one test do not linger into the next.
    pointAt(nothing);
    EXPECT_EQ(KilnUtils::IsTouchTaggedUI(cancels), std::nullopt);
    EXPECT_FALSE(KilnUtils::IsTouchTaggedUI("Shop"));
}

} // namespace
