#include "engine/core/guard.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/host/host.h"

#include <cxxabi.h>
#include <exception>
#include <typeinfo>

namespace engine {
namespace {

/// The kind and the message of the exception that is being handled.
std::string describeCurrentException() {
    if (!std::current_exception())
        return "no exception";
    const std::type_info* type = abi::__cxa_current_exception_type();
    std::string kind = type ? shortTypeName(*type) : "an exception";
    try {
        throw;
    } catch (const std::exception& exception) {
        return kind + ": " + exception.what();
    } catch (...) {
        return kind;
    }
}

} // namespace

void reportException(std::string_view culprit) {
    const std::string details = describeCurrentException();
    log::error("{} failed with {}", culprit, details);
    if (!hasHost())
        return;
    // A report that cannot be written must not end the frame that the guard protects.
    try {
        host().reportCrash(fmt::format("Exception in {}", culprit), details);
    } catch (const std::exception& exception) {
        log::error("Could not file the crash report of {}: {}", culprit, exception.what());
    }
}

} // namespace engine
