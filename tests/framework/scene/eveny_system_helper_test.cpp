/*
 * Checks that the helper blocks input by disabling the current event system, holds on to it, and
 * enables that same one again later.
 */
#include "framework/scene/eveny_system_helper.h"

#include "engine/ui/event_system.h"
#include "support/stage.h"

namespace {

using EvenySystemHelperTest = support::Stage;

TEST_F(EvenySystemHelperTest, InputStaysBlockedUntilEnabledAndABlockedSystemIsHeldOnce) {
    engine::EventSystem& events = engine::EventSystem::current();
    EvenySystemHelper::Disable();
    EXPECT_FALSE(events.isEnabled());
    EvenySystemHelper::Enable();
    EXPECT_TRUE(events.isEnabled());
    EvenySystemHelper::Disable();
    EXPECT_FALSE(events.isEnabled()) << "a second block in the same scene";

    // Blocked twice, the first is still held, and one `Enable` lets input through again.
    EvenySystemHelper::Disable();
    EvenySystemHelper::Enable();
    EXPECT_TRUE(events.isEnabled());
    // Nothing is held any more, so a surplus Enable must change nothing.
    EvenySystemHelper::Enable();
    EXPECT_TRUE(events.isEnabled());
}

TEST_F(EvenySystemHelperTest, AHeldSystemThatIsDestroyedCountsAsNone) {
    // A Ref becomes empty when its object is destroyed, so the test can make sure that the first
    // system is really gone before it goes on.
    const engine::Ref<engine::EventSystem> first = &engine::EventSystem::current();
    EvenySystemHelper::Disable();
    first->node().destroy();
    runFrames(1);
    ASSERT_FALSE(first);

    // The helper still remembers the destroyed system. It must take this new one instead of
    // treating input as already blocked.
    engine::EventSystem& second = engine::EventSystem::current();
    EvenySystemHelper::Disable();
    EXPECT_FALSE(second.isEnabled());
    EvenySystemHelper::Enable();
    EXPECT_TRUE(second.isEnabled());
}

} // namespace
