/*
 * Formats the unmasked float as its shortest round-trip decimal text.
 */
#include "data/profile/fog.h"

#include <fmt/format.h>

std::string FloatFog::ToString() const {
    return fmt::format("{}", static_cast<float>(*this));
}
