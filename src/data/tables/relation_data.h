#pragma once

#include <string>
#include <typeindex>

namespace QV::Data {

/// A saved file's name and the type of the object that it holds.
struct RelationData {
    std::string fileName;
    std::type_index typeOfData = typeid(void);
};

} // namespace QV::Data
