/*
 * Declares a component that keeps a reference to its text but takes the profile anew with each
 * call, storing no pointer to it.
 */
#pragma once

#include "engine/scene/component.h"

namespace engine {
class Text;
}
namespace QV::Data {
class PlayerProxy;
}
using QV::Data::PlayerProxy;

/// A text that shows the player's gold.
class CurrencyView final : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

    void showCurrency(const PlayerProxy* profile);

private:
    engine::Ref<engine::Text> txtGold;
};
