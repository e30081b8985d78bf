/*
 * Runs coroutines one step at a time for a scheduler. A `Routine` is the sole owner of its
 * coroutine frame, and a yielded routine is stored in the promise and driven to its end before the
 * outer one goes on. Handles share a `Run`, through which a routine can be stopped.
 */
#include "engine/scene/routine.h"

#include "engine/scene/world.h"

#include <stdexcept>
#include <utility>

namespace engine {

Routine::Routine(Routine&& other) noexcept : coroutine(std::exchange(other.coroutine, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (coroutine)
            coroutine.destroy();
        coroutine = std::exchange(other.coroutine, {});
    }
    return *this;
}

Routine::~Routine() {
    if (coroutine)
        coroutine.destroy();
}

bool Routine::resume() {
    if (!coroutine || coroutine.done())
        return false;
    promise_type& promise = coroutine.promise();
    try {
        while (true) {
            // A routine that was yielded runs as part of this one, from its first step on.
            if (promise.inner) {
                if (promise.inner.resume())
                    return true;
                promise.inner = Routine();
            }
            coroutine.resume();
            if (promise.failure)
                std::rethrow_exception(std::exchange(promise.failure, nullptr));
            if (coroutine.done())
                return false;
            // With an inner routine just yielded, the loop goes round, so its first step runs in
            // this same call.
            if (!promise.inner)
                return true;
        }
    } catch (...) {
        // An exception ends the routine, and the routines that it was running.
        coroutine.destroy();
        // Cleared so that the destructor does not destroy the frame again and a later `resume`
        // returns false.
        coroutine = {};
        throw;
    }
}

const Wait& Routine::waitingFor() const {
    if (!coroutine || coroutine.done())
        throw std::logic_error("a routine that has ended waits for nothing");
    const promise_type& promise = coroutine.promise();
    // Goes down to the innermost routine, whose wait is the one that counts.
    return promise.inner ? promise.inner.waitingFor() : promise.wait;
}

void RoutineHandle::Run::stop() {
    stopped = true;
    // A frame must not be destroyed while it is executing, so a routine stopping itself is only
    // marked here.
    if (!resuming)
        end();
}

void RoutineHandle::Run::end() {
    ended = true;
    awaited.reset();
    routine = Routine();
}

bool RoutineHandle::isRunning() const {
    return run && !run->ended && !run->stopped;
}

void RoutineHandle::stop() {
    if (run)
        run->stop();
}

std::shared_ptr<const Operation> RoutineHandle::operation() const {
    return run;
}

} // namespace engine
