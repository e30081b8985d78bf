#pragma once

#include "engine/scene/node.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string_view>

namespace support {

/// The first node of that name at or below `from`, as the shooter and the shop look their mounts up; throws
/// naming both when there is none.
inline engine::Node& named(engine::Node& from, std::string_view name) {
    engine::Node* found = nullptr;
    from.forEach([&](engine::Node& node) {
        if (!found && node.name() == name)
            found = &node;
    });
    if (!found)
        throw std::runtime_error(fmt::format("no node \"{}\" below \"{}\"", name, from.name()));
    return *found;
}

} // namespace support
