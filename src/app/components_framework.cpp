#include "app/components.h"

#include "framework/input/drag_processor.h"
#include "framework/input/input_manager.h"
#include "sdk/brasq_sdk_mgr.h"
#include "sdk/vombrel_sdk.h"

void registerFrameworkComponents() {
    engine::registerComponents<DragProcessor, InputManager, VombrelSdk, BrasqSDKMgr>();
}
