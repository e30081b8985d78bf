/*
 * Checks how SdlHost translates SDL events into HostEvents, and how it behaves as a window, a
 * device and a drawing target. The helpers push made-up events onto SDL's own queue, and
 * pollEvents then takes them off and translates them. No real window system or mouse is needed,
 * because the fixture picks the offscreen video driver before it builds the host. One test passes
 * the result on to engine::input to cover the whole way from click to touch.
 */
#include "engine/host/input_feed.h"
#include "engine/host/sdl_host.h"
#include "support/temp_folder.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <cstdlib>

namespace engine {
namespace {

using Kind = HostEvent::Kind;

/// The desktop host on SDL's offscreen driver, fed SDL's own events as a window system would send them.
class SdlHostTest : public testing::Test {
protected:
    SdlHostTest() {
        // SDL reads this variable when its video part starts, so it has to be set before the host
        // exists. That is why the host is an optional filled in the body and not a plain member.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        machine.emplace(Host::Folders{"", data.path().string()}, SdlHost::Options{{300, 400}, false});
    }

    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on an error, so only 1 will do.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    static void mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event event{};
        event.type = type;
        // SDL_Event is a union, and this assignment replaces the whole button part, which shares
        // its type field with the event. Left out here, the type set above would go back to zero.
        event.button = {.type = type, .button = button, .x = x, .y = y};
        push(event);
    }

    static void windowEvent(SDL_WindowEventID what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.type = SDL_WINDOWEVENT;
        event.window.event = what;
        push(event);
    }

    // Polling empties the queue, so each call gives only what was pushed since the last one.
    std::vector<Kind> kinds() {
        std::vector<Kind> all;
        for (const HostEvent& event : machine->pollEvents())
            all.push_back(event.kind);
        return all;
    }

    // Declared before the host so that it is destroyed after it: the folder is still there while
    // the host shuts down.
    support::TempFolder data;
    std::optional<SdlHost> machine;
};

TEST_F(SdlHostTest, AClickShorterThanAFrameIsATouchOfTwoFramesFromTheBottomLeft) {
    ASSERT_EQ(machine->windowSize(), IVec2(300, 400));
    mouseButton(SDL_MOUSEBUTTONDOWN, 30, 100);
    mouseButton(SDL_MOUSEBUTTONUP, 31, 100);
    const auto events = machine->pollEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::FingerDown);
    EXPECT_EQ(events[0].finger, 0);
    // SDL counts y from the top and the engine from the bottom: in a window 400 high, 100 becomes
    // 400 - 100 = 300.
    EXPECT_EQ(events[0].position, Vec2(30, 300));

    input::beginFrame(events, 0.02f);
    ASSERT_EQ(input::touches().size(), 1u);
    EXPECT_EQ(input::touches()[0].phase, TouchPhase::Began);
    // Both events went in with the first frame, so this empty one is what brings out the Ended.
    input::beginFrame({}, 0.02f);
    ASSERT_EQ(input::touches().size(), 1u);
    EXPECT_EQ(input::touches()[0].phase, TouchPhase::Ended);
}

TEST_F(SdlHostTest, EscapeIsTheBackKeyAndTheRightButtonIsSecondary) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    push(key);
    // SDL marks the key events of a held key with a nonzero repeat. The host drops them, which
    // leaves one Back for the two pushes.
    key.key.repeat = 1;
    push(key);
    mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT);
    const auto events = machine->pollEvents();
    ASSERT_EQ(events.size(), 2u) << "a held key repeats nothing";
    EXPECT_EQ(events[0].key, Key::Back);
    EXPECT_EQ(events[1].key, Key::Secondary);
}

TEST_F(SdlHostTest, MinimisingPausesRestoringResumesAndClosingQuitsOnceAndLast) {
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // The host remembers that it is paused, so the second minimise adds no second Pause.
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_THAT(kinds(), testing::ElementsAre(Kind::Pause));
    EXPECT_FALSE(machine->beginDrawing()) << "a minimised window draws nothing";
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_THAT(kinds(), testing::ElementsAre(Kind::Resume));
    EXPECT_TRUE(machine->beginDrawing());
    machine->present();

    windowEvent(SDL_WINDOWEVENT_CLOSE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // The click comes after both requests to close, yet Quit is reported behind it, and once for
    // the two of them.
    mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5);
    EXPECT_THAT(kinds(), testing::ElementsAre(Kind::FingerDown, Kind::Quit));
}

TEST_F(SdlHostTest, TheDeviceIdLastsAndReachabilityIsAsTold) {
    const std::string id = machine->deviceId();
    EXPECT_EQ(id.size(), 32u);
    // The first host is gone before the second opens on the same folder, so the id must come from
    // something that outlives the object.
    machine.reset();
    // The last option is true here and false in the fixture; it is the answer that
    // isInternetReachable gives back.
    machine.emplace(Host::Folders{"", data.path().string()}, SdlHost::Options{{300, 400}, true});
    EXPECT_EQ(machine->deviceId(), id);
    EXPECT_TRUE(machine->isInternetReachable());
    EXPECT_FALSE(machine->language().empty());
}

TEST_F(SdlHostTest, TheWindowTakesAnIconAndRefusesBytesThatDoNotFillIt) {
    // Four bytes a pixel: 2 * 2 * 4 = 16 bytes. An icon of 3 by 2 would need 24 and is refused.
    const std::vector<std::uint8_t> twoByTwo(2 * 2 * 4, 0x80);
    EXPECT_NO_THROW(machine->setWindowIcon({2, 2}, twoByTwo));
    EXPECT_THROW(machine->setWindowIcon({3, 2}, twoByTwo), std::invalid_argument);
    // No bytes do match a size of 0 by 0, but an empty icon is refused all the same.
    EXPECT_THROW(machine->setWindowIcon({0, 0}, {}), std::invalid_argument);
}

} // namespace
} // namespace engine
