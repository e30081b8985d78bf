/*
 * Reads named shader values and textures from content and looks them up by name. Numbers, colours
 * and lists all end up as one Vec4, so code that asks for a value need not know how it was
 * written.
 */
#include "engine/render/resources/shader_inputs.h"

#include "engine/assets/fields.h"
#include "engine/render/resources/texture.h"

namespace engine {

void ShaderInputs::Value::read(const FieldReader& reader) {
    if (reader.isNumber()) {
        numbers = Vec4(static_cast<float>(reader.number()));
    } else if (reader.isText()) {
        Color color;
        readField(color, reader);
        numbers = color.vector();
    } else {
        const std::vector<FieldReader> parts = reader.elements();
        if (parts.empty() || parts.size() > 4)
            reader.fail("expected a number, a colour, or a list of up to four numbers");
        // Starts afresh, so a short list keeps nothing of an earlier value: [1, 2] writes only the
        // first two components.
        numbers = Vec4();
        for (std::size_t i = 0; i < parts.size(); ++i)
            numbers[static_cast<int>(i)] = static_cast<float>(parts[i].number());
    }
}

void ShaderInputs::describe(Fields& fields) {
    fields("values", values)("textures", textures);
}

// The pointer leads into the map, so it is good only while that entry exists.
const Vec4* ShaderInputs::findValue(std::string_view name) const {
    const auto found = values.find(name);
    return found == values.end() ? nullptr : &found->second.numbers;
}

const std::shared_ptr<Texture>* ShaderInputs::findTexture(std::string_view name) const {
    const auto found = textures.find(name);
    return found == textures.end() ? nullptr : &found->second;
}

} // namespace engine
