#pragma once

#include "data/install/ab_group.h"
#include "data/messages/table_rows.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Animator;
class Button;
class Image;
class RectTransform;
class Sprite;
class Text;
} // namespace engine
namespace QV::Data {
class PlayerProxy;
}
using QV::Data::PlayerProxy;

/// The popup that opens a level: its number, the lucky arrows won by taking the gift level after level,
/// the gift itself and the play button.
class EnterView final : public ABGroupKiln {
public:
    using LoadScene = std::function<void(const ProChallengeData&)>;

    /// Levels below this one have no gift.
    static constexpr int LuckOutUnlockLevel = 12;
    /// From this level on the gift comes with the ad button; the levels before give it freely.
    static constexpr int LuckOutUnFreeLevel = 15;
    static constexpr const char* Asset = "UnPack/EnterLevelView";
    /// The popup of a level played in timed rounds.
    static constexpr const char* HeartAsset = "UnPack/EnterLevelViewHeart";

    enum class GiftState { Normal = 0, Locked = 1, Free = 2 };

    /// Opens the popup of `level`. Play hands the level to `loadScene`; closing runs `onClosed`.
    static EnterView* Show(const ProChallengeData& level, LoadScene loadScene,
                           std::function<void()> onClosed);

    void describe(engine::Fields& fields) override;

    void showEnterView(const ProChallengeData& level, LoadScene loadScene, std::function<void()> onClosed);
    void refreshLock();
    void refreshProgressView();
    /// The extra arrows that the gift gives at the present luck-out level: 1, 2, then 3.
    int rewardArrowCnt();
    GiftState giftState() const;

    void onBtnAdClick();
    void onBtnPlayClick();
    void CloseSelf();

    bool isAdClicked = false;

private:
    void start() override;
    engine::Animator* mAnimator();
    PlayerProxy* pProxy();
    int luckOutLevel();

    engine::Ref<engine::Text> StageNum;
    engine::Ref<engine::Button> btnClose, btnPlay, btnAd;
    engine::Ref<engine::Node> goBoxAndGift, goBoxLocked, goProgressRoot;
    engine::Ref<engine::Image> imgGift, imgProgress;
    /// By luck-out level 0, 1, and 2 or more.
    std::vector<std::shared_ptr<engine::Sprite>> sprGiftIcons;
    /// The arrows of the progress row, and their lit pictures by position.
    std::vector<engine::Ref<engine::Image>> imgArrows;
    std::vector<std::shared_ptr<engine::Sprite>> sprArrowOnIcons;
    engine::Ref<engine::RectTransform> progressAni;
    engine::Ref<engine::Image> imgArrowAni;

    engine::Ref<engine::Animator> _mAnimator;
    ProChallengeData _challenge;
    LoadScene _loadScene;
    std::function<void()> _closed;
    PlayerProxy* _pProxy = nullptr;
};
