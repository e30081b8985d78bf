#include "app/components.h"

void registerGameComponents() {
    registerFrameworkComponents();
    registerGameplayComponents();
    registerTargetComponents();
    registerScreenComponents();
    registerReplayComponents();
    registerMediators();
    connectMatchScreens();
}
