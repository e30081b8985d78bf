#pragma once

#include <memory>
#include <string>
#include <string_view>

/// The base of what the game keeps in a save file of its own: the object says where it lies and how it
/// turns into JSON text and back.
class DataObject {
public:
    /// Which folder a save file lies in.
    enum class Relevant { AccountRelevant, DeviceRelevant };

    /// The values of the encryption flag of the save-file layer.
    static constexpr bool AES_ENCRYPT = true;
    static constexpr bool NO_ENCRYPT = false;

    virtual ~DataObject() = default;

    virtual Relevant KindOfRelevant() const = 0;
    virtual std::string localFileName() const = 0;

    /// One JSON object, its members in their order, "Path" last.
    virtual std::string toJson() const = 0;
    /// Replaces the fields with those of a JSON object; members that are missing keep their values and
    /// unknown ones are passed over. Throws `std::runtime_error` for text that is not such an object.
    virtual void fromJson(std::string_view text) = 0;
    /// A new object of the same class, with its fields at their defaults, to load a file into.
    virtual std::unique_ptr<DataObject> blank() const = 0;

    /// The full path of the file, set when it is written.
    std::string Path;
};
