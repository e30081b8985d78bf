/*
 * Checks what an Event does when its handlers change it, or destroy it, in the middle of a call.
 */
#include "engine/core/event.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;

TEST(Event, CallsInOrderAndAHandlerRemovedOrAddedDuringACallMissesIt) {
    engine::Event<const std::string&> event;
    std::vector<std::string> heard;
    // Declared ahead of its value because the first handler captures it by reference, before the
    // second handler has been added.
    engine::Subscription second{};
    event.add([&](const std::string& name) {
        heard.push_back("first " + name);
        event.remove(second);
        event.add([&](const std::string& later) { heard.push_back("added " + later); });
    });
    second = event.add([&](const std::string& name) { heard.push_back("second " + name); });

    event("Lobby");
    EXPECT_THAT(heard, ElementsAre("first Lobby"));
    heard.clear();
    // The first handler runs again, so it removes a subscription already gone, which must do no
    // harm, and adds another handler, which is not heard in this call either.
    event("Map");
    EXPECT_THAT(heard, ElementsAre("first Map", "added Map"));
}

TEST(Event, AHandlerMayDestroyTheEventAndTheRestAreNotCalled) {
    auto event = std::make_unique<engine::Event<int>>();
    int calls = 0;
    event->add([&](int) {
        ++calls;
        // The event dies while it is still calling, so it must not touch its own members or its
        // list once this handler returns.
        event.reset();
    });
    event->add([&](int) { ++calls; });

    (*event)(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event, nullptr);
}

} // namespace
