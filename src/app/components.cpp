#include "app/components.h"

void registerGameComponents() {
    // The match's plain hooks come first, so that the screens' own success, failure and revive screens,
    // connected as their components register, replace them rather than being replaced.
    connectMatchScreens();
    registerFrameworkComponents();
    registerGameplayComponents();
    registerTargetComponents();
    registerScreenComponents();
    registerReplayComponents();
    registerMediators();
    connectWatchedMatch();
}
