// The game's program: reads its options, opens the window, and runs the first scene until the player quits.

#include "app/components.h"
#include "app/version.h"
#include "engine/assets/package.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/host/sdl_host.h"
#include "engine/render/resources/bitmap.h"
#include "engine/scene/scene.h"
#include "framework/boot/global.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <regex>

namespace {

namespace fs = std::filesystem;

struct Options {
    std::string dataFolder;
    std::string size = "540x960";
    std::string scene;
    bool offline = false;
};

/// Where saves go when no --data-dir is given, as the XDG base directories say.
std::string defaultDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return (fs::path(data) / "nockpoint").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "nockpoint").string();
    return {};
}

/// An installed or built program finds its package at ../share/nockpoint.
fs::path packageFolder() {
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "share" / "nockpoint";
}

/// Why nothing can be saved in `folder`, made first if it is missing, or nothing when it takes files.
std::optional<std::string> unwritable(const std::string& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        return error.message();
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return std::strerror(errno);
    return std::nullopt;
}

std::optional<engine::IVec2> parseSize(const std::string& text) {
    static const std::regex shape(R"(([1-9][0-9]{0,4})x([1-9][0-9]{0,4}))");
    std::smatch parts;
    if (!std::regex_match(text, parts, shape))
        return std::nullopt;
    return engine::IVec2{std::stoi(parts[1]), std::stoi(parts[2])};
}

void describeOptions(CLI::App& app, Options& options) {
    app.add_option("--data-dir", options.dataFolder, "Writable folder for saves and settings")
        ->default_str(defaultDataFolder());
    app.add_option("--size", options.size, "Window size in pixels, as WIDTHxHEIGHT")
        ->check(CLI::Validator(
            [](std::string& text) {
                return parseSize(text) ? std::string()
                                       : fmt::format("\"{}\" is no WIDTHxHEIGHT such as 540x960", text);
            },
            "WxH"))
        ->capture_default_str();
    app.add_option("--scene", options.scene, "Scene to open after start-up, for developers");
    app.add_flag("--offline", options.offline, "Play as if there were no network");
    app.set_version_flag("--version", fmt::format("nockpoint {}", gameVersion()));
}

/// The icon of the window, under the package's interface pictures. A window without one still plays, so a
/// missing or broken picture is only logged.
static_assert(sizeof(engine::Pixel) == 4, "the icon is handed over as bytes");
constexpr std::string_view windowIcon = "Resources/UI/Icon/nockpoint_256.png";

void showWindowIcon(engine::SdlHost& host, const fs::path& package) {
    const std::string file = (package / windowIcon).string();
    try {
        const engine::Bitmap icon = engine::Bitmap::fromPng(engine::readFile(file));
        host.setWindowIcon(
            {icon.width, icon.height},
            {reinterpret_cast<const std::uint8_t*>(icon.pixels.data()), icon.pixels.size() * 4});
    } catch (const std::exception& error) {
        engine::log::error("The window has no icon: {}: {}", file, error.what());
    }
}

/// Every failure is one line, so that a script or a launcher can show it.
int fail(const std::string& message) {
    fmt::print(stderr, "nockpoint: {}\n", message);
    return EXIT_FAILURE;
}

int play(const Options& options) {
    const fs::path package = packageFolder();
    if (!fs::is_directory(package))
        return fail(fmt::format("the game's package is missing at {}", package.string()));
    const std::string data = options.dataFolder.empty() ? defaultDataFolder() : options.dataFolder;
    if (data.empty())
        return fail("there is no home folder for saves: give one with --data-dir");
    if (const std::optional<std::string> reason = unwritable(data))
        return fail(fmt::format(
            "the folder for saves {} cannot be written ({}): give another with --data-dir", data, *reason));

    // A scene asked for opens once the game has booted from its first scene, which makes the services that
    // every scene needs.
    if (!options.scene.empty() && !fs::is_regular_file(package / "Scenes" / (options.scene + ".json")))
        return fail(fmt::format("there is no scene \"{}\"", options.scene));

    engine::SdlHost host({package.string(), data}, {*parseSize(options.size), !options.offline});
    showWindowIcon(host, package);
    engine::Engine engine(host);
    registerGameComponents();
    const std::string firstScene = engine::package::setting("FirstScene");
    if (options.scene != firstScene)
        Global::OpenAfterBoot(options.scene);
    if (!engine::scene::load(firstScene))
        return fail(fmt::format("the scene \"{}\" cannot be opened", firstScene));
    engine.run();
    return EXIT_SUCCESS;
}

int start(int argc, char** argv) {
    CLI::App app("Nockpoint, an archery game played with one finger.", "nockpoint");
    Options options;
    describeOptions(app, options);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return app.exit(version);
    } catch (const CLI::ParseError& error) {
        return fail(fmt::format("{} (try --help)", error.what()));
    }

    try {
        return play(options);
    } catch (const std::exception& error) {
        return fail(error.what());
    }
}

} // namespace

int main(int argc, char** argv) {
    try {
        return start(argc, argv);
    } catch (...) {
        // Not even the line that says so could be written.
        return EXIT_FAILURE;
    }
}
