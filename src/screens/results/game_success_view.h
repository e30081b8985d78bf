#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace engine {
class Animator;
class Text;
} // namespace engine
namespace QV::Data {
class PlayerProxy;
}

/// The success screen of a won match: one to three stars for the medal and the score, with the medal's
/// fanfare, and then the way back to the lobby.
class GameSuccessView final : public engine::Component {
public:
    static constexpr const char* Template = "UnPack/GameSuccessView";
    /// From opening to loading the lobby: the stars have landed by then.
    static constexpr float LeaveDelaySeconds = 1.87f;

    /// Opens the screen over the match that `profile` holds the result of.
    static void Show(QV::Data::PlayerProxy* profile);

    void describe(engine::Fields& fields) override;

private:
    void start() override;
    engine::Routine leave();

    engine::Ref<engine::Animator> mAnimator;
    std::vector<engine::Ref<engine::Node>> goStars;
    engine::Ref<engine::Text> txtScore;
    /// Whose result is shown.
    const QV::Data::PlayerProxy* pProxy = nullptr;
};
