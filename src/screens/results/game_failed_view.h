#pragma once

#include "data/messages/table_rows.h"
#include "engine/scene/component.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Image;
class RectTransform;
class Sprite;
} // namespace engine
namespace QV::Data {
class PlayerProxy;
}

/// The failure screen of a lost match. It takes the heart the loss costs, shows it breaking in the row of
/// hearts, and after a while offers the lost level again, or goes back to the map when no heart is left.
class GameFailedView final : public engine::Component {
public:
    static constexpr const char* Template = "UnPack/GameFailedView";
    /// From opening to leaving: the heart has broken by then.
    static constexpr float LeaveDelaySeconds = 4;

    /// The level-entry popup: `Show(level, retry, backToMap)`. The lobby's popups connect it; without it the
    /// screen goes back to the map, where the level can be entered again.
    using EnterViewShow =
        std::function<void(const ProChallengeData& level, std::function<void(const ProChallengeData&)> retry,
                           std::function<void()> back)>;
    static inline EnterViewShow showEnterView;

    /// Opens the screen for the lost `level`. Nothing opens, and no heart is spent, without a profile or
    /// level.
    static void Show(QV::Data::PlayerProxy* profile, const ProChallengeData* level);

    void describe(engine::Fields& fields) override;

    /// Spends the lost match's heart and shows it. False when either is missing.
    bool Init(QV::Data::PlayerProxy* profile, const ProChallengeData* level);

private:
    engine::Routine leave();
    void quit();
    /// The popup's play action: the lobby plays the lost level again while the phase is still a failure.
    static void retry(QV::Data::PlayerProxy* profile, const ProChallengeData& level);
    /// Clears the stored result, so that the lobby shows the map.
    static void backToMap(QV::Data::PlayerProxy* profile);
    static void loadGameScene();

    std::vector<engine::Ref<engine::Image>> imgHearts;
    std::shared_ptr<engine::Sprite> sprBrokenHeart;
    engine::Ref<engine::RectTransform> transHeartBreak;
    QV::Data::PlayerProxy* pProxy = nullptr;
    ProChallengeData challenge;
};
