#include "support/temp_folder.h"
#include "tools/playtest/listening.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>
#include <random>

// The ear that judges recorded matches, on a made-up recording whose faults are known: it must find a sound
// at its moment, call a late one late, a quiet one quiet and a missing one missing, and read the wave files
// that sound devices write.
namespace {

constexpr int rate = 44100;

/// Stereo noise at `level` (peak amplitude), as a field's air, for `seconds`.
std::vector<float> air(double seconds, float level) {
    std::mt19937 chance(7);
    std::uniform_real_distribution<float> noise(-level, level);
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate) * 2);
    for (float& sample : samples)
        sample = noise(chance);
    return samples;
}

/// Adds a tone burst of `amplitude` from `at` for `seconds`.
void burst(std::vector<float>& samples, double at, double seconds, float amplitude) {
    const auto first = static_cast<std::size_t>(at * rate);
    for (std::size_t frame = first; frame < first + static_cast<std::size_t>(seconds * rate); ++frame)
        for (std::size_t ear = 0; ear < 2; ++ear)
            samples[frame * 2 + ear] += amplitude * std::sin(2 * 3.14159265f * 660 * frame / rate);
}

TEST(Listening, FindsEachSoundAtItsMomentAndTellsALateAQuietAndAMissingOne) {
    std::vector<float> samples = air(10, 0.01f);
    burst(samples, 1.0, 0.3, 0.3f);   // on time
    burst(samples, 3.3, 0.3, 0.3f);   // asked for at 3.0
    burst(samples, 5.0, 0.3, 0.012f); // hardly over the air
    const std::vector<Listening::Heard> asked{{"on time", 1.0, 0.3, false},
                                              {"late", 3.0, 0.3, false},
                                              {"quiet", 5.0, 0.3, false},
                                              {"missing", 7.0, 0.3, false},
                                              {"the air", 0, 10, true}};
    const Listening ear(samples, rate);
    EXPECT_NEAR(ear.peak(), 0.31f, 0.01f);
    const std::optional<double> bed = ear.bedDb(asked, 0, 10);
    ASSERT_TRUE(bed);
    EXPECT_NEAR(*bed, 20 * std::log10(0.01 / std::sqrt(3.0)), 1) << "uniform noise's level";
    const std::vector<Listening::Verdict> verdicts = ear.judge(asked, *bed);
    ASSERT_EQ(verdicts.size(), 4U) << "a loop is no event";
    ASSERT_TRUE(verdicts[0].onset);
    EXPECT_NEAR(*verdicts[0].onset, 1.0, Listening::window);
    EXPECT_GT(verdicts[0].overBedDb, 20);
    EXPECT_FALSE(verdicts[1].onset) << "a rise 0.3 s after its moment is not its onset";
    EXPECT_LT(verdicts[2].overBedDb, 6);
    EXPECT_FALSE(verdicts[3].onset);
    EXPECT_LT(verdicts[3].overBedDb, 1);
}

std::string wave(std::uint16_t format, std::uint16_t channels, std::uint16_t bits, const std::string& data) {
    std::string bytes = "RIFF    WAVEfmt ";
    const auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put(16, 4);
    put(format, 2);
    put(channels, 2);
    put(rate, 4);
    put(rate * channels * bits / 8, 4);
    put(channels * bits / 8, 2);
    put(bits, 2);
    bytes += "data";
    put(static_cast<std::uint32_t>(data.size()), 4);
    return bytes + data;
}

TEST(Listening, ReadsTheWaveFilesThatDevicesWriteAndNamesOneItCannot) {
    support::TempFolder folder;
    // Mono 16-bit: half scale, then a quarter below zero; each ear hears it alike.
    folder.write("mono.wav", wave(1, 1, 16, std::string("\x00\x40\x00\xE0", 4)));
    int read = 0;
    EXPECT_THAT(readWaveStereo((folder / "mono.wav").string(), read),
                testing::ElementsAre(0.5f, 0.5f, -0.25f, -0.25f));
    EXPECT_EQ(read, rate);
    const float floats[] = {0.75f, -0.5f};
    folder.write("floats.wav",
                 wave(3, 2, 32, std::string(reinterpret_cast<const char*>(floats), sizeof floats)));
    EXPECT_THAT(readWaveStereo((folder / "floats.wav").string(), read), testing::ElementsAre(0.75f, -0.5f));

    for (const auto& [name, bytes] : {std::pair{"text.wav", std::string("no sound at all")},
                                      std::pair{"eight.wav", wave(1, 1, 8, "abcd")}}) {
        SCOPED_TRACE(name);
        folder.write(name, bytes);
        EXPECT_THAT([&] { readWaveStereo((folder / name).string(), read); },
                    testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(name)));
    }
}

} // namespace
