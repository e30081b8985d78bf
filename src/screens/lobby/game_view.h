#pragma once

#include "data/install/ab_group.h"
#include "data/messages/table_rows.h"
#include "data/profile/player_parameters.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine {
class Button;
class RectTransform;
class Text;
} // namespace engine
class GameBGView;
class GameMediator;
class MapView;
class ShopView;

/// The lobby's screen: it places the level map and the result panel, and opens the shop.
class GameView final : public ABGroupKiln {
public:
    /// Enters a level from the map.
    using Worker = std::function<void(const ProChallengeData&)>;

    static constexpr const char* MapTemplate = "UnPack/ChallengeMap";
    static constexpr const char* ResultTemplate = "UnPack/WinOrFail";

    void describe(engine::Fields& fields) override;

    void registerMediator(GameMediator& mediator);
    /// Shows the map with these levels, loading it the first time.
    void showLevels(std::vector<ProChallengeData> list);
    /// Shows the result panel over its background; `tryMore` is its continue action.
    void showWinOrlose(const PlayerShootParam& param, std::function<void()> tryMore);
    /// The shop of the bows the player owns.
    void showShopView();
    /// The shop of the three finest bows.
    void showHardShopView();
    /// Opens the offer of more hearts.
    void ShowHeartAddView();

    Worker worker;
    MapView* challengeView() const;
    /// The shop's screen, found on `goShopView` the first time it is asked for.
    ShopView* shopView();

private:
    void start() override;
    void showShopButtons(bool shown);
    void showHearts(bool shown);
    void mapLoaded(engine::Node& map);
    /// None browses the owned bows.
    void openShop(std::optional<std::vector<int>> bows);

    static constexpr int hardShopBows[] = {800, 900, 1000};

    std::vector<ProChallengeData> mChallenge;
    PlayerShootParam mParam;
    engine::Ref<GameBGView> bGView;
    engine::Ref<engine::RectTransform> Plugin;
    engine::Ref<engine::Button> btnShop;
    engine::Ref<engine::Button> btnHardShop;
    engine::Ref<engine::Node> goShopView;
    engine::Ref<ShopView> _shopView;
    /// The heart counter; its text shows the hearts the player has.
    engine::Ref<engine::Node> heartView;
    engine::Ref<engine::Text> heartCount;
    engine::Ref<MapView> mapView;
    bool mapLoading = false;
    std::function<void()> enterLevelJob;
    engine::Ref<GameMediator> mGameMediator;
};
