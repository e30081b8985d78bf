#pragma once

#include "engine/engine.h"
#include "engine/host/scripted_host.h"
#include "engine/scene/scene.h"
#include "support/log_watch.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

namespace support {

/// A running engine with an empty scene, on the scripted host. Its package starts as the real one, and the
/// test may add files to it. An error in the log that the test does not take fails it.
class Stage : public testing::Test {
protected:
    Stage();

    void runFrames(int count = 1);
    /// Runs frames for this much real time.
    void runSeconds(float seconds);
    /// A touch that lasts one frame, and the frames in which it ends.
    void tap(engine::Vec2 position);

    /// Adds a file to the package's resources: `addResource("Props/lamp.json", R"({...})")`.
    void addResource(std::string_view fileName, std::string_view bytes);
    void addScene(std::string_view name, std::string_view json);
    /// Instantiates a template written in place. Throws when it does not load.
    engine::Node& build(std::string_view json, engine::Node* parent = nullptr);

    LogWatch log;
    TempFolder packageFolder;
    TempFolder dataFolder;
    engine::ScriptedHost host;
    engine::Engine runner;

private:
    void addToPackage(const std::filesystem::path& name, std::string_view bytes);

    int built = 0;
};

} // namespace support
