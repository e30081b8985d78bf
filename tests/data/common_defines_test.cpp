/*
 * Checks CommonDefines: which strings count as empty, how tags and layers turn into enum values,
 * and which sound calls out each score. The score test compares names rather than numbers: nameOf
 * looks a SoundEnum up in the soundNames table, so the expected sound can be spelled out from the
 * score itself.
 */
#include "data/common_defines.h"
#include "engine/core/enum_names.h"

#include <gmock/gmock.h>

#include <string>

namespace {

/// Every sound's name, by its number; the list has fewer than 256.
constexpr auto soundNames =
    engine::detail::enumeratorNames<SoundEnum>(std::make_integer_sequence<int, 256>());

std::string nameOf(SoundEnum sound) {
    // A negative number becomes a huge index in the cast, so it fails the bounds check of at()
    // just as one past the table does.
    return std::string(soundNames.at(static_cast<std::size_t>(sound)));
}

TEST(CommonDefinesTest, OnlyNothingAndTheLowerCaseWordNoneAreEmpty) {
    EXPECT_TRUE(CommonDefines::IsEmptyString(""));
    EXPECT_TRUE(CommonDefines::IsEmptyString({}));
    EXPECT_TRUE(CommonDefines::IsEmptyString("none"));
    EXPECT_FALSE(CommonDefines::IsEmptyString("None"));
    EXPECT_FALSE(CommonDefines::IsEmptyString("none "));
    EXPECT_FALSE(CommonDefines::IsEmptyString("Fx_Hit"));
}

TEST(CommonDefinesTest, TagsAndLayersNameTheirMembersExactly) {
    struct Case {
        std::string_view tag;
        EnvMaterials material;
    };
    // Materials match by exact case, and the names None and Max give None like an unknown tag.
    const Case materials[] = {
        {"grass", EnvMaterials::grass},
        {"shield", EnvMaterials::shield},
        {"treasure_cash", EnvMaterials::treasure_cash},
        {"Grass", EnvMaterials::None},
        {"None", EnvMaterials::None},
        {"Max", EnvMaterials::None},
        {"", EnvMaterials::None},
        {"target", EnvMaterials::None},
    };
    for (const Case& test : materials)
        EXPECT_EQ(CommonDefines::getMaterial(test.tag), test.material) << test.tag;
    // Pins the number itself, so a member put in ahead of shield shows up here.
    EXPECT_EQ(static_cast<int>(CommonDefines::getMaterial("shield")), 13);

    // Layers, unlike materials, match in whatever case, but still as whole words: "WALL" is Wall,
    // "Grounds" is None.
    EXPECT_EQ(CommonDefines::getHitType("Target"), HitObjectType::Target);
    EXPECT_EQ(CommonDefines::getHitType("Ground"), HitObjectType::Ground);
    EXPECT_EQ(CommonDefines::getHitType("Wall"), HitObjectType::Wall);
    EXPECT_EQ(CommonDefines::getHitType("Max"), HitObjectType::None);
    EXPECT_EQ(CommonDefines::getHitType("target"), HitObjectType::Target);
    EXPECT_EQ(CommonDefines::getHitType("ground"), HitObjectType::Ground) << "the field's own ground layer";
    EXPECT_EQ(CommonDefines::getHitType("WALL"), HitObjectType::Wall);
    EXPECT_EQ(CommonDefines::getHitType("Grounds"), HitObjectType::None);
    EXPECT_EQ(CommonDefines::getHitType(""), HitObjectType::None);
}

TEST(CommonDefinesTest, ScoresAreCalledWithAPointWordWhereTheVoiceHasOne) {
    // Slot 0 holds None, so a score indexes both tables directly without subtracting one.
    EXPECT_EQ(CommonDefines::SOUND_SCORE_SE[0], SoundEnum::None);
    EXPECT_EQ(CommonDefines::SOUND_POINTSCORE_SE[0], SoundEnum::None);
    for (int score = 1; score <= 30; ++score) {
        const std::string voice = "VO_" + std::to_string(score);
        EXPECT_EQ(nameOf(CommonDefines::SOUND_SCORE_SE[score]), voice);
        // So 20 gives VO_20POINT, 21 gives plain VO_21, and 30 gives VO_30POINT.
        const bool hasPoints = score <= 20 || score == 30;
        EXPECT_EQ(nameOf(CommonDefines::SOUND_POINTSCORE_SE[score]), hasPoints ? voice + "POINT" : voice);
    }
}

} // namespace
