/*
 * Opens five popups in turn over one booted game, presses the button that closes each and watches
 * it leave. Shortly after the press the popup must be partly faded, no longer found by name and
 * deaf to input, and a little later its node must be gone. The cases share the running game and
 * its device, so each one has to leave both as it found them for the next.
 */
#include "../../framework/boot/booted_game.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widget.h"
#include "screens/entry/enter_view.h"
#include "screens/entry/heart_view.h"
#include "screens/results/game_quit_view.h"
#include "screens/settings/network_tip_view.h"
#include "screens/settings/rate_view.h"

#include <functional>

using namespace engine;

namespace {

class PopupClosingTest : public support::BootedGame {
protected:
    // The node must carry a RectTransform and a Widget that sits on a canvas. Its local centre is
    // taken to world space first, because the canvas converts only from there to the screen.
    static Vec2 screenCentre(const Node& node) {
        const auto* rect = node.get<RectTransform>();
        const auto* widget = node.get<Widget>();
        return widget->canvas()->worldToScreen(node.toWorld(Vec3(rect->rect().center(), 0)));
    }
    /// Whether the topmost thing under the point belongs to the popup.
    static bool catchesTouchesAt(const Node& popup, Vec2 at) {
        // The first hit counts as the topmost one. It may be a label deep inside the popup, so its
        // parents are climbed until the popup or the root is reached; no hit at all gives false.
        const std::vector<Node*> hits = EventSystem::raycast(at);
        for (const Node* hit = hits.empty() ? nullptr : hits.front(); hit; hit = hit->parent())
            if (hit == &popup)
                return true;
        return false;
    }
};

TEST_F(PopupClosingTest, EachPopupEasesOutWithItsButtonsStillThenGoes) {
    boot();
    struct Case {
        const char* popup;
        std::function<void()> open;
        const char* close;
    };
    ProChallengeData level;
    level.ID = 2;
    level.ConstraintType = Enum_ConstraintType::Count;
    int confirmed = 0;
    for (const Case& c : {
             Case{"HeartAddView", [] { HeartAddView::Show(); }, "panel/close"},
             Case{"NetworkTipView",
                  [&] {
                      // The device is offline only for the call itself, so the cases after this
                      // one run online again.
                      host.device.internetReachable = false;
                      NetworkTipView::CheckAndShow();
                      host.device.internetReachable = true;
                  },
                  "panel/ok"},
             Case{"RateView", [] { RateView::Show({}, {}); }, "panel/close"},
             Case{"GameQuitView", [&] { GameQuitView::Show([&] { ++confirmed; }); }, "panel/close"},
             Case{"EnterLevelView", [&] { EnterView::Show(level, {}, {}); }, "panel/close"},
         }) {
        c.open();
        runSeconds(1);
        Node* popup = scene::find(c.popup);
        ASSERT_NE(popup, nullptr) << c.popup;
        Node* close = popup->find(c.close);
        ASSERT_NE(close, nullptr) << c.popup;
        close->get<Button>()->onClick();
        // A tenth of a second falls inside the fade; together with the 0.3 seconds further down,
        // the popup has 0.4 seconds to disappear.
        runSeconds(0.1f);
        EXPECT_EQ(scene::find(c.popup), nullptr) << c.popup << " is still found as the popup";
        ASSERT_TRUE(popup->isActive()) << c.popup << " went at once";
        // The fade is read from the panel's group when it has one, otherwise from the popup's own,
        // which must then exist.
        const float alpha = popup->find("panel")->get<CanvasGroup>()
                                ? popup->find("panel")->get<CanvasGroup>()->alpha
                                : popup->get<CanvasGroup>()->alpha;
        EXPECT_GT(alpha, 0.05f) << c.popup;
        EXPECT_LT(alpha, 0.95f) << c.popup << " is fading";
        EXPECT_FALSE(CanvasGroup::allowsInteraction(*close)) << c.popup << "'s buttons still answer";
        EXPECT_FALSE(catchesTouchesAt(*popup, screenCentre(*close))) << c.popup << " still catches touches";
        // The reference turns false once the node is destroyed, which the plain pointer could not
        // tell.
        const Ref<Node> fading(*popup);
        runSeconds(0.3f);
        EXPECT_FALSE(fading) << c.popup << " stayed";
    }
    // The quit popup was left by its close button, so its confirm action must not have run.
    EXPECT_EQ(confirmed, 0);
}

} // namespace
