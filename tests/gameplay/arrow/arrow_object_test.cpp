#include "../shooter/shot_fixture.h"
#include "data/messages/table_rows.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/time.h"
#include "gameplay/arrow/arrow_object.h"
#include "gameplay/shooter/shooter_shot.h"

using engine::Vec3;

namespace {

/// The match around a flying arrow: hits are written down, and a ballistic path is tested by a real shot.
class FakeWorld final : public FlightWorld {
public:
    // Both arguments are kept as references, so the shot and the targets must outlive this world.
    explicit FakeWorld(ShooterShot& shot, const ShotTargets& targets) : shot(shot), targets(targets) {}

    // Returning false stands for a target that is no longer there. Such a hit is not recorded, so
    // the count of replays shows how many were accepted.
    bool replayHit(ShootData&, ShootResult& result, int sequence) override {
        if (result.id == goneId)
            return false;
        replayed.push_back({sequence, engine::time::now()});
        return true;
    }
    void closeUp(Vec3 offset, const ShootData&) override { closeUps.push_back(offset); }
    void unFreezeTargets() override { ++unfrozen; }
    bool hitTest(ShootData& data, Vec3 curr_pos, Vec3 prev_pos, float time) override {
        return shot.CheckValidCollisionRealTime(data, targets, curr_pos, prev_pos, time, 0);
    }
    float range() const override { return 100; }
    void setFinalTarget() override {}
    void breakShield(engine::Collider&) override {}
    void explode(engine::Collider&, Vec3) override {}
    void landed(ArrowObject& arrow, ShootData&) override {
        landedAt = arrow.node().position();
        // The time scale is read at the moment of landing, so whatever happens to it afterwards
        // does not affect the checks.
        scaleAtLanding = engine::time::scale();
    }

    ShooterShot& shot;
    const ShotTargets& targets;
    int goneId = -1;
    std::vector<std::pair<int, float>> replayed;
    std::vector<Vec3> closeUps;
    int unfrozen = 0;
    // Empty until the arrow lands. It is also what ends the flying loop, so a test that fires
    // twice must reset it in between.
    std::optional<Vec3> landedAt;
    float scaleAtLanding = 1;
};

class ArrowObjectTest : public support::ShotStage {
protected:
    // Builds the carrier with a model below it whose child names match the row, since the arrow is
    // fitted by those names. The body starts kinematic, so physics does not move it until
    // something switches that off.
    ArrowObjectTest() {
        engine::Node& carrier = engine::Node::create("Arrow");
        engine::Node& model = carrier.addChild("ArrowObj");
        model.addChild("head").setLocalPosition({0, 0, 0.5f});
        model.addChild("tail").setLocalPosition({0, 0, 0.3f});
        model.addChild("center");
        rigid = &model.add<engine::Rigidbody>();
        rigid->setKinematic(true);
        collider = &model.add<engine::MeshCollider>();
        QV::Protobuf::ProArrowCfg row;
        row.HeadNodeName = "head";
        row.HeadTailName = "tail";
        row.CenterNodeName = "center";
        arrow = &carrier.add<ArrowObject>();
        arrow->fit(model, row, nullptr);
    }

    // The cap keeps a flight that never lands from hanging the run. The loop then ends without a
    // landing, so callers check for one before they read it.
    void flyUntilLanded(int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !world->landedAt; ++i)
            runFrames(1);
    }

    // Hit number i gets id 100 + i, lies at z = 5i and is due at 0.1i seconds. Seven hits thus
    // have ids 100 to 106, the last at z 30 after 0.6 seconds. Exactly one of the two penetration
    // flags is set.
    std::shared_ptr<ShootData> curvedShot(int hits, bool passable) {
        auto data = ShootData::GetData({0, 1, 0}, {0, 1, 40}, {0, 1, 40}, {0, 1, 20}, 1, EnvMaterials::None,
                                       HitObjectType::Target, 0, 0);
        for (int i = 0; i < hits; ++i)
            data->listResults.push_back(
                ShootResult::GetData(100 + i, {}, {0, 0, 1}, {0, 1, 5.0f * i}, 0.1f * i, 0, 10, nullptr));
        data->containPenetrative = passable;
        data->containUnPenetrative = !passable;
        return data;
    }

    /// Where the head is before the model moves to stick or bounce.
    static constexpr float headLength = 0.5f;
    // Declared before the world, which keeps a reference to it, so it is built first and destroyed
    // last.
    ShooterShot shot;
    std::shared_ptr<FakeWorld> world = std::make_shared<FakeWorld>(shot, targets);
    ArrowObject* arrow = nullptr;
    engine::Rigidbody* rigid = nullptr;
    engine::Collider* collider = nullptr;
};

TEST_F(ArrowObjectTest, ATrackedFlightReplaysEachHitInItsTurnAndSlowsTimeForALongRun) {
    auto data = curvedShot(7, true);
    data->hitTime = data->listResults.back().hitTime; // it lands as it reaches the last
    world->goneId = 102;                              // a target that has gone is passed over
    arrow->Shoot(data, 0, true, world);
    flyUntilLanded();
    ASSERT_TRUE(world->landedAt);
    // Seven hits less the one with id 102 leave six. The sequence numbers still count the skipped
    // hit, so the last one replayed is number 6.
    ASSERT_EQ(world->replayed.size(), 6u);
    for (std::size_t i = 1; i < world->replayed.size(); ++i)
        EXPECT_GT(world->replayed[i].second, world->replayed[i - 1].second) << "one a frame";
    EXPECT_EQ(world->replayed.back().first, 6);
    EXPECT_EQ(world->closeUps, (std::vector<Vec3>{ArrowObject::trackedCloseUp}));
    EXPECT_EQ(world->unfrozen, 1);
    EXPECT_LT(world->scaleAtLanding, 1) << "the seventh hit was the last";
    // The head stops at the end point.
    EXPECT_NEAR(world->landedAt->z + headLength, 40, 1e-3f);
}

TEST_F(ArrowObjectTest, AShortRunTakesNoSlowMotionAndAStoppingHitNoCloseUp) {
    arrow->Shoot(curvedShot(3, false), 0, true, world);
    flyUntilLanded();
    EXPECT_EQ(world->replayed.size(), 3u);
    EXPECT_TRUE(world->closeUps.empty());
    EXPECT_EQ(world->scaleAtLanding, 1);
}

TEST_F(ArrowObjectTest, AShotOnNearGroundFliesWhereItWasAimed) {
    // The two end points differ on purpose, (0, 0, 30) and (3, 0, 31), so an x near 0 at landing
    // tells which of them was followed.
    auto data = ShootData::GetData({0, 1, 0}, {0, 0, 30}, {3, 0, 31}, {0, 1, 15}, 0.5f, EnvMaterials::grass,
                                   HitObjectType::Ground, 0, 0);
    arrow->Shoot(data, 0, true, world);
    flyUntilLanded();
    ASSERT_TRUE(world->landedAt);
    EXPECT_NEAR(world->landedAt->x, 0, 1e-3f);
    // An arrow coming down at a slant has its head slightly less than 0.5 ahead along z, which the
    // wider tolerance allows for.
    EXPECT_NEAR(world->landedAt->z + headLength, 30, 0.05f);
}

TEST_F(ArrowObjectTest, ABallisticArrowThatMeetsNothingEndsAsAMissOutOfRange) {
    // The shot starts out marked as wood on a wall with its end at z 50. With nothing in the way,
    // the flight must replace both marks and move the end beyond the range of 100.
    auto data = ShootData::GetData({0, 1, 0}, {0, 1, 50}, {0, 1, 50}, {0, 1, 25}, 1, EnvMaterials::wood,
                                   HitObjectType::Wall, 0, 0.05f);
    arrow->Shoot(data, 100, false, world);
    flyUntilLanded();
    ASSERT_TRUE(world->landedAt) << "the flight ends";
    EXPECT_EQ(data->targetMat, EnvMaterials::miss);
    EXPECT_EQ(data->targetType, HitObjectType::None);
    EXPECT_GT(glm::distance(data->fireDestPos, data->firePos), world->range());
    EXPECT_FALSE(arrow->isFlying());
}

struct WallCase {
    const char* material;
    bool bounces;
};

TEST_F(ArrowObjectTest, ABallisticArrowSticksInWoodAndBouncesOffMetal) {
    for (const WallCase c : {WallCase{"wood", false}, WallCase{"metal", true}}) {
        SCOPED_TRACE(c.material);
        // The wall is 0.2 thick around z 20, so its near face is at 19.9. The head has to stop
        // there, which puts the model's origin at 19.4.
        engine::Collider& wall = box({0, 1, 20}, {40, 40, 0.2f}, c.material, "Wall");
        // One arrow serves both cases, so its body, collider, position and landing record go back
        // to their starting state before each shot.
        rigid->setKinematic(true);
        rigid->useGravity = false;
        collider->setEnabled(false);
        world->landedAt.reset();
        arrow->node().setPosition({0, 1, 0});
        // No material or kind of hit is given here, so whether the arrow sticks or bounces has to
        // come from the wall it meets.
        auto data = ShootData::GetData({0, 1, 0}, {0, 1, 19.9f}, {0, 1, 19.9f}, {0, 1, 10}, 0.2f,
                                       EnvMaterials::None, HitObjectType::None, 0, 0);
        arrow->Shoot(data, 100, false, world);
        flyUntilLanded();
        ASSERT_TRUE(world->landedAt);
        EXPECT_EQ(data->fireDestPos.z, 19.9f);
        EXPECT_NEAR(world->landedAt->z + headLength, 19.9f, 1e-3f);
        // Bouncing means handing the arrow to physics: it stops being kinematic, gains gravity and
        // gets a working collider. A stuck arrow keeps all three off.
        EXPECT_EQ(!rigid->isKinematic(), c.bounces);
        EXPECT_EQ(rigid->useGravity, c.bounces);
        EXPECT_EQ(collider->isEnabled(), c.bounces);
        // Destroyed at once, since the next wall stands in the same place and the arrow could
        // otherwise meet the old material.
        wall.node().destroyNow();
    }
}

} // namespace
