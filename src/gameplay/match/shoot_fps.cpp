/*
 * Turns frame counts over half-second periods into a mean rate, with each method holding the same
 * lock for its whole run.
 */
#include "gameplay/match/shoot_fps.h"

#include "engine/scene/time.h"

#include <cmath>
#include <numeric>

void ShootFps::Start() {
    const std::scoped_lock held(lock);
    inited = true;
    allFps.clear();
    m_FpsAccumulator = 0;
    m_CurrentFps = 0;
    m_FpsNextPeriod = engine::time::real() + fpsMeasurePeriod;
}

void ShootFps::Update() {
    const std::scoped_lock held(lock);
    if (!inited)
        return;
    ++m_FpsAccumulator;
    if (engine::time::real() > m_FpsNextPeriod) {
        // 30 frames in a period of 0.5 seconds make a rate of 60.
        m_CurrentFps = static_cast<int>(static_cast<float>(m_FpsAccumulator) / fpsMeasurePeriod);
        m_FpsAccumulator = 0;
        // The deadline moves on from the old one, not from the present time, so a late frame does
        // not shift the periods after it.
        m_FpsNextPeriod += fpsMeasurePeriod;
    }
    // One sample a frame, so that a rate weighs as much as the frames that were drawn at it.
    allFps.push_back(m_CurrentFps);
}

int ShootFps::End() {
    const std::scoped_lock held(lock);
    if (!inited)
        return 0;
    inited = false;
    if (allFps.empty())
        return 0;
    const double sum = std::accumulate(allFps.begin(), allFps.end(), 0.0);
    return static_cast<int>(std::lround(sum / static_cast<double>(allFps.size())));
}
