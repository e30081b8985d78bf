/*
 * Gives a test a running game on a private copy of the package. The copy is a tree of links, which
 * added scenes and resources replace or extend, and the host and the frame runner are set up on
 * top of it. Time passes only as the test runs frames.
 */
#include "support/stage.h"

#include "engine/assets/asset_source.h"
#include "engine/assets/template.h"

#include <stdexcept>

namespace support {
namespace {

namespace fs = std::filesystem;

/// The real package, as a tree of links: a test's own files replace links, never the files behind them.
std::string linkPackage(const TempFolder& folder) {
    const fs::path real = NOCKPOINT_TEST_PACKAGE;
    if (!fs::is_directory(real))
        throw std::runtime_error("the built package is missing at " + real.string());
    // A folder is visited before what lies in it, so it exists by the time its links are made.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(real)) {
        const fs::path copy = folder.path() / fs::relative(entry.path(), real);
        if (entry.is_directory())
            fs::create_directories(copy);
        else
            fs::create_symlink(entry.path(), copy);
    }
    return folder.path().string();
}

} // namespace

// The links are made while the host's arguments are worked out, so the host starts on a filled
// folder.
Stage::Stage() : host({linkPackage(packageFolder), dataFolder.path().string()}), runner(host) {}

void Stage::runFrames(int count) {
    for (int frame = 0; frame < count; ++frame)
        runner.frame();
}

void Stage::runSeconds(float seconds) {
    const double end = host.clock() + seconds;
    // Whole frames are run, so the clock may end a little past the mark; zero seconds run none.
    while (host.clock() < end)
        runner.frame();
}

void Stage::tap(engine::Vec2 position) {
    host.fingerDown(position);
    // The press gets a frame of its own, so the game sees the finger down before it is lifted.
    runFrames(1);
    host.fingerUp(position);
    runFrames(2);
}

void Stage::addResource(std::string_view fileName, std::string_view bytes) {
    addToPackage(fs::path("Resources") / fileName, bytes);
}

void Stage::addScene(std::string_view name, std::string_view json) {
    // Scenes lie beside the resources, as the package lays them out.
    addToPackage(fs::path("Scenes") / (std::string(name) + ".json"), json);
}

engine::Node& Stage::build(std::string_view json, engine::Node* parent) {
    // The counter gives each tree a fresh path, Stage/built1 and then Stage/built2, so a template
    // loaded earlier is not mistaken for the new one. The file carries .json, but the load leaves
    // it out.
    const std::string path = "Stage/built" + std::to_string(++built);
    addResource(path + ".json", json);
    const auto tree = engine::resources().load<engine::Template>(path);
    if (!tree)
        throw std::runtime_error("the template " + path + " does not load");
    return engine::instantiate(tree, parent);
}

void Stage::addToPackage(const fs::path& name, std::string_view bytes) {
    const fs::path file = packageFolder.path() / name;
    // Writing through a link would change the real package.
    if (fs::is_symlink(file))
        fs::remove(file);
    packageFolder.write(name.string(), bytes);
}

} // namespace support
