/*
 * Runs the game on a real machine through SDL: a window, mouse and touch, sensors, vibration and
 * the system's clocks. Machine starts SDL and holds the opened devices, the window needs the video
 * subsystem that Machine started, and Pointers needs the window to convert positions. pollEvents
 * drains SDL's queue once a call, handles window, key and text events itself and passes the rest
 * to Pointers, which appends fingers, hovering and wheel turns to the same list. Minimising the
 * window sends a pause and also stops beginDrawing until the window is restored.
 */
#include "engine/host/sdl_host.h"

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/host/gl_window.h"

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <thread>

namespace engine {
namespace {

// The same mask starts and quits them, which keeps SDL's count for each subsystem balanced.
constexpr Uint32 subsystems = SDL_INIT_EVENTS | SDL_INIT_SENSOR | SDL_INIT_HAPTIC;
constexpr const char* deviceIdFileName = "device_id";
// On SDL's scale from 0 to 1.
constexpr float vibrationStrength = 0.75f;

/// The game's languages by their English names, as its string tables are named.
constexpr std::array<std::pair<const char*, const char*>, 14> languageNames{{
    {"en", "English"},
    {"de", "German"},
    {"fr", "French"},
    {"es", "Spanish"},
    {"it", "Italian"},
    {"pt", "Portuguese"},
    {"ru", "Russian"},
    {"ja", "Japanese"},
    {"ko", "Korean"},
    {"zh", "Chinese"},
    {"nl", "Dutch"},
    {"pl", "Polish"},
    {"tr", "Turkish"},
    {"ar", "Arabic"},
}};

// Trailing white space is cut from the stored id, since the file is written with a line break. A
// file that is blank counts as missing and is replaced. A new id is four pieces of eight
// hexadecimal digits, padded with zeros, so 32 characters.
std::string readOrMakeDeviceId(const std::filesystem::path& file) {
    if (std::filesystem::exists(file)) {
        std::string stored = readFile(file.string());
        while (!stored.empty() && std::isspace(static_cast<unsigned char>(stored.back())))
            stored.pop_back();
        if (!stored.empty())
            return stored;
    }
    std::random_device entropy;
    std::string made;
    for (int piece = 0; piece < 4; ++piece)
        made += fmt::format("{:08x}", entropy());
    writeFileAtomically(file.string(), made + "\n");
    return made;
}

/// The largest size of the same shape that fits the display's usable area.
IVec2 fitted(IVec2 wanted) {
    // The video subsystem must be running, as SDL is asked for its first display. If it gives no
    // usable area, the wanted size stands.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return wanted;
    // The 1.0 keeps a small window from being enlarged. A wanted 540x960 on a usable area of
    // 1920x900 gives a scale of 0.9375 and a window of 506x900.
    const double scale = std::min({1.0, double(usable.w) / wanted.x, double(usable.h) / wanted.y});
    return {std::max(1, int(wanted.x * scale)), std::max(1, int(wanted.y * scale))};
}

// The kernel's figure for the first core is in kilohertz, so 3600000 gives 3600. Where that file
// is missing, the first "cpu MHz" line of /proc/cpuinfo serves, and atoi drops its fraction. Zero
// means that neither told.
int processorMhz() {
    std::ifstream fastest("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    if (long kilohertz = 0; fastest >> kilohertz)
        return int(kilohertz / 1000);
    std::ifstream info("/proc/cpuinfo");
    for (std::string line; std::getline(info, line);)
        if (line.starts_with("cpu MHz"))
            if (const auto colon = line.find(':'); colon != std::string::npos)
                return std::atoi(line.c_str() + colon + 1);
    return 0;
}

// A variable set to nothing counts as unset.
bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

/// The variable that names the display SDL opens, with its value.
std::string namedDisplay() {
    for (const char* variable : {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY", "DISPLAY"})
        if (isSet(variable))
            return fmt::format("{}={}", variable, std::getenv(variable));
    return "no display";
}

/// Said before SDL tries each window system in turn and complains of each on its own line. A display that
/// only DISPLAY names is X's: were it to fail, Wayland's library would add a complaint of its own.
void requireDisplay() {
    // A driver that was named outright may need no display at all, as the offscreen one does not,
    // so the choice is left to SDL.
    if (isSet("SDL_VIDEODRIVER"))
        return;
    if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY"))
        throw std::runtime_error(
            "there is no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    if (!isSet("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
}

} // namespace

/// SDL's subsystems other than video, which the window holds, and the devices opened through them.
struct SdlHost::Machine {
    // When a constructor throws, the destructor does not run, so each failing step here quits what
    // was started before it. The devices are opened last, after the last throw.
    Machine() {
        requireDisplay();
        if (SDL_InitSubSystem(subsystems) != 0)
            throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            // Copied before anything else is called, because SDL keeps one error text and a later
            // call may replace it.
            const std::string reason = SDL_GetError();
            SDL_QuitSubSystem(subsystems);
            throw std::runtime_error(
                fmt::format("there is no display to open a window on at {} ({})", namedDisplay(), reason));
        }
        // SDL falls back to drawing offscreen, which would run the game unseen; only a test asks for that.
        const std::string driver = SDL_GetCurrentVideoDriver();
        if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            SDL_QuitSubSystem(subsystems);
            throw std::runtime_error("there is no display to open a window on");
        }
        // The first gyroscope and the first accelerometer are taken and further ones are left
        // closed. A machine without them is no error: the pointers stay null.
        for (int sensor = 0; sensor < SDL_NumSensors(); ++sensor) {
            const SDL_SensorType type = SDL_SensorGetDeviceType(sensor);
            if (type == SDL_SENSOR_GYRO && !gyroscope)
                gyroscope = SDL_SensorOpen(sensor);
            else if (type == SDL_SENSOR_ACCEL && !accelerometer)
                accelerometer = SDL_SensorOpen(sensor);
        }
        if (SDL_NumHaptics() > 0)
            haptic = SDL_HapticOpen(0);
        // A device that cannot rumble is closed and forgotten, so that hasVibrator answers no.
        if (haptic && SDL_HapticRumbleInit(haptic) != 0) {
            SDL_HapticClose(haptic);
            haptic = nullptr;
        }
    }

    // The devices close while their subsystems still run. SDL_Quit then shuts down whatever is
    // left, whatever its count, so the window has to be gone by now.
    ~Machine() {
        if (haptic)
            SDL_HapticClose(haptic);
        for (SDL_Sensor* sensor : {gyroscope, accelerometer})
            if (sensor)
                SDL_SensorClose(sensor);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_QuitSubSystem(subsystems);
        SDL_Quit();
    }

    // SDL writes three floats starting at x, which relies on Vec3 keeping x, y and z next to each
    // other. A missing sensor and a failed reading both give nothing.
    std::optional<Vec3> read(SDL_Sensor* sensor) const {
        Vec3 value;
        if (!sensor || SDL_SensorGetData(sensor, &value.x, 3) != 0)
            return std::nullopt;
        return value;
    }

    SDL_Sensor* gyroscope = nullptr;     ///< Owned.
    SDL_Sensor* accelerometer = nullptr; ///< Owned.
    SDL_Haptic* haptic = nullptr;        ///< Owned.
};

/// Turns SDL's mouse and touches, in window points from the top left, into fingers in viewport pixels.
struct SdlHost::Pointers {
    static constexpr int mouseFinger = 0;

    SdlHost& host;
    bool mouseDown = false;
    // From SDL's id to the small one that the game sees; an entry lasts from the finger's press to
    // its lift.
    std::map<SDL_FingerID, int> fingers;

    // On a high-density display a window 800 points wide may have 1600 pixels, and then x = 100
    // becomes 200. The lower bound of 1 avoids dividing by zero.
    Vec2 fromWindowPoint(int x, int y) const {
        int pointsWide = 0;
        int pointsHigh = 0;
        SDL_GetWindowSize(host.window->handle(), &pointsWide, &pointsHigh);
        const IVec2 pixels = host.windowSize();
        const Vec2 scale{float(pixels.x) / std::max(1, pointsWide),
                         float(pixels.y) / std::max(1, pointsHigh)};
        return fromWindowPixel({x * scale.x, y * scale.y});
    }

    // Flips y and takes off the bar at the side. In a window of 1000x1000 the viewport starts at x
    // = 125, so the pixel (125, 100) from the top left becomes (0, 900). Positions over the bars
    // are not clamped: they come out negative or beyond the viewport's width.
    Vec2 fromWindowPixel(Vec2 pixel) const {
        const Viewport viewport = host.viewport();
        return {pixel.x - float(viewport.origin.x),
                float(host.windowSize().y) - pixel.y - float(viewport.origin.y)};
    }

    Vec2 fromTouch(const SDL_TouchFingerEvent& touch) const {
        // SDL gives touches as fractions of the window, from 0 to 1, so they scale by pixels and
        // skip the step through points.
        const IVec2 pixels = host.windowSize();
        return fromWindowPixel({touch.x * float(pixels.x), touch.y * float(pixels.y)});
    }

    /// The smallest id that no finger and no held mouse button has.
    int freeFinger() const {
        // The search ends because finitely many ids are taken. With fingers 0 and 2 down, the next
        // one gets 1.
        for (int candidate = 0;; ++candidate) {
            bool taken = mouseDown && candidate == mouseFinger;
            for (const auto& [sdl, ours] : fingers)
                taken = taken || ours == candidate;
            if (!taken)
                return candidate;
        }
    }

    void take(const SDL_Event& event, std::vector<HostEvent>& out) {
        using Kind = HostEvent::Kind;
        switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive on their own; SDL's mouse copies of them would count twice.
            if (event.button.which == SDL_TOUCH_MOUSEID)
                break;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (event.button.button == SDL_BUTTON_RIGHT && down)
                out.push_back({.kind = Kind::KeyDown, .key = Key::Secondary});
            // A press while the button is already held, or a release without a press, is dropped,
            // so downs and ups of the mouse alternate.
            if (event.button.button != SDL_BUTTON_LEFT || down == mouseDown)
                break;
            mouseDown = down;
            out.push_back({down ? Kind::FingerDown : Kind::FingerUp, mouseFinger,
                           fromWindowPoint(event.button.x, event.button.y)});
            break;
        }
        case SDL_MOUSEMOTION:
            // With the button held the mouse drags its finger; otherwise it just moves the
            // pointer.
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                out.push_back({mouseDown ? Kind::FingerMove : Kind::Hover, mouseFinger,
                               fromWindowPoint(event.motion.x, event.motion.y)});
            break;
        case SDL_MOUSEWHEEL: {
            // With natural scrolling SDL reports both axes reversed, and this turns them back.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            out.push_back({.kind = Kind::Wheel,
                           .position = {flip * float(event.wheel.x), flip * float(event.wheel.y)}});
            break;
        }
        case SDL_FINGERDOWN: {
            // Chosen before the finger is entered in the map, so that it does not find itself
            // taken.
            const int finger = freeFinger();
            fingers[event.tfinger.fingerId] = finger;
            out.push_back({Kind::FingerDown, finger, fromTouch(event.tfinger)});
            break;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // A move or lift of a finger whose press was not seen here has no id to report and is
            // dropped.
            const auto found = fingers.find(event.tfinger.fingerId);
            if (found == fingers.end())
                break;
            const bool up = event.type == SDL_FINGERUP;
            // The event is made before the entry goes, since it reads the id from it. After that
            // the id is free again, and input accepts it anew even within the same frame.
            out.push_back({up ? Kind::FingerUp : Kind::FingerMove, found->second, fromTouch(event.tfinger)});
            if (up)
                fingers.erase(found);
            break;
        }
        default: break;
        }
    }
};

namespace {

std::optional<Key> keyOf(SDL_Keycode code) {
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    default: return std::nullopt;
    }
}

} // namespace

// The base comes first and creates the data folder, which the device id needs. Members are then
// made in the order in which the class declares them, not in the order of this list. The machine
// has to precede the window, because fitted asks SDL about the display.
SdlHost::SdlHost(Folders folders, Options options)
    : Host(std::move(folders)), options(options),
      id(readOrMakeDeviceId(std::filesystem::path(dataFolder()) / deviceIdFileName)),
      machine(std::make_unique<Machine>()),
      window(std::make_unique<GlWindow>("Nockpoint", fitted(options.windowSize), GlWindow::Kind::Shown)),
      pointers(std::make_unique<Pointers>(Pointers{*this})) {
    log::info("A window of {}x{} pixels on SDL's {} driver", windowSize().x, windowSize().y,
              SDL_GetCurrentVideoDriver());
}

// The order is spelled out because each depends on the next: the pointers use the window, and the
// window with its context must go before the machine shuts SDL down.
SdlHost::~SdlHost() {
    pointers.reset();
    window.reset();
    machine.reset();
}

void SdlHost::setWindowIcon(IVec2 size, std::span<const std::uint8_t> rgba) {
    window->setIcon(size, rgba);
}

double SdlHost::clock() const {
    // A steady clock, so setting the system's time does not make the game jump.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

std::int64_t SdlHost::utcMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void SdlHost::waitUntil(double moment) {
    // A moment already past returns at once, so a late frame is not delayed further.
    const double wait = moment - clock();
    if (wait > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

std::uint64_t SdlHost::randomSeed() const {
    std::random_device entropy;
    // Two draws of 32 bits fill the upper and the lower half.
    return (std::uint64_t(entropy()) << 32) | entropy();
}

std::vector<HostEvent> SdlHost::pollEvents() {
    std::vector<HostEvent> events;
    bool quitting = false;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        switch (event.type) {
        // SDL turns SIGINT and SIGTERM into this too.
        case SDL_QUIT: quitting = true; break;
        case SDL_WINDOWEVENT:
            // The tests against minimised compare with the state before this event, which is why
            // it is updated below them. A second minimise in a row therefore sends no second
            // pause.
            if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                quitting = true;
            else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised)
                events.push_back({.kind = HostEvent::Kind::Pause});
            else if (event.window.event == SDL_WINDOWEVENT_RESTORED && minimised)
                events.push_back({.kind = HostEvent::Kind::Resume});
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                event.window.event == SDL_WINDOWEVENT_RESTORED)
                minimised = event.window.event == SDL_WINDOWEVENT_MINIMIZED;
            break;
        case SDL_KEYDOWN:
            // The system's repeats of a held key are left out, so one press is one event.
            if (const auto key = keyOf(event.key.keysym.sym); key && !event.key.repeat)
                events.push_back({.kind = HostEvent::Kind::KeyDown, .key = *key});
            break;
        case SDL_TEXTINPUT: events.push_back({.kind = HostEvent::Kind::Text, .text = event.text.text}); break;
        default: pointers->take(event, events); break;
        }
    }
    // Closing the window and a signal may come together; the game hears of quitting once, last.
    if (quitting)
        events.push_back({.kind = HostEvent::Kind::Quit});
    return events;
}

IVec2 SdlHost::windowSize() const {
    return window->drawableSize();
}

bool SdlHost::beginDrawing() {
    // No context is made current then, so the caller must not draw.
    if (minimised)
        return false;
    window->makeCurrent();
    return true;
}

void SdlHost::present() {
    window->swap();
}

void SdlHost::keepScreenAwake() {
    SDL_DisableScreenSaver();
}

std::string SdlHost::language() const {
    std::string code;
    // The first locale is the user's preferred one. Its language is copied before the list is
    // freed. SDL keeps the country apart from it, so Austrian German arrives as "de" and matches
    // exactly.
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language)
            code = lowerCase(locales[0].language);
        SDL_free(locales);
    }
    for (const auto& [prefix, name] : languageNames)
        if (code == prefix)
            return name;
    // The string tables fall back to English too.
    return "English";
}

DeviceFigures SdlHost::deviceFigures() const {
    // A desktop's graphics share its memory as far as the game can tell.
    return {GraphicsApi::OpenGLES3, SDL_GetSystemRAM(), processorMhz()};
}

std::optional<Vec3> SdlHost::gyroscope() const {
    return machine->read(machine->gyroscope);
}

Vec3 SdlHost::accelerometer() const {
    // SDL gives metres a second squared; the game counts in gravities. Without a sensor, the device stands
    // up.
    if (const auto reading = machine->read(machine->accelerometer))
        return *reading / SDL_STANDARD_GRAVITY;
    return {0, -1, 0};
}

bool SdlHost::hasVibrator() const {
    return machine->haptic != nullptr;
}

void SdlHost::vibrate(std::int64_t milliseconds) {
    // Without the lower bound a negative length would wrap when made unsigned: -1 would become
    // more than four billion milliseconds.
    if (machine->haptic && milliseconds > 0)
        SDL_HapticRumblePlay(machine->haptic, vibrationStrength, Uint32(milliseconds));
}

void SdlHost::openPage(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) != 0)
        log::warning("Cannot open the page {}: {}", address, SDL_GetError());
}

void SdlHost::terminateProcess() {
    // Leaves without running destructors or exit handlers, so the window and SDL are not shut down
    // in order.
    std::_Exit(EXIT_SUCCESS);
}

} // namespace engine
