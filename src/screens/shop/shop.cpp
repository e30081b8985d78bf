/*
 * Looks prices up in the tables and passes purchases, switches and lists on to the player's
 * profile. The methods keep no state: each fetches the table or profile it needs, and without a
 * profile switchItem fails and ownedItem is empty.
 */
#include "screens/shop/shop.h"

#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "data/tables/proxies.h"

using QV::Data::PlayerProxy;

namespace {

constexpr int missingRow = -1;

template <class ProxyT>
int priceOf(int id) {
    const auto* proxy = Proxy<ProxyT>();
    // A table that is not there gives the same -1 as a missing row.
    const auto* row = proxy ? proxy->get(id) : nullptr;
    return row ? row->Buy : missingRow;
}

} // namespace

int Shop::hasEnoughGold(int id, EquipType equip) {
    switch (equip) {
    case EquipType::Arm: return priceOf<ArmCfgProxy>(id);
    case EquipType::Bow: return priceOf<BowCfgProxy>(id);
    case EquipType::Arrow: return priceOf<ArrowCfgProxy>(id);
    case EquipType::Crosshair: return priceOf<CrosshairCfgProxy>(id);
    }
    return 0;
}

bool Shop::buy(int id, EquipType equip) {
    const int price = hasEnoughGold(id, equip);
    // Stops both -1, no row, and 0, no price. A row with a Buy of 120 goes on, and the 120 is
    // spent only if addNewEquip returns true.
    if (price <= 0)
        return false;
    if (PlayerProxy* player = RuntimeProxy<PlayerProxy>(); player && player->addNewEquip(id, equip))
        player->spendGold(price);
    return true;
}

bool Shop::switchItem(int id, EquipType equip) {
    PlayerProxy* player = RuntimeProxy<PlayerProxy>();
    return player && player->switchCurrentEquip(id, equip);
}

std::vector<int> Shop::ownedItem(int /*id*/, EquipType equip) {
    const PlayerProxy* player = RuntimeProxy<PlayerProxy>();
    if (!player)
        return {};
    switch (equip) {
    case EquipType::Arm: return player->curOwnedArm();
    case EquipType::Bow: return player->curOwnedBow();
    case EquipType::Arrow: return player->curOwnedArrow();
    case EquipType::Crosshair: return player->curOwnedCrossHair();
    }
    return {};
}
