/*
 * Moves the splash background and runs the login action. `start` chooses between the gyroscope and
 * the background's animation, and `update` moves the background only in the gyroscope case.
 * `showLogin` swaps the progress display for the button, but a click does nothing until
 * `btnEnabled` is set and `login` holds an action.
 */
#include "screens/splash/splash_view.h"

#include "engine/animation/animation.h"
#include "engine/assets/fields.h"
#include "engine/assets/template.h"
#include "engine/host/host.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/rect_transform.h"
#include "framework/loading/res_loader_mgr.h"

#include "engine/core/log.h"
#include <fmt/format.h>

#include <algorithm>

namespace {
/// The overlays that live for the rest of the process, in the order they are made.
constexpr const char* persistentOverlays[] = {"UnPack/QuitRoot", "UnPack/LoadingRoot"};
} // namespace

void SplashView::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("Bg", Bg)("BgAni", BgAni)("btn", btn)("img", img)("txt", txt);
}

void SplashView::awake() {
    // A canvas drawn by a camera draws through the scene's own.
    if (auto* canvas = node().getInParents<engine::Canvas>())
        canvas->worldCamera = engine::Camera::main();
    if (btn) {
        // The handler keeps a Ref and tests it before the call, instead of relying on a bare
        // `this`.
        btn->onClick.add([self = engine::Ref<SplashView>(*this)] {
            if (self)
                self->LoginBtn();
        });
        // Uses the flag and not a plain false, so a `showLogin` that came earlier is not undone
        // here.
        btn->node().setActive(loginShown);
    }
}

void SplashView::start() {
    supportsGyroscope = engine::host().gyroscope().has_value();
    if (!supportsGyroscope) {
        if (BgAni)
            BgAni->play();
        return;
    }
    if (BgAni)
        BgAni->stop();
    if (Bg) {
        Bg->setOffsetMin({-overLength, -overLength});
        Bg->setOffsetMax({overLength, overLength});
    }
}

void SplashView::update() {
    if (!supportsGyroscope || !Bg)
        return;
    // The reading is optional on every frame, even after `start` found one; without it the
    // background stays where it is.
    const auto rate = engine::host().gyroscope();
    if (!rate)
        return;
    const engine::Vec2 at = Bg->anchoredPosition();
    // The axes cross: the rate about y shifts x, and the rate about x shifts y the opposite way.
    // Each step adds to the last position, so from x = 78 a rate of 1 gives 81, clamped to 80.
    Bg->setAnchoredPosition({std::clamp(at.x + sensibility * rate->y, -overLength, overLength),
                             std::clamp(at.y - sensibility * rate->x, -overLength, overLength)});
}

void SplashView::onDestroy() {
    // The host's gyroscope is read on demand, so there is nothing to switch off.
}

void SplashView::LoginBtn() {
    if (!btnEnabled || !login)
        return;
    // The action is taken out before it runs, so `login` is already empty if another click arrives
    // meanwhile, and the local copy does not depend on the view's member.
    const auto run = std::exchange(login, nullptr);
    run();
}

void SplashView::showLogin(const std::string& text) {
    if (!text.empty())
        delayTakePlace();
    InitQuitView();
}

void SplashView::delayTakePlace() {
    loginShown = true;
    if (btn)
        btn->node().setActive(true);
    if (img)
        img->node().setActive(false);
    if (txt)
        txt->node().setActive(false);
}

void SplashView::InitQuitView() {
    // The flag is set before loading, so a later call makes no duplicates, but it does not retry
    // an overlay that was missing either.
    if (std::exchange(createdQuitView, true))
        return;
    for (const char* name : persistentOverlays) {
        const auto overlay = ResLoaderMgr::Instance().Load<engine::Template>(name);
        if (!overlay) {
            engine::log::warning("The overlay \"{}\" is not in the package", name);
            continue;
        }
        engine::instantiate(overlay).keepAcrossScenes();
    }
}

void SplashView::reportProgress(float progress) {
    // The cast drops the fraction: 0.456 shows 45%, and 0.999 still shows 99%.
    if (txt)
        txt->text = fmt::format("{}%", static_cast<int>(progress * 100));
}
