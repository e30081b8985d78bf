#pragma once

#include <cstdint>

namespace engine {
enum class GraphicsApi;
}

enum class End_Device { LowEnd, MiddleEnd, HighEnd };

/// The variants of a material, best first.
enum class Material_Feature { PBR = 1, MOBILESPEC = 2, MOBILEDIFF = 4 };

enum class Shadow_Feature { Disable_Shadow, Hard_Shadow, Soft_Shadow };

/// The three scores of a device.
struct Hardware {
    /// `mem` is the graphics memory in megabytes, `frequency` the processor's in megahertz.
    Hardware(engine::GraphicsApi graphic, int mem, int frequency);

    std::int16_t OPENGL_ES_API;
    int Graphics_MemorySize;
    int Graphics_Frequency;
};

/// The device's tier, and how much the game may spend on looks in it.
class DetectHardware {
public:
    /// Scores the device and sets the engine's quality level to the tier's number.
    DetectHardware();

    End_Device performance() const { return tier; }
    Material_Feature m_feature() const;
    Shadow_Feature s_feature() const;
    bool l_feature() const { return tier != End_Device::LowEnd; }
    bool f_feature() const { return tier != End_Device::LowEnd; }
    /// The tier as an index into the engine's quality names.
    int quality() const;

private:
    Hardware gpu;
    End_Device tier;
};
