#include "data/common_defines.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>

namespace {

using enum SoundEnum;

/// The names that colliders' tags use, for the materials 1 to 13.
constexpr std::array<std::string_view, 13> materialTags = {
    "grass", "rock", "wood",          "metal",         "concrete", "sand",  "cloth",
    "brick", "miss", "treasure_gold", "treasure_cash", "bomb",     "shield"};

/// The names that colliders' layers use, for the kinds of hit 0 to 3. Scenes name their layers in either
/// case (the field's ground is "ground"), so they are matched without regard to it.
constexpr std::array<std::string_view, 4> hitLayers = {"None", "Ground", "Wall", "Target"};

bool sameLetters(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    return std::ranges::equal(a, b, {}, lower, lower);
}

/// The place of `name` in `names`, or nothing.
template <std::size_t count>
std::optional<int> indexOf(const std::array<std::string_view, count>& names, std::string_view name) {
    const auto found = std::ranges::find(names, name);
    if (found == names.end())
        return std::nullopt;
    return static_cast<int>(std::distance(names.begin(), found));
}

} // namespace

// clang-format off
const std::array<SoundEnum, 31> CommonDefines::SOUND_SCORE_SE = {
    None,
    VO_1,  VO_2,  VO_3,  VO_4,  VO_5,  VO_6,  VO_7,  VO_8,  VO_9,  VO_10,
    VO_11, VO_12, VO_13, VO_14, VO_15, VO_16, VO_17, VO_18, VO_19, VO_20,
    VO_21, VO_22, VO_23, VO_24, VO_25, VO_26, VO_27, VO_28, VO_29, VO_30};

// The voices record no "points" line for the scores 21 to 29.
const std::array<SoundEnum, 31> CommonDefines::SOUND_POINTSCORE_SE = {
    None,
    VO_1POINT,  VO_2POINT,  VO_3POINT,  VO_4POINT,  VO_5POINT,  VO_6POINT,  VO_7POINT,  VO_8POINT,  VO_9POINT,
    VO_10POINT, VO_11POINT, VO_12POINT, VO_13POINT, VO_14POINT, VO_15POINT, VO_16POINT, VO_17POINT, VO_18POINT,
    VO_19POINT, VO_20POINT,
    VO_21, VO_22, VO_23, VO_24, VO_25, VO_26, VO_27, VO_28, VO_29,
    VO_30POINT};
// clang-format on

bool CommonDefines::IsEmptyString(std::string_view data) {
    return data.empty() || data == "none";
}

EnvMaterials CommonDefines::getMaterial(std::string_view mTag) {
    const std::optional<int> index = indexOf(materialTags, mTag);
    return index ? static_cast<EnvMaterials>(*index + 1) : EnvMaterials::None;
}

HitObjectType CommonDefines::getHitType(std::string_view mLayer) {
    const auto found =
        std::ranges::find_if(hitLayers, [&](std::string_view name) { return sameLetters(name, mLayer); });
    return found == hitLayers.end() ? HitObjectType::None
                                    : static_cast<HitObjectType>(std::distance(hitLayers.begin(), found));
}
