/*
 * Switches one image between the win sprite, the loss sprite and nothing, changing its tint along
 * with the sprite: white shows the picture in its own colours, clear draws nothing.
 */
#include "screens/lobby/game_bg_view.h"

#include "engine/assets/fields.h"
#include "engine/render/resources/sprite.h"
#include "engine/ui/graphics/image.h"

void GameBGView::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("bgImg", bgImg)("winBg", winBg)("loseBg", loseBg);
}

void GameBGView::showWinOrLoseBg(const PlayerShootParam& param) {
    if (!bgImg)
        return;
    bgImg->color = engine::colors::white;
    // A result other than `Lose` takes the win picture.
    bgImg->sprite = param.winLose == WinOrLose::Lose ? loseBg : winBg;
}

void GameBGView::hide() {
    if (!bgImg)
        return;
    bgImg->color = engine::colors::clear;
    bgImg->sprite = nullptr;
}
