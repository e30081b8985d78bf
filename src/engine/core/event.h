#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// Names one handler of an `Event`. The default names none.
enum class Subscription {};

/// A list of handlers that are called in the order added.
template <class... Args>
class Event {
public:
    Event() = default;
    /// A call that is under way when the event goes calls no more handlers.
    ~Event() { clear(); }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    Subscription add(std::function<void(Args...)> handler) {
        entries.push_back({Subscription{++added}, std::make_shared<Handler>(std::move(handler))});
        return entries.back().subscription;
    }

    void remove(Subscription subscription) {
        std::erase_if(entries, [=](const Entry& entry) {
            return entry.subscription == subscription && std::exchange(entry.handler->listed, false);
        });
    }

    void clear() {
        for (const Entry& entry : entries)
            entry.handler->listed = false;
        entries.clear();
    }
    bool empty() const { return entries.empty(); }

    /// Calls the handlers that are listed now, in order. They may add handlers, which wait for the next call,
    /// and remove handlers or destroy the event, after which those handlers are not called.
    void operator()(Args... args) const {
        std::vector<std::shared_ptr<Handler>> listed;
        listed.reserve(entries.size());
        for (const Entry& entry : entries)
            listed.push_back(entry.handler);
        for (const std::shared_ptr<Handler>& handler : listed)
            if (handler->listed)
                handler->call(args...);
    }

private:
    /// Shared with the calls under way, which keep it alive while it runs and skip it once it is removed.
    struct Handler {
        std::function<void(Args...)> call;
        bool listed = true;
    };

    struct Entry {
        Subscription subscription;
        std::shared_ptr<Handler> handler;
    };

    std::vector<Entry> entries;
    int added = 0;
};

} // namespace engine
