#include "screens/lobby/win_or_lose_view.h"

#include "engine/assets/fields.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "framework/boot/core.h"
#include "framework/boot/kiln_facade.h"
#include "framework/boot/u_message.h"
#include "framework/sound/sound_manager.h"

#include <fmt/format.h>

namespace {

const char* titleOf(ShootPhase phase) {
    switch (phase) {
    case ShootPhase::Gold: return "GOLD!";
    case ShootPhase::Silver: return "SILVER";
    case ShootPhase::Copper: return "COPPER";
    case ShootPhase::Fail:
    case ShootPhase::None: break;
    }
    return "MISSED";
}

} // namespace

void WinOrLoseView::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("title", title)("score", score)("medal", medal)("btnMap", btnMap)("btnNext", btnNext)(
        "nextLabel", nextLabel)("gold", gold)("silver", silver)("copper", copper)("none", none);
}

void WinOrLoseView::start() {
    const engine::Ref<WinOrLoseView> self(*this);
    if (btnMap)
        btnMap->onClick.add([self] {
            if (self)
                self->backToMap();
        });
    if (btnNext)
        btnNext->onClick.add([self] {
            if (self)
                self->playOn();
        });
}

void WinOrLoseView::showWinOrLose(const PlayerShootParam& param, std::function<void()> playOnJob) {
    tryMore = std::move(playOnJob);
    const bool won = param.winLose == WinOrLose::Win;
    if (title)
        title->text = titleOf(won ? param.phase : ShootPhase::Fail);
    if (score)
        score->text = fmt::format("{}", param.score);
    if (medal) {
        const std::shared_ptr<engine::Sprite>* pictures[] = {&none, &none, &copper, &silver, &gold};
        medal->sprite = *pictures[won ? static_cast<int>(param.phase) : 0];
    }
    if (nextLabel)
        nextLabel->text = won ? "NEXT" : "RETRY";
}

void WinOrLoseView::backToMap() {
    node().destroy();
    KilnFacade::Instance().SendNotification(UMessage::GameUI);
}

void WinOrLoseView::playOn() {
    node().destroy();
    if (tryMore)
        tryMore();
}
