/*
 * Runs gunmen, bombers, boxers and hostages through simulated time and checks when their attacks
 * arrive, what halts them, and what a blast or a round's end does to them. A target is built under
 * a spot that holds its waits, and its first Activate sets those waits going. Attacks and hostage
 * hits come out as notifications, which a mediator counts in the fixture's map for the tests to
 * read. Most time steps therefore land just before or just after a sum of delay, interval, clip
 * and flight times.
 */
#include "app/components.h"
#include "engine/mvc/mediator.h"
#include "engine/scene/time.h"
#include "framework/boot/kiln_facade.h"
#include "gameplay/match/player_info.h"
#include "gameplay/shooter/shoot_data.h"
#include "support/stage.h"
#include "targets/target_manager.h"
#include "targets/terrorists/shield.h"
#include "targets/terrorists/target_terrorist.h"
#include "targets/terrorists/terrorist_controller.h"

using namespace engine;

namespace {

/// Counts the notifications that the terrorist mode sends to the match.
class Ear final : public mvc::Mediator {
public:
    // Keeps a reference to the fixture's map, so that map has to exist for as long as
    // notifications can arrive.
    explicit Ear(std::map<std::string, int>& heard) : Mediator("Ear", nullptr), heard(heard) {}
    std::vector<std::string_view> ListNotificationInterests() const override {
        return {"BulletHit", "HitHostage"};
    }
    // A name heard for the first time starts at zero in the map, so no entry needs preparing.
    void HandleNotification(const mvc::Notification& notification) override { ++heard[notification.name]; }

private:
    std::map<std::string, int>& heard;
};

/// A villain or hostage of each kind, with a bullet, built under a spot that makes it attack.
class TerroristTest : public support::Stage {
protected:
    TerroristTest() {
        registerTargetComponents();
        KilnFacade::Instance().RegisterMediator(std::make_shared<Ear>(heard));
        // The kind serves as file name, node name and terrorist type alike, so appear() can use it
        // directly as the resource name. Doubled braces are literal braces to fmt.
        for (const std::string_view kind : {"Gun", "Bomb", "Hostage", "Boxer"})
            addResource(fmt::format("Prefabs/Targets/{}.json", kind), fmt::format(R"({{"name": "{0}",
                "components": {{"TargetData": {{}},
                    "TargetTerrorist": {{"type": "{0}", "explodeHitScore": 7, "bullet": "bullet"}}}},
                "children": [{{"name": "bullet", "active": false}}]}})",
                                                                                  kind));
        // A gunman whose clips take time: a pop-up of a second on its spot, a wait of half a second.
        addResource("Clips/popUp.clip.json", R"({"tracks": {".": {"position.x": [[0, 0], [1, 0]]}}})");
        addResource("Clips/wait.clip.json", R"({"tracks": {".": {"position.x": [[0, 0], [0.5, 0]]}}})");
        // The type is still Gun, so only the clips differ from the plain gunman. The wait clip
        // sits on the body child, named as HitDeathNode, while the pop-up clip belongs to the
        // spot.
        addResource("Prefabs/Targets/SlowGun.json", R"({"name": "SlowGun",
            "components": {"TargetData": {"shape": {"HitDeathNode": "body"}},
                "TargetTerrorist": {"type": "Gun", "bullet": "bullet"}},
            "children": [{"name": "bullet", "active": false},
                {"name": "body", "components": {"Animation": {"clips": ["Clips/wait"]}}}]})");
    }

    /// A spot with these waits, and the target of that kind on it, shown for the first time.
    TargetObject& appear(std::string_view kind, float appearDelay, float fireInterval, bool selfPos = false) {
        // Only SlowGun gets a pop-up clip. The other kinds have an empty clip list, so their
        // pop-up adds no time to the sums in the tests.
        Node& spot = build(fmt::format(R"({{"name": "spot", "position": [0, 3, 20], "components": {{
            "Animation": {{"clips": [{}], "playAutomatically": false}},
            "TerroristController": {{"appearDelay": {}, "fireInterval": {}, "isUseSelfPos": {}}}}}}})",
                                       kind == "SlowGun" ? R"("Clips/popUp")" : "", appearDelay, fireInterval,
                                       selfPos));
        ProTargetDataCfg row;
        // The count of targets built so far gives each one in a test its own ID, starting at 1.
        row.ID = static_cast<int>(built.size()) + 1;
        row.ResourceName = kind;
        row.Life = 1;
        row.Attrib = 4;
        row.Scale = 1;
        // The 1 is the round the target belongs to; the blast test relies on it.
        TargetObject* target = manager.LoadTree(row, &spot, 1, "");
        // A throw, because the ASSERT macros of GoogleTest can't be used in a function that
        // returns a value.
        if (!target)
            throw std::runtime_error("the terrorist was not built");
        built.push_back(target);
        target->Activate();
        return *target;
    }

    // A name never heard reads as 0, since the map's operator[] inserts a zero.
    int heardOf(const std::string& name) { return heard[name]; }

    std::map<std::string, int> heard;
    TargetManager manager;
    // Plain pointers, used only to number the next row.
    std::vector<TargetObject*> built;
};

TEST_F(TerroristTest, AGunmanPopsUpAfterItsDelayAndHitsThePlayerAtEachInterval) {
    // With delay 2 and interval 3, shots leave at 5 and 8 s and arrive at 5.5 and 8.5 s. The
    // checks fall at 1.9, 2.1, 5.4, 5.6 and 8.6 s.
    TargetObject& gunman = appear("Gun", 2, 3);
    Node& spot = *gunman.node().parent();
    EXPECT_EQ(spot.localPosition().y, TerroristController::hiddenHeight);
    runSeconds(1.9f);
    EXPECT_EQ(spot.localPosition().y, TerroristController::hiddenHeight);
    runSeconds(0.2f);
    EXPECT_EQ(spot.localPosition().y, 0) << "up after its delay";

    // The first shot leaves after the delay and an interval, and takes half a second to arrive.
    runSeconds(3.3f);
    EXPECT_EQ(heardOf("BulletHit"), 0);
    EXPECT_TRUE(gunman.terrorist()->bulletFlying());
    runSeconds(0.2f);
    EXPECT_EQ(heardOf("BulletHit"), 1);
    EXPECT_FALSE(gunman.terrorist()->bulletFlying());
    EXPECT_FALSE(gunman.bullet()->isActiveSelf()) << "the bullet is put away";
    // The interval runs from shot to shot, not from the arrival: counted from 5.5 s, the second
    // hit would come at 9 s, after this check.
    runSeconds(3);
    EXPECT_EQ(heardOf("BulletHit"), 2);

    // A dead gunman fires no more.
    gunman.PlayAnimation(TargetObjAniState::death);
    // Long enough for two more shots, which would have arrived at 11.5 and 14.5 s.
    runSeconds(7);
    EXPECT_EQ(heardOf("BulletHit"), 2);
}

TEST_F(TerroristTest, AGunmanWaitsOutItsPopUpAndEachWaitClipBeforeItFires) {
    TargetObject& gunman = appear("SlowGun", 2, 3);
    // Its first shot leaves at 2 + 1 + 3 + 0.5 s and the next 3 + 0.5 s later; each takes 0.5 s to arrive.
    const float start = engine::time::now();
    // Takes a time since the start and runs only what remains of it, so rounding to whole frames
    // does not add up over the calls. The times must therefore rise from call to call.
    const auto hitsAt = [&](float seconds) {
        runSeconds(start + seconds - engine::time::now());
        return heardOf("BulletHit");
    };
    EXPECT_EQ(hitsAt(6.4f), 0);
    EXPECT_FALSE(gunman.terrorist()->bulletFlying()) << "not before the pop-up and the wait are over";
    EXPECT_EQ(hitsAt(6.6f), 0);
    EXPECT_TRUE(gunman.terrorist()->bulletFlying());
    EXPECT_EQ(hitsAt(7.1f), 1);
    // The first bullet landed at 7 s and the second shot is due at 10 s, so nothing is in the air
    // here.
    EXPECT_EQ(hitsAt(9.9f), 1);
    EXPECT_FALSE(gunman.terrorist()->bulletFlying());
    EXPECT_EQ(hitsAt(10.1f), 1);
    EXPECT_TRUE(gunman.terrorist()->bulletFlying()) << "the next shot after the interval and the wait";
    EXPECT_EQ(hitsAt(10.6f), 2);
}

TEST_F(TerroristTest, PausingTheTargetFreezesItsWaitsButNotItsBullet) {
    TargetObject& gunman = appear("Gun", 1, 2);
    gunman.PauseAnimation();
    // Far more than the delay of 1 s, so a wait that ran on during the pause would have raised the
    // spot.
    runSeconds(10);
    EXPECT_EQ(gunman.node().parent()->localPosition().y, TerroristController::hiddenHeight);
    gunman.ResumeAnimation();
    // The waits start again where they stood: the shot leaves 1 + 2 s after the resume, just
    // before this check.
    runSeconds(3.1f);
    EXPECT_TRUE(gunman.terrorist()->bulletFlying());
    gunman.PauseAnimation();
    // The bullet has been flying for about 0.1 s, so its half second ends within this pause.
    runSeconds(0.6f);
    EXPECT_EQ(heardOf("BulletHit"), 1) << "a bullet under way arrives";
}

TEST_F(TerroristTest, ABombThrownBeforeItsThrowerDiesStillLandsAfterThreeSeconds) {
    TargetObject& thrower = appear("Bomb", 0, 1);
    runSeconds(1.1f);
    // Fetched while the thrower lives, so that the later checks follow this same node after it has
    // left its parent.
    Node* bomb = thrower.bullet();
    ASSERT_TRUE(thrower.terrorist()->bulletFlying());
    thrower.PlayAnimation(TargetObjAniState::death);
    EXPECT_EQ(bomb->parent(), nullptr) << "it leaves the dead thrower's hand";
    // The throw was at 1 s and this is 2.5 s, halfway through a flight of 3 s.
    runSeconds(1.4f);
    EXPECT_GT(bomb->position().y, 1.5f) << "high in its arc";
    // Now 4.1 s, just past the landing at 4 s.
    runSeconds(1.6f);
    EXPECT_EQ(heardOf("BulletHit"), 1);
    // Time for several more throws, none of which a dead thrower makes.
    runSeconds(5);
    EXPECT_EQ(heardOf("BulletHit"), 1);
}

TEST_F(TerroristTest, ABoxerStrikesAfterEachWaitAnimationWithoutABullet) {
    TargetObject& boxer = appear("Boxer", 0, 1);
    // With the node gone, a strike that depended on it could not be reported.
    boxer.bullet()->destroyNow();
    // The wait lasts 1 s and the blow lands punchDelay later; this stops 0.1 s short of it.
    runSeconds(1 + TargetTerrorist::punchDelay - 0.1f);
    EXPECT_EQ(heardOf("BulletHit"), 0);
    runSeconds(0.2f);
    EXPECT_EQ(heardOf("BulletHit"), 1);
    runSeconds(1);
    EXPECT_EQ(heardOf("BulletHit"), 2);
}

TEST_F(TerroristTest, AHostageScreamsAtEachHitAndIsRescuedAtTheRoundsEnd) {
    TargetObject& hostage = appear("Hostage", 0, 1);
    // Its waits of 50 s keep it from firing here. It serves as the contrast for Save, which must
    // leave a gunman alone.
    TargetObject& gunman = appear("Gun", 50, 50);
    hostage.PlayAnimation(TargetObjAniState::hit);
    // The second of the two counted hits; the hit animation above was the first.
    hostage.terrorist()->ExplodeHit(hostage.getWorldPos() + Vec3{1, 0, 0});
    EXPECT_EQ(heardOf("HitHostage"), 2);
    EXPECT_FALSE(hostage.IsDead()) << "a blast hurts a hostage, and does not kill it";

    hostage.terrorist()->Save();
    gunman.terrorist()->Save();
    EXPECT_TRUE(hostage.IsDead());
    // Save makes the hostage dead at once, but the node is hidden only as frames run.
    runFrames(2);
    EXPECT_FALSE(hostage.node().isActiveSelf()) << "led away once its thanks are over";
    EXPECT_FALSE(gunman.IsDead());
    EXPECT_TRUE(gunman.node().isActiveSelf());
}

TEST_F(TerroristTest, ASpotThatKeepsItsOwnPlaceStaysAtItsHeight) {
    // The spot is built at height 3. Without the last argument it would drop to hiddenHeight and
    // then rise to 0.
    TargetObject& gunman = appear("Gun", 1, 1, true);
    runSeconds(3);
    EXPECT_EQ(gunman.node().parent()->localPosition().y, 3);
}

TEST_F(TerroristTest, ABlastReachesTheLiveTerroristsNearerThanItsReachAndScoresThem) {
    TargetObject& near = appear("Gun", 50, 50);
    TargetObject& edge = appear("Gun", 50, 50);
    TargetObject& dead = appear("Gun", 50, 50);
    dead.PlayAnimation(TargetObjAniState::death);
    // The near target is 9.99 from the blast, within the reach of 10. The edge target is moved to
    // exactly 10 along z, and the dead one to the centre, where only its death can spare it.
    const Vec3 blast = near.getWorldPos() + Vec3{9.99f, 0, 0};
    edge.SetPos(blast.x, blast.y, blast.z + 10, true);
    dead.SetPos(blast.x, blast.y, blast.z, true);
    PlayerInfo player;
    player.curRound = 1;
    ShootData shot;

    manager.BumbExplode(blast, 10, player, shot);
    ASSERT_EQ(shot.listResults.size(), 1u);
    // The score is the template's explodeHitScore.
    EXPECT_EQ(shot.listResults[0].hitScore, 7);
    EXPECT_TRUE(near.IsDead());
    EXPECT_FALSE(edge.IsDead()) << "exactly at the reach is out of it";

    player.curRound = 2;
    // The blast is centred on a target that is still alive, so only the round number can keep it
    // out of the results.
    manager.BumbExplode(edge.getWorldPos(), 10, player, shot);
    EXPECT_EQ(shot.listResults.size(), 1u) << "a round without targets";
}

TEST_F(TerroristTest, AShotShieldBreaks) {
    Node& shield = build(R"({"name": "shield", "components": {"Shield": {"goBroken": "broken"}},
        "children": [{"name": "broken", "active": false}]})");
    Node& holder = build(R"({"name": "holder"})");
    Node& broken = *shield.find("broken");
    // Moved out of the shield, as a child would stay hidden along with its parent. HitShield must
    // show the broken piece wherever it hangs.
    broken.setParent(&holder);
    shield.require<Shield>().HitShield({});
    EXPECT_FALSE(shield.isActiveSelf());
    EXPECT_TRUE(broken.isActiveSelf());
}

} // namespace
