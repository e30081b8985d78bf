#pragma once

#include "data/install/ab_group.h"
#include "data/profile/player_parameters.h"

#include <functional>
#include <memory>

namespace engine {
class Animator;
class Button;
class Image;
class Node;
class Sprite;
class Text;
} // namespace engine

/// The lobby's result panel after a match: the medal won, the score against the three thresholds, the gold
/// won and the gift box, with the ways on: back to the map, the next level, or play on at once.
class WinOrLoseView final : public ABGroupKiln {
public:
    /// The gift box of the panel: `Show(param, nextBtn)`, false when it has nothing to show, and then the
    /// panel leaves at once. The gift box connects it; until it does, the panel stays with nothing in the
    /// box.
    static inline std::function<bool(const PlayerShootParam&, engine::Ref<engine::Button> nextBtn)>
        showGiftBox;
    /// Closes the shop when it is open. The shop connects it.
    static inline std::function<void()> closeShop;

    void describe(engine::Fields& fields) override;

    /// Fills the panel; `tryMore` is the continue action: the next level after a win, the same one after a
    /// loss.
    void showWinOrLose(const PlayerShootParam& param, std::function<void()> tryMore);

    void enterLevelOnClick();
    void BackBtnOnClick();
    void retryLevelOnClick();

private:
    void awake() override;
    void start() override;
    /// Destroys the panel and announces the lobby again, which then shows the map.
    void BackToMap();
    void showMedal(const PlayerShootParam& param);

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Node> goWin;
    engine::Ref<engine::Node> goLose;
    engine::Ref<engine::Text> txtScore;
    engine::Ref<engine::Text> txtGold;
    engine::Ref<engine::Text> txtSilver;
    engine::Ref<engine::Text> txtCopper;
    engine::Ref<engine::Image> medal;
    std::shared_ptr<engine::Sprite> medalGold;
    std::shared_ptr<engine::Sprite> medalSilver;
    std::shared_ptr<engine::Sprite> medalCopper;
    engine::Ref<engine::Button> BackBtn;
    engine::Ref<engine::Button> CurrentLevelBtn;
    engine::Ref<engine::Button> NextLevelBtn;
    /// The gold won.
    engine::Ref<engine::Node> goCurrent;
    engine::Ref<engine::Text> txtCurrency;
    std::function<void()> doJob;
    bool isNewLevel = false;
};
