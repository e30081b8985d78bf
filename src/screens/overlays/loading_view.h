#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

#include <string_view>

namespace engine {
class Animation;
class AudioListener;
class Image;
class RectTransform;
} // namespace engine

class LoadingSlide;

/// The overlay that covers the screen while a level loads. It fades in on "in" and out on anything else.
class LoadingView final : public engine::Component {
public:
    static constexpr const char* FadeInState = "LoadingFadeIn";
    static constexpr const char* FadeOutState = "LoadingFadeOut";

    void describe(engine::Fields& fields) override;

    /// Nothing for an empty type. The overlay is never muted by itself.
    void showLoadingView(bool mute, std::string_view type);
    void setMute(bool) {}
    /// The bar slides on its own; the progress is not shown.
    void reportProgress(float) {}

    engine::AudioListener* mAudio();

private:
    engine::Animation* animation();

    engine::Ref<LoadingSlide> slide;
    engine::Ref<engine::Image> progress;
    engine::Ref<engine::Image> progress_highlight;
    engine::Ref<engine::Node> goCanvas;
    engine::Ref<engine::Animation> anim;
    engine::Ref<engine::AudioListener> _audio;
    float t_FadeInOut = 0;
};

/// The shine that runs along the loading bar, over and over.
class LoadingSlide final : public engine::Component {
public:
    /// Where the shine starts again, and the x past which it wraps.
    static constexpr float startX = -100;
    static constexpr float wrapX = 5;

    void describe(engine::Fields& fields) override;

    /// Stops the shine at the next frame.
    void jumpLoop() { flag = false; }

    float position() const { return progress; }

private:
    void start() override;
    engine::Routine slideLoop();

    bool flag = false;
    engine::Ref<engine::RectTransform> rt_slide;
    /// Units a frame.
    float STEP = 0;
    float width = 0;
    engine::Vec3 localPos;
    float progress = 0;
};
