#include "app/components.h"

void registerMediators() {}
