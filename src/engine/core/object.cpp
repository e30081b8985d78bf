/*
 * Gives objects their ids and life flags, and turns type information into short names for
 * messages. An empty Ref ends in throwEmptyRef, which uses the same shortTypeName as the rest of
 * the engine.
 */
#include "engine/core/object.h"

#include <atomic>
#include <cxxabi.h>
#include <stdexcept>

namespace engine {
namespace {

int nextInstanceId() {
    // Objects may be made on any thread; ids start at 1 so that 0 can mean "none".
    static std::atomic<int> last = 0;
    return ++last;
}

bool isNamePart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string demangled(const std::type_info& type) {
    int status = 0;
    // The demangler allocates the name with malloc, so free must release it.
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? name.get() : type.name();
}

/// Drops every "space::" from a name, those of template arguments too.
std::string withoutNamespaces(std::string_view name) {
    constexpr std::string_view anonymous = "(anonymous namespace)::";
    std::string result;
    for (std::size_t i = 0; i < name.size();) {
        // Tested before the plain "::", since the loop below would stop at the closing bracket.
        if (name.substr(i).starts_with(anonymous)) {
            i += anonymous.size();
        } else if (name.substr(i).starts_with("::")) {
            // Takes back the qualifier already copied: "engine::Ref<engine::Hud>" loses "engine"
            // twice, the second time back to "<", and gives "Ref<Hud>".
            while (!result.empty() && isNamePart(result.back()))
                result.pop_back();
            i += 2;
        } else {
            result += name[i++];
        }
    }
    return result;
}

} // namespace

Object::Object() : id(nextInstanceId()), alive(std::make_shared<bool>(true)) {}

void throwEmptyRef(const std::type_info& pointerType, bool wasSet) {
    std::string target = shortTypeName(pointerType);
    // Ref passes the type of T*, so "Hud*" becomes "Hud".
    if (target.ends_with('*'))
        target.pop_back();
    throw std::logic_error(wasSet ? "Ref<" + target + "> used after its object was destroyed"
                                  : "Ref<" + target + "> used but never set");
}

std::string shortTypeName(const std::type_info& type) {
    return withoutNamespaces(demangled(type));
}

} // namespace engine
