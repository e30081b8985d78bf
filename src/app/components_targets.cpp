#include "app/components.h"

void registerTargetComponents() {}
