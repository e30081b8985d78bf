#pragma once

#include "engine/math/vector.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

class FieldReader;
class Fields;
class Texture;

/// The named values and textures that a material sets, or that a shader has by default.
struct ShaderInputs {
    /// A number, a colour or a list of up to four numbers.
    struct Value {
        Vec4 numbers;

        void read(const FieldReader& reader);
    };

    void describe(Fields& fields);

    /// Null when it is not set.
    const Vec4* findValue(std::string_view name) const;
    const std::shared_ptr<Texture>* findTexture(std::string_view name) const;

    std::map<std::string, Value, std::less<>> values;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
};

} // namespace engine
