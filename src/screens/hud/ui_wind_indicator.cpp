/*
 * Plays the wind indicator as a timed sequence. OnInit has to run first, because it records the
 * colours and positions that later steps return to. showWindUI resets the pose, sets the text and
 * the arrow's turn, and starts fadeIn, which schedules fadeOut; that shrinks and moves the node,
 * settles it and at last sets bIndicatorFinished.
 */
#include "screens/hud/ui_wind_indicator.h"

#include "engine/assets/fields.h"
#include "engine/math/vector.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/rect_transform.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr float smallestShown = 0.1f;
constexpr std::string_view arrowName = "indicator";
} // namespace

void UIWind_Indicator::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("txt_WindNum", txt_WindNum)("img_Indicator", img_Indicator)("anchor", anchor)("anchor2", anchor2);
    fields("t_FadeIn", t_FadeIn)("t_Scale", t_Scale)("t_Move", t_Move)("t_fadeOut", t_fadeOut);
}

void UIWind_Indicator::OnInit() {
    ImgObjects.clear();
    ImgColors.clear();
    TxtObjects.clear();
    for (engine::Image* image : node().getAllInChildren<engine::Image>(engine::Search::All)) {
        // The two lists are filled in step, so one index serves both in fadeIn.
        ImgObjects.emplace_back(*image);
        ImgColors.push_back(image->color);
    }
    for (engine::Text* text : node().getAllInChildren<engine::Text>(engine::Search::All))
        TxtObjects.emplace_back(*text);
    if (img_Indicator)
        pos_Indi = img_Indicator->node().localPosition();
    mPosOri = node().localPosition();
    node().setActive(false);
}

void UIWind_Indicator::showWindUI(engine::Vec3 wind) {
    bIndicatorFinished = false;
    // This also keeps a zero wind, which has no direction to normalize, away from indicatorAngle.
    if (glm::length(wind) <= windShownAbove) {
        bIndicatorFinished = true;
        return;
    }
    node().setActive(true);
    resetPose();
    if (txt_WindNum)
        txt_WindNum->text = getWindNum(wind);
    setIndicator(wind);
    fadeIn();
}

std::string UIWind_Indicator::getWindNum(engine::Vec3 wind) {
    // Two decimals, halves to even, before the one decimal that shows.
    const float strength = std::nearbyint(glm::length(wind) * 100) / 100;
    // A strength of 1.26 reads 1.3; 0.02 would read 0.0, so it is raised to 0.1.
    return fmt::format("{:.1f}", std::max(strength, smallestShown));
}

float UIWind_Indicator::indicatorAngle(engine::Vec3 wind) {
    const engine::Vec3 n = glm::normalize(wind);
    // Rounding can push the dot product just past 1, where acos gives NaN, hence the clamp. acos
    // covers only 0 to 180, so the sign of x picks the side: a wind along +x gives -90 - 180 =
    // -270, the same turn as 90.
    const float angle = std::acos(std::clamp(glm::dot(n, engine::axis::up), -1.f, 1.f)) * rad;
    return (n.x >= 0 ? -angle : angle) - 180;
}

void UIWind_Indicator::setIndicator(engine::Vec3 wind) {
    qua_indi = engine::rotationAbout(engine::axis::forward, indicatorAngle(wind));
    if (img_Indicator)
        img_Indicator->node().setLocalRotation(qua_indi);
}

void UIWind_Indicator::resetPose() {
    // Cancelled before the pose is set, or a tween still running would overwrite it.
    engine::tween::cancel(node());
    node().setLocalPosition(mPosOri);
    node().setLocalScale({1, 1, 1});
    if (img_Indicator) {
        engine::tween::cancel(img_Indicator->node());
        img_Indicator->color = engine::colors::white.withAlpha(0);
        img_Indicator->node().setLocalPosition(pos_Indi);
    }
}

void UIWind_Indicator::fadeIn() {
    for (std::size_t i = 0; i < ImgObjects.size(); ++i) {
        engine::Image* image = ImgObjects[i].get();
        if (!image)
            continue;
        image->color = engine::colors::white.withAlpha(0);
        // The arrow is told apart by its node's name, while flyArrow moves img_Indicator, so the
        // two have to be the same image.
        if (image->node().name() == arrowName) {
            startRoutine(flyArrow());
            continue;
        }
        engine::tween::color(*image, ImgColors[i], t_FadeIn);
        image->node().setLocalScale(t_Scale);
        engine::tween::scale(image->node(), {1, 1, 1}, t_FadeIn);
    }
    for (const auto& text : TxtObjects)
        if (text) {
            text->color.a = 0;
            engine::tween::alpha(*text, 1, t_FadeIn);
        }
    // By default this fires at 1.3 s. The arrow sets off at 0.3 s and lands at 1.0 s, which leaves
    // it 0.3 s at rest.
    invoke("fadeOut", t_FadeIn + t_Move + arrowDelay, [this] { fadeOut(); });
}

engine::Routine UIWind_Indicator::flyArrow() {
    co_yield engine::Seconds{arrowDelay};
    if (!img_Indicator)
        co_return;
    engine::Node& arrow = img_Indicator->node();
    const auto* screen = node().root().get<engine::RectTransform>();
    const float run = arrowRunShare * (screen ? screen->rect().size().x : 0);
    // The turned -up is the way the arrow points, so subtracting it starts the arrow upwind: 150
    // back on a root 1000 wide. Without a root rect the run is 0 and the arrow fades in where it
    // rests.
    arrow.setLocalPosition(pos_Indi - (qua_indi * -engine::axis::up) * run);
    engine::tween::moveLocal(arrow, pos_Indi, t_Move);
    engine::tween::color(*img_Indicator, engine::colors::white, t_FadeIn);
}

void UIWind_Indicator::fadeOut() {
    engine::tween::scale(node(), engine::Vec3{restScale}, t_fadeOut).ease(engine::Easing::CubicOut);
    if (anchor)
        engine::tween::move(node(), anchor->position(), t_fadeOut);
    // Runs as the shrink ends: the scale jumps to 0.556 and eases back to 0.5 in 0.1 s. The finish
    // delay of 0.13 s outlasts that, so the flag is set with the node at rest.
    invoke("settle", t_fadeOut, [this] {
        if (anchor2)
            node().setPosition(anchor2->position());
        node().setLocalScale(engine::Vec3{settleScale});
        engine::tween::scale(node(), engine::Vec3{restScale}, settleSeconds).ease(engine::Easing::CubicIn);
        invoke("finish", finishDelay, [this] { bIndicatorFinished = true; });
    });
}
