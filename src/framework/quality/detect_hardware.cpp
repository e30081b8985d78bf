/*
 * Rates the device once, when a `DetectHardware` is built, and derives the visual settings from
 * that rating. The graphics API, graphics memory and processor speed each give a score; their sum
 * picks the tier, which the constructor passes to the engine and the other methods translate into
 * material, shadow and quality choices.
 */
#include "framework/quality/detect_hardware.h"

#include "engine/host/host.h"
#include "engine/render/render.h"

namespace {

// Scores, summed into a tier.
constexpr int megabytesPerPoint = 256;
constexpr int megahertzPerPoint = 1024;
constexpr int middleEndScore = 6;
constexpr int highEndScore = 8;

std::int16_t apiScore(engine::GraphicsApi api) {
    using engine::GraphicsApi;
    switch (api) {
    case GraphicsApi::Direct3D11:
    case GraphicsApi::Direct3D12:
    case GraphicsApi::OpenGL: return 10;
    case GraphicsApi::Metal:
    case GraphicsApi::Vulkan: return 6;
    case GraphicsApi::OpenGLES3: return 3;
    case GraphicsApi::OpenGLES2: return 1;
    case GraphicsApi::Other: return 0;
    }
    return 0;
}

// Whole points only, rounded down: 1000 MB at 256 per point gives 3. Zero or negative figures
// score 0.
int points(int amount, int perPoint) {
    return amount > 0 ? amount / perPoint : 0;
}

Hardware deviceScores() {
    const engine::DeviceFigures figures = engine::host().deviceFigures();
    return {figures.graphicsApi, figures.graphicsMemoryMb, figures.processorMhz};
}

// OpenGLES3 (3) with 512 MB (2) and 1800 MHz (1) sums to 6, just MiddleEnd. A desktop API's 10
// reaches HighEnd by itself.
End_Device tierOf(const Hardware& gpu) {
    const int sum = gpu.OPENGL_ES_API + gpu.Graphics_MemorySize + gpu.Graphics_Frequency;
    return sum >= highEndScore     ? End_Device::HighEnd
           : sum >= middleEndScore ? End_Device::MiddleEnd
                                   : End_Device::LowEnd;
}

} // namespace

Hardware::Hardware(engine::GraphicsApi graphic, int mem, int frequency)
    : OPENGL_ES_API(apiScore(graphic)), Graphics_MemorySize(points(mem, megabytesPerPoint)),
      Graphics_Frequency(points(frequency, megahertzPerPoint)) {}

// `tier` reads `gpu`, so `gpu` must stay declared first in the class, as members are initialised
// in declaration order.
DetectHardware::DetectHardware() : gpu(deviceScores()), tier(tierOf(gpu)) {
    engine::render::setQualityLevel(static_cast<int>(tier));
}

Material_Feature DetectHardware::m_feature() const {
    switch (tier) {
    case End_Device::HighEnd: return Material_Feature::PBR;
    case End_Device::MiddleEnd: return Material_Feature::MOBILESPEC;
    case End_Device::LowEnd: break;
    }
    return Material_Feature::MOBILEDIFF;
}

Shadow_Feature DetectHardware::s_feature() const {
    switch (tier) {
    case End_Device::HighEnd: return Shadow_Feature::Soft_Shadow;
    case End_Device::MiddleEnd: return Shadow_Feature::Hard_Shadow;
    case End_Device::LowEnd: break;
    }
    return Shadow_Feature::Disable_Shadow;
}

// With six quality names the tiers give 5, 3 and 0.
int DetectHardware::quality() const {
    const int count = static_cast<int>(engine::render::qualityNames.size());
    switch (tier) {
    case End_Device::HighEnd: return count - 1;
    case End_Device::MiddleEnd: return count / 2;
    case End_Device::LowEnd: break;
    }
    return 0;
}
