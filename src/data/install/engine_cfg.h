#pragma once

#include "data/data_source.h"

#include <string>

/// "Engine.cfg": what the running package says about itself.
struct EngineCfg : QV::Data::BaseData {
    int VersionCode = 0;
    std::string VersionName;
    int CfgVersionCode = 0; ///< changes whenever the archive of tables does
    int ResVersionCode = 0; ///< changes whenever the archive of bundles does
    int PlatformID = 0;
    int HttpTimeOut = 0;
    std::string UserCenter;
    std::string Country;
    std::string ResourceURL;
    std::string InvalidJson;
    std::string InvalidNetwork;
    int FrameRate = 0;   ///< of the shooting scenes
    int SavePowerFR = 0; ///< of the menus
    int ABTest = 0;      ///< how many A/B groups there are
};
