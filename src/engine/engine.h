#pragma once

#include <memory>

namespace engine {

class Host;
class World;

/// Drives the scene on a host, frame by frame. There is one at a time, and its host outlives it.
class Engine {
public:
    explicit Engine(Host& host);
    /// Quits, if it has not yet, and destroys the scene.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Waits until a frame is due and runs it. While the application is paused, it only waits.
    void frame();
    /// Runs frames until the host asks to quit.
    void run();

    /// Tells every component that the application is quitting; no frame runs after it.
    void quit();
    bool hasQuit() const { return quitted; }

    /// What the last frame that ran took, in real seconds: the game's logic and physics apart from its
    /// drawing, so that a benchmark can tell the two apart. A paused frame leaves it as it was.
    struct FrameTiming {
        double simulate = 0;
        double draw = 0;
    };
    const FrameTiming& lastFrameTiming() const { return timing; }

private:
    void waitForFrame();
    void handleEvents();
    void setPaused(bool value);
    void simulate();
    void draw();

    Host& machine;
    std::unique_ptr<World> world;
    double nextFrameDue = 0;
    double lastFrameStart = 0;
    double sinceLastFrame = 0; ///< Real seconds, uncapped.
    bool paused = false;
    bool quitted = false;
    FrameTiming timing;
};

} // namespace engine
