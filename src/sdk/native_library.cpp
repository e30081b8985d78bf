/*
 * Loads a shared library on the first lookup and remembers each entry point found, so later
 * lookups skip the loader. Failures are not remembered.
 */
#include "sdk/native_library.h"

#include <dlfcn.h>

#include <stdexcept>

namespace {

std::string lastLoaderError() {
    const char* error = dlerror();
    return error ? error : "no reason given";
}

} // namespace

NativeLibrary::NativeLibrary(std::string_view name) : fileName("lib" + std::string(name) + ".so") {}

void* NativeLibrary::address(std::string_view name) {
    if (const auto found = entries.find(name); found != entries.end())
        return found->second;
    if (!handle) {
        // RTLD_NOW resolves the library's functions here, so an unresolved one fails the load
        // rather than a later call. RTLD_LOCAL keeps its symbols out of other libraries' lookups.
        handle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            throw std::runtime_error("cannot load the library " + fileName + ": " + lastLoaderError());
    }
    const std::string entryName(name);
    dlerror();
    void* entry = dlsym(handle, entryName.c_str());
    if (!entry)
        throw std::runtime_error("the library " + fileName + " has no entry point " + entryName);
    entries.emplace(entryName, entry);
    return entry;
}
