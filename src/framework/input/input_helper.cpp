#include "framework/input/input_helper.h"

#include "engine/host/input.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::Touch;
using engine::TouchPhase;
using engine::Vec3;

Vec3 flat(engine::Vec2 position) {
    return {position.x, position.y, 0};
}

Vec3 asShareOfScreen(Vec3 position) {
    return {position.x / static_cast<float>(engine::screen::width()),
            position.y / static_cast<float>(engine::screen::height()), position.z};
}

bool anyTouchIn(TouchPhase phase) {
    return std::ranges::any_of(engine::input::touches(),
                               [=](const Touch& touch) { return touch.phase == phase; });
}

const Touch* firstTouch() {
    const auto touches = engine::input::touches();
    return touches.empty() ? nullptr : &touches.front();
}

} // namespace

bool InputHelper::IsPress() {
    return touchCount() > 0;
}

bool InputHelper::IsPressed() {
    return anyTouchIn(TouchPhase::Began);
}

bool InputHelper::IsUped() {
    return anyTouchIn(TouchPhase::Ended);
}

int InputHelper::touchCount() {
    return static_cast<int>(engine::input::touches().size());
}

Vec3 InputHelper::TouchPos() {
    const Touch* touch = firstTouch();
    return touch ? flat(touch->position) : Vec3();
}

Vec3 InputHelper::TouchPos01() {
    return asShareOfScreen(TouchPos());
}

std::vector<Vec3> InputHelper::TouchPosArray() {
    std::vector<Vec3> positions;
    for (const Touch& touch : engine::input::touches())
        positions.push_back(flat(touch.position));
    return positions;
}

Vec3 InputHelper::MousePos() {
    return flat(engine::input::pointer());
}

Vec3 InputHelper::MousePos01() {
    return asShareOfScreen(MousePos());
}

Vec3 InputHelper::tilt() {
    return engine::input::acceleration();
}

float InputHelper::TouchDeltaTime() {
    const Touch* touch = firstTouch();
    return touch ? touch->deltaTime : engine::time::delta();
}

float InputHelper::TouchDeltaRev() {
    const Touch* touch = firstTouch();
    if (!touch)
        return 1;
    const float ratio = engine::time::delta() / touch->deltaTime;
    return std::isfinite(ratio) ? ratio : 1;
}

bool InputHelper::IsPressedBackButton() {
    return engine::input::keyPressed(engine::Key::Space);
}
