#pragma once

#include "engine/scene/component.h"

/// Starts the crash reporter when it wakes, with the build's setting "CrashReporterId".
class BrasqSDKMgr final : public engine::Component {
private:
    void awake() override { initBrasq(); }
    void initBrasq();
};
