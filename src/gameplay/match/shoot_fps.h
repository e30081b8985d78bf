#pragma once

#include "framework/lifetime/singleton.h"

#include <mutex>
#include <vector>

/// Measures the frame rate of a match. `End` may be called from any thread.
class ShootFps final : public Singleton<ShootFps> {
public:
    void Start();
    /// Counts one frame.
    void Update();
    /// Stops, and gives the mean rate; 0 when no frame was counted.
    int End();

private:
    static constexpr float fpsMeasurePeriod = 0.5f;

    std::mutex lock;
    std::vector<int> allFps;
    int m_FpsAccumulator = 0;
    float m_FpsNextPeriod = 0;
    int m_CurrentFps = 0;
    bool inited = false;
};
