#pragma once

#include "engine/scene/component.h"

#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine
namespace QV::Data {
class PlayerProxy;
}
using QV::Data::PlayerProxy;

/// How long until the next heart, as minutes and two-digit seconds ("2:05"); empty when none is due.
std::string heartTimeText(int seconds);

/// The lobby's heart counter: the hearts, and while they are not full the time to the next one and the
/// button that offers more.
class HeartView final : public engine::Component {
public:
    /// Seconds between two looks at the hearts.
    static constexpr float RefreshSeconds = 0.2f;

    void describe(engine::Fields& fields) override;

    void show(PlayerProxy* profile);
    static std::string timeFormatForSeconds(int seconds) { return heartTimeText(seconds); }

    PlayerProxy* mProxy = nullptr;

private:
    void onEnable() override;
    void start() override;
    engine::Routine refresh();

    engine::Ref<engine::Text> txtHeart;
    engine::Ref<engine::Text> txtTimmer;
    engine::Ref<engine::Button> btnAdd;
    /// What the texts show; -1 until they are first written.
    int mHeart = -1;
    int mSeconds = -1;
};

/// The popup that offers the hearts back: its add button refills them to the full five.
class HeartAddView final : public engine::Component {
public:
    static constexpr const char* Asset = "UnPack/HeartAddView";

    /// Opens the popup; offline, only the network tip.
    static void Show();

    void describe(engine::Fields& fields) override;

    static std::string timeFormatForSeconds(int seconds) { return heartTimeText(seconds); }

    void OnBtnAddClicked();
    void OnBtnCloseClicked();

    PlayerProxy* mProxy = nullptr;

private:
    void awake() override;
    void start() override;
    engine::Routine refresh();
    void close();

    engine::Ref<engine::Text> txtHeart;
    engine::Ref<engine::Text> txtTimmer;
    engine::Ref<engine::Button> btnAdd;
    engine::Ref<engine::Button> btnClose;
    int mHeart = -1;
    int mSeconds = -1;
};
