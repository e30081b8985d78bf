/*
 * Writes the player's gold into a text on request; nothing here watches the profile, so a new
 * amount needs another showCurrency call.
 */
#include "screens/entry/currency_view.h"

#include "data/profile/player_proxy.h"
#include "engine/assets/fields.h"
#include "engine/ui/graphics/text.h"

#include <fmt/format.h>

void CurrencyView::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("txtGold", txtGold);
}

void CurrencyView::showCurrency(const PlayerProxy* profile) {
    if (profile && txtGold)
        txtGold->text = fmt::format("{}", profile->curGold());
}
