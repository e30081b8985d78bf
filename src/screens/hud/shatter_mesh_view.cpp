#include "screens/hud/shatter_mesh_view.h"

#include "engine/assets/fields.h"
#include "engine/math/rotation.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "framework/scene/kiln_utils.h"

#include <algorithm>
#include <string>

void ShatterMeshView::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("imgFull", imgFull)("goHurtPart", goHurtPart)("imgRed", imgRed)("imgGrey", imgGrey)("txtCur",
                                                                                               txtCur);
    fields("curve", curve)("animTime", animTime)("hideIfZero", hideIfZero);
}

void ShatterMeshView::lateUpdate() {
    // After the cameras have moved for the frame, before it is drawn.
    faceCamera();
}

void ShatterMeshView::faceCamera() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera)
        return;
    // A world canvas shows its face along its own z, as a camera looks: z points away from the eye.
    engine::Vec3 away = node().position() - camera->node().position();
    away.y = 0;
    // Straight above or below the bar there is no side to turn to; it keeps its last turn.
    if (glm::dot(away, away) < 1e-8f)
        return;
    node().setRotation(engine::lookRotation(glm::normalize(away), engine::axis::up));
}

void ShatterMeshView::init(int total) {
    node().setActive(true);
    curValue = totalValue = total;
    if (txtCur)
        txtCur->text = std::to_string(total);
    if (imgFull)
        imgFull->node().setActive(true);
    if (goHurtPart)
        goHurtPart->setActive(false);
    curRedTop = RED_TOP;
    curGreyTop = GREY_TOP;
    faceCamera();
}

void ShatterMeshView::hurt(int damage) {
    // A target that stands the whole match is hit on after its points are drained, and its view hidden.
    if (totalValue <= 0 || curValue <= 0)
        return;
    if (curValue == totalValue) {
        if (imgFull)
            imgFull->node().setActive(false);
        if (goHurtPart)
            goHurtPart->setActive(true);
        KilnUtils::Set_Top(imgRed.get(), -RED_TOP);
        KilnUtils::Set_Bottom(imgRed.get(), RED_BOTTOM);
        KilnUtils::Set_Top(imgGrey.get(), -GREY_TOP);
        KilnUtils::Set_Bottom(imgGrey.get(), GREY_BOTTOM);
    }
    damage = std::min(damage, curValue);
    curValue -= damage;
    if (txtCur)
        txtCur->text = std::to_string(curValue);

    const float target = curRedTop + static_cast<float>(damage) / static_cast<float>(totalValue) * HEIGHT;
    if (!node().isActive()) {
        // Out of sight the bars take their new length at once.
        KilnUtils::Set_Top(imgRed.get(), -target);
        KilnUtils::Set_Top(imgGrey.get(), -target);
        curRedTop = curGreyTop = target;
        return;
    }
    startRoutine(drain(imgRed, &curRedTop, target));
    startRoutine(drainGrey(target));
}

engine::Routine ShatterMeshView::drain(engine::Ref<engine::Image> layer, float* top, float target) {
    const float from = *top;
    for (float seconds = 0; seconds < animTime; seconds += engine::time::delta()) {
        // An inset from the top is a negative offset of the upper edge.
        KilnUtils::Set_Top(layer.get(), -(from + curve.evaluate(std::clamp(seconds / animTime, 0.f, 1.f)) *
                                                     (target - from)));
        co_yield engine::nextFrame;
    }
    KilnUtils::Set_Top(layer.get(), -target);
    *top = target;
}

engine::Routine ShatterMeshView::drainGrey(float target) {
    co_yield engine::Seconds{animTime};
    for (float seconds = 0, from = curGreyTop; seconds < animTime; seconds += engine::time::delta()) {
        KilnUtils::Set_Top(imgGrey.get(), -(from + curve.evaluate(std::clamp(seconds / animTime, 0.f, 1.f)) *
                                                       (target - from)));
        co_yield engine::nextFrame;
    }
    KilnUtils::Set_Top(imgGrey.get(), -target);
    curGreyTop = target;
    if (curValue <= 0 && hideIfZero)
        node().setActive(false);
}
