#include "app/components.h"

#include "framework/boot/mediator_plug.h"
#include "screens/splash/splash_mediator.h"

void registerMediators() {
    MediatorPlug::define<AnonymousMediator>(MediatorEnum::Anonymous);
    MediatorPlug::define<SplashMediator>(MediatorEnum::Splash);
}
