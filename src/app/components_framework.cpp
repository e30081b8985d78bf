#include "app/components.h"

void registerFrameworkComponents() {}
