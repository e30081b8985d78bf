#include "app/components.h"

void registerGameplayComponents() {}
