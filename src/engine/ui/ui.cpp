/*
 * Hooks the interface into the engine. `install` registers the component types and the font loader
 * and adds `update` to the start of the frame; each `update` then fits the canvases and passes
 * input on to the controls.
 */
#include "engine/ui/ui.h"

#include "engine/scene/component.h"
#include "engine/scene/frame.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphics/font.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/polygon_collider_2d.h"
#include "engine/ui/rect_mask.h"

namespace engine::ui {

void install() {
    registerComponents<Canvas, CanvasScaler, CanvasGroup, RectTransform, RectMask, Image, RawImage, Text,
                       Button, Toggle, InputField, ScrollView, EventSystem, PolygonCollider2D>();
    registerAssetKind<Font>(".ttf", [](AssetFile& file) { return Font::load(file); });
    frame::add(frame::Step::BeginFrame, update);
}

void update() {
    const std::vector<Canvas*> canvases = Canvas::all();
    // Fitting comes before input, so that touches are tested against rectangles that suit this
    // frame's screen.
    for (Canvas* canvas : canvases)
        canvas->fit();
    // The scene's event system is made once there is an interface to touch.
    if (canvases.empty())
        return;
    // Reached only with at least one canvas, so a scene without an interface never asks for an
    // event system here.
    EventSystem& system = EventSystem::current();
    if (system.isRunning())
        system.processInput();
}

} // namespace engine::ui
