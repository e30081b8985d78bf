/*
 * Drives the tracking camera through whole shots and checks where it stands, how long it holds its
 * view and what becomes of the arrow. A shot goes through three steps in order: following starts
 * the track, a collision turns it into a held focus, and after some time the finished callback
 * fires. A reset is needed before the camera accepts another shot. Most tests compare the camera
 * with a place worked out by hand, or bracket a delay between two time checks. A small second
 * fixture covers the search for the highest ground under a path.
 */
#include "gameplay/camera/local_move_camera.h"

#include "app/components.h"

#include "data/common_defines.h"
#include "engine/core/enum_names.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "gameplay/arrow/arrow_object.h"
#include "gameplay/camera/camera_helper.h"
#include "gameplay/field/static_object_manager.h"
#include "gameplay/shooter/shoot_data.h"
#include "support/stage.h"
#include "targets/target_manager.h"

#include <fmt/format.h>

namespace {

using engine::Vec3;
using Style = LocalMoveCamera::TrackMethod;

/// The tracking camera at rest, an arrow to follow, and a round without targets.
class LocalMoveCameraTest : public support::Stage {
protected:
    LocalMoveCameraTest() {
        engine::registerComponents<LocalMoveCamera, ArrowObject>();
        cameraNode = &build(R"({"name": "Tracker", "position": [0, 5, -20],
                                 "components": {"Camera": {}, "LocalMoveCamera": {}}})");
        camera = cameraNode->get<LocalMoveCamera>();
        // Counting the calls, rather than setting a flag, lets the tests notice a view that
        // finishes twice.
        camera->CameraTrackFinished = [this] { ++finished; };
        arrow = &build(R"({"name": "Arrow", "components": {"ArrowObject": {}}})").require<ArrowObject>();
        targets.Max_Target_Z = 100;
    }

    /// A shot from the line to `dest`, with `results` hit on the way.
    static std::shared_ptr<ShootData> shot(Vec3 dest, std::vector<ShootResult> results = {}) {
        // Without results the shot counts as a miss. Callers add the target type, the material and
        // the penetration flags that their case needs.
        auto data = std::make_shared<ShootData>();
        data->firePos = {0, 1, 0};
        data->fireDestPos = dest;
        data->controlPos = dest / 2.0f;
        data->hitTime = data->totalTime = 1;
        data->listResults = std::move(results);
        return data;
    }
    static ShootResult hitAt(Vec3 point, float time) {
        ShootResult result;
        result.hitRealPos = point;
        result.hitTime = time;
        return result;
    }
    /// Where the Look style puts the camera for a flight towards `target`.
    static Vec3 lookPlace(Vec3 target) {
        // The offset is 3 to the left, 1 up and 6 back from the bow at (0, 1, 0), turned to face
        // the target. For a target straight ahead, such as (0, 1, 20), that gives (-3, 2, -6).
        return Vec3(0, 1, 0) +
               engine::lookRotation(engine::normalized(target - Vec3(0, 1, 0))) * Vec3(-3, 1, -6);
    }

    engine::Node* cameraNode = nullptr;
    LocalMoveCamera* camera = nullptr;
    ArrowObject* arrow = nullptr;
    TargetManager targets;
    int finished = 0;
};

TEST_F(LocalMoveCameraTest, aMissIsWatchedFromBesideTheBowLookingWhereTheShotLands) {
    const auto data = shot({4, 0, 80});
    camera->OnTrackEx(*data, arrow->head(), targets);
    EXPECT_EQ(camera->curStatus, LocalMoveCamera::status::Track);
    EXPECT_EQ(camera->trackMethod(), Style::Look);
    EXPECT_NEAR(glm::distance(cameraNode->position(), lookPlace({4, 0, 80})), 0, 1e-4f);
    // Both vectors have length 1, so a product above 0.9999 keeps the view within about 0.8
    // degrees of the landing point.
    EXPECT_GT(glm::dot(cameraNode->forward(), engine::normalized(Vec3(4, 0, 80) - cameraNode->position())),
              0.9999f);
}

TEST_F(LocalMoveCameraTest, aShotThatOnlyPassesThroughTargetsIsFollowedToTheFirstOfThem) {
    auto data = shot({0, 0, 30}, {hitAt({0, 1, 20}, 0.3f), hitAt({0, 1, 25}, 0.4f)});
    data->containPenetrative = true;
    camera->OnTrackEx(*data, arrow->head(), targets);
    // A first hit nearer than 35 leaves only the view from the bow, towards that hit.
    EXPECT_EQ(camera->trackMethod(), Style::Look);
    EXPECT_NEAR(glm::distance(cameraNode->position(), lookPlace({0, 1, 20})), 0, 1e-4f);
}

TEST_F(LocalMoveCameraTest, aSecondFollowBeforeTheResetIsIgnored) {
    camera->OnTrackEx(*shot({4, 0, 80}), arrow->head(), targets);
    const Vec3 first = cameraNode->position();
    // This shot goes well to the other side, so the camera would visibly move if the call were
    // accepted.
    camera->OnTrackEx(*shot({-30, 0, 60}), arrow->head(), targets);
    EXPECT_EQ(cameraNode->position(), first);

    camera->OnReset();
    EXPECT_EQ(camera->curStatus, LocalMoveCamera::status::None);
    // A reset brings back the position the camera was built with, not the one it held while
    // tracking.
    EXPECT_EQ(cameraNode->position(), Vec3(0, 5, -20));
    EXPECT_FALSE(camera->curCamera()->isEnabled());
}

TEST_F(LocalMoveCameraTest, aMissHoldsItsViewForLessThanASecondThenFinishesOnce) {
    auto data = shot({4, 0, 80});
    data->targetType = HitObjectType::Ground;
    data->targetMat = EnvMaterials::grass;
    int collided = 0;
    camera->OnCollisionTarget = [&] { ++collided; };
    camera->OnTrackEx(*data, arrow->head(), targets);
    // A null target reports a miss, while the shot data still says what the arrow struck.
    camera->OnCollision(nullptr, *arrow, data, targets);
    EXPECT_EQ(camera->curStatus, LocalMoveCamera::status::Focus);
    EXPECT_EQ(collided, 1);
    // The two checks bracket the hold: not over after 0.5 seconds, over after 0.7. The further
    // second shows that the callback does not come again.
    runSeconds(0.5f);
    EXPECT_EQ(finished, 0);
    runSeconds(0.2f);
    EXPECT_EQ(finished, 1);
    runSeconds(1);
    EXPECT_EQ(finished, 1);
}

TEST_F(LocalMoveCameraTest, aTreasureMissedOnATargetIsHeldOnlyBriefly) {
    auto data = shot({4, 0, 80});
    data->targetType = HitObjectType::Target;
    data->targetMat = EnvMaterials::treasure_gold;
    camera->OnTrackEx(*data, arrow->head(), targets);
    camera->OnCollision(nullptr, *arrow, data, targets);
    // At 0.15 seconds an ordinary miss would still be holding its view.
    runSeconds(0.15f);
    EXPECT_EQ(finished, 1);
}

TEST_F(LocalMoveCameraTest, aMissLeavesTheArrowInTheFieldInASoftTargetOrBackWithItsOwner) {
    engine::Node& field = build(R"({"name": "Field", "children": [{"name": "ground"}]})");
    // The field is reached through a static, so it is set before any shot that should leave its
    // arrow on the ground.
    StaticObjectManager::goField = field;
    engine::Node& crate = build(R"({"name": "Crate", "position": [4, 0, 80],
                                    "components": {"BoxCollider": {"size": [2, 2, 2]}}})");
    struct Case {
        HitObjectType type;
        EnvMaterials material;
        engine::Node* holder; ///< the arrow's parent once the view is over
        bool shown;
    };
    const Case cases[] = {
        // A shot's kind of hit comes from its collider's layer, and the field's ground layer is "ground".
        {CommonDefines::getHitType("ground"), EnvMaterials::grass, field.find("ground"), true},
        {HitObjectType::Wall, EnvMaterials::concrete, field.find("ground"), true},
        {HitObjectType::Target, EnvMaterials::cloth, &crate, true},
        {HitObjectType::Target, EnvMaterials::treasure_cash, &crate, true},
        // Metal throws the arrow off, and a miss on nothing sends it back to where it was loosed from.
        {HitObjectType::Target, EnvMaterials::metal, nullptr, true},
        {HitObjectType::None, EnvMaterials::miss, nullptr, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(fmt::format("{} on {}", engine::enumName(test.material), engine::enumName(test.type)));
        // Undoes the previous case, which may have left the arrow under another node or inactive.
        // The cases expecting no parent also rely on this starting point.
        arrow->node().setParent(nullptr);
        arrow->node().setActive(true);
        auto data = shot({4, 0, 80});
        data->targetType = test.type;
        data->targetMat = test.material;
        // Each case carries the crate's collider, so only the kind of hit and the material decide
        // where the arrow ends up. Concrete on a wall goes to the ground node even though the
        // crate was struck.
        data->collider = crate.get<engine::Collider>();
        // The counter runs on through all the cases, so each one is judged by the difference.
        const int before = finished;
        camera->OnReset();
        camera->OnTrackEx(*data, arrow->head(), targets);
        camera->OnCollision(nullptr, *arrow, data, targets);
        // Long enough for a miss to finish its view, after which the arrow has been given its
        // final place.
        runSeconds(0.7f);
        EXPECT_EQ(finished, before + 1);
        EXPECT_EQ(arrow->node().parent(), test.holder);
        EXPECT_EQ(arrow->node().isActive(), test.shown);
    }
}

TEST_F(LocalMoveCameraTest, aHitWatchedFromTheBowClosesUpOnceAndHoldsForASecond) {
    registerTargetComponents();
    addResource("Prefabs/Targets/board.json", R"({"name": "board", "components": {"TargetData": {}}})");
    ProTargetDataCfg row;
    row.ID = 5;
    row.ResourceName = "board";
    row.Life = 1;
    row.Scale = 1;
    engine::Node& round = build(R"({"name": "targets"})");
    // A real target is built here because the collision is reported with an object instead of
    // null, which leads to the close-up rather than the short hold of a miss.
    auto board = TargetObject::GetTarget(row, round, "", targets, true);
    ASSERT_NE(board, nullptr);
    board->SetPos(0, 1, 30, true);
    board->Activate();

    auto data = shot({0, 1, 30}, {hitAt({0, 1, 30}, 0.3f)});
    // This marks the target as one that stops the arrow, in contrast to the shot that only passes
    // through.
    data->containUnPenetrative = true;
    data->targetMat = EnvMaterials::wood;
    arrow->final_to = board.get();
    int collided = 0;
    camera->OnCollisionTarget = [&] { ++collided; };
    camera->OnTrackEx(*data, arrow->head(), targets);
    ASSERT_EQ(camera->trackMethod(), Style::Look);
    camera->OnCollision(board.get(), *arrow, data, targets);
    EXPECT_EQ(collided, 1);

    runSeconds(0.25f);
    // The rotation towards plain forward changes nothing, so the close-up is at (-1, 1, 18): one
    // to the left of the hit and twelve short of it.
    const Vec3 closeUp = Vec3(0, 1, 30) + engine::lookRotation(engine::axis::forward) * Vec3(-1, 0, -12);
    EXPECT_NEAR(glm::distance(cameraNode->position(), closeUp), 0, 1e-3f);
    // The Look style is dropped once the camera has closed in.
    EXPECT_EQ(camera->trackMethod(), Style::Invalid);
    // The time since the collision is now 1.05 seconds and the view is still held. It ends by
    // 1.35, so the second of holding counts from the end of the move in, not from the hit.
    runSeconds(0.8f);
    EXPECT_EQ(finished, 0);
    runSeconds(0.3f);
    EXPECT_EQ(finished, 1);
}

TEST_F(LocalMoveCameraTest, theSideFollowRunsBesideTheFlightAboveTheGroundAndStopsShortOfItsLimit) {
    // (70 + 30) / 10: ten seconds along, never below 3 + 2, and edging only beyond z 50.
    camera->OnTrackEx(arrow->head(), 10, 3, {0, 1, 0}, {0, 0, 70}, {1, 0, 70}, 50);
    EXPECT_EQ(camera->curStatus, LocalMoveCamera::status::Track);
    // Covering 70 in ten seconds is 7 a second, which gives z 35 after five seconds. At that pace
    // 7.5 seconds would give 52.5, just beyond the limit of 50.
    runSeconds(5);
    const Vec3 halfWay = cameraNode->position();
    EXPECT_NEAR(halfWay.z, 35, 1);
    EXPECT_LE(halfWay.x, -2) << "beside the path";
    EXPECT_GE(halfWay.x, -8);
    EXPECT_FLOAT_EQ(halfWay.y, 5) << "the ground's height and a margin";
    runSeconds(2.5f);
    ASSERT_GT(cameraNode->position().z, 50);
    const Vec3 beyond = cameraNode->position();
    runFrames(1);
    EXPECT_LE(glm::distance(cameraNode->position(), beyond), 0.1f + 1e-4f) << "past its limit it edges on";
}

TEST_F(LocalMoveCameraTest, theRideAlongTheCurveSitsBackBehindItAndNeverTurns) {
    // A miss is watched from the bow, so no follow of its own moves the camera.
    camera->OnTrackEx(*shot({0, 0, 60}), arrow->head(), targets);
    // Read after the follow has begun, because that call itself turns the camera. Only the ride is
    // expected to leave the facing alone.
    const engine::Quat facing = cameraNode->rotation();
    camera->startRoutine(camera->coMoveUpdate1());
    runSeconds(0.5f);
    // Half-way along the curve through (5, 1, -30), (0, 2, 0) and (0, 0, 30).
    EXPECT_NEAR(cameraNode->position().x, 1.25f, 0.1f);
    // Half-way, the ends weigh a quarter each and the middle point a half: y is 0.25 * 1 + 0.5 * 2
    // + 0 = 1.25. The same sum gives 1.25 for x and 0 for z.
    EXPECT_NEAR(cameraNode->position().y, 1.25f, 0.1f);
    // At that speed a tolerance of 1.5 allows for 0.025 seconds of difference in frame timing.
    EXPECT_NEAR(cameraNode->position().z, 0, 1.5f) << "sixty a second at the middle";
    // By now 1.1 seconds have passed, more than the ride's one second, so the camera must rest
    // exactly on the end point.
    runSeconds(0.6f);
    EXPECT_NEAR(glm::distance(cameraNode->position(), Vec3{0, 0, 30}), 0, 1e-3f);
    EXPECT_EQ(cameraNode->rotation(), facing);
}

} // namespace

namespace {

class CameraHelperTest : public support::Stage {};

TEST_F(CameraHelperTest, theHighestGroundUnderAPathIsFoundAndTooShortAPathHasNone) {
    // Each box is 2 high, so the tops are at 0 for the one centred at y -1 and at 2 for the one
    // centred at y 1. The path at y 10 passes over both, and the higher top must win.
    build(
        R"({"name": "Low", "position": [0, -1, 10], "components": {"BoxCollider": {"size": [40, 2, 10]}}})");
    build(
        R"({"name": "Mound", "position": [0, 1, 30], "components": {"BoxCollider": {"size": [40, 2, 10]}}})");
    const std::vector<engine::Vec3> line{{0, 10, 0}, {0, 10, 40}};
    EXPECT_FLOAT_EQ(CameraHelper::GetMaxHeight(1, line), 2);
    // A single point makes no stretch to search, and the answer is then 0.
    EXPECT_EQ(CameraHelper::GetMaxHeight(1, std::span(line).first(1)), 0);
}

} // namespace
