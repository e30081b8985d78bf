#include "journeys/level_journey.h"
#include "targets/target_data.h"

#include <set>

// Ring targets that pop up one at a time, played by touches: each ring that an arrow kills is replaced in the
// next round by its successor, which swings up from lying flat.
namespace {

constexpr int chainLength = 4;
/// Degrees from upright beyond which a ring still lies down, and within which it stands.
constexpr float lyingDown = 45, upright = 2;
/// Frames that a pop-up is given to stand after the shooter is ready.
constexpr int popupFrames = 60;
/// The longest a shot may take to come back to a ready shooter.
constexpr int readyFrames = 900;

class PopupTargetsJourney : public support::LevelJourney {
protected:
    /// The rings in front of the shooter (a successor waits behind it), by their template's root.
    static std::set<engine::Node*> ringsAhead() {
        std::set<engine::Node*> rings;
        for (engine::Node* node : scoreNodes("body"))
            if (node->position().z > 0)
                if (auto* root = node->getInParents<TargetData>())
                    rings.insert(&root->node());
        return rings;
    }
    bool shooterReady() {
        Shooter* shooter = engine::scene::findFirst<Shooter>();
        return shooter && shooter->VisionOk() && shooter->Status() == Shooter::Shoot_Status::Idle;
    }
    static float tilt(engine::Node& ring) {
        engine::Node* body = ring.find("body");
        return body ? std::abs(body->localEulerAngles().x) : 0;
    }
};

TEST_F(PopupTargetsJourney, eachRingShotIsReplacedByTheNextPoppingUp) {
    openLevel(5);
    // The loading cover lifts as the first ring swings up.
    runFrames(popupFrames);
    std::set<engine::Node*> seen;
    for (int ring = 0; ring < chainLength; ++ring) {
        const std::set<engine::Node*> ahead = ringsAhead();
        ASSERT_EQ(ahead.size(), 1u) << "one ring at a time, ring " << ring;
        engine::Node* standing = *ahead.begin();
        EXPECT_TRUE(seen.insert(standing).second) << "ring " << ring << " is a new one";
        EXPECT_LT(tilt(*standing), upright) << "ring " << ring << " stands";
        picture("popup_" + std::to_string(ring));

        const engine::Vec3 centre = standing->find("body/face/center")->position();
        shootAt([&] { return centre; });
        // The next ring swings up from lying flat as the next round begins.
        float steepest = 0;
        const auto watch = [&] {
            for (engine::Node* next : ringsAhead())
                if (next != standing)
                    steepest = std::max(steepest, tilt(*next));
            runFrames();
        };
        for (int frame = 0; frame < readyFrames && !shooterReady(); ++frame)
            watch();
        for (int frame = 0; frame < popupFrames; ++frame)
            watch();
        if (ring + 1 < chainLength) {
            EXPECT_GT(steepest, lyingDown) << "ring " << ring + 1 << " popped up";
        }
    }
    EXPECT_TRUE(ringsAhead().empty()) << "the last ring has no successor";
}

} // namespace
