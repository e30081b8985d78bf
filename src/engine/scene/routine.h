#pragma once

#include "engine/scene/operation.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <variant>

namespace engine {

/// Waits for this much game time, and at least until the next frame.
struct Seconds {
    float count = 0;
};

struct Frames {
    int count = 1;
};

inline constexpr Frames nextFrame{1};

/// What a routine is waiting for.
using Wait = std::variant<Frames, Seconds, std::shared_ptr<const Operation>>;

/// A routine that a component is running. The default handle names none.
class RoutineHandle {
public:
    struct Run;

    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<Run> run) : run(std::move(run)) {}

    bool isRunning() const;
    /// A routine may stop itself: it then ends at its next `co_yield`.
    void stop();

    /// Done once the routine has ended or was stopped; null for the default handle.
    std::shared_ptr<const Operation> operation() const;

private:
    std::shared_ptr<Run> run;
};

/// A procedure spread over frames. It yields what it waits for: `nextFrame`, `Frames`, `Seconds`, an
/// operation, the handle of a running routine, or another `Routine`, which then runs as part of it.
///
/// Take parameters by value, and never make a capturing lambda a routine.
class [[nodiscard]] Routine {
public:
    struct promise_type;

    Routine() = default;
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(coroutine); }

    /// For schedulers: runs to the next wait and returns true, or to the end and returns false. An exception
    /// ends the routine and goes to the caller.
    bool resume();
    /// For schedulers: valid after `resume` returned true.
    const Wait& waitingFor() const;

private:
    explicit Routine(std::coroutine_handle<promise_type> coroutine) : coroutine(coroutine) {}

    std::coroutine_handle<promise_type> coroutine;
};

struct Routine::promise_type {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }

    std::suspend_always yield_value(Frames frames) { return waitFor(frames); }
    std::suspend_always yield_value(Seconds seconds) { return waitFor(seconds); }
    std::suspend_always yield_value(const RoutineHandle& other) { return waitFor(other.operation()); }
    template <class Kind>
    std::suspend_always yield_value(const std::shared_ptr<Kind>& operation) {
        return waitFor(std::shared_ptr<const Operation>(operation));
    }
    std::suspend_always yield_value(Routine&& routine) {
        inner = std::move(routine);
        return waitFor(nextFrame);
    }

    std::suspend_always waitFor(Wait next) {
        wait = std::move(next);
        return {};
    }

    Wait wait;
    Routine inner;
    std::exception_ptr failure;
};

} // namespace engine
