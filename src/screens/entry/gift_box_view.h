#pragma once

#include "data/profile/player_parameters.h"
#include "engine/scene/component.h"

#include <memory>
#include <vector>

namespace engine {
class Animator;
class Button;
class Image;
class Sprite;
} // namespace engine

/// The gift box of the result panel: each new level won with a code reward adds a piece, and the fifth
/// piece turns into the bow that the box promised.
class GiftBoxView final : public engine::Component {
public:
    /// The animator's integer "State".
    enum class BoxState { Normal = 0, Get = 1, Open = 2, Code = 3 };

    /// The pieces that make one bow.
    static constexpr int CodeCountPerBox = 5;
    /// Seconds that a piece being won plays its sprites, and each sprite's share of that.
    static constexpr float CodeWinSeconds = 2;
    static constexpr float CodeFrameSeconds = 0.25f;

    void describe(engine::Fields& fields) override;

    /// Shows the box after the match `param`, with the panel's next button. False when there is nothing
    /// to show, and the panel should leave at once.
    bool Show(const PlayerShootParam& param, engine::Ref<engine::Button> nextBtn);

    void setBoxState(BoxState state);
    void setReady();
    /// Shows the picture of bow `bowId` (200 the first picture, 300 the second …); other ids change nothing.
    void setBowSprite(int bowId);
    void openBox();
    engine::Routine DelayOpenBox(float delay);
    engine::Routine DelayResetCodeImg(float delay, engine::Ref<engine::Image> img,
                                      std::shared_ptr<engine::Sprite> sprite);

private:
    void awake() override;
    /// The fifth piece: the bow is the player's and in hand. False when the bow table has no such bow.
    bool grantBow(int bowId);
    void winCode(int pieces);

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Button> btnOpen;
    engine::Ref<engine::Image> imgBow;
    engine::Ref<engine::Node> CodesRoot;
    std::vector<engine::Ref<engine::Image>> codes;
    std::vector<std::shared_ptr<engine::Sprite>> codeSprites;
    std::vector<std::shared_ptr<engine::Sprite>> bowSprites;
    engine::Ref<engine::Button> btnNext;
};
