#include "app/components.h"

#include "screens/overlays/error_view.h"

void registerScreenComponents() {
    engine::registerComponents<ErrorView>();
}
