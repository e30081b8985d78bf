/*
 * Checks how a device's graphics interface, memory and clock rate turn into scores, and how the
 * sum of the scores picks a tier with its material, shadow and quality settings. The first test
 * gives the figures straight to Hardware; the second puts them into the simulated host, where
 * DetectHardware finds them.
 */
#include "framework/quality/detect_hardware.h"

#include "engine/host/host.h"
#include "engine/render/render.h"
#include "support/stage.h"

namespace {

using engine::GraphicsApi;

TEST(Hardware, EachFigureScoresByItsOwnScale) {
    struct Case {
        GraphicsApi api;
        int memory;
        int frequency;
        int apiScore, memoryScore, frequencyScore;
    };
    // Memory scores one point for each full 256 MB and the processor one for each full 1024 MHz,
    // rounded down: 300 MB gives 1, 255 MB gives 0, 3000 MHz gives 2. Negative figures score 0, so
    // -256 MB doesn't take a point away.
    const Case cases[] = {
        {GraphicsApi::OpenGLES3, 2048, 2000, 3, 8, 1}, {GraphicsApi::OpenGLES2, 512, 1400, 1, 2, 1},
        {GraphicsApi::Vulkan, 256, 1000, 6, 1, 0},     {GraphicsApi::Metal, 255, 1023, 6, 0, 0},
        {GraphicsApi::Direct3D11, 0, -5, 10, 0, 0},    {GraphicsApi::Direct3D12, -256, 0, 10, 0, 0},
        {GraphicsApi::OpenGL, 1024, 4096, 10, 4, 4},   {GraphicsApi::Other, 300, 3000, 0, 1, 2},
    };
    for (const Case& c : cases) {
        const Hardware scores(c.api, c.memory, c.frequency);
        EXPECT_EQ(scores.OPENGL_ES_API, c.apiScore) << c.memory << " MB, " << c.frequency << " MHz";
        EXPECT_EQ(scores.Graphics_MemorySize, c.memoryScore) << c.memory << " MB";
        EXPECT_EQ(scores.Graphics_Frequency, c.frequencyScore) << c.frequency << " MHz";
    }
}

using DetectHardwareTest = support::Stage;

TEST_F(DetectHardwareTest, TheSumOfTheScoresPicksTheTierAndAllThatFollowsFromIt) {
    struct Case {
        engine::DeviceFigures figures;
        End_Device tier;
        Material_Feature material;
        Shadow_Feature shadow;
        int quality;
    };
    // A sum of 8 or more is the high tier, 6 and 7 the middle one, and less the low one. Vulkan
    // with 256 MB and 1000 MHz makes 6 + 1 + 0 = 7, one short of the high tier.
    const Case cases[] = {
        {{GraphicsApi::OpenGLES3, 2048, 2000},
         End_Device::HighEnd,
         Material_Feature::PBR,
         Shadow_Feature::Soft_Shadow,
         2},
        {{GraphicsApi::OpenGLES3, 1024, 1024},
         End_Device::HighEnd,
         Material_Feature::PBR,
         Shadow_Feature::Soft_Shadow,
         2}, // 3 + 4 + 1, just enough
        {{GraphicsApi::Vulkan, 256, 1000},
         End_Device::MiddleEnd,
         Material_Feature::MOBILESPEC,
         Shadow_Feature::Hard_Shadow,
         1},
        {{GraphicsApi::OpenGLES3, 768, 0},
         End_Device::MiddleEnd,
         Material_Feature::MOBILESPEC,
         Shadow_Feature::Hard_Shadow,
         1}, // 3 + 3 + 0, just enough
        {{GraphicsApi::OpenGLES2, 512, 1400},
         End_Device::LowEnd,
         Material_Feature::MOBILEDIFF,
         Shadow_Feature::Disable_Shadow,
         0},
        {{GraphicsApi::OpenGLES3, 512, 1023},
         End_Device::LowEnd,
         Material_Feature::MOBILEDIFF,
         Shadow_Feature::Disable_Shadow,
         0}, // 3 + 2 + 0
    };
    for (const Case& c : cases) {
        // DetectHardware takes no arguments and reads the host's figures, so they must be in place
        // before it is made.
        host.device.figures = c.figures;
        const DetectHardware device;
        SCOPED_TRACE(testing::Message()
                     << c.figures.graphicsMemoryMb << " MB, " << c.figures.processorMhz << " MHz");
        EXPECT_EQ(device.performance(), c.tier);
        EXPECT_EQ(device.m_feature(), c.material);
        EXPECT_EQ(device.s_feature(), c.shadow);
        EXPECT_EQ(device.quality(), c.quality);
        // Both of these features are on from the middle tier up.
        EXPECT_EQ(device.l_feature(), c.tier != End_Device::LowEnd);
        EXPECT_EQ(device.f_feature(), c.tier != End_Device::LowEnd);
        // Detecting has an effect beyond the object itself: it also sets the engine's global
        // quality level to the tier's number.
        EXPECT_EQ(engine::render::qualityLevel(), static_cast<int>(c.tier)) << "the engine draws by the tier";
    }
}

} // namespace
