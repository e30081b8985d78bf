/*
 * Plays the overlay's fade animations on request and, on a component of its own, moves the bar's
 * shine by a fixed step every frame until its flag is cleared.
 */
#include "screens/overlays/loading_view.h"

#include "engine/animation/animation.h"
#include "engine/assets/fields.h"
#include "engine/audio/audio_listener.h"
#include "engine/scene/node.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/boot/u_message.h"
#include "framework/scene/kiln_anim_utility.h"

void LoadingView::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("slide", slide)("progress", progress)("progress_highlight", progress_highlight)(
        "goCanvas", goCanvas)("t_FadeInOut", t_FadeInOut);
}

engine::Animation* LoadingView::animation() {
    // Looked up on first use, and again whenever the reference is empty.
    if (!anim)
        anim = node().get<engine::Animation>();
    return anim;
}

engine::AudioListener* LoadingView::mAudio() {
    if (!_audio)
        _audio = node().getInChildren<engine::AudioListener>(engine::Search::All);
    return _audio;
}

void LoadingView::showLoadingView(bool, std::string_view type) {
    if (type.empty())
        return;
    KilnAnimUtility::SafePlay(animation(), type == UMessage::Show ? FadeInState : FadeOutState);
}

void LoadingSlide::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("rt_slide", rt_slide)("STEP", STEP);
}

void LoadingSlide::start() {
    if (!rt_slide)
        return;
    width = rt_slide->rect().size().x;
    // The starting y and z are kept, so that sliding changes x alone.
    localPos = rt_slide->node().localPosition();
    progress = startX;
    flag = true;
    startRoutine(slideLoop());
}

engine::Routine LoadingSlide::slideLoop() {
    // The flag is tested after the wait, so the first step is made in any case.
    do {
        // With a STEP of 4, a shine at 4 would reach 8, past wrapX, and goes back to -100 instead.
        float x = progress + STEP;
        if (x > wrapX)
            x = startX;
        progress = x;
        rt_slide->node().setLocalPosition({x, localPos.y, localPos.z});
        co_yield engine::nextFrame;
    } while (flag);
}
