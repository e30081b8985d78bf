#pragma once

#include <any>
#include <string>

namespace engine::mvc {

/// A message sent by name to whoever is interested in it.
struct Notification {
    std::string name;
    /// Empty when there is none. A text goes in as a `std::string`.
    std::any body;
    /// Empty when there is none.
    std::string type;

    /// Null when the body is absent or of another type.
    template <class T>
    const T* bodyAs() const {
        return std::any_cast<T>(&body);
    }
};

} // namespace engine::mvc
