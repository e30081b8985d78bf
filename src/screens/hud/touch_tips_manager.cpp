/*
 * Blinks a hint in a routine, one at a time: tryShowTips starts it, and isAnimated turns further
 * calls away until hide clears it. interrupt only sets a flag, which the routine reads after each
 * step.
 */
#include "screens/hud/touch_tips_manager.h"

#include "data/data_core.h"
#include "data/tables/proxies.h"
#include "engine/assets/fields.h"
#include "engine/host/host.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"

void TouchTipsManager::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("touchTipsRect", touchTipsRect)("txtTips", txtTips);
}

void TouchTipsManager::awake() {
    if (txtTips)
        txtTips->raycastTarget = false;
}

void TouchTipsManager::tryShowTips(engine::Vec2 position) {
    // On a viewport 1920 high, a y of 959 is turned away and 960 passes.
    if (position.y < screenHeight() / 2 || !touchTipsRect || isAnimated)
        return;
    if (engine::Node* tips = touchTipsRect->node().parent())
        tips->setActive(true);
    if (txtTips)
        if (const auto* strings = Proxy<StringProxy>())
            txtTips->text = strings->Text(tipsTextId);
    // Cleared before the start, or an earlier interrupt would cut this hint short.
    bInterrupt = false;
    startRoutine(blink(blinkSeconds));
}

engine::Routine TouchTipsManager::blink(float stepSeconds) {
    isAnimated = true;
    touchTipsRect->color.a = dimAlpha;
    // Even steps brighten and odd ones dim; uninterrupted, the eight steps of 0.5 s last 4 s.
    for (int i = 0; i < blinkCount * 2; ++i) {
        engine::tween::alpha(*touchTipsRect, i % 2 == 0 ? 1.f : dimAlpha, stepSeconds);
        co_yield engine::Seconds{stepSeconds};
        if (bInterrupt) {
            co_yield engine::Seconds{interruptedHideDelay};
            break;
        }
    }
    hide();
}

void TouchTipsManager::hide() {
    if (engine::Node* tips = touchTipsRect ? touchTipsRect->node().parent() : nullptr)
        tips->setActive(false);
    isAnimated = false;
}

float TouchTipsManager::screenHeight() {
    // A negative value means not measured yet; the height is read once and kept.
    if (_screenHeight < 0)
        _screenHeight = static_cast<float>(engine::host().viewport().size.y);
    return _screenHeight;
}
