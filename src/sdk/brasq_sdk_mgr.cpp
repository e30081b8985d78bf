#include "sdk/brasq_sdk_mgr.h"

#include "engine/assets/package.h"
#include "engine/host/host.h"

namespace {

/// The build's setting that holds the crash reporter's application id.
constexpr const char* crashReporterIdSetting = "CrashReporterId";

} // namespace

void BrasqSDKMgr::initBrasq() {
    // Starting the reporter also has it report the exceptions that nothing catches.
    engine::host().startCrashReporter(engine::package::setting(crashReporterIdSetting));
}
