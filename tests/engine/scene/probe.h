#pragma once

#include "engine/assets/fields.h"
#include "engine/scene/node.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace probe {

/// What the probes heard, in order: "awake rig", "start bow", ...
inline std::vector<std::string> journal;

/// Writes each callback that it hears into the journal, under its label, and throws in the one it is told to.
class Probe : public engine::Component {
public:
    void describe(engine::Fields& fields) override { fields("label", label)("throwIn", throwIn); }

    std::string label;
    std::string throwIn;
    int updates = 0;
    int fixedUpdates = 0;

protected:
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override {
        ++updates;
        note("update");
    }
    void fixedUpdate() override { ++fixedUpdates; }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onParentChanged() override { note("moved"); }
    void onApplicationPause(bool paused) override { note(paused ? "pause" : "resume"); }
    void onApplicationQuit() override { note("quit"); }

private:
    void note(const std::string& what) {
        journal.push_back(what + " " + label);
        if (what == throwIn)
            throw std::runtime_error(label + " fails in " + what);
    }
};

inline std::vector<std::string> take() {
    return std::exchange(journal, {});
}

} // namespace probe
