/*
 * Keeps a lasting list of types and a temporary copy of it that the scans read. `initialize` takes
 * the copy and `deInitialize` drops it, so a type exported in between is not found until the next
 * `initialize`.
 */
#include "framework/boot/ioc_container.h"

#include <algorithm>

std::vector<ExportedType>& iocContainer::publicTypes() {
    // Built on first use, so static initialisers may export types in whatever order they run.
    static std::vector<ExportedType> types;
    return types;
}

void iocContainer::exportType(ExportedType type) {
    publicTypes().push_back(std::move(type));
}

void iocContainer::initialize() {
    exportedType = publicTypes();
}

void iocContainer::deInitialize() {
    exportedType.reset();
}

std::optional<std::vector<ExportedType>>
iocContainer::ScanForAnnotatedClasses(std::string_view usingNamespaces) {
    if (!exportedType)
        return std::nullopt;
    std::vector<ExportedType> found;
    // This compares plain prefixes, not whole parts: "QV.Data" also finds "QV.DataExtra".
    for (const ExportedType& type : *exportedType)
        if (!type.Namespace.empty() && type.Namespace.starts_with(usingNamespaces))
            found.push_back(type);
    return found;
}

std::optional<std::vector<ExportedType>>
iocContainer::ScanForImplementClasses(std::type_index interfacetype) {
    if (!exportedType)
        return std::nullopt;
    std::vector<ExportedType> found;
    for (const ExportedType& type : *exportedType)
        if (std::ranges::find(type.Interfaces, interfacetype) != type.Interfaces.end())
            found.push_back(type);
    // An empty list means that nothing matched, whereas `nullopt` means that no scan was possible.
    return found;
}
