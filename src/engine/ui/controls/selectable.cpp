#include "engine/ui/controls/selectable.h"

#include "engine/assets/fields.h"
#include "engine/scene/time.h"
#include "engine/ui/graphics/graphic.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {
namespace {

/// How long a control takes to go fully down under the finger, and to come back up.
constexpr float giveSeconds = 0.08f;

} // namespace

void Selectable::describe(Fields& fields) {
    Widget::describe(fields);
    fields("interactable", interactable)("pressedScale", pressedScale)("disabledTint", disabledTint);
}

void Selectable::handDown(Inherited& inherited) const {
    if (!interactable)
        inherited.tint = inherited.tint * disabledTint;
    // The give is only seen: the finger still finds the control where it stands.
    if (give <= 0 || inherited.forHits)
        return;
    const Vec3 centre = transformPoint(inherited.worldToCanvas * node().worldMatrix(),
                                       Vec3(rectTransform().rect().center(), 0));
    const float scale = 1 + (pressedScale - 1) * give;
    const Mat4 shrink = glm::translate(Mat4(1), centre) * glm::scale(Mat4(1), Vec3(scale, scale, 1)) *
                        glm::translate(Mat4(1), -centre);
    inherited.worldToCanvas = shrink * inherited.worldToCanvas;
}

void Selectable::awake() {
    // Its own graphic is what the finger finds, whatever that graphic says.
    if (Graphic* own = node().get<Graphic>())
        own->raycastTarget = true;
}

void Selectable::update() {
    const float wanted = pressed && interactable ? 1.0f : 0.0f;
    const float step = time::realDelta() / giveSeconds;
    give = wanted > give ? std::min(wanted, give + step) : std::max(wanted, give - step);
}

void Selectable::onDisable() {
    pressed = false;
    give = 0;
}

} // namespace engine
