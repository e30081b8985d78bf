#pragma once

#include "framework/quality/equip_type.h"

#include <vector>

/// Buying, equipping and listing the player's equipment for gold.
class IShopOperator {
public:
    virtual ~IShopOperator() = default;

    /// The price of the item: -1 when the table lacks it, 0 for a kind that has no table.
    virtual int hasEnoughGold(int id, EquipType equip) = 0;
    virtual bool buy(int id, EquipType equip) = 0;
    virtual bool switchItem(int id, EquipType equip) = 0;
    virtual std::vector<int> ownedItem(int id, EquipType equip) = 0;
};

/// The gold shop over the tables' prices and the profile.
class Shop final : public IShopOperator {
public:
    /// Only the price; the player's gold is not looked at.
    int hasEnoughGold(int id, EquipType equip) override;
    /// Adds an item that has a price, and takes its price when the item was new. Whether it had a price.
    bool buy(int id, EquipType equip) override;
    bool switchItem(int id, EquipType equip) override;
    /// The owned ids of the kind.
    std::vector<int> ownedItem(int id, EquipType equip) override;
};
