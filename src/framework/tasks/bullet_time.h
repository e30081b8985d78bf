#pragma once

#include "framework/lifetime/singleton.h"

/// Slows the game's clock for a moment.
class BulletTime : public Singleton<BulletTime> {
public:
    /// Runs the game at `timeScale` for about `interval` real seconds. Where two overlap, the first to end
    /// restores normal time.
    void StartBulletTime(float timeScale, float interval);
};
