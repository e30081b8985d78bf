/*
 * Gives the result screens their common helpers: placing a template in the scene, playing a sound
 * effect and drawing the row of hearts. They keep no state of their own, and the caller passes in
 * the images and the heart count.
 */
#include "screens/results/result_screen.h"

#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/boot/core.h"
#include "framework/loading/res_loader_mgr.h"
#include "framework/sound/sound_manager.h"

namespace ResultScreen {

engine::Node* instantiate(const std::string& path) {
    const std::shared_ptr<engine::Template> screen = ResLoaderMgr::Instance().Load<engine::Template>(path);
    if (!screen) {
        engine::log::error("The screen \"{}\" is missing", path);
        return nullptr;
    }
    return &engine::instantiate(screen);
}

void playSound(const char* name) {
    if (Core::Sound)
        Core::Sound->Play(name, MuteType::SoundEff, false, 1);
}

void showHearts(std::span<const engine::Ref<engine::Image>> images,
                const std::shared_ptr<engine::Sprite>& broken,
                const engine::Ref<engine::RectTransform>& heartBreak, int hearts, BreakPlacement placement) {
    // With 2 hearts in a row of 3, entry 0 is left alone, entry 1 is hidden under the break
    // animation and entry 2 gets the broken sprite.
    for (int i = 0; i < static_cast<int>(images.size()); ++i) {
        engine::Image* image = images[i].get();
        if (!image)
            continue;
        if (i >= hearts) {
            image->sprite = broken;
            // The sprite is assigned first because the native size is read from it.
            image->setNativeSize();
        }
        if (i != hearts - 1)
            continue;
        image->node().setActive(false);
        auto* place = image->node().get<engine::RectTransform>();
        if (!heartBreak || !place)
            continue;
        const engine::Vec2 at = place->anchoredPosition();
        // `KeepOwnY` takes just x from the heart, so the animation keeps the height it has in the
        // template.
        heartBreak->setAnchoredPosition(
            placement == BreakPlacement::Whole ? at : engine::Vec2{at.x, heartBreak->anchoredPosition().y});
    }
}

} // namespace ResultScreen
