/*
 * Turns one line of a JSON table into a typed row and back, driven by compile-time member lists.
 * Parsing builds a JSON value, then `readObject` walks the row's list and hands each member to
 * `read`, which picks a branch by the member's C++ type and returns to `readObject` for nested
 * rows. Formatting takes the same walk through `write`. No state is kept between calls, and bad
 * input is reported by exception.
 */
#include "data/tables/json_rows.h"

#include "framework/util/json_numbers.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <stdexcept>
#include <type_traits>

namespace QV::Data {
namespace {

// Members are written in the order in which a row lists them.
using Json = nlohmann::ordered_json;

/// Each row lists its members once, by the names that they have in the file; reading and writing both
/// walk that list. `textKey` names the member that keys a row by text, which a line must hold.
template <class Row>
struct Layout {};

// Lets one `members` take both the mutable row that reading fills and the const row that writing
// walks.
template <class R, class Row>
concept RowOf = std::same_as<std::remove_const_t<R>, Row>;

template <>
struct Layout<AimConfigData> {
    // Null marks a row keyed by number. `parse` then does not insist on the key: a line without
    // "ID" gives a row with ID 0.
    static constexpr const char* textKey = nullptr;

    template <RowOf<AimConfigData> R, class Visit>
    static void members(R& row, Visit&& visit) {
        visit("ID", row.ID);
        visit("xRotValue", row.xRotValue);
        visit("yRotValue", row.yRotValue);
        visit("touchTimeMul", row.touchTimeMul);
        visit("fatigueApplyIntervalTime", row.fatigueApplyIntervalTime);
        visit("ctrl1RotXMin", row.ctrl1RotXMin);
        visit("ctrl1RotXMax", row.ctrl1RotXMax);
        visit("ctrl1RotYMin", row.ctrl1RotYMin);
        visit("ctrl1RotYMax", row.ctrl1RotYMax);
        visit("Resistance_Time", row.Resistance_Time);
        visit("Acceleration", row.Acceleration);
        visit("Velocity", row.Velocity);
        visit("Branch", row.Branch);
        visit("Qdx_Factor", row.Qdx_Factor);
        visit("HeadTip", row.HeadTip);
        visit("DrawMoveFactor_X", row.DrawMoveFactor_X);
        visit("DrawMoveFactor_Y", row.DrawMoveFactor_Y);
        visit("AimMethod", row.AimMethod);
        visit("AimMethodTerrorist", row.AimMethodTerrorist);
        visit("IsFastPace", row.IsFastPace);
        visit("IsTrack", row.IsTrack);
        visit("IsResumeWhenHit", row.IsResumeWhenHit);
        visit("CapitalSys", row.CapitalSys);
        visit("ShatterSys", row.ShatterSys);
    }
};

template <>
struct Layout<StringConfigData> {
    static constexpr const char* textKey = nullptr;

    template <RowOf<StringConfigData> R, class Visit>
    static void members(R& row, Visit&& visit) {
        visit("ID", row.ID);
        visit("text", row.text);
    }
};

template <>
struct Layout<Missing_Anim_Config> {
    // Must name the member that `getKey` returns, since `parse` checks this one on behalf of the
    // key.
    static constexpr const char* textKey = "asset_fname";

    template <RowOf<Missing_Anim_Config> R, class Visit>
    static void members(R& row, Visit&& visit) {
        visit("asset_fname", row.asset_fname);
        visit("gohierarchy_missing_anim", row.gohierarchy_missing_anim);
        visit("asset_makeup", row.asset_makeup);
        visit("anim_clip_path", row.anim_clip_path);
    }
};

// Occurs inside a Target_Missing_Config and not as a line of its own, so it has no `textKey`;
// `JsonLine::parse` would not compile for it.
template <>
struct Layout<Target_Missing_Mesh> {
    template <RowOf<Target_Missing_Mesh> R, class Visit>
    static void members(R& row, Visit&& visit) {
        visit("mesh_asset_file", row.mesh_asset_file);
        visit("mesh_asset_name", row.mesh_asset_name);
    }
};

template <>
struct Layout<Target_Missing_Shader> {
    template <RowOf<Target_Missing_Shader> R, class Visit>
    static void members(R& row, Visit&& visit) {
        visit("go_Hierarchy", row.go_Hierarchy);
        visit("shader_name", row.shader_name);
        // Stored as a plain number: 0 is Mesh_Render and 1 is Skinned_Mesh_Render.
        visit("mode", row.mode);
    }
};

template <>
struct Layout<Target_Missing_Config> {
    static constexpr const char* textKey = "name";

    template <RowOf<Target_Missing_Config> R, class Visit>
    static void members(R& row, Visit&& visit) {
        visit("name", row.name);
        visit("mesh", row.mesh);
        visit("shader", row.shader);
    }
};

template <>
struct Layout<TerroristConfig> {
    static constexpr const char* textKey = nullptr;

    template <RowOf<TerroristConfig> R, class Visit>
    static void members(R& row, Visit&& visit) {
        visit("ID", row.ID);
        visit("targetId", row.targetId);
        visit("startPos", row.startPos);
        visit("endPos", row.endPos);
        visit("delay", row.delay);
        visit("anim", row.anim);
        visit("duration", row.duration);
        visit("attackInterval", row.attackInterval);
    }
};

// Indexed by the value of `AimMethods`, for reading and writing alike, so the order must follow
// the enum: "Quendix" is at 2, as is AimMethods::Quendix.
constexpr std::array<const char*, 3> aimMethodNames{"Original", "New", "Quendix"};

// True for types whose `Layout` has `members`. The empty primary template makes a vector fail
// this, which is how it ends up in the list branches below.
template <class T>
concept Described = requires(T& row) {
    Layout<T>::members(row, [](const char*, auto&) {});
};

// Declared ahead because `readObject` and `read` call each other for nested rows.
template <class T>
void read(const Json& value, T& out);

/// An object's members into `out`; those that it lacks, or that are null, keep their defaults.
template <Described T>
void readObject(const Json& value, T& out) {
    if (!value.is_object())
        throw std::invalid_argument(fmt::format("{} is no object", value.dump()));
    Layout<T>::members(out, [&value](const char* name, auto& member) {
        const auto found = value.find(name);
        if (found == value.end() || found->is_null())
            return;
        // Puts the member's name before the message. Nested rows add one name a level, so a bad
        // mode in a shader reads "shader": "mode": and then the cause.
        try {
            read(*found, member);
        } catch (const std::exception& error) {
            throw std::invalid_argument(fmt::format("\"{}\": {}", name, error.what()));
        }
    });
}

template <class T>
void read(const Json& value, T& out) {
    // Must come before the integral branch, because bool is an integral type too.
    if constexpr (std::is_same_v<T, bool>) {
        out = value.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        out = QV::Util::wholeNumber<T>(value);
    } else if constexpr (std::is_arithmetic_v<T>) {
        // Checked by hand because the library would also convert a boolean, turning true into 1.
        if (!value.is_number())
            throw std::invalid_argument(fmt::format("{} is no number", value.dump()));
        out = value.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = value.get<std::string>();
    } else if constexpr (std::is_same_v<T, AimConfigData::AimMethods>) {
        // Written by name; a number is taken as the member's value.
        if (value.is_number_integer() && value.get<int>() >= 0 &&
            value.get<std::size_t>() < aimMethodNames.size())
            out = static_cast<T>(value.get<int>());
        else if (const auto name =
                     std::ranges::find(aimMethodNames, value.is_string() ? value.get<std::string>() : "");
                 name != aimMethodNames.end())
            out = static_cast<T>(name - aimMethodNames.begin());
        else
            throw std::invalid_argument(fmt::format("{} is no aiming method", value.dump()));
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        // A component that is absent becomes 0, so {"y": 1.5} reads as (0, 1.5, 0). A null
        // component throws, unlike a null member of a row.
        if (!value.is_object())
            throw std::invalid_argument(fmt::format("{} is no vector", value.dump()));
        out = glm::vec3(value.value("x", 0.0f), value.value("y", 0.0f), value.value("z", 0.0f));
    } else if constexpr (Described<T>) {
        readObject(value, out);
    } else {
        if (!value.is_array())
            throw std::invalid_argument(fmt::format("{} is no list", value.dump()));
        // The list in the file replaces what `out` held. Each element is appended with its
        // defaults and then filled in place; a null element throws instead of being skipped.
        out.clear();
        for (const Json& element : value)
            read(element, out.emplace_back());
    }
}

/// A float as the shortest decimal that reads back as the same float, not as its double's digits.
Json floatValue(float value) {
    // Widening 0.1f directly would write 0.10000000149011612; going through the text "0.1" gives
    // the double that prints as 0.1. A value that is not finite is dumped as null.
    return std::stod(fmt::format("{}", value));
}

template <class T>
Json write(const T& value) {
    // Has to precede the arithmetic branch, which would store the float as its widened double.
    if constexpr (std::is_same_v<T, float>) {
        return floatValue(value);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, AimConfigData::AimMethods>) {
        // `at` throws for a value outside the three names, so no unreadable method reaches the
        // file.
        return aimMethodNames.at(static_cast<std::size_t>(value));
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        // The library takes a braced list of pairs that each start with a string as an object, so
        // this gives {"x": ..., "y": ..., "z": ...} and not an array.
        return Json{{"x", floatValue(value.x)}, {"y", floatValue(value.y)}, {"z", floatValue(value.z)}};
    } else if constexpr (Described<T>) {
        Json object = Json::object();
        Layout<T>::members(value,
                           [&object](const char* name, const auto& member) { object[name] = write(member); });
        return object;
    } else {
        // Starting from an explicit array makes an empty vector come out as [] and not as null.
        Json list = Json::array();
        for (const auto& element : value)
            list.push_back(write(element));
        return list;
    }
}

} // namespace

template <class Row>
Row JsonLine<Row>::parse(std::string_view line) {
    // Throws on malformed JSON, on an empty line and on text after the value.
    const Json value = Json::parse(line);
    Row row;
    readObject(value, row);
    if constexpr (Layout<Row>::textKey != nullptr) {
        // `readObject` lets a missing or null member pass, which would leave the row with an empty
        // key. It has already thrown if the line is no object, so the lookup here is on an object.
        const auto key = value.find(Layout<Row>::textKey);
        if (key == value.end() || !key->is_string())
            throw std::invalid_argument(fmt::format("the row has no \"{}\"", Layout<Row>::textKey));
    }
    return row;
}

template <class Row>
std::string JsonLine<Row>::format(const Row& row) {
    // `dump` without an indent gives a single line and escapes line breaks inside texts, so a row
    // cannot spill onto a second line. It throws when a text is not valid UTF-8.
    return write(row).dump() + '\n';
}

// The templates are defined in this source file, so other files can link only against the row
// types instantiated here. A new kind of line needs a `Layout` and an entry in this list.
template struct JsonLine<AimConfigData>;
template struct JsonLine<StringConfigData>;
template struct JsonLine<Missing_Anim_Config>;
template struct JsonLine<Target_Missing_Config>;
template struct JsonLine<TerroristConfig>;

} // namespace QV::Data
