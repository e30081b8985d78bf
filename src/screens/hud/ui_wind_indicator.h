#pragma once

#include "engine/math/color.h"
#include "engine/math/rotation.h"
#include "engine/scene/component.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
} // namespace engine

/// The wind of the match: its strength, and an arrow that flies in from where the wind blows from, then the
/// whole indicator shrinks into its corner and stays there.
class UIWind_Indicator final : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

    /// At match load: remembers where everything rests, and hides.
    void OnInit();
    /// A wind of 0.01 or less is not shown, and counts as finished at once.
    void showWindUI(engine::Vec3 wind);
    /// The strength as shown: one decimal, at least 0.1.
    static std::string getWindNum(engine::Vec3 wind);
    /// The arrow's turn about z, in degrees, for a wind: it points the way the wind blows.
    static float indicatorAngle(engine::Vec3 wind);

    /// The indicator has come to rest in its corner.
    bool bIndicatorFinished = false;

    /// Degrees per radian.
    static constexpr float rad = 57.29578f;

private:
    static constexpr float windShownAbove = 0.01f;
    static constexpr float arrowDelay = 0.3f;
    /// How far back the arrow starts, as a share of the screen's width.
    static constexpr float arrowRunShare = 0.15f;
    static constexpr float settleScale = 0.556f;
    static constexpr float restScale = 0.5f;
    static constexpr float settleSeconds = 0.1f;
    static constexpr float finishDelay = 0.13f;

    /// Turns the arrow the way the wind blows, and keeps the turn in `qua_indi`.
    void setIndicator(engine::Vec3 wind);
    void resetPose();
    void fadeIn();
    engine::Routine flyArrow();
    void fadeOut();

    engine::Ref<engine::Text> txt_WindNum;
    engine::Ref<engine::Image> img_Indicator;
    engine::Ref<engine::Node> anchor;
    engine::Ref<engine::Node> anchor2;
    float t_FadeIn = 0.3f;
    engine::Vec3 t_Scale{2, 2, 2};
    float t_Move = 0.7f;
    float t_fadeOut = 0.2f;

    engine::Quat qua_indi{1, 0, 0, 0};
    engine::Vec3 pos_Indi{};
    engine::Vec3 mPosOri{};
    std::vector<engine::Ref<engine::Image>> ImgObjects;
    std::vector<engine::Color> ImgColors; ///< Each image's own colour, which the fade-in returns to.
    std::vector<engine::Ref<engine::Text>> TxtObjects;
};
