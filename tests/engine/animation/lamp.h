#pragma once

#include "engine/animation/animation.h"
#include "engine/assets/fields.h"
#include "engine/scene/time.h"
#include "support/stage.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace lamp {

/// Something for clips to drive: a field of each kind that they reach, and an action for events.
class Lamp final : public engine::Component {
public:
    void describe(engine::Fields& fields) override {
        fields("brightness", brightness)("tint", tint)("lit", lit)("count", count)("offset", offset)("label",
                                                                                                     label);
        fields.action("ring", [this](const std::string& argument) { rings.push_back(argument); });
    }
    void afterAnimated() override { ++animatedCount; }

    float brightness = 0;
    engine::Color tint = engine::colors::red;
    bool lit = false;
    int count = 0;
    engine::Vec3 offset;
    std::string label;

    std::vector<std::string> rings;
    int animatedCount = 0;
};

/// A component with no fields, for a clip to switch on and off.
class Switch final : public engine::Component {};

/// A stage whose frames last a tenth of a second of game time, and that knows the lamp by name.
class LampStage : public support::Stage {
protected:
    static constexpr float frame = 0.1f;
    static constexpr float within = 1e-3f;

    LampStage() {
        engine::registerComponents<Lamp, Switch>();
        engine::time::setTargetFrameRate(10);
        // The frame already due was timed at the old rate.
        runFrames(1);
    }

    void addClip(std::string_view path, std::string_view json) {
        addResource(std::string(path) + ".clip.json", json);
    }

    static Lamp& lampOf(engine::Node& node, std::string_view path = ".") {
        return node.find(path)->require<Lamp>();
    }
};

} // namespace lamp
