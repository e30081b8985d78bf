/*
 * Scrolls one list by finger, by wheel and from code and checks where its content comes to rest.
 * The constructor builds the list before each test, and shown() reads its travel in units, from 0
 * at the top to 1600 at the bottom. Fingers move in pixels, each worth two units.
 */
#include "ui_stage.h"

#include "engine/ui/controls/scroll_view.h"

using namespace engine;

namespace {

/// A window 800 units tall on a list 2400 tall: the list travels 1600 units.
class ScrollViewTest : public support::UiStage {
protected:
    ScrollViewTest() {
        Node& ui = canvas(R"([{"name": "list", "components": {
                "RectTransform": {"sizeDelta": [600, 800]}, "Image": {"raycastTarget": true}, "RectMask": {},
                "ScrollView": {"content": "content"}},
            "children": [{"name": "content", "components": {
                "RectTransform": {"anchors": "TopStretch", "pivot": [0.5, 1], "sizeDelta": [0, 2400]}}}]}])");
        view = &ui.find("list")->require<ScrollView>();
        content = &ui.find("list/content")->require<RectTransform>();
    }

    float shown() const { return content->anchoredPosition().y; }

    void wheel(Vec2 notches) {
        // The wheel event carries notches where others carry a point, so a hover first puts the
        // pointer over the list.
        host.send({HostEvent::Kind::Hover, 0, middle});
        host.send({HostEvent::Kind::Wheel, 0, notches});
        runFrames(1);
    }

    static constexpr Vec2 middle{270, 480};
    ScrollView* view = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollViewTest, AFlingCoastsOnSlowerAndSlowerAndStopsWithinTheEnds) {
    drag(middle, middle + Vec2(0, 150), 3);
    const float released = shown();
    // 150 pixels are 300 units; one unit is left for rounding.
    EXPECT_GE(released, 299);
    runFrames(5);
    const float coasted = shown();
    EXPECT_GT(coasted, released + 50);
    runFrames(5);
    // The second five frames must cover less ground than the first five.
    EXPECT_LT(shown() - coasted, coasted - released);

    runSeconds(6);
    const float rest = shown();
    runFrames(3);
    // Exact equality, because the list has to come to a full stop and not creep on.
    EXPECT_EQ(shown(), rest);
    EXPECT_LE(rest, 1600);
}

TEST_F(ScrollViewTest, PulledPastAnEndItStretchesAndSpringsBack) {
    host.fingerDown(middle);
    runFrames(1);
    host.fingerMove(middle - Vec2(0, 200));
    runFrames(2);
    // The finger went 400 units past the top; the list gives less and less.
    EXPECT_LT(shown(), -50);
    // Between the two bounds the list follows the finger, but by less than the 400 units it was
    // pulled.
    EXPECT_GT(shown(), -400);
    host.fingerUp(middle - Vec2(0, 200));
    runSeconds(1);
    EXPECT_EQ(shown(), 0);
}

TEST_F(ScrollViewTest, TheWheelScrollsByNotchesAndStopsAtTheEnds) {
    wheel({0, -2});
    // Two notches down make 240 units, so one is worth 120. Ten up would lead to -960 and a
    // hundred down to 12000, and both stop at the end without stretching past it.
    EXPECT_EQ(shown(), 240);
    wheel({0, 10});
    EXPECT_EQ(shown(), 0);
    wheel({0, -100});
    EXPECT_EQ(shown(), 1600);
}

TEST_F(ScrollViewTest, TheNormalizedPositionGoesFromTheBottomToTheTop) {
    EXPECT_EQ(view->normalizedPosition().y, 1);
    view->setNormalizedPosition({0, 0});
    EXPECT_EQ(shown(), 1600);
    view->setNormalizedPosition({0, 0.25f});
    // A quarter of the way up from the bottom is (1 - 0.25) * 1600 = 1200 from the top.
    EXPECT_EQ(shown(), 1200);
    // Moved from code, it stays where it was put.
    runFrames(3);
    EXPECT_EQ(shown(), 1200);
}

} // namespace
