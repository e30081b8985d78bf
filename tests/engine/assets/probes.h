#pragma once

#include "engine/assets/bound_action.h"
#include "engine/assets/fields.h"
#include "engine/scene/world.h"
#include "support/stage.h"

#include <string>
#include <vector>

namespace probes {

/// What the probes did, in order, across every tree of the test.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

/// A component with a field of each kind that the tests look at, which notes when it loads and wakes.
class Probe final : public engine::Component {
public:
    void describe(engine::Fields& fields) override {
        fields("count", count)("label", label)("target", target)("partner", partner)("onPoke", onPoke);
        fields.action("poke", [this](const std::string& argument) { poked.push_back(argument); });
    }
    void beforeSave() override { ++saves; }
    void afterLoad() override { journal().push_back("afterLoad " + node().name()); }

    int count = 0;
    std::string label;
    engine::Ref<engine::Node> target;
    engine::Ref<Probe> partner;
    engine::BoundAction onPoke;

    int saves = 0;
    int partnerCountWhenAwake = -1;
    std::vector<std::string> poked;

protected:
    void awake() override {
        journal().push_back("awake " + node().name());
        if (partner)
            partnerCountWhenAwake = partner->count;
    }
};

/// Another kind, for what a node may carry besides a probe.
class Marker final : public engine::Component {
public:
    void describe(engine::Fields& fields) override { fields("weight", weight); }

    float weight = 1;
};

/// A stage that knows the probes by name.
class ProbeStage : public support::Stage {
protected:
    ProbeStage() { engine::registerComponents<Probe, Marker>(); }

    static Probe& probeOn(const engine::Node& node, std::string_view path = ".") {
        const engine::Node* found = node.find(path);
        if (!found)
            throw std::runtime_error("no node at " + std::string(path));
        return found->require<Probe>();
    }
};

} // namespace probes
