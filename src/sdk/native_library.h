#pragma once

#include <map>
#include <string>
#include <string_view>

/// A shared library that is loaded by name when first needed, and then stays loaded.
class NativeLibrary {
public:
    /// `name` is without "lib" and ".so".
    explicit NativeLibrary(std::string_view name);

    /// Throws `std::runtime_error` when the library or the entry point is missing, and tries again next time.
    template <class Function>
    Function& entry(std::string_view name) {
        return *reinterpret_cast<Function*>(address(name));
    }

private:
    void* address(std::string_view name);

    std::string fileName;
    void* handle = nullptr;
    std::map<std::string, void*, std::less<>> entries;
};
