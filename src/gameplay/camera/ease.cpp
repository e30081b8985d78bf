#include "gameplay/camera/ease.h"

#include <algorithm>

float Ease::CalcProgress(float elapsed, float delay) {
    // Dividing by a duration of 0 would give no number at the start.
    if (delay <= 0)
        return elapsed < 0 ? 0.0f : 1.0f;
    return std::clamp(elapsed / delay, 0.0f, 1.0f);
}
