/*
 * Two cheap checks on values: one throws, the other answers without parsing.
 */
#include "framework/util/utils.h"

#include "framework/util/qv_exception.h"

#include <string>

namespace QV::Util {

void Utils::Assert(bool isNull, std::string_view message) {
    if (isNull)
        throw QVException("obj is null." + std::string(message));
}

bool Utils::checkJsonFormat(std::string_view text) {
    // Tested for emptiness first, since an empty view has no front or back.
    return !text.empty() && text.front() == '{' && text.back() == '}';
}

} // namespace QV::Util
