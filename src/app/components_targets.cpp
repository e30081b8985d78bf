#include "app/components.h"

#include "targets/effects/arrow_fx_delay.h"
#include "targets/target_data.h"

void registerTargetComponents() {
    engine::registerComponents<TargetData, TargetChild, DelayDisable, ArrowFxDelay>();
}
