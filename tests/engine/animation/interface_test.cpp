/*
 * Plays a clip on a panel of the user interface and checks that tracks reach RectTransform,
 * CanvasGroup and Image by field name, as they do any other component. It reads the panel halfway
 * through the clip and again after its end.
 */
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "lamp.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

class InterfaceClipTest : public lamp::LampStage {};

// A panel that slides in from the left while its group fades in and its image's alpha alone is driven.
TEST_F(InterfaceClipTest, AClipDrivesRectTransformsGroupsAndColoursThroughTheirFields) {
    addClip("UI/Clips/slide", R"({"tracks": {"panel": {
        "RectTransform.anchoredPosition.x": [[0, -400], [0.4, 0, "QuadOut"]],
        "CanvasGroup.alpha": [[0, 0], [0.4, 1]],
        "Image.color.a": [[0, 0], [0.4, 0.5]]}}})");
    Node& ui = build(
        R"({"name": "ui", "components": {"Canvas": {}, "CanvasScaler": {}, "Animation": {"clip": "UI/Clips/slide"}},
        "children": [{"name": "panel", "components": {
            "RectTransform": {"anchoredPosition": [0, 120], "sizeDelta": [300, 200]},
            "CanvasGroup": {}, "Image": {"color": "#3366ff"}}}]})");
    Node& panel = *ui.find("panel");
    const RectTransform& rect = panel.require<RectTransform>();

    // Two frames are 0.2 of the 0.4 seconds. QuadOut is then at 0.75, so x has covered 300 of its
    // 400 and stands at -100, while the linear alpha is at 0.5.
    runFrames(2);
    EXPECT_NEAR(rect.anchoredPosition().x, -100, 0.01f)
        << "QuadOut is three quarters of the way at half time";
    EXPECT_NEAR(rect.anchoredPosition().y, 120, 0.01f) << "one element only";
    EXPECT_NEAR(panel.localPosition().x, -100, 0.01f) << "the node follows its rectangle at once";
    EXPECT_NEAR(panel.require<CanvasGroup>().alpha, 0.5f, 0.001f);
    // Five frames pass the end at 0.4, so the panel must hold its last values: x at 0 and the
    // image's alpha at 0.5, with its other elements as built.
    runFrames(3);
    const Color color = panel.require<Image>().color;
    EXPECT_NEAR(color.a, 0.5f, 0.001f);
    EXPECT_EQ(color.withAlpha(1), Color::parse("#3366ff")) << "what the clip does not drive stays";
    EXPECT_NEAR(rect.anchoredPosition().x, 0, 0.01f);
}

} // namespace
} // namespace engine
