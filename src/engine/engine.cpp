/*
 * Runs the game loop: each frame waits for its due time, takes the host's events, simulates the
 * world and draws it. The modules installed by the constructor share the frame steps that
 * simulate(), draw() and the destructor run at fixed points. Pausing stops a frame after its
 * events, and quitting ends all further frames.
 */
#include "engine/engine.h"

#include "engine/animation/install.h"
#include "engine/assets/asset_source.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/host/host.h"
#include "engine/host/input_feed.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/scene/time_feed.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace engine {
namespace {

/// What a left scene freed goes back to the system at once, rather than staying with the allocator for the
/// next scene, which needs other sizes.
void giveBackFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

const Engine* runningEngine = nullptr;

/// Real seconds since `start`, whatever the host's clock says.
double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

Engine::Engine(Host& host) : machine(host) {
    if (runningEngine)
        throw std::logic_error("an engine runs already, and there can be one at a time");
    time::restart();
    random::seed(host.randomSeed());
    world = std::make_unique<World>();
    render::install();
    ui::install();
    physics::install();
    animation::install();
    audio::install();
    lastFrameStart = host.clock();
    nextFrameDue = lastFrameStart + 1.0 / time::targetFrameRate();
    // Set last, so that a constructor that throws leaves no engine on record.
    runningEngine = this;
}

// The scene is destroyed before the ShutDown steps run, and the steps are cleared only after that.
// The engine gives up its place last, so another can then be made.
Engine::~Engine() {
    quit();
    world.reset();
    frame::run(frame::Step::ShutDown);
    frame::clear();
    runningEngine = nullptr;
}

void Engine::frame() {
    if (quitted)
        return;
    // Runs while paused too, which keeps lastFrameStart moving: the first frame after a pause does
    // not see the whole pause as its elapsed time.
    waitForFrame();
    handleEvents();
    // Tested again, because the events just handled may have quit or paused the engine.
    if (quitted || paused)
        return;
    machine.runPendingJobs();
    const auto start = std::chrono::steady_clock::now();
    simulate();
    timing.simulate = secondsSince(start);
    const auto drawn = std::chrono::steady_clock::now();
    draw();
    timing.draw = secondsSince(drawn);
}

void Engine::run() {
    while (!quitted)
        frame();
}

void Engine::quit() {
    if (quitted)
        return;
    // Set before the world is told, so that a quit() made during that call returns at once.
    quitted = true;
    world->quit();
}

void Engine::waitForFrame() {
    // The loop sleeps through the host until the frame is due; a late frame makes the next one due at once.
    if (machine.clock() < nextFrameDue)
        machine.waitUntil(nextFrameDue);
    const double start = machine.clock();
    // Due times advance by whole frames, so small delays do not add up. At 60 frames a second, a
    // frame due at 10.000 that starts at 10.005 makes the next due at about 10.017; one that
    // starts at 10.050 makes it due at 10.050, and the missed frames are not made up.
    nextFrameDue = std::max(nextFrameDue + 1.0 / time::targetFrameRate(), start);
    sinceLastFrame = start - lastFrameStart;
    lastFrameStart = start;
}

void Engine::handleEvents() {
    std::vector<HostEvent> input;
    bool quitAsked = false;
    // Pauses and resumes take effect in the order they came, while a quit waits until the whole
    // batch is sorted. If the batch ends paused, its input is dropped.
    for (HostEvent& event : machine.pollEvents())
        switch (event.kind) {
        case HostEvent::Kind::Pause: setPaused(true); break;
        case HostEvent::Kind::Resume: setPaused(false); break;
        case HostEvent::Kind::Quit: quitAsked = true; break;
        default: input.push_back(std::move(event)); break;
        }
    if (!paused)
        input::beginFrame(input,
                          static_cast<float>(std::min(sinceLastFrame, static_cast<double>(time::maxDelta))));
    if (quitAsked)
        quit();
}

void Engine::setPaused(bool value) {
    // A repeated pause or resume stops here, so the world and the frame steps hear of changes
    // only.
    if (paused == value)
        return;
    paused = value;
    if (paused)
        input::reset();
    world->pause(paused);
    frame::run(paused ? frame::Step::Pause : frame::Step::Resume);
}

void Engine::simulate() {
    time::beginFrame(sinceLastFrame);
    frame::run(frame::Step::BeginFrame);
    runQueuedWork();
    // A frame takes as many fixed steps as the time module grants, and the world moves before the
    // installed steps in each.
    while (time::beginFixedStep()) {
        world->fixedUpdate();
        frame::run(frame::Step::FixedStep);
    }
    time::endFixedSteps();
    frame::run(frame::Step::AfterFixedSteps);
    // New components start before the update of the same frame.
    world->startNewComponents();
    world->update();
    world->runDelayedCalls();
    world->runRoutines();
    tween::update();
    frame::run(frame::Step::Animate);
    world->lateUpdate();
    // Destruction waits until the updates, delayed calls, routines and late updates of this frame
    // are over.
    world->destroyDoomed();
    world->freeDestroyed();
    // A field's textures and meshes are most of the memory: they go with the scene that used them.
    if (scene::takeReplaced()) {
        // Comes after freeDestroyed(), so that what the left scene's objects used can count as
        // unused.
        resources().releaseUnused();
        giveBackFreedMemory();
    }
}

void Engine::draw() {
    // When the host declines to draw, nothing is presented either.
    if (!machine.beginDrawing())
        return;
    if (frame::hasWork(frame::Step::Draw)) {
        frame::run(frame::Step::Draw);
    } else {
        render::clearScreen();
    }
    machine.present();
}

} // namespace engine
