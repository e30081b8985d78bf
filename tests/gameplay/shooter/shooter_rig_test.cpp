/*
 * Builds the shooting scene and checks how the arm, bow, crosshair and arrow are loaded, hung on
 * one another and replaced. `loadRig` hands the player's ids to the `Shooter` and runs frames
 * until loading has had time to finish; `VisionOk` then tells whether the rig is complete. Other
 * tests call the `...Loaded` handlers directly to control the order of arrival. The models kept in
 * `StaticObjectManager`, the arrow pool and the `DragProcessor` flags are shared state outside the
 * `Shooter`, and several tests change them on purpose to see how the rig reacts.
 */
#include "app/components.h"
#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "engine/render/camera.h"
#include "framework/boot/core.h"
#include "framework/compression/zip_class.h"
#include "framework/loading/res_loader_mgr.h"
#include "framework/tasks/lumo_async_task.h"
#include "gameplay/arrow/arrow_manager.h"
#include "gameplay/arrow/arrow_object.h"
#include "gameplay/equipment/bow.h"
#include "gameplay/field/field_manager.h"
#include "gameplay/field/static_object_manager.h"
#include "gameplay/match/player_info.h"
#include "gameplay/shooter/shooter.h"
#include "support/stage.h"

namespace {

using engine::Node;
using engine::Vec3;

/// The rig of the shooting scene, with the game's own tables and equipment: arm 1, bow, crosshair and
/// arrow 100.
class ShooterRigTest : public support::Stage {
protected:
    ShooterRigTest() {
        // Registration precedes the scene below, whose text names these components.
        registerGameComponents();
        engine::registerComponents<ArrowObject>();
        Core::LumoTask = &LumoAsyncTask::Instance();
        Core::ResLoader = &ResLoaderMgr::Instance();
        // The tables are unpacked into the data folder first, because `ReadLocalFile` reads them
        // on the line after. A failed unpacking throws, so no test runs on empty tables.
        const auto archive = packageFolder / "StreamingAssets/ReadWritePath.zip";
        if (!UnZipClass::UnZip(archive.string(), dataFolder.path().string()))
            throw std::runtime_error("the package holds no readable tables");
        data.ReadLocalFile();
        // `Core` gets the address of a fixture member, so the pointer is good only while this
        // fixture lives.
        Core::DCore = &data;

        // The paths in the component fields are relative to the `Shooter` node: "." is the node
        // itself and "../Tracker" its sibling.
        Node& range = build(R"({"name": "Range", "children": [
          {"name": "Tracker", "components": {"Camera": {}, "LocalMoveCamera": {}}},
          {"name": "Shooter", "children": [
            {"name": "Eye", "components": {"Camera": {"fieldOfView": 60}},
             "children": [{"name": "EyeMount", "position": [0, 0, 3.5]}]},
            {"name": "Magnifier", "components": {"Camera": {}}},
            {"name": "BowRoot", "children": [{"name": "BowMount", "position": [0, 0, 3.5]}]}],
          "components": {
            "InputManager": {},
            "AimController": {"m_aimTrans": "BowRoot", "m_parentTrans": ".", "m_3dCamera": "Eye"},
            "Shooter": {"eyeCamera": "Eye", "subEyeCamera": "Magnifier", "input": ".", "aimCtrl": ".",
                        "camTrack": "../Tracker", "transBowRoot": "BowRoot",
                        "m_crosshairCameraPos": "Eye/EyeMount", "m_crosshairBowPos": "BowRoot/BowMount"}}}]})");
        rig = range.find("Shooter");
        shooter = rig->get<Shooter>();
        // The ids pick rows of the unpacked tables. They have to be set before `SetPlayer`, which
        // starts the loading.
        player->arm_id = 1;
        player->bow_id = player->crosshair_id = player->arrow_id = 100;
        player->initedArrowCnt = 3;
    }

    // `IsTrack` is set before `SetPlayer` so that it already holds when loading begins. The 30
    // frames leave time for all the pieces to arrive; a test that needs a complete rig still
    // checks `VisionOk` itself.
    void loadRig(bool track = false) {
        shooter->IsTrack = track;
        shooter->SetPlayer(nullptr, player, std::make_shared<FieldManager>());
        runFrames(30);
    }

    // Gives a readable word for a null node, so that a missing piece fails a comparison instead of
    // crashing the test.
    static std::string layerOf(const Node* node) { return node ? node->layer().name() : "(none)"; }

    DataCore data;
    std::shared_ptr<PlayerInfo> player = std::make_shared<PlayerInfo>();
    Node* rig = nullptr;
    Shooter* shooter = nullptr;
};

// The pieces form a chain: the arm hangs on the bow root, the bow on the arm's `weapon_mount`, and
// the arrow on the bow's `arrow_mount`. The crosshair stands apart on the bow mount, so it does
// not depend on the arm.
TEST_F(ShooterRigTest, thePlayersEquipmentLoadsAndFitsTogetherIntoACompleteRig) {
    loadRig();
    ASSERT_TRUE(shooter->VisionOk()) << int(shooter->loadStatus);
    ASSERT_TRUE(shooter->Go_Arm && shooter->Go_Bow && shooter->Go_Crosshair && shooter->Go_Arrow);

    EXPECT_EQ(shooter->Go_Arm->parent(), rig->find("BowRoot"));
    EXPECT_EQ(layerOf(shooter->Go_Arm), "Arm");
    EXPECT_EQ(shooter->Go_Bow->parent(), shooter->m_transBowPos.get());
    EXPECT_EQ(shooter->m_transBowPos->name(), "weapon_mount");
    // Only the forward directions are compared, so a roll of the bow about its own forward axis
    // would not show here.
    EXPECT_NEAR(glm::distance(shooter->Go_Bow->localRotation() * engine::axis::forward,
                              engine::fromEuler({0, -90, -90}) * engine::axis::forward),
                0, 1e-4f);

    EXPECT_EQ(shooter->Go_Crosshair->parent(), rig->find("BowRoot/BowMount"));
    EXPECT_EQ(shooter->Go_Crosshair->localScale(), Vec3(0.5f));
    ASSERT_TRUE(shooter->m_transScopePos);
    EXPECT_EQ(shooter->m_transScopePos->name(), "aim");

    EXPECT_EQ(shooter->Go_Arrow->parent(), shooter->m_transArrowPos.get());
    EXPECT_EQ(shooter->m_transArrowPos->name(), "arrow_mount");
    EXPECT_EQ(layerOf(shooter->Go_Arrow), "Arm") << "a nocked arrow is drawn with the bow";
    ASSERT_TRUE(shooter->bowCtrl);
    // The bow's controller has to refer to the very arrow and crosshair mount of this rig, not
    // just to some arrow.
    EXPECT_EQ(shooter->bowCtrl->arrowObj.get(), shooter->Go_Arrow->get<ArrowObject>());
    EXPECT_EQ(shooter->bowCtrl->mTransCrossHair.get(), rig->find("BowRoot/BowMount"));

    // The draw lasts as long as the bow's pull, and the models stay for the next match.
    EXPECT_GT(shooter->mDefaultDrawTime, 0.2f);
    EXPECT_LT(shooter->mDefaultDrawTime, 1.0f);
    EXPECT_EQ(StaticObjectManager::goArm.get(), shooter->Go_Arm.get());
    EXPECT_EQ(StaticObjectManager::goBow.get(), shooter->Go_Bow.get());
    EXPECT_EQ(StaticObjectManager::goCrossHair.get(), shooter->Go_Crosshair.get());
    EXPECT_FALSE(DragProcessor::IsWatchMode);
}

// Arrival runs from the innermost piece outwards: arrow, bow, arm. An arrow without a bow stays
// without a parent until the bow comes and takes it, and the arm then takes the bow with the arrow
// already on it.
TEST_F(ShooterRigTest, piecesThatArriveBeforeTheirParentAreFittedWhenItComes) {
    shooter->SetPos(std::nullopt, {});
    // No table row is loaded in this test, so the mount names are written by hand. Each has to
    // match a child of the node built below, or there is nothing to attach to.
    shooter->armCfg.BowNodeName = "hand";
    shooter->bowCfg.ArrowNodeName = "nock";
    Node& arrowNode = build(R"({"name": "Arrow", "components": {"ArrowObject": {}}})");
    Node& crosshair = build(R"({"name": "Crosshair", "children": [{"name": "aim"}]})");
    Node& bow = build(R"({"name": "Bow", "layer": "Default", "children": [{"name": "nock"}]})");
    Node& arm = build(R"({"name": "Arm", "children": [{"name": "hand"}]})");
    shooter->crossCfg.AimNodeName = "aim";
    // Kept models are reused in place of loaded ones, so they are cleared to make the rig use the
    // nodes built here.
    StaticObjectManager::goArm = StaticObjectManager::goBow = StaticObjectManager::goCrossHair = nullptr;

    shooter->ArrowLoaded(*arrowNode.get<ArrowObject>());
    EXPECT_EQ(arrowNode.parent(), nullptr);
    shooter->BowLoaded(&bow);
    EXPECT_EQ(arrowNode.parent(), bow.find("nock"));
    EXPECT_EQ(layerOf(&arrowNode), "Arm");
    shooter->ArmLoaded(&arm);
    EXPECT_EQ(bow.parent(), arm.find("hand"));
    // A bow fitted by the arm's arrival keeps its own layer.
    EXPECT_EQ(layerOf(&bow), "Default");
    EXPECT_EQ(layerOf(&arm), "Arm");
    shooter->CrosshairLoaded(&crosshair);
    EXPECT_EQ(crosshair.parent(), shooter->m_transCrosshairPos.get());
    EXPECT_EQ(shooter->m_transScopePos.get(), crosshair.find("aim"));
    // The status is a set of flags: the four pieces combined, in whatever order they came, give
    // the complete value.
    EXPECT_EQ(shooter->loadStatus,
              Shoot_ResCls::set(
                  Shoot_ResCls::set(Shoot_Res_Status::Arm_Loaded, Shoot_Res_Status::Bow_Loaded),
                  Shoot_ResCls::set(Shoot_Res_Status::Crosshair_Loaded, Shoot_Res_Status::Arrow_Loaded)));
}

// The kept arm starts inactive and away from the rig; reuse has to switch it on and move it under
// the bow root. Its child carries the mount name that the row of arm 1 asks for, so the freshly
// loaded bow can hang on it.
TEST_F(ShooterRigTest, keptModelsAreReusedWhateverTheIdsAndOnlyTheMissingOnesLoad) {
    Node& keptArm = build(R"({"name": "KeptArm", "active": false, "children": [{"name": "weapon_mount"}]})");
    StaticObjectManager::goArm = keptArm;
    loadRig();
    EXPECT_EQ(shooter->Go_Arm.get(), &keptArm);
    EXPECT_TRUE(keptArm.isActiveSelf());
    EXPECT_EQ(keptArm.parent(), rig->find("BowRoot"));
    EXPECT_EQ(shooter->Go_Bow->parent(), keptArm.find("weapon_mount"));
    EXPECT_TRUE(shooter->VisionOk());
}

// Only the field named "field" gets the far plane of 3000; another name and no name at all both
// get 1300. The eye, the magnifier and the tracking camera have to agree in each case.
TEST_F(ShooterRigTest, theOpenFieldIsSeenFartherAndTheRigStandsWhereTheRowSays) {
    struct Case {
        std::optional<std::string> field;
        float farClip;
    };
    ProFieldDataCfg row;
    row.PosX = 1;
    row.PosY = 2;
    row.PosZ = -3;
    for (const Case& c : {Case{"field", 3000}, Case{"harbor", 1300}, Case{std::nullopt, 1300}}) {
        SCOPED_TRACE(c.farClip);
        shooter->SetPos(c.field, row);
        EXPECT_FLOAT_EQ(rig->find("Eye")->get<engine::Camera>()->farClip, c.farClip);
        EXPECT_FLOAT_EQ(rig->find("Magnifier")->get<engine::Camera>()->farClip, c.farClip);
        EXPECT_FLOAT_EQ(rig->parent()->find("Tracker")->get<engine::Camera>()->farClip, c.farClip);
    }
    // The same row was applied three times, and the rig stands at (1, 2, -3) and not at three
    // times that: the position is set, not added.
    EXPECT_EQ(rig->localPosition(), Vec3(1, 2, -3));
    EXPECT_FLOAT_EQ(rig->find("Magnifier")->get<engine::Camera>()->fieldOfView, 8);
}

// All three conditions count. Starting from the one case that keeps the arrow, each later case
// changes a single input, and each change is enough to turn the answer to false.
TEST_F(ShooterRigTest, onlyATrackedShotThatMetNothingKeepsItsArrow) {
    struct Case {
        bool track, hit;
        HitObjectType type;
        bool reuse;
    };
    for (const Case& c :
         {Case{true, false, HitObjectType::None, true}, Case{true, true, HitObjectType::None, false},
          Case{true, false, HitObjectType::Ground, false}, Case{false, false, HitObjectType::None, false}}) {
        shooter->IsTrack = c.track;
        EXPECT_EQ(shooter->getNewOrResetArrow(c.hit, EnvMaterials::None, c.type), c.reuse)
            << c.track << c.hit << int(c.type);
    }
}

TEST_F(ShooterRigTest, aNewArrowIsNockedBetweenShotsAndTheHandlersGoOnlyFromACompleteRig) {
    // Nothing is loaded yet, so `ClearAll` has to refuse. The same call succeeds at the end of the
    // test, and only then is the dragging switched off.
    EXPECT_FALSE(shooter->ClearAll());
    loadRig(true);
    ASSERT_TRUE(shooter->VisionOk());
    const engine::Ref<Node> first = shooter->Go_Arrow;
    // The new arrow is not there at once; the frames below let it arrive before the rig is checked
    // again.
    shooter->getNewArrow();
    runFrames(3);
    EXPECT_TRUE(shooter->VisionOk());
    EXPECT_NE(shooter->Go_Arrow.get(), first.get());
    EXPECT_EQ(shooter->Go_Arrow->parent(), shooter->m_transArrowPos.get());
    EXPECT_TRUE(shooter->ClearAll());
    EXPECT_FALSE(DragProcessor::IsActivated);
}

TEST_F(ShooterRigTest, closingTheShopReloadsOnlyWhatChanged) {
    loadRig();
    ASSERT_TRUE(shooter->VisionOk());
    QV::Data::PlayerProxy profile;
    profile.setCurArm(1);
    profile.setCurBow(100);
    profile.setCurCrossHair(100);
    profile.setCurArrow(100);
    const engine::Ref<Node> bow = shooter->Go_Bow, arrow = shooter->Go_Arrow;
    // Cleared by hand so that the check below shows `reload` setting it.
    DragProcessor::IsActivated = false;
    // The profile names the same ids the player has, so nothing is loaded: the rig is complete
    // without a single frame, and the arrow is the same object.
    shooter->reload(profile);
    EXPECT_TRUE(DragProcessor::IsActivated);
    EXPECT_TRUE(shooter->VisionOk());
    EXPECT_EQ(shooter->Go_Arrow.get(), arrow.get());

    // A new arrow: the pool is built again for it.
    player->arrow_id = 0;
    shooter->reload(profile);
    EXPECT_FALSE(shooter->VisionOk());
    runFrames(5);
    EXPECT_TRUE(shooter->VisionOk());
    EXPECT_NE(shooter->Go_Arrow.get(), arrow.get());
    EXPECT_EQ(player->arrow_id, 100);
    EXPECT_EQ(shooter->Go_Bow.get(), bow.get());
}

// A lost match forgets the pool when the kept objects are parked, while its last round is still finishing.
TEST_F(ShooterRigTest, aRoundThatFinishesAfterTheMatchForgotThePoolNocksNothing) {
    loadRig(true);
    ASSERT_TRUE(shooter->VisionOk());
    // From here the `Shooter` has no arrow pool, so the late `getNewArrow` has to cope with a null
    // manager: the arrow is let go, none replaces it, and the rig counts as incomplete.
    StaticObjectManager::safeReuse();
    EXPECT_EQ(shooter->arrowManager(), nullptr);

    shooter->getNewArrow();
    runFrames(3);
    EXPECT_FALSE(shooter->Go_Arrow);
    EXPECT_FALSE(shooter->VisionOk());
}

TEST_F(ShooterRigTest, aPoolForgottenWhileItsArrowsLoadHandsOutNone) {
    shooter->SetPlayer(nullptr, player, std::make_shared<FieldManager>());
    // No frame has run since `SetPlayer`, so the pool is dropped while the loading is still
    // pending. The 30 frames then let that loading finish with no pool to hand out an arrow.
    ArrowManager::clearInstance();
    runFrames(30);
    EXPECT_EQ(shooter->arrowManager(), nullptr);
    EXPECT_FALSE(shooter->Go_Arrow);
    EXPECT_FALSE(shooter->VisionOk());
}

} // namespace
