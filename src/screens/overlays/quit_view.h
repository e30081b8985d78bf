#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Animation;
class Button;
class Text;
} // namespace engine

namespace QV::Data {
class StringProxy;
}

/// The quit dialog that sits above every scene. In a match it offers to abandon it; anywhere else it offers
/// to leave the game. The back key and the notification "quit" open it, and open it again to close it.
class QuitView final : public engine::Component {
public:
    enum class QuitStatus { None, FadeIn_Begin, FadeIn_End, FadeOut_Begin, FadeOut_End };

    static constexpr const char* Anim_Name = "Quit_FadeIn";
    static constexpr const char* Anim_Out_Name = "Quit_FadeOut";
    /// The text of the leave-the-game panel.
    static constexpr int QuitTextId = 1100;
    /// From the press that abandons a match to stopping it, so that the fade-out shows.
    static constexpr float abandonDelaySeconds = 0.2f;

    /// Asks the player to confirm abandoning the match; on yes it spends one heart and runs `abandon`. The
    /// result screens put their confirmation here; until they do, the dialog's quit button is the
    /// confirmation.
    static inline std::function<void(std::function<void()> abandon)> confirmAbandon;

    void describe(engine::Fields& fields) override;

    /// Opens the dialog when it is closed, closes it when it is open, and ignores a press during a fade.
    void showQuitView();
    void Cancel();
    void Quit();

    QuitStatus Status() const { return status; }
    /// The fade-in has ended: the dialog is open.
    void FadeIn_Complete();
    /// The fade-out has ended: the dialog's children hide.
    void FadeOut_Complete();

    /// Parks the rig, stops the match and goes back to the lobby.
    static void abandonMatch();

private:
    void start() override;
    void update() override;

    static bool inMatch();
    void fadeOut();
    engine::Routine complete(float seconds, void (QuitView::*done)());
    void showChildren(bool shown);

    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnCancel;
    engine::Ref<engine::Button> btnQuit;
    engine::Ref<engine::Button> btnContinue;
    engine::Ref<engine::Button> btnHome;
    engine::Ref<engine::Text> txtContent;
    /// What shows while the dialog is open.
    std::vector<engine::Ref<engine::Node>> children;
    engine::Ref<engine::Node> GameQuit;
    engine::Ref<engine::Node> ShootQuit;
    /// Seconds of the fade-in, which the fade-out takes too.
    float t_FadeInOut = 0;
    engine::Ref<engine::Animation> animCtrl;
    QuitStatus status = QuitStatus::None;
    const QV::Data::StringProxy* stringMgr = nullptr;
};
