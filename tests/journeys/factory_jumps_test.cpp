#include "data/data_core.h"
#include "data/tables/proxies.h"
#include "engine/animation/animation_clip.h"
#include "engine/render/render.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "framework/boot/booted_game.h"
#include "framework/loading/res_loader_mgr.h"
#include "gameplay/field/field_manager.h"
#include "gameplay/field/static_object_manager.h"
#include "gameplay/shooter/shoot_res_status.h"
#include "gameplay/shooter/shooter.h"
#include "tools/playtest/archer.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

// The machine hall's two stands that the shooter reaches by jumping down: from the gantry onto the line, and
// from the walkway to the floor. Their intros carry the view down to the stand, a touch cannot cut them
// short, and the match starts where they end.
namespace {

using engine::Vec3;

/// Watches the intro from the match's first frame: which clip plays, how far the field stands off its
/// place while it does, and when it is over. It touches the screen once, early in the intro.
class JumpWatch final : public engine::Component {
public:
    void update() override {
        const Shooter* rig = engine::scene::findFirst<Shooter>();
        engine::Node* field = StaticObjectManager::goField.get();
        if (!rig || !rig->mFm || !field)
            return;
        const double now = host->clock();
        if (!startedAt) {
            startedAt = now;
            intro = rig->mFm->chosenIntro();
        }
        takePictures();
        const float away = glm::length(field->position());
        const bool over = Shoot_ResCls::check(rig->loadStatus, Shoot_Res_Status::AttendAnim);
        if (!over) {
            farthest = std::max(farthest, away);
            if (!touched && now - *startedAt > touchAfter) {
                touched = true;
                host->fingerDown(middle);
                host->fingerUp(middle);
                awayAtTouch = away;
            }
        } else if (!endedAt) {
            endedAt = now;
            awayAtEnd = away;
        }
    }

    /// Every few frames of the intro, a picture to the folder `pictures` when it is set: the frame drawn
    /// after this update is saved at the next.
    void takePictures() {
        if (pictures.empty() || endedAt)
            return;
        if (host->drawing)
            engine::render::savePicture(fmt::format("{}/{}_{:03d}.png", pictures, intro, frames - 1));
        host->drawing = frames++ % framesBetweenPictures == 0;
    }

    static constexpr double touchAfter = 0.5;
    static constexpr int framesBetweenPictures = 10;
    std::string pictures;
    int frames = 0;
    static constexpr engine::Vec2 middle{270, 480};
    engine::ScriptedHost* host = nullptr;
    std::string intro;
    std::optional<double> startedAt, endedAt;
    bool touched = false;
    float farthest = 0, awayAtTouch = 0, awayAtEnd = -1;
};

struct Jump {
    int field;
    const char* intro;
    /// Level 1's target stands in front of this stand, so the match is played out from it.
    bool facesLevel1;
};

class FactoryJumpJourney : public support::BootedGame, public testing::WithParamInterface<Jump> {
protected:
    static Shooter* shooter() { return Archer::shooter(); }

    static std::string picturesFolder() {
        const char* folder = std::getenv("NOCKPOINT_PICTURES");
        return folder ? folder : "";
    }

    /// Draws a frame, and saves it as `name`.png in the folder `NOCKPOINT_PICTURES` when that is set.
    void picture(const std::string& name) {
        if (picturesFolder().empty())
            return;
        host.drawing = true;
        runFrames(1);
        host.drawing = false;
        engine::render::savePicture(picturesFolder() + "/" + name + ".png");
    }

    Archer archer{host, runner, {.style = Archer::Style::Perfect, .seed = 7, .pictures = picturesFolder()}};
    /// Longer than any intro.
    static constexpr int introFrames = 600;
};

TEST_P(FactoryJumpJourney, TheJumpPlaysToItsEndThroughATouchAndLeavesTheShooterOnItsStand) {
    const Jump jump = GetParam();
    boot();
    ASSERT_TRUE(archer.boot());
    // Level 1 is played on the jump's stand.
    const auto* levels = Proxy<QV::Data::ChallengeProxy>();
    ASSERT_TRUE(levels && levels->get(1));
    const_cast<ProChallengeData*>(levels->get(1))->FieldID = jump.field;
    engine::Node& watcher = engine::Node::create("jump watch");
    watcher.keepAcrossScenes();
    auto& watch = watcher.add<JumpWatch>();
    watch.host = &host;
    watch.pictures = picturesFolder();

    ASSERT_TRUE(archer.enterLevel(1));
    // The bow may be drawn while the intro plays; the arrow waits for the intro's end.
    for (int frame = 0; frame < introFrames && !watch.endedAt; ++frame)
        runFrames(1);
    host.drawing = false;
    EXPECT_EQ(engine::scene::activeName(), "Bake_FactoryII");
    EXPECT_EQ(watch.intro, jump.intro);
    ASSERT_TRUE(watch.startedAt && watch.endedAt) << "the intro never ended";
    EXPECT_TRUE(watch.touched);
    EXPECT_GT(watch.awayAtTouch, 1) << "the view was still on its way down when the screen was touched";
    EXPECT_GT(watch.farthest, 4) << "the view comes down from the height of the " << jump.intro;
    // The touch did not skip it: the intro ran its whole length.
    const auto clip = ResLoaderMgr::Instance().Load<engine::AnimationClip>(
        std::string("Prefabs/Environment/") + jump.intro);
    ASSERT_TRUE(clip);
    EXPECT_GE(*watch.endedAt - *watch.startedAt, clip->length() - 0.1);
    EXPECT_NEAR(watch.awayAtEnd, 0, 1e-3f) << "the field is back in its place when the match starts";

    const ProFieldDataCfg& stand = *Proxy<QV::Data::FieldDataProxy>()->get(jump.field);
    ASSERT_TRUE(shooter());
    const Vec3 eye = shooter()->node().position();
    EXPECT_NEAR(eye.x, stand.PosX, 0.01f);
    EXPECT_NEAR(eye.y, stand.PosY, 0.01f);
    EXPECT_NEAR(eye.z, stand.PosZ, 0.01f);
    EXPECT_NEAR(glm::length(StaticObjectManager::goField->eulerAngles()), 0, 1e-3f);

    EXPECT_TRUE(shooter()->VisionOk()) << "the match is ready to play once the jump has landed";
    picture(std::string(jump.intro) + "_landed");
    if (!jump.facesLevel1)
        return;
    while (!archer.matchOver())
        if (!archer.shoot())
            archer.runFrames();
    const Archer::Outcome outcome = archer.outcome();
    EXPECT_TRUE(outcome.ended && outcome.medal != "fail") << outcome.json();
}

INSTANTIATE_TEST_SUITE_P(Jumps, FactoryJumpJourney,
                         testing::Values(Jump{30031, "factory_jump_down", true},
                                         Jump{30036, "factory_jump_ground", false}),
                         [](const auto& info) { return std::string(info.param.intro); });

} // namespace
