#include "app/components.h"

void registerScreenComponents() {}
