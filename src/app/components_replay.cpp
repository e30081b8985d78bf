#include "app/components.h"

void registerReplayComponents() {}
