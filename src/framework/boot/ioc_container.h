#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

/// A type of the game's own code, as a scan sees it.
struct ExportedType {
    /// Dotted, as in "QV.Data"; empty for the global namespace.
    std::string Namespace;
    std::string Name;
    std::type_index Type;
    /// The interfaces that it implements.
    std::vector<std::type_index> Interfaces;
};

/// Finds the game's types while `Core::Initialize` runs. Outside that, every scan gives nothing.
class iocContainer {
public:
    /// Adds a type to those that `initialize` takes, in the order in which they are added.
    static void exportType(ExportedType type);

    static void initialize();
    static void deInitialize();

    /// The types, in their order, whose namespace is not empty and starts with `usingNamespaces`.
    static std::optional<std::vector<ExportedType>> ScanForAnnotatedClasses(std::string_view usingNamespaces);
    /// The types, in their order, that implement `interfacetype`.
    static std::optional<std::vector<ExportedType>> ScanForImplementClasses(std::type_index interfacetype);

    /// None outside initialisation.
    static inline std::optional<std::vector<ExportedType>> exportedType;

private:
    static std::vector<ExportedType>& publicTypes();
};
