/*
 * Drives particle systems through frames stepped by the test and looks at the particles alive
 * afterwards. A system is written as the JSON of its component and built on a node; `runFrames`
 * and `runSeconds` then move time on, and the test reads counts, ages, positions, bounds or the
 * quads made for an eye. Most expected counts are rate times seconds or the sum of bursts, with
 * some slack because emission falls on frames. The time scale belongs to the engine and not to one
 * system, so a test that changes it has to set it back before going on.
 */
#include "engine/render/particles/particle_system.h"

#include "engine/scene/time.h"
#include "support/stage.h"

#include <fmt/format.h>

using engine::Node;
using engine::ParticleSystem;
using engine::Vec3;

namespace {

class ParticleSystemTest : public support::Stage {
protected:
    /// A system on a node of its own, from the fields of its component.
    ParticleSystem& make(std::string_view fields, Node* parent = nullptr) {
        // `fields` is put in as the whole component, so it must be a JSON object with its own
        // braces. The reference returned lasts no longer than the node.
        Node& node = build(
            fmt::format(R"({{"name": "Sparks", "components": {{"ParticleSystem": {}}}}})", fields), parent);
        return node.require<ParticleSystem>();
    }

    std::size_t count(ParticleSystem& system) { return system.particles().size(); }
};

TEST_F(ParticleSystemTest, BurstsLiveTheirLifetimeAndThenTheSystemIsDone) {
    // The second burst comes at 0.5 s, making 15. At about 0.95 s the first 12 are past their 0.8
    // s and 3 are left, which die at about 1.3 s. By the last check the duration of 1 s is over as
    // well.
    ParticleSystem& system = make(R"({"bursts": [{"time": 0, "count": 12}, {"time": 0.5, "count": 3}],
                                       "lifetime": 0.8, "duration": 1})");
    runFrames(1);
    EXPECT_EQ(count(system), 12u) << "the burst at 0 comes with the first frame";
    EXPECT_TRUE(system.isPlaying());
    runSeconds(0.55f);
    EXPECT_EQ(count(system), 15u);
    runSeconds(0.4f);
    EXPECT_EQ(count(system), 3u) << "the first burst has outlived its 0.8 s";
    runSeconds(0.5f);
    EXPECT_EQ(count(system), 0u);
    EXPECT_FALSE(system.isPlaying()) << "a system that does not loop ends with its duration";
}

TEST_F(ParticleSystemTest, RateAndLoopsEmitAsManyAsTheyAsk) {
    struct Case {
        const char* fields;
        float seconds;
        std::size_t expected;
    };
    // A lifetime of 10 s outlasts every run, so the count is all that were ever born. Without
    // looping, 40 a second for 0.5 s gives 20. The looping burst fires at 0, 0.25, 0.5, 0.75 and 1
    // s, five times 5. A delay of 0.5 s leaves half a second of emission out of the one.
    const Case cases[] = {
        {R"({"rateOverTime": 40, "duration": 0.5, "lifetime": 10})", 1.0f, 20},
        {R"({"rateOverTime": 40, "duration": 0.5, "lifetime": 10, "looping": true})", 1.0f, 40},
        {R"({"bursts": [{"count": 5}], "duration": 0.25, "lifetime": 10, "looping": true})", 1.1f, 25},
        {R"({"rateOverTime": 100, "duration": 1, "lifetime": 10, "maxParticles": 30})", 1.0f, 30},
        {R"({"rateOverTime": 40, "duration": 1, "lifetime": 10, "startDelay": 0.5})", 1.0f, 20},
    };
    for (const Case& each : cases) {
        ParticleSystem& system = make(each.fields);
        runSeconds(each.seconds);
        // One particle either way, for a birth that falls just before or after the last frame.
        EXPECT_NEAR(static_cast<double>(count(system)), static_cast<double>(each.expected), 1) << each.fields;
        // Taken away at once, so that it does not run on beside the next case.
        system.node().destroyNow();
    }
}

TEST_F(ParticleSystemTest, PrewarmStartsFullAndTheNumbersMayBeLeftToChance) {
    ParticleSystem& system = make(R"({"rateOverTime": 30, "lifetime": [0.5, 1], "looping": true,
                                       "prewarm": true, "size": [0.2, 0.4], "speed": 2})");
    // No frame has run yet. With lifetimes of 0.75 s on average, 30 a second keeps about 22 alive;
    // 15 is what the shortest lifetime would give.
    EXPECT_GT(count(system), 15u) << "prewarmed in the call that woke it";
    for (const engine::Particle& particle : system.particles()) {
        EXPECT_GE(particle.lifetime, 0.5f);
        EXPECT_LE(particle.lifetime, 1.0f);
        EXPECT_GE(particle.size, 0.2f);
        EXPECT_LE(particle.size, 0.4f);
        // Prewarming has to drop those that died on the way, not only make new ones.
        EXPECT_LT(particle.age, particle.lifetime);
    }
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOutButClearAndDeactivationEmpty) {
    ParticleSystem& system = make(R"({"rateOverTime": 50, "lifetime": 0.5, "looping": true})");
    runSeconds(0.5f);
    const std::size_t before = count(system);
    ASSERT_GT(before, 15u);

    system.stop();
    runFrames(1);
    // The slack is for particles that reach the end of their 0.5 s in this frame; at 50 a second
    // that is about one.
    EXPECT_NEAR(static_cast<double>(count(system)), static_cast<double>(before), 2) << "no more are born";
    EXPECT_TRUE(system.isPlaying()) << "while the last live out their lives";
    // Longer than a whole lifetime, so even the last one born before the stop is gone.
    runSeconds(0.55f);
    EXPECT_EQ(count(system), 0u);
    EXPECT_FALSE(system.isPlaying());

    system.play();
    runSeconds(0.3f);
    EXPECT_GT(count(system), 10u) << "a stopped system plays again from the start";
    system.clear();
    EXPECT_EQ(count(system), 0u);
    runSeconds(0.2f);
    EXPECT_GT(count(system), 5u) << "clearing does not stop the emission";

    system.node().setActive(false);
    EXPECT_EQ(count(system), 0u);
    // No call to `play` here: waking the node has to start the emission by itself.
    system.node().setActive(true);
    runSeconds(0.2f);
    EXPECT_GT(count(system), 5u) << "it plays on waking again";
}

TEST_F(ParticleSystemTest, TimeScaleZeroAPauseAndAPausedGameFreezeIt) {
    // About 10 are born in the first half second, and at 5 s of life none dies during the test, so
    // the front particle can serve as a clock.
    ParticleSystem& system = make(R"({"rateOverTime": 20, "lifetime": 5, "looping": true})");
    runSeconds(0.5f);
    const std::size_t born = count(system);
    const float age = system.particles().front().age;
    // Ages are compared exactly, as a single step of any length would change them.
    const auto unchanged = [&](const char* why) {
        EXPECT_EQ(count(system), born) << why;
        EXPECT_EQ(system.particles().front().age, age) << why;
    };

    engine::time::setScale(0);
    runSeconds(0.5f);
    unchanged("time scale 0");
    // Put back before the next check, which would otherwise pass whether or not `pause` worked.
    engine::time::setScale(1);

    system.pause();
    EXPECT_FALSE(system.isPlaying());
    runSeconds(0.5f);
    unchanged("paused");
    system.play();
    runFrames(1);
    // An age beyond the old one shows that the system went on, where a restart would have begun
    // from nothing.
    EXPECT_GT(system.particles().front().age, age) << "play goes on after a pause";
    EXPECT_TRUE(system.isPlaying());

    // The frame just run has moved things on, so the pause of the whole game is measured from new
    // values.
    const std::size_t resumed = count(system);
    const float resumedAge = system.particles().front().age;
    host.send({engine::HostEvent::Kind::Pause});
    runSeconds(0.5f);
    EXPECT_EQ(count(system), resumed) << "the game is paused";
    EXPECT_EQ(system.particles().front().age, resumedAge);
}

TEST_F(ParticleSystemTest, PlayStopAndPauseReachTheSystemsBelow) {
    // Neither system plays on waking, so whatever the lower one does can only come from calls on
    // the upper one.
    Node& root = build(R"({"name": "Fx", "components": {"ParticleSystem": {"playOnAwake": false,
        "rateOverTime": 30, "looping": true, "lifetime": 5}},
        "children": [{"name": "smoke", "components": {"ParticleSystem": {"playOnAwake": false,
        "rateOverTime": 30, "looping": true, "lifetime": 5}}}]})");
    ParticleSystem& top = root.require<ParticleSystem>();
    ParticleSystem& below = root.find("smoke")->require<ParticleSystem>();
    runSeconds(0.2f);
    EXPECT_EQ(count(below), 0u) << "it waits to be played";

    top.play();
    runSeconds(0.2f);
    EXPECT_GT(count(below), 0u);
    top.pause();
    EXPECT_FALSE(below.isPlaying());
    // Called while both are paused. Both count as playing again afterwards, so a stop also ends
    // the pause and lets the particles live out their time.
    top.stop();
    const std::size_t stopped = count(below);
    runSeconds(0.2f);
    // The lifetime of 5 s is far longer than the run, so an unchanged count means no births, not
    // births that make up for deaths.
    EXPECT_EQ(count(below), stopped);
    EXPECT_TRUE(below.isPlaying()) << "stopped, its particles still live";
    EXPECT_TRUE(top.isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesFallAndSlowAndLeaveTheNodeUnlessInItsSpace) {
    ParticleSystem& inWorld = make(R"({"bursts": [{"count": 1}], "gravity": 10, "lifetime": 5})");
    ParticleSystem& inNode = make(R"({"bursts": [{"count": 1}], "worldSpace": false, "lifetime": 5,
                                       "velocity": [4, 0, 0], "drag": 1})");
    // The particles must be born before the nodes move; with the two steps swapped, the one in
    // world space would start at z = 10.
    runFrames(1);
    inWorld.node().setPosition({0, 0, 10});
    inNode.node().setPosition({0, 0, 10});
    runSeconds(1);

    const engine::Particle& fallen = inWorld.particles().front();
    // After a second under gravity 10 the speed is 10 and the fall 10 / 2 = 5; the tolerance takes
    // in the error of moving in steps.
    EXPECT_NEAR(fallen.velocity.y, -10, 0.3);
    EXPECT_NEAR(fallen.position.y, -5, 0.3);
    EXPECT_NEAR(fallen.position.z, 0, 1e-4) << "born in the world, it stays where it was born";
    EXPECT_NEAR(inWorld.bounds().center.y, -5, 0.3) << "the box is where they are now";

    const engine::Particle& carried = inNode.particles().front();
    // Drag takes away a share of the speed: 4 / e, about 1.47, is left after one second.
    EXPECT_NEAR(carried.velocity.x, 4 * std::exp(-1.0f), 0.1) << "drag of 1 a second";
    EXPECT_NEAR(inNode.bounds().center.z, 10, 0.8) << "it moves with its node";
}

TEST_F(ParticleSystemTest, EachShapeGivesBirthWhereItSays) {
    using Birth = std::function<bool(Vec3 position, Vec3 direction)>;
    struct Case {
        const char* shape;
        Birth inside;
    };
    // A direction within 25 degrees of z has a z of at least this, about 0.906, as long as it is
    // of unit length.
    const float cosine25 = std::cos(glm::radians(25.0f));
    const Case cases[] = {
        {R"("Sphere", "radius": 2)", [](Vec3 p, Vec3) { return glm::length(p) <= 2.0001f; }},
        {R"("Hemisphere", "radius": 2)",
         [](Vec3 p, Vec3 d) { return glm::length(p) <= 2.0001f && d.y >= 0; }},
        {R"("Cone", "radius": 1, "angle": 25)",
         [&](Vec3 p, Vec3 d) {
             return std::abs(p.z) < 1e-3f && glm::length(p) <= 1.001f && d.z >= cosine25 - 1e-4f;
         }},
        {R"("Box", "box": [2, 4, 6])",
         [](Vec3 p, Vec3 d) {
             // "box" gives full sizes, so positions reach half of each: 1, 2 and 3. All leave
             // straight along z.
             return std::abs(p.x) <= 1 && std::abs(p.y) <= 2 && std::abs(p.z) <= 3 && d == Vec3(0, 0, 1);
         }},
        {R"("Ring", "radius": 3)",
         [](Vec3 p, Vec3 d) {
             // Born on the circle itself, not within it, in the plane of x and z, and leaving
             // without rising or sinking.
             return std::abs(glm::length(p) - 3) < 1e-3f && std::abs(p.y) < 1e-3f && d.y == 0;
         }},
    };
    for (const Case& each : cases) {
        // With speed 1 the velocity is the birth direction itself, so the checks can treat it as a
        // unit vector.
        ParticleSystem& system = make(fmt::format(
            R"({{"bursts": [{{"count": 100}}], "speed": 1, "lifetime": 5, "shape": {}}})", each.shape));
        runFrames(1);
        ASSERT_EQ(count(system), 100u) << each.shape;
        // Counted first and checked once, so a wrong shape gives one message and not a hundred.
        int outside = 0;
        for (const engine::Particle& particle : system.particles()) {
            // It first moves in the frame after its birth.
            outside += each.inside(particle.position, particle.velocity) ? 0 : 1;
        }
        EXPECT_EQ(outside, 0) << each.shape;
        system.node().destroyNow();
    }
}

TEST_F(ParticleSystemTest, QuadsFaceTheEyeAndFadeOverTheirLives) {
    // The box has depth only, so both particles lie on the z axis at places left to chance, which
    // gives the sorting something to decide.
    ParticleSystem& system = make(R"({"bursts": [{"count": 2}], "lifetime": 1, "size": 2,
        "sizeOverLife": [[0, 1], [1, 0.5]], "alphaOverLife": [[0, 1], [1, 0]], "color": "#ff0000",
        "shape": "Box", "box": [0, 0, 8]})");
    Node& eye = Node::create("Eye");
    eye.setPosition({5, 0, -10});
    eye.lookAt({0, 0, 0});
    runSeconds(0.5f);

    const auto drawn = system.geometry(eye);
    ASSERT_NE(drawn.mesh, nullptr);
    ASSERT_EQ(drawn.mesh->positions.size(), 8u);
    ASSERT_EQ(drawn.mesh->indices.size(), 12u);
    // The lifetime is 1 s, so the age is also the share of life that has passed. At 0.5 the size
    // is 2 * 0.75 = 1.5 and the alpha about 127.
    const float life = system.particles().front().age;
    const float size = 2 * (1 - 0.5f * life);
    for (int quad = 0; quad < 2; ++quad) {
        // Corners 0 and 2 are opposite, so the distance between them is the diagonal: about 2.12
        // for a size of 1.5.
        const Vec3* corner = &drawn.mesh->positions[4 * quad];
        EXPECT_NEAR(glm::dot(corner[2] - corner[0], eye.forward()), 0, 1e-4) << "square to the line of sight";
        EXPECT_NEAR(glm::length(corner[2] - corner[0]), size * std::sqrt(2.0f), 1e-3);
        const auto& color = drawn.mesh->colors[4 * quad];
        EXPECT_EQ(color.r, 255);
        EXPECT_EQ(color.g, 0);
        EXPECT_NEAR(color.a, 255 * (1 - life), 2);
    }
    const auto depth = [&](int quad) {
        // Depth is measured along the line of sight. One corner is enough, as a quad square to
        // that line has all its corners at the same depth.
        return glm::dot(drawn.mesh->positions[4 * quad] - eye.position(), eye.forward());
    };
    // See-through quads blend over what is already there, so the order of the vertices has to run
    // from far to near.
    EXPECT_GT(depth(0), depth(1)) << "the farther is drawn first";
}

TEST_F(ParticleSystemTest, ANumberLeftToChanceMustBeANumberOrARange) {
    // A range that runs backwards, a list of three and a word, each in a different field.
    for (const char* bad : {R"({"lifetime": [2, 1]})", R"({"speed": [1, 2, 3]})", R"({"size": "big"})"}) {
        EXPECT_THROW(make(bad), std::exception) << bad;
        // Taken inside the loop, so that each bad value answers for its own single error.
        const std::vector<std::string> errors = log.takeErrors();
        ASSERT_EQ(errors.size(), 1u) << bad;
        EXPECT_THAT(errors.front(), testing::HasSubstr("Stage/built")) << "names the file";
    }
}

} // namespace
