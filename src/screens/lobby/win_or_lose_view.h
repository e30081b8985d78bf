#pragma once

#include "data/profile/player_parameters.h"
#include "engine/scene/component.h"

#include <functional>

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
} // namespace engine

/// The panel that shows the result of the match just played: the medal, the score, and the ways on.
class WinOrLoseView final : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

    /// `tryMore` plays on: the next level after a win, the same one after a loss.
    void showWinOrLose(const PlayerShootParam& param, std::function<void()> tryMore);

private:
    void start() override;
    /// Back to the map, which the lobby shows once it hears of itself again.
    void backToMap();
    void playOn();

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> score;
    engine::Ref<engine::Image> medal;
    engine::Ref<engine::Button> btnMap;
    engine::Ref<engine::Button> btnNext;
    engine::Ref<engine::Text> nextLabel;
    std::shared_ptr<engine::Sprite> gold, silver, copper, none;
    std::function<void()> tryMore;
};
