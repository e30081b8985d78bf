/*
 * Reads parsed JSON values into C++ objects and copies such values from one object to another of
 * the same kind. A `Fields` list pairs each name with a pointer and with the read and copy
 * functions of its type; reading looks the slot up by name and hands the value to those functions.
 * The `readField` overloads each turn one JSON value into one engine type. A value that does not
 * fit goes to the reader's `fail`, and the code after such a call relies on it not returning.
 */
#include "engine/assets/fields.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

namespace engine {

// An unknown name gives an empty function, which throws when called, so the caller has to test it
// first. Of two actions with the same name, the one added first is found.
std::function<void(const std::string&)> Fields::findAction(std::string_view name) const {
    for (const Action& action : actions)
        if (action.name == name)
            return action.call;
    return {};
}

// The pointer leads into `slots`, so it holds only until another field is added to the list.
const Fields::Slot* Fields::findSlot(std::string_view name) const {
    for (const Slot& slot : slots)
        if (slot.name == name)
            return &slot;
    return nullptr;
}

void Fields::read(std::string_view name, const FieldReader& value) const {
    const Slot* slot = findSlot(name);
    if (!slot)
        value.fail(fmt::format("there is no field \"{}\"", name));
    // The slot holds an untyped pointer, and only the `Type` stored beside it knows what it points
    // to. This writes into the described object and not into the list, which is why the method can
    // be const.
    slot->type->read(slot->value, value);
}

// Fields that the record leaves out keep their values. An unknown name fails at its turn, when the
// members before it have already been set.
void Fields::read(const FieldReader& record) const {
    for (const auto& [name, member] : record.members())
        read(name, member);
}

void Fields::copy(const Fields& from, const TreeCopier& copier) const {
    // Both lists come from the same `describe`, so they match slot for slot.
    if (from.slots.size() != slots.size())
        throw std::logic_error("cannot copy the fields of an object of another kind");
    for (std::size_t index = 0; index < slots.size(); ++index) {
        // Types are compared by the address of their table, and names are not compared. The check
        // runs slot by slot, so a mismatch in the third slot throws after the first two have been
        // copied.
        if (from.slots[index].type != slots[index].type)
            throw std::logic_error(fmt::format("the field \"{}\" differs in type", slots[index].name));
        slots[index].type->copy(slots[index].value, from.slots[index].value, copier);
    }
}

void readJson(const AssetFile& file, const std::function<void(const FieldReader&)>& use) {
    // The ordered kind keeps members as the file lists them, where plain `nlohmann::json` would
    // sort them by name.
    nlohmann::ordered_json document;
    try {
        document = nlohmann::ordered_json::parse(file.bytes);
    } catch (const nlohmann::json::parse_error& error) {
        throw std::runtime_error(fmt::format("{}: this is no JSON: {}", file.fileName, error.what()));
    }
    // The readers point into `document`, which ends with this function, so `use` must finish with
    // them before it returns. It runs outside the `try`, so its own errors pass through unchanged.
    use(FieldReader(&document, {&file, nullptr, nullptr}, ""));
}

void readField(bool& value, const FieldReader& reader) {
    value = reader.boolean();
}

void readField(std::string& value, const FieldReader& reader) {
    value = reader.text();
}

namespace {

template <int size>
glm::vec<size, float> readVector(const FieldReader& reader) {
    glm::vec<size, float> vector;
    int index = 0;
    // `readElements` has already refused a list of any other length, so `index` cannot run past
    // the vector.
    for (const FieldReader& element : detail::readElements(reader, size))
        vector[index++] = static_cast<float>(element.number());
    return vector;
}

} // namespace

void readField(Vec2& value, const FieldReader& reader) {
    value = readVector<2>(reader);
}

void readField(Vec3& value, const FieldReader& reader) {
    value = readVector<3>(reader);
}

void readField(Vec4& value, const FieldReader& reader) {
    value = readVector<4>(reader);
}

// Content gives three Euler angles, so a list of four quaternion parts is refused.
void readField(Quat& value, const FieldReader& reader) {
    value = fromEuler(readVector<3>(reader));
}

void readField(Color& value, const FieldReader& reader) {
    if (reader.isText()) {
        const std::optional<Color> parsed = Color::parse(reader.text());
        if (!parsed)
            reader.fail(
                fmt::format("\"{}\" is no colour: write \"#rrggbb\" or \"#rrggbbaa\"", reader.text()));
        value = *parsed;
        return;
    }
    // A value that is neither text nor a list counts as an empty list here and so ends in the same
    // error as a list of the wrong length.
    const std::vector<FieldReader> parts = reader.isList() ? reader.elements() : std::vector<FieldReader>();
    if (parts.size() != 3 && parts.size() != 4)
        reader.fail("expected a colour: \"#rrggbb\", or a list of 3 or 4 numbers from 0 to 1");
    // All four channels start at 1, so a list of three leaves the last at 1: [1, 0.5, 0] becomes
    // (1, 0.5, 0, 1).
    Vec4 channels{1};
    for (std::size_t index = 0; index < parts.size(); ++index)
        channels[static_cast<int>(index)] = static_cast<float>(parts[index].number());
    value = Color::of(channels);
}

void readField(Curve& value, const FieldReader& reader) {
    std::vector<Curve::Key> keys;
    // Starting below every finite time lets the first key stand anywhere, even before 0. After
    // that each time must be greater than the last, so 0, 1, 1 fails at the third key.
    float lastTime = -INFINITY;
    for (const FieldReader& element : reader.elements()) {
        const std::vector<FieldReader> pair = detail::readElements(element, 2);
        const Curve::Key key{static_cast<float>(pair[0].number()), static_cast<float>(pair[1].number())};
        if (key.time <= lastTime)
            element.fail("the keys of a curve must go forward in time");
        lastTime = key.time;
        keys.push_back(key);
    }
    value = Curve(std::move(keys));
}

void readField(Bounds& value, const FieldReader& reader) {
    Vec3 center;
    Vec3 size;
    for (const auto& [name, member] : reader.members()) {
        if (name == "center")
            readField(center, member);
        else if (name == "size")
            readField(size, member);
        else
            member.fail("a box has only \"center\" and \"size\"");
    }
    // Content gives the full size, but `Bounds` is handed half of it: a size of [2, 4, 6] becomes
    // (1, 2, 3).
    value = {center, size * 0.5f};
}

void readField(Layer& value, const FieldReader& reader) {
    value = Layer::named(reader.text());
}

/// A list names the layers that the mask holds; {"except": [...]} holds all the others.
void readField(LayerMask& value, const FieldReader& reader) {
    const auto named = [](const FieldReader& list) {
        LayerMask mask = LayerMask::none();
        for (const FieldReader& element : list.elements())
            mask.add(Layer::named(element.text()));
        return mask;
    };
    if (!reader.isRecord()) {
        value = named(reader);
        return;
    }
    // An empty record excepts nothing, so its result is the complement of the empty mask.
    LayerMask left = LayerMask::none();
    for (const auto& [name, member] : reader.members()) {
        if (name != "except")
            member.fail("a layer mask is a list of layers or has only \"except\"");
        left = named(member);
    }
    value = ~left;
}

namespace detail {

// Both ends are allowed: with 0 and 255, 255 passes and 256 fails. The check is made on the wide
// type, before a caller narrows the result.
long long readInteger(const FieldReader& reader, long long min, long long max) {
    const long long number = reader.integer();
    if (number < min || number > max)
        reader.fail(fmt::format("{} is not between {} and {}", number, min, max));
    return number;
}

// The position in `names` is the value, and an empty name marks a gap. With the names "a", "",
// "c", both 2 and "c" give 2, while 1 fails.
int readEnum(const FieldReader& reader, std::span<const std::string_view> names) {
    if (reader.isNumber()) {
        const long long number = reader.integer();
        // The range tests must come before the lookup, which would otherwise index outside
        // `names`.
        if (number >= 0 && number < static_cast<long long>(names.size()) && !names[number].empty())
            return static_cast<int>(number);
        reader.fail(fmt::format("{} is not one of the values", number));
    }
    const std::string& name = reader.text();
    // Gaps are skipped here as well, or an empty text would match one and give a value that has no
    // name.
    for (std::size_t index = 0; index < names.size(); ++index)
        if (!names[index].empty() && names[index] == name)
            return static_cast<int>(index);
    std::string known;
    for (std::string_view each : names)
        if (!each.empty())
            known += (known.empty() ? "" : ", ") + std::string(each);
    reader.fail(fmt::format("\"{}\" is not one of: {}", name, known));
}

std::vector<FieldReader> readElements(const FieldReader& reader, std::size_t count) {
    std::vector<FieldReader> elements = reader.elements();
    if (elements.size() != count)
        reader.fail(fmt::format("expected a list of {}, found {}", count, elements.size()));
    return elements;
}

void failMissingComponent(const FieldReader& reader, const std::type_info& kind) {
    const Node& target = reader.node();
    reader.fail(fmt::format("the node \"{}\" has no {}", target.name(), shortTypeName(kind)));
}

} // namespace detail
} // namespace engine
