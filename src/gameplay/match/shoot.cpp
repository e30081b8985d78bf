/*
 * Loads the match's display when the scene starts, hands it the shooter's node and then announces
 * that the root is ready.
 */
#include "gameplay/match/shoot.h"

#include "engine/assets/fields.h"
#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "framework/boot/kiln_facade.h"
#include "framework/boot/u_message.h"
#include "framework/loading/res_loader_mgr.h"
#include "gameplay/field/static_object_manager.h"
#include "gameplay/match/shoot_view.h"

void Shoot::describe(engine::Fields& fields) {
    fields("mTranShooter", mTranShooter);
}

void Shoot::start() {
    const auto root = ResLoaderMgr::Instance().Load<engine::Template>(RootTemplate, uncachedPrefab);
    if (!root) {
        StaticObjectManager::abandonEntry(fmt::format("the template \"{}\" is missing", RootTemplate));
        return;
    }
    // The root's mediator plug makes the match's mediator as it is instantiated.
    engine::Node& shown = engine::instantiate(root);
    if (ShootView* view = shown.get<ShootView>())
        view->mTransShooter = mTranShooter;
    // Sent last: the mediator answers by loading the scene through the view, and that load takes
    // the `Shooter` from `mTransShooter`, which must be set by then.
    KilnFacade::Instance().SendNotification(UMessage::ShootReady);
}
