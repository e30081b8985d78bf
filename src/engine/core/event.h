#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace engine {

/// Names one handler of an `Event`. The default names none.
enum class Subscription {};

/// A list of handlers that are called in the order added.
template <class... Args>
class Event {
public:
    Subscription add(std::function<void(Args...)> handler) {
        entries.push_back({Subscription{++added}, std::move(handler)});
        return entries.back().subscription;
    }

    void remove(Subscription subscription) {
        std::erase_if(entries, [=](const Entry& entry) { return entry.subscription == subscription; });
    }

    void clear() { entries.clear(); }
    bool empty() const { return entries.empty(); }

    /// Calls the handlers that are listed now; they may add and remove handlers, or destroy the event.
    void operator()(Args... args) const {
        for (const Entry& entry : std::vector(entries))
            entry.handler(args...);
    }

private:
    struct Entry {
        Subscription subscription;
        std::function<void(Args...)> handler;
    };

    std::vector<Entry> entries;
    int added = 0;
};

} // namespace engine
