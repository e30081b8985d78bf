#pragma once

#include <string>
#include <typeindex>

namespace QV::Data {

/// Something that the game saves in a file of its own, such as the profile.
class DataObject {
public:
    /// Which folder a saved object's file lies in.
    enum class Relevant { AccountRelevant, DeviceRelevant };

    /// Names the flag that says whether a file is encrypted.
    static constexpr bool AES_ENCRYPT = true;
    static constexpr bool NO_ENCRYPT = false;

    virtual ~DataObject() = default;

    virtual Relevant KindOfRelevant() const = 0;
    virtual std::string localFileName() const = 0;

    /// The file's full path, once the object has been written.
    std::string Path;
};

/// A file's name and the type of the object that it holds.
struct RelationData {
    std::string fileName;
    std::type_index typeOfData = typeid(void);
};

} // namespace QV::Data
