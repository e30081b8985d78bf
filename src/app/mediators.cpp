/*
 * Ties values of MediatorEnum to the mediator classes that MediatorPlug makes for them. It runs
 * once at start-up, before a scene with a plug can load.
 */
#include "app/components.h"

#include "framework/boot/mediator_plug.h"
#include "gameplay/match/shoot_mediator.h"
#include "screens/lobby/game_mediator.h"
#include "screens/overlays/overlay_mediators.h"
#include "screens/rec/rec_mediator.h"
#include "screens/splash/splash_mediator.h"

void registerMediators() {
    // A new mediator needs its own line here, with an enum value that no other line uses.
    MediatorPlug::define<AnonymousMediator>(MediatorEnum::Anonymous);
    MediatorPlug::define<SplashMediator>(MediatorEnum::Splash);
    MediatorPlug::define<GameMediator>(MediatorEnum::Game);
    MediatorPlug::define<ShootMediator>(MediatorEnum::Shoot);
    MediatorPlug::define<RecMediator>(MediatorEnum::Rec);
    MediatorPlug::define<QuitMediator>(MediatorEnum::Quit);
    MediatorPlug::define<LoadingMediator>(MediatorEnum::Loading);
}
