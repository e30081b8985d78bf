/*
 * Checks the lifetime rules of Object, of Ref, which notices that its object is gone, and of
 * callback(), which then does nothing. Targets live on the stack or in an optional, so a test
 * decides exactly when one dies or expires. The last test covers the type names of the kind that
 * Ref puts in its messages.
 */
#include "engine/core/object.h"

#include <gmock/gmock.h>

#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

using testing::AllOf;
using testing::HasSubstr;

// Repeats expire() with a using declaration so that it is public here and a test can call it
// directly.
struct Target : Object {
    using Object::expire;

    int hit(int points) {
        score += points;
        return score;
    }

    int score = 0;
};

// Lets a Ref<Target> be made from a derived object.
struct Bullseye : Target {};

// Returns the text of the exception, or a phrase that none of the matchers accept when nothing was
// thrown. The parameter is a const reference, so a plain nullptr converts to an empty Ref.
std::string messageOfUsing(const Ref<Target>& ref) {
    try {
        ref->hit(1);
    } catch (const std::logic_error& error) {
        return error.what();
    }
    return "nothing thrown";
}

TEST(Object, InstanceIdsAreNeverZeroAndNeverUsedTwice) {
    std::set<int> seen;
    for (int round = 0; round < 3; ++round) {
        // Each round destroys its 50 targets before the next begins. Memory may be reused then,
        // but ids may not: 150 different ones are expected.
        std::vector<Target> targets(50);
        for (const Target& target : targets) {
            EXPECT_NE(target.instanceId(), 0);
            EXPECT_TRUE(seen.insert(target.instanceId()).second) << target.instanceId();
        }
    }
}

TEST(Ref, FollowsItsObjectWhileItLives) {
    Bullseye target;
    const Ref<Target> ref(target);
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->hit(3), 3);
    EXPECT_EQ(ref.get(), &target);
    EXPECT_EQ(Ref<Object>(ref).get(), &target);
}

TEST(Ref, ToADestroyedObjectTestsFalseAndThrowsSayingSo) {
    std::optional<Target> target(std::in_place);
    const Ref<Target> ref(*target);
    const Ref<Target> copy = ref;
    // Destroys the object in place. The copy was taken earlier and has to notice as well.
    target.reset();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(copy);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_THAT(messageOfUsing(ref), AllOf(HasSubstr("Ref<Target>"), HasSubstr("destroyed")));
}

TEST(Ref, ToAnExpiredObjectTestsFalseWhileTheObjectStillExists) {
    Target target;
    const Ref<Target> ref(target);
    // The object's memory and members remain, so this shows that a Ref goes by being alive and not
    // by existing.
    target.expire();
    EXPECT_FALSE(target.isAlive());
    EXPECT_FALSE(ref);
    EXPECT_THAT(messageOfUsing(ref), HasSubstr("destroyed"));
}

TEST(Ref, NeverSetThrowsSayingSo) {
    EXPECT_THAT(messageOfUsing(Ref<Target>()), AllOf(HasSubstr("Ref<Target>"), HasSubstr("never set")));
    EXPECT_THAT(messageOfUsing(nullptr), HasSubstr("never set"));
}

TEST(Callback, CallsIntoItsObjectOnlyWhileItLives) {
    std::optional<Target> target(std::in_place);
    const auto hit = callback(&*target, &Target::hit);
    int seen = 0;
    // A lambda receives the object as its first argument, ahead of those given by the caller.
    const auto watch = callback(&*target, [&seen](Target& self, int extra) { seen = self.score + extra; });

    EXPECT_EQ(hit(2), 2);
    // The score is 2 after the hit, so 2 + 10 gives 12.
    watch(10);
    EXPECT_EQ(seen, 12);

    target.reset();
    EXPECT_EQ(hit(5), 0) << "a gone object gives the empty result";
    // The lambda must not run: seen would change from 12 if it did.
    watch(100);
    EXPECT_EQ(seen, 12);
}

namespace outer::inner {
// Gives a name with a namespace both on the template and on its argument; both have to go.
template <class T>
struct Box {};
} // namespace outer::inner

struct Unnamed {};

TEST(ShortTypeName, DropsEveryNamespace) {
    EXPECT_EQ(shortTypeName(typeid(Target)), "Target");
    EXPECT_EQ(shortTypeName(typeid(Object)), "Object");
    EXPECT_EQ(shortTypeName(typeid(outer::inner::Box<Object>)), "Box<Object>");
    EXPECT_EQ(shortTypeName(typeid(Unnamed*)), "Unnamed*");
    EXPECT_EQ(shortTypeName(typeid(int)), "int");
}

} // namespace
} // namespace engine
