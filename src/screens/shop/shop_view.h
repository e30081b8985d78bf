#pragma once

#include "data/profile/local_user.h"
#include "engine/scene/component.h"
#include "framework/lifetime/lru_cache.h"
#include "framework/quality/equip_type.h"
#include "screens/shop/param_plugin.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AnimationClip;
class Button;
class Image;
class Sprite;
class Text;
} // namespace engine
namespace QV::Data {
class PlayerProxy;
}
class CurrencyView;
class EquipPrefabLoader;
class ModelPresentation;
class ModelViewParam;

/// The bow shop: one bow at a time on a turning stage, left and right through the list, the player's gold,
/// and a decision button that equips an owned bow or adds a new one and equips it. The lobby and the match
/// each hold one, shown and hidden rather than made.
class ShopView final : public engine::Component {
public:
    /// The side from which the next model slides in; `Default` leaves the shown one as it stands.
    enum class SlideState { Default = 0, Left = 1, Right = 2 };
    using QuitAction = std::function<void(QV::Data::PlayerProxy&)>;

    ShopView();
    ~ShopView() override;
    void describe(engine::Fields& fields) override;

    /// Opens on the current bow; `quitFunc` runs when the screen closes.
    void show(QuitAction quitFunc);
    /// Closes the screen: kept equipment that was changed is dropped, so the next level loads the new.
    void back();
    bool shown() const;

    void left();
    void right();
    /// Acts on the shown bow as the decision button says.
    void decide();

    /// The ids browsed of a kind: the list set for it, or else the ids the player owns.
    std::vector<int> equipQueue(EquipType type) const;
    std::vector<int> BowQueue() const { return equipQueue(EquipType::Bow); }
    /// None, or an empty list, browses the owned bows.
    void setBowQueue(std::optional<std::vector<int>> ids) { bowQueue = std::move(ids); }
    std::vector<int> ArmQueue() const { return equipQueue(EquipType::Arm); }
    std::vector<int> ArrowQueue() const { return equipQueue(EquipType::Arrow); }
    std::vector<int> CrossHairQueue() const { return equipQueue(EquipType::Crosshair); }

    /// The index of the first `id` in `queue`, or 0.
    static int foundId(const std::vector<int>& queue, int id);
    void showPage(EquipType equipType, int page, SlideState slide);
    void leftRightBtn(int page, const std::vector<int>& queue);
    void decisionBtn(VisionState visionState, int equipId, EquipType equipType);
    void reInit(EquipType type, int curId, bool restartAnim);

    /// How many models stay loaded, by the device's tier.
    static int MAX_CACHE_NUMBER();
    /// The cache's key of an item: the kind's name, "_" and the id.
    static std::string cacheKey(int equipId, EquipType type);

    ParamPlugin& Parameter();
    int page() const { return bowPage; }
    /// The model on the stage now, or null.
    engine::Node* shownModel() const { return curGo.get(); }

private:
    void awake() override;
    void start() override;
    void onDestroy() override;

    void showModel(int equipId, EquipType type, SlideState slide);
    bool hitCache(int equipId, EquipType type, SlideState slide);
    void modelLoaded(engine::Node* model, const std::string& resourceName, int equipId, EquipType type,
                     SlideState slide);
    void addCache(int equipId, EquipType type, engine::Node* go);
    void enableModelView(engine::Node* go, int equipId, EquipType type, SlideState slide);
    void pauseShown();
    void showName(int bowId);
    /// Drops the kept object of the kind that the rig carries across scenes.
    static void updateStaticCache(EquipType type);
    ModelViewParam* modelView();

    engine::Ref<CurrencyView> currencyView;
    engine::Ref<engine::Button> btnLeft, btnRight, btnDecision, btnBack;
    engine::Ref<engine::Image> imgDecision;
    std::shared_ptr<engine::Sprite> spEquipping, spOwn, spNotOwned;
    engine::Ref<engine::Image> imgState;
    engine::Ref<engine::Text> txtName; ///< the shown bow's name, under the stage
    engine::Ref<engine::Node> gModelView;
    std::shared_ptr<engine::AnimationClip> clipLeft, clipRight;

    std::unique_ptr<EquipPrefabLoader> loader;
    EquipType curSelectedEquip = EquipType::Bow;
    QV::Data::PlayerProxy* mPlayer = nullptr;
    engine::Ref<ParamPlugin> _parameter;
    engine::Ref<ModelViewParam> viewParam;
    int curEquipId = 0;
    int bowPage = 0, armPage = 0, arrowPage = 0, crosshairPage = 0;
    std::optional<std::vector<int>> bowQueue, armQueue, arrowQueue, crossHairQueue;
    engine::Ref<engine::Node> curGo;
    std::optional<LocalUser> _backup;
    QuitAction onQuit;
    std::unique_ptr<LruCache::LruCache<std::string, engine::Ref<engine::Node>>> cacheGo;
};
