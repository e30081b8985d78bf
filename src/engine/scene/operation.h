#pragma once

#include <functional>
#include <memory>

namespace engine {

/// Work that takes frames. A routine waits for it by yielding its shared pointer.
class Operation {
public:
    virtual ~Operation() = default;

    virtual bool isDone() const = 0;
    /// From 0 to 1.
    virtual float progress() const { return isDone() ? 1 : 0; }
};

/// Runs `work` at the start of the next frame, before any component.
void atNextFrame(std::function<void()> work);

/// An operation that has a result when it is done. A failure leaves the result at its default.
template <class Result>
class Request final : public Operation {
public:
    /// Starts a request that `produce` answers at the start of the next frame.
    static std::shared_ptr<Request> start(std::function<Result()> produce) {
        auto request = std::make_shared<Request>();
        atNextFrame([request, produce = std::move(produce)] {
            request->done = true;
            request->value = produce();
        });
        return request;
    }

    bool isDone() const override { return done; }
    const Result& result() const { return value; }

private:
    Result value{};
    bool done = false;
};

} // namespace engine
