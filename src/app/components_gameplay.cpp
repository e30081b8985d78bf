/*
 * Registers the gameplay component classes with the engine, from the bow and the shooter to the
 * field's plugins. It runs at start-up, before the first scene is loaded.
 */
#include "app/components.h"

#include "gameplay/arrow/arrow_scar.h"
#include "gameplay/camera/local_move_camera.h"
#include "gameplay/equipment/bow.h"
#include "gameplay/equipment/crosshair_object.h"
#include "gameplay/field/field_plugins.h"
#include "gameplay/field/miss_collider.h"
#include "gameplay/field/scene_helpers.h"
#include "gameplay/field/wind_effect.h"
#include "gameplay/match/challenge_data.h"
#include "gameplay/match/shoot.h"
#include "gameplay/match/shoot_view.h"
#include "gameplay/shooter/aim_controller.h"
#include "gameplay/shooter/shooter.h"

void registerGameplayComponents() {
    // ShootView's static `screens` hooks were already filled by connectMatchScreens by this point;
    // registering the class here leaves that earlier step in place.
    engine::registerComponents<AimController, Shooter, LocalMoveCamera, Bow, CrosshairObject, FactoryIIPlugin,
                               GaragePlugin, HarbourPlugin, MilitaryPlugin, OutFactoryPlugin, MissCollider,
                               Follower, ShadowPlane, RefreshShader, MirrorReflection, WindEffect,
                               ChallengeData, Shoot, ShootView, ArrowScar>();
}
