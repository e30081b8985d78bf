/*
 * Drives touches and typed keys through a running UI and checks which control answers. Each
 * EventSystemTest builds a canvas from JSON, attaches counters or listeners, then taps or drags at
 * points given in pixels, while the layout is given in reference units, two to a pixel on the 540
 * x 960 window. A child without anchors or an offset is therefore centred at pixel (270, 480).
 * EventSystem::current() holds the selection and the on-off switch between touches, while
 * EventSystem::raycast only asks what lies under a point. The last test needs no stage and checks
 * PolygonCollider2D on a lone node.
 */
#include "ui_stage.h"

#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/polygon_collider_2d.h"

#include <fmt/format.h>

using namespace engine;

namespace {

class EventSystemTest : public support::UiStage {
protected:
    /// Two buttons side by side that overlap in the middle; the front one is drawn later.
    Node& twoButtons(std::string_view frontExtra = "") {
        // Doubled braces come out of fmt as single ones; the lone pair after the front Button
        // takes frontExtra. That text continues the components object, so it must be empty or
        // begin with a comma.
        return canvas(fmt::format(R"([
            {{"name": "back", "components": {{"RectTransform": {{"sizeDelta": [400, 400]}},
                                              "Image": {{}}, "Button": {{}}}}}},
            {{"name": "front", "tag": "miss", "components": {{
                "RectTransform": {{"anchoredPosition": [200, 0], "sizeDelta": [400, 400]}},
                "Image": {{}}, "Button": {{}} {}}}}}
        ])",
                                  frontExtra));
    }

    // In pixels: the buttons overlap from x 270 to 370.
    static constexpr Vec2 overlap{320, 480};
    // In pixels the back button covers x 170 to 370 and the front one x 270 to 470, both from y
    // 380 to 580, so this point and the next each lie on one button alone.
    static constexpr Vec2 backOnly{200, 480};
    static constexpr Vec2 frontOnly{420, 480};
};

TEST_F(EventSystemTest, ATapReachesTheTopmostButtonOnly) {
    Node& ui = twoButtons();
    int& back = countClicks(ui, "back");
    int& front = countClicks(ui, "front");

    tap(overlap);
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);

    tap(backOnly);
    EXPECT_EQ(back, 1);
    EXPECT_EQ(EventSystem::current().selected(), ui.find("back"));

    // Lifted off the button, the touch does not click it.
    host.fingerDown(frontOnly);
    runFrames(1);
    // Pixel y 100 is well below the button's lower edge at 380, so the finger lifts outside it and
    // front keeps the 1 from the first tap.
    host.fingerMove({frontOnly.x, 100});
    runFrames(1);
    host.fingerUp({frontOnly.x, 100});
    runFrames(2);
    EXPECT_EQ(front, 1);
}

TEST_F(EventSystemTest, HitsComeTopmostFirstWithTheirTagsAcrossCanvases) {
    // Made first, but sorted in front.
    Node& cover = canvas(R"([{"name": "cover", "tag": "shade", "components": {
        "RectTransform": {"anchoredPosition": [400, 0], "sizeDelta": [200, 200]}, "Image": {"raycastTarget": true}}}])",
                         R"({"sortOrder": 1})");
    // In pixels the cover spans x 420 to 520: its centre is 200 right of the middle and its half
    // width is 50. frontOnly at x 420 lies exactly on its left edge, which has to count as inside
    // for the hits below.
    Node& ui = twoButtons();
    int& front = countClicks(ui, "front");

    const auto tagsAt = [](Vec2 point) {
        std::vector<std::string> found;
        for (const Node* hit : EventSystem::raycast(point))
            found.push_back(hit->name() + ":" + hit->tag());
        return found;
    };
    // A node without a tag gives an empty one, hence the bare colon after back.
    EXPECT_EQ(tagsAt(overlap), (std::vector<std::string>{"front:miss", "back:"}));
    EXPECT_EQ(tagsAt(frontOnly), (std::vector<std::string>{"cover:shade", "front:miss"}));
    EXPECT_TRUE(tagsAt({20, 20}).empty());

    // The cover has no Button, yet as the topmost hit it keeps the tap from the button behind it
    // until it is made inactive.
    tap(frontOnly);
    EXPECT_EQ(front, 0);
    cover.setActive(false);
    tap(frontOnly);
    EXPECT_EQ(front, 1);
}

TEST_F(EventSystemTest, AGroupCanLetTouchesThroughOrSwallowThem) {
    // Click counts expected after one tap on the overlap, with the group placed on the front
    // button.
    struct Case {
        std::string group;
        int backClicks;
        int frontClicks;
    };
    // Without blocksRaycasts the front button is passed over and the tap lands on back. Without
    // interactable it still catches the tap, so neither clicks. Being half transparent makes no
    // difference to touches.
    const std::vector<Case> cases{
        {R"({"blocksRaycasts": false})", 1, 0},
        {R"({"interactable": false})", 0, 0},
        {R"({"alpha": 0.5})", 0, 1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.group);
        Node& ui = twoButtons(fmt::format(R"(, "CanvasGroup": {})", each.group));
        int& back = countClicks(ui, "back");
        int& front = countClicks(ui, "front");
        tap(overlap);
        EXPECT_EQ(back, each.backClicks);
        EXPECT_EQ(front, each.frontClicks);
        // Each round builds its buttons at the same place, so the old ones must be gone before the
        // next tap or they could catch it.
        ui.destroyNow();
    }
}

TEST_F(EventSystemTest, SwitchedOffNoControlHearsOfATouchButCastsStillWork) {
    Node& ui = twoButtons();
    int& front = countClicks(ui, "front");
    EventSystem& system = EventSystem::current();

    system.setEnabled(false);
    tap(frontOnly);
    EXPECT_EQ(front, 0);
    // The switch stops touches from reaching controls, not the hit test itself.
    EXPECT_EQ(EventSystem::raycast(frontOnly).front(), ui.find("front"));

    system.setEnabled(true);
    tap(frontOnly);
    // The count is 1, not 2: the tap made while the system was off is lost, not delivered later.
    EXPECT_EQ(front, 1);
}

TEST_F(EventSystemTest, ADragThatBeginsOnAButtonInAScrollViewScrollsAndDoesNotClick) {
    Node& ui = canvas(R"([{"name": "list", "components": {
            "RectTransform": {"sizeDelta": [600, 800]}, "Image": {"raycastTarget": true}, "RectMask": {},
            "ScrollView": {"content": "content"}},
        "children": [{"name": "content", "components": {
                "RectTransform": {"anchors": "TopStretch", "pivot": [0.5, 1], "sizeDelta": [0, 2400]}},
            "children": [{"name": "item", "components": {
                "RectTransform": {"anchors": "Top", "pivot": [0.5, 1], "anchoredPosition": [0, -100],
                                  "sizeDelta": [400, 200]},
                "Image": {}, "Button": {}}}]}]}])");
    int& clicks = countClicks(ui, "list/content/item");
    const RectTransform& content = ui.find("list/content")->require<RectTransform>();
    // The view's top edge is at pixel y 680. The item starts 100 units, or 50 pixels, below it and
    // is 100 pixels tall, so it spans y 530 to 630 and this is its centre.
    const Vec2 onItem{270, 580};

    tap(onItem);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(content.anchoredPosition(), Vec2(0, 0));

    // A hundred pixels up is two hundred units of the reference, and the content follows the finger.
    drag(onItem, onItem + Vec2(0, 100));
    // The item moved along with the finger, which is thus still over it when lifted. It is the
    // drag, not the place of the lift, that keeps the click away.
    EXPECT_EQ(clicks, 1);
    // Only a lower bound, as the list may coast on in the frame after the lift.
    EXPECT_GE(content.anchoredPosition().y, 199);
    EXPECT_EQ(content.anchoredPosition().x, 0);
}

TEST_F(EventSystemTest, AClickCanBeBoundInTheTemplate) {
    Node& ui = canvas(R"([
        {"name": "a", "components": {"RectTransform": {"sizeDelta": [200, 200]}, "Image": {},
                                    "Button": {"onClick": [{"node": "../b", "call": "Button.Click"}]}}},
        {"name": "b", "components": {"RectTransform": {"anchoredPosition": [0, 600], "sizeDelta": [200, 200]},
                                    "Image": {}, "Button": {}}}])");
    // The path ../b starts from the node that holds the binding. b sits 300 pixels above the
    // middle, so the tap misses it and its one click can come only through the button of a.
    int& b = countClicks(ui, "b");
    tap({270, 480});
    EXPECT_EQ(b, 1);
}

TEST_F(EventSystemTest, AToggleTurnsOverAndShowsItsState) {
    Node& ui = canvas(R"([{"name": "sound", "components": {
            "RectTransform": {"sizeDelta": [200, 200]}, "Image": {},
            "Toggle": {"isOn": true, "shownWhenOn": "on", "shownWhenOff": "off"}},
        "children": [{"name": "on"}, {"name": "off"}]}])");
    Toggle& toggle = ui.find("sound")->require<Toggle>();
    std::vector<bool> told;
    toggle.onValueChanged.add([&](bool on) { told.push_back(on); });
    EXPECT_FALSE(ui.find("sound/off")->isActiveSelf());

    tap({270, 480});
    EXPECT_FALSE(toggle.isOn());
    EXPECT_TRUE(ui.find("sound/off")->isActiveSelf());
    EXPECT_FALSE(ui.find("sound/on")->isActiveSelf());
    // One tap gives one call, which carries the new value.
    EXPECT_EQ(told, std::vector<bool>{false});
}

TEST_F(EventSystemTest, AnInputFieldTakesTypingUntilEnterAndIsSelectedUntilATouchElsewhere) {
    Node& ui = canvas(R"([{"name": "field", "components": {
            "RectTransform": {"anchoredPosition": [0, 400], "sizeDelta": [600, 120]}, "Image": {},
            "InputField": {"label": "label", "placeholder": "hint"}},
        "children": [{"name": "label", "components": {"RectTransform": {"anchors": "Fill"}, "Text": {}}},
                     {"name": "hint", "components": {"RectTransform": {"anchors": "Fill"},
                                                     "Text": {"text": "Level"}}}]}])");
    InputField& field = ui.find("field")->require<InputField>();
    std::vector<std::string> ended;
    field.onEndEdit.add([&](const std::string& text) { ended.push_back(text); });

    // The field's centre is 400 units, or 200 pixels, above the middle, at y 680. Selecting it
    // hides the hint even while the text is still empty.
    tap({270, 680});
    EXPECT_EQ(EventSystem::current().selected(), ui.find("field"));
    EXPECT_FALSE(ui.find("field/hint")->isActiveSelf());
    host.type("héllo");
    // Each input gets a frame of its own, so that it is dealt with before the next one is sent.
    runFrames(1);
    host.press(Key::Backspace);
    runFrames(1);
    EXPECT_EQ(field.text(), "héll");
    host.press(Key::Enter);
    runFrames(1);
    EXPECT_EQ(ended, std::vector<std::string>{"héll"});
    EXPECT_EQ(ui.find("field/label")->require<Text>().text, "héll");

    // Typing after Enter goes nowhere; a touch elsewhere clears the selection.
    host.type("x");
    runFrames(1);
    tap({20, 20});
    EXPECT_EQ(field.text(), "héll");
    EXPECT_EQ(EventSystem::current().selected(), nullptr);
}

TEST(PolygonCollider2DTest, APointCountsOnlyWithinTheOutlineOfItsNode) {
    Node node("hit area");
    node.setLocalScale({-2, 1, 1}); // mirrored, and twice as wide
    node.setLocalPosition({10, 0, 0});
    PolygonCollider2D& area = node.add<PolygonCollider2D>();
    area.points = {{0, 0}, {4, 0}, {0, 4}};
    // In the node's own space x is (world x - 10) / -2, and the outline holds points with x and y
    // from 0 up and x + y up to 4. (9, 1) becomes (0.5, 1) and (4, 0.5) becomes (3, 0.5), both
    // inside. (11, 1) gives x -0.5, outside. (5, 3) becomes (2.5, 3) and (9, 3.9) becomes (0.5,
    // 3.9), both beyond the slanted edge.
    const std::vector<std::pair<Vec3, bool>> cases{{{9, 1, 0}, true},
                                                   {{4, 0.5f, 0}, true},
                                                   {{11, 1, 0}, false},
                                                   {{5, 3, 0}, false},
                                                   {{9, 3.9f, 0}, false}};
    for (const auto& [point, inside] : cases)
        EXPECT_EQ(area.overlapsPoint(point), inside) << point.x << ", " << point.y;
}

} // namespace
