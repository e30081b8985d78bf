/*
 * Brings the lobby's template into the scene and then sends `GameUI`, so the announcement follows
 * the instantiation; when the template does not load, it logs the path and sends nothing.
 */
#include "screens/lobby/game.h"

#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "framework/boot/kiln_facade.h"
#include "framework/boot/u_message.h"
#include "framework/loading/res_loader_mgr.h"

void Game::awake() {
    const auto root = ResLoaderMgr::Instance().Load<engine::Template>(RootTemplate);
    if (!root) {
        engine::log::error("The lobby's template \"{}\" is missing", RootTemplate);
        return;
    }
    engine::instantiate(root);
    KilnFacade::Instance().SendNotification(UMessage::GameUI);
}
