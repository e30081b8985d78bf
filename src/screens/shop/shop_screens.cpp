/*
 * Gives the match view a hook that opens the shop, stops dragging meanwhile and records the visit.
 * When the shop closes, its callback hands the profile to the rig.
 */
#include "screens/shop/shop_screens.h"

#include "data/profile/player_proxy.h"
#include "engine/scene/node.h"
#include "framework/input/drag_processor.h"
#include "gameplay/match/shoot_view.h"
#include "gameplay/shooter/shooter.h"
#include "screens/shop/shop_view.h"
#include "sdk/tam_recorder.h"

void connectShopScreens() {
    ShootView::screens.showShop = [](ShootView& view) {
        ShopView* shop = view.node().getInChildren<ShopView>(engine::Search::All);
        if (!shop)
            return;
        // The finger belongs to the shop until it closes.
        DragProcessor::IsActivated = false;
        // The rig may be gone by the time the shop closes, so the callback tests its Ref; with no
        // rig to reload, it turns dragging back on itself.
        const engine::Ref<Shooter> rig = view.shooter;
        shop->show([rig](QV::Data::PlayerProxy& player) {
            if (rig)
                rig->reload(player);
            else
                DragProcessor::IsActivated = true;
        });
        TamRecorder::RecordUserBehavior(TamRecorder::UserBehavior::EnterEquip);
    };
}
