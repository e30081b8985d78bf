/*
 * Runs breakable props through real engine frames and checks when their hidden pieces appear, fly
 * and go. The fixtures build small node trees from JSON and give out references into them; the
 * tests then break a prop by a direct call, by a held finger or by letting time pass, and read
 * active flags, parents, positions and bodies. Pieces that leave their parent are looked up before
 * the break, because a search from the prop would not reach them afterwards.
 */
#include "app/components.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "support/stage.h"

#include "engine/physics/mesh_collider.h"
#include "targets/breakables/break_fruit.h"
#include "targets/breakables/exploding_fruit.h"
#include "targets/breakables/fruit_demos.h"
#include "targets/breakables/general_explode.h"
#include <fmt/format.h>

using namespace engine;

namespace {

class Breakables : public support::Stage {
protected:
    // The templates name their components by text, so registration comes before the first build.
    Breakables() { registerTargetComponents(); }

    /// A fruit, and its pieces, which show once it has burst.
    struct Fruit {
        // Both are references into the scene and hold only while the nodes live. The inner node is
        // kept apart from the player because it has no parent once the fruit has burst.
        ExplodingFruit& player;
        Node& inner;
        bool burst() const { return inner.isActiveSelf(); }
    };

    // Each call adds another fruit to the scene. The component and the child are dereferenced
    // unchecked, so the template has to keep both.
    Fruit fruit() {
        Node& node = build(R"({"name": "apple", "components": {"ExplodingFruit": {}}, "children": [
            {"name": "Parts inner", "active": false, "children": [
                {"name": "half", "position": [0, 0.1, 0], "components": {"Rigidbody": {}}}]}]})");
        return {*node.get<ExplodingFruit>(), *node.find("Parts inner")};
    }
};

TEST_F(Breakables, FruitKilledTogetherBurstsATenthOfASecondApart) {
    std::vector<Fruit> fruits;
    for (int i = 0; i < 5; ++i)
        fruits.push_back(fruit());
    runFrames(1);
    // No frame runs between the five deaths, so any spread in the bursts comes from the fruits
    // themselves and not from the order of the calls.
    for (Fruit& each : fruits)
        EXPECT_EQ(each.player.death({}, axis::forward), 10);
    // -1 stands for "not burst yet". A fruit that never bursts keeps it and fails the comparison
    // at the end.
    std::vector<float> burstAt(fruits.size(), -1);
    const double start = host.clock();
    for (int frame = 0; frame < 60; ++frame) {
        // The look comes before the frame is run, so a fruit that bursts inside death itself is
        // noted at 0 seconds. Only the first sighting counts.
        for (std::size_t i = 0; i < fruits.size(); ++i)
            if (burstAt[i] < 0 && fruits[i].burst())
                burstAt[i] = static_cast<float>(host.clock() - start);
        runFrames(1);
    }
    // Fruit 3, for example, is due 0.3 s after the deaths. The 0.02 s of slack is there because a
    // burst is noticed only between frames.
    for (std::size_t i = 0; i < fruits.size(); ++i)
        EXPECT_NEAR(burstAt[i], 0.1f * static_cast<float>(i), 0.02f) << i;
}

TEST_F(Breakables, AnExplodedFruitIgnoresHitsUntilAReactionMakesItWhole) {
    Fruit apple = fruit();
    runFrames(1);
    apple.player.hit({}, axis::forward);
    ASSERT_TRUE(apple.burst());
    Node& half = apple.inner.child(0);
    runSeconds(0.5f);
    // The half stays a child of the inner node, so its local position shows its own flight,
    // measured from the template's (0, 0.1, 0).
    const Vec3 flown = half.localPosition();
    EXPECT_GT(glm::length(flown - Vec3{0, 0.1f, 0}), 0.1f) << "the pieces fly";
    EXPECT_EQ(apple.inner.parent(), nullptr) << "and leave the fruit behind";

    // This hit meets a fruit that is already burst. The reaction after it has to hide the pieces
    // and put the half back within the call, since no frame runs before the checks.
    apple.player.hit({}, axis::forward);
    EXPECT_EQ(apple.player.reaction(), 0);
    EXPECT_FALSE(apple.burst());
    EXPECT_EQ(half.localPosition(), (Vec3{0, 0.1f, 0})) << "back where it was";

    runSeconds(0.5f);
    apple.player.hit({}, axis::forward);
    EXPECT_TRUE(apple.burst()) << "whole again, it bursts again";
    // The time counts from the second burst, so 4.1 s lies just past the four seconds.
    runSeconds(4.1f);
    EXPECT_FALSE(apple.burst()) << "its pieces go after four seconds";
}

TEST_F(Breakables, AnExplosionMovesOnlyThePartsWithinItsRadiusAndHidesThemLater) {
    // Both parts start kinematic and without gravity, so neither can move unless the blast frees
    // it.
    Node& crate = build(R"({"name": "crate", "children": [
        {"name": "near", "active": false, "position": [0.5, 0, 0],
         "components": {"Rigidbody": {"isKinematic": true, "useGravity": false}}},
        {"name": "far", "active": false, "position": [5, 0, 0],
         "components": {"Rigidbody": {"isKinematic": true, "useGravity": false}}}],
        "components": {"GeneralExplode": {"Radius": 2, "animTime": 1, "goParts": ["near", "far"],
            "ForceAttenuateCurve": [[0, 1], [1, 0]]}}})");
    runFrames(1);
    Node& near = *crate.find("near");
    Node& far = *crate.find("far");
    // The blast starts at the origin, where the crate stands. With a Radius of 2, the part 0.5
    // away is in reach and the part 5 away is not.
    EXPECT_EQ(crate.get<GeneralExplode>()->death(Vec3{0}, axis::forward), 10);
    runFrames(5);
    EXPECT_TRUE(near.isActiveSelf());
    EXPECT_TRUE(far.isActiveSelf()) << "a part out of reach shows too";
    EXPECT_FALSE(near.get<Rigidbody>()->isKinematic());
    EXPECT_GT(glm::length(near.get<Rigidbody>()->velocity()), 0.5f);
    EXPECT_TRUE(far.get<Rigidbody>()->isKinematic()) << "but stays where it is";
    EXPECT_EQ(far.position(), (Vec3{5, 0, 0}));

    // animTime is 1, so 1.1 s more is past the end for the part in reach and for the other one
    // alike.
    runSeconds(1.1f);
    EXPECT_FALSE(near.isActiveSelf());
    EXPECT_FALSE(far.isActiveSelf());
}

} // namespace

namespace {

TEST_F(Breakables, ADestructionLeftToItselfCrushesTwoSecondsAfterItStartsAndGoesLater) {
    // Nothing hits this crate; time alone drives it. The lid is inactive in the template, so
    // finding it active after one frame shows that the component turned it on.
    Node& crate = build(R"({"name": "crate", "components": {"BoxCollider": {},
            "destruction": {"Chunks": ["chunk"], "HidingObjs": ["lid"], "FX": "dust", "time": 3}},
        "children": [{"name": "lid", "active": false}, {"name": "dust", "active": false},
            {"name": "chunk", "active": false, "components": {"Rigidbody": {"isKinematic": true}}}]})");
    // The Ref turns false when the node is destroyed, so it can still be asked at the end, when
    // the plain reference may no longer be used.
    Ref<Node> alive{&crate};
    Node& lid = *crate.find("lid");
    Node& chunk = *crate.find("chunk");
    runFrames(1);
    EXPECT_TRUE(lid.isActiveSelf()) << "shown while whole";
    EXPECT_EQ(crate.layer(), Layer::named("Default"));

    // The stops at 1.9 s and 2.1 s lie on either side of the crush at two seconds.
    runSeconds(1.9f);
    EXPECT_FALSE(chunk.isActiveSelf()) << "still whole";
    runSeconds(0.2f);
    EXPECT_FALSE(lid.isActiveSelf());
    EXPECT_TRUE(crate.find("dust")->isActiveSelf());
    EXPECT_TRUE(chunk.isActiveSelf());
    EXPECT_EQ(chunk.parent(), nullptr) << "the chunks fly on their own";
    EXPECT_FALSE(chunk.get<Rigidbody>()->isKinematic());
    EXPECT_FALSE(crate.get<Collider>()->isEnabled());
    EXPECT_EQ(crate.layer(), Layer::named("Ignore Raycast")) << "arrows pass what is left";

    // The crush comes at about 2 s and time is 3, so the crate is due to go at about 5 s. The runs
    // add up to 4.9 s here and to 5.2 s after the next one.
    runSeconds(2.8f);
    EXPECT_TRUE(alive);
    runSeconds(0.3f);
    EXPECT_FALSE(alive) << "gone its time after the crush";
}

} // namespace

namespace {

/// A melon whose hidden pieces are released by a blast from its middle.
class BrokenFruit : public Breakables {
protected:
    // The doubled braces are fmt's way to write single ones. The extra text lands right behind the
    // BreakFruit entry, so it has to begin with a comma when it is not empty. Only the right piece
    // has a collider and neither has a body, which lets one break show both what is added and what
    // is left alone.
    Node& melon(std::string_view extra = "") {
        return build(fmt::format(R"({{"name": "melon", "position": [0, 1, 5], "scale": [2, 2, 2],
            "components": {{"BreakFruit": {{"parts": "pieces"}}{}}},
            "children": [{{"name": "pieces", "children": [
                {{"name": "left", "position": [-0.2, 0, 0]}},
                {{"name": "right", "position": [0.2, 0, 0], "components": {{"BoxCollider": {{}}}}}}]}}]}})",
                                 extra));
    }
};

TEST_F(BrokenFruit, AHitReleasesTheHiddenPiecesOnceAndTheyGoWithinHalfAMinute) {
    Node& fruit = melon();
    Node& pieces = *fruit.find("pieces");
    runFrames(1);
    EXPECT_FALSE(pieces.isActiveSelf()) << "hidden while whole";

    // The release happens inside the call: the checks below follow without a frame in between.
    EXPECT_EQ(fruit.get<BreakFruit>()->hit({}, axis::forward), 0);
    EXPECT_TRUE(pieces.isActiveSelf());
    EXPECT_EQ(pieces.parent(), nullptr);
    EXPECT_EQ(pieces.localScale(), Vec3{2}) << "as large as the fruit was";
    // A Ref, because the piece is destroyed before the test ends and has to be asked about after
    // that.
    Ref<Node> left{&pieces.child(0)};
    ASSERT_TRUE(left->get<Rigidbody>()) << "a piece without a body is given one";
    EXPECT_TRUE(left->get<MeshCollider>()) << "and one without a collider a mesh collider";
    EXPECT_FALSE(pieces.child(1).get<MeshCollider>()) << "a piece with a collider keeps its own";
    runSeconds(0.3f);
    EXPECT_GT(glm::length(left->localPosition() - Vec3{-0.2f, 0, 0}), 0.05f) << "the blast throws it";

    fruit.get<BreakFruit>()->death({}, axis::forward);
    EXPECT_EQ(pieces.child(0).get<Rigidbody>(), left->get<Rigidbody>()) << "a second break does nothing";
    // With the 0.3 s above this makes 30.3 s since the break, just past the half minute.
    runSeconds(30);
    EXPECT_FALSE(left);
}

TEST_F(BrokenFruit, TheDemoFruitSpinsBurstsAndIsWholeAgainFourSecondsLater) {
    Node& apple = build(R"({"name": "apple", "components": {"ExplodingFruit": {}, "DemoFruit": {}},
        "children": [{"name": "Parts inner", "active": false, "children": [
            {"name": "half", "components": {"Rigidbody": {}}}]}]})");
    Node& inner = *apple.find("Parts inner");
    runFrames(1);
    const Quat before = apple.rotation();
    runFrames(3);
    EXPECT_NE(apple.rotation(), before) << "it spins while shown";

    apple.get<DemoFruit>()->Explode(Vec3{0, 0, 300});
    runFrames(1);
    EXPECT_TRUE(inner.isActiveSelf());
    // Taken a frame after the call, so a last turn made in the frame of the burst does not count
    // as spinning on.
    const Quat bursting = apple.rotation();
    runFrames(3);
    EXPECT_EQ(apple.rotation(), bursting) << "and stands still while it bursts";
    runSeconds(4.1f);
    EXPECT_FALSE(inner.isActiveSelf()) << "whole again";
    apple.get<DemoFruit>()->Explode(Vec3{0, 0, 300});
    runFrames(1);
    EXPECT_TRUE(inner.isActiveSelf()) << "and it bursts again";
}

TEST_F(BrokenFruit, TheTrialFruitBreaksWhileTheScreenIsHeld) {
    // The extra component breaks the melon on its own here; the test only moves the finger and
    // calls nothing on the fruit.
    Node& fruit = melon(R"(, "ShootFruit": {})");
    Node& pieces = *fruit.find("pieces");
    runFrames(2);
    EXPECT_FALSE(pieces.isActiveSelf());
    host.fingerDown({100, 100});
    runFrames(2);
    EXPECT_TRUE(pieces.isActiveSelf());
    host.fingerUp({100, 100});
    runFrames(1);
}

} // namespace
