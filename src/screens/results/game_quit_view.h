#pragma once

#include "engine/scene/component.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Button;
class Image;
class RectTransform;
class Sprite;
class Text;
} // namespace engine
namespace QV::Data {
class PlayerProxy;
class StringProxy;
} // namespace QV::Data

/// Asks whether to abandon the match, which costs a heart. It shows the heart that would break; confirming
/// spends it and runs the quit dialog's abandon work.
class GameQuitView final : public engine::Component {
public:
    static constexpr const char* Template = "UnPack/GameQuitView";
    /// "Leaving now costs a heart."
    static constexpr int DescTextId = 1093;

    static void Show(std::function<void()> confirmCall);

    void describe(engine::Fields& fields) override;

    void OnConfirm();
    void OnClose();

private:
    void awake() override;
    void start() override;
    void close();

    std::vector<engine::Ref<engine::Image>> imgHearts;
    std::shared_ptr<engine::Sprite> sprBrokenHeart;
    engine::Ref<engine::RectTransform> transHeartBreak;
    engine::Ref<engine::Button> btnConfirm;
    engine::Ref<engine::Button> btnCancel;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Text> txtDesc;
    std::function<void()> confirm;
    QV::Data::PlayerProxy* pProxy = nullptr;
    const QV::Data::StringProxy* strProxy = nullptr;
};
