/*
 * Runs the shop's browsing of bows: a page is an index into the bow queue, and showing one sets
 * the page buttons, the decision button, the name and the model on a separate stage. show
 * snapshots the profile and opens the page of the current bow; left, right and decide lead back to
 * showPage. showModel takes a model from the cache or loads it, and both ways meet in
 * enableModelView. back compares the profile with the snapshot, drops the match's outdated models,
 * calls the quit callback and clears the cache.
 */
#include "screens/shop/shop_view.h"

#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "data/tables/proxies.h"
#include "engine/animation/animation.h"
#include "engine/assets/fields.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "framework/boot/core.h"
#include "framework/quality/detect_hardware.h"
#include "framework/scene/kiln_utils.h"
#include "gameplay/equipment/bow.h"
#include "gameplay/equipment/equip_prefab_loader.h"
#include "gameplay/field/static_object_manager.h"
#include "screens/entry/currency_view.h"
#include "screens/lobby/win_or_lose_view.h"
#include "screens/shop/model_presentation.h"
#include "screens/shop/model_view_param.h"

#include <fmt/format.h>

#include <algorithm>
#include <tuple>

using QV::Data::PlayerProxy;

namespace {

/// Bows that carry an arrow of their own on the stage, and a bow of their own animation.
constexpr int firstBowWithArrow = 500, lastBowWithArrow = 700;
/// The one bow drawn larger than the others to fill the stage.
constexpr std::string_view largeBow = "bow_5/bow_5";
constexpr float largeBowScale = 1.3f;
/// Far below the ground, where no other camera looks.
constexpr engine::Vec3 stagePlace{0, -1000, 0};

bool carriesArrow(int bowId) {
    // Both ends count: 500 and 700 carry an arrow, 499 and 701 do not.
    return bowId >= firstBowWithArrow && bowId <= lastBowWithArrow;
}

/// "Name/Name": each model lies in a folder of its own name.
std::string doubled(const std::string& name) {
    return fmt::format("{}/{}", name, name);
}

std::string lowered(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

Material_Feature deviceFeature() {
    return Core::hardware ? Core::hardware->m_feature() : Material_Feature::PBR;
}

/// The resource of an item by its table row, or "" when the row is missing.
template <class ProxyT>
std::string resourceOf(int id, bool twice) {
    const auto* proxy = Proxy<ProxyT>();
    const auto* row = proxy ? proxy->get(id) : nullptr;
    if (!row) {
        engine::log::error("the shop has no row {} in the table of {}", id, typeid(ProxyT).name());
        return {};
    }
    // Bows and arrows ask for the doubled form, so a ResourceName of "Bow_5" gives "Bow_5/Bow_5";
    // arms and crosshairs use the name as it is.
    return twice ? doubled(row->ResourceName) : std::string(row->ResourceName);
}

const std::vector<int>& ownedOf(const PlayerProxy& player, EquipType type) {
    switch (type) {
    case EquipType::Arm: return player.curOwnedArm();
    case EquipType::Bow: return player.curOwnedBow();
    case EquipType::Arrow: return player.curOwnedArrow();
    case EquipType::Crosshair: break;
    }
    return player.curOwnedCrossHair();
}

// Reads the snapshot the way the overload below reads the live profile, so back can compare the
// two kind by kind.
int currentOf(const LocalUser& user, EquipType type) {
    switch (type) {
    case EquipType::Arm: return user.cur_arm;
    case EquipType::Bow: return user.cur_bow;
    case EquipType::Arrow: return user.cur_arrow;
    case EquipType::Crosshair: break;
    }
    return user.cur_cross_hair;
}

int currentOf(const PlayerProxy& player, EquipType type) {
    switch (type) {
    case EquipType::Arm: return player.curArm();
    case EquipType::Bow: return player.curBow();
    case EquipType::Arrow: return player.curArrow();
    case EquipType::Crosshair: break;
    }
    return player.curCrossHair();
}

void setActive(const engine::Ref<engine::Button>& button, bool active) {
    if (button)
        button->node().setActive(active);
}

} // namespace

ShopView::ShopView() = default;
ShopView::~ShopView() = default;

void ShopView::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("currencyView", currencyView)("btnLeft", btnLeft)("btnRight", btnRight)(
        "btnDecision", btnDecision)("btnBack", btnBack)("imgDecision", imgDecision)(
        "spEquipping", spEquipping)("spOwn", spOwn)("spNotOwned", spNotOwned)("imgState", imgState)(
        "txtName", txtName)("gModelView", gModelView)("clipLeft", clipLeft)("clipRight", clipRight);
}

void ShopView::start() {
    const std::pair<engine::Ref<engine::Button>, void (ShopView::*)()> actions[] = {
        {btnLeft, &ShopView::left},
        {btnRight, &ShopView::right},
        {btnBack, &ShopView::back},
        {btnDecision, &ShopView::decide}};
    for (const auto& [button, action] : actions)
        if (button)
            button->onClick.add(engine::callback(this, action));
}

void ShopView::awake() {
    // The stage stands apart from the interface and the world, seen only by its own camera, which draws
    // into the picture on the panel.
    if (gModelView) {
        gModelView->setParent(nullptr);
        gModelView->setPosition(stagePlace);
    }
}

void ShopView::onDestroy() {
    if (cacheGo)
        cacheGo->Clear();
    // The stage was taken out of this view's tree in awake, so it does not go with the view and is
    // destroyed here.
    KilnUtils::SafeDestroy(gModelView.get());
}

// Opening and closing

void ShopView::show(QuitAction quitFunc) {
    node().setActive(true);
    onQuit = std::move(quitFunc);
    mPlayer = RuntimeProxy<PlayerProxy>();
    if (!mPlayer) {
        engine::log::error("the shop opened before the profile was read");
        return;
    }
    // This copy is what back compares with to find what changed; shown also needs it, so the shop
    // counts as open only from here on.
    _backup = mPlayer->copied();
    if (currencyView)
        currencyView->showCurrency(mPlayer);
    // Cache and loader are made at the first opening and kept for later ones; the function given
    // to the cache destroys the model it is called with.
    if (!cacheGo)
        cacheGo = std::make_unique<LruCache::LruCache<std::string, engine::Ref<engine::Node>>>(
            MAX_CACHE_NUMBER(),
            [](const engine::Ref<engine::Node>& model) { KilnUtils::SafeDestroy(model.get()); });
    if (!loader)
        loader = std::make_unique<EquipPrefabLoader>();
    const engine::Ref<ShopView> self(*this);
    // The hook lasts longer than one visit, so it checks that the view still exists and is open
    // before closing it.
    WinOrLoseView::closeShop = [self] {
        if (self && self->shown())
            self->back();
    };
    bowPage = foundId(BowQueue(), mPlayer->curBow());
    curSelectedEquip = EquipType::Bow;
    showPage(EquipType::Bow, bowPage, SlideState::Right);
}

bool ShopView::shown() const {
    return node().isActive() && _backup.has_value();
}

void ShopView::back() {
    if (!shown())
        return;
    // Outdated models are dropped before onQuit, so a callback that looks in StaticObjectManager
    // no longer finds them. Switching from bow 500 to 501 and back to 500 leaves nothing to drop,
    // as only the start and the end are compared.
    if (mPlayer)
        for (const EquipType kind : {EquipType::Bow, EquipType::Arm, EquipType::Crosshair})
            if (currentOf(*mPlayer, kind) != currentOf(*_backup, kind))
                updateStaticCache(kind);
    pauseShown();
    if (onQuit && mPlayer)
        onQuit(*mPlayer);
    if (cacheGo)
        cacheGo->Clear();
    curGo = nullptr;
    if (gModelView)
        gModelView->setActive(false);
    node().setActive(false);
    _backup.reset();
}

void ShopView::updateStaticCache(EquipType type) {
    engine::Ref<engine::Node>* kept = nullptr;
    switch (type) {
    case EquipType::Arm: kept = &StaticObjectManager::goArm; break;
    case EquipType::Bow: kept = &StaticObjectManager::goBow; break;
    case EquipType::Crosshair: kept = &StaticObjectManager::goCrossHair; break;
    case EquipType::Arrow: return;
    }
    engine::Node* taken = kept->get();
    *kept = nullptr;
    if (!taken)
        return;
    if (type == EquipType::Bow) {
        // The arrows on the string belong to the match's pool, which outlives the bow.
        std::vector<engine::Node*> arrows;
        KilnUtils::FindChilds(taken, "Arrow", arrows);
        for (engine::Node* arrow : arrows) {
            arrow->setParent(nullptr);
            arrow->setLocalScale({1, 1, 1});
        }
    }
    KilnUtils::SafeDestroy(taken);
}

// Browsing

std::vector<int> ShopView::equipQueue(EquipType type) const {
    const std::optional<std::vector<int>>* stored = nullptr;
    switch (type) {
    case EquipType::Arm: stored = &armQueue; break;
    case EquipType::Bow: stored = &bowQueue; break;
    case EquipType::Arrow: stored = &arrowQueue; break;
    case EquipType::Crosshair: stored = &crossHairQueue; break;
    }
    // An empty stored queue counts as none, so both cases fall through to the ids the player owns.
    if (stored->has_value() && !(*stored)->empty())
        return **stored;
    const PlayerProxy* player = mPlayer ? mPlayer : RuntimeProxy<PlayerProxy>();
    return player ? ownedOf(*player, type) : std::vector<int>{};
}

int ShopView::foundId(const std::vector<int>& queue, int id) {
    const auto found = std::ranges::find(queue, id);
    // An id that is not queued gives page 0: in {500, 503, 510}, 510 gives 2 and 7 gives 0. An
    // empty queue also gives 0, which showPage then refuses as out of range.
    return found == queue.end() ? 0 : int(found - queue.begin());
}

void ShopView::showPage(EquipType equipType, int page, SlideState slide) {
    if (equipType != EquipType::Bow || !mPlayer)
        return;
    const std::vector<int> list = BowQueue();
    if (page < 0 || page >= std::ssize(list))
        return;
    leftRightBtn(page, list);
    const int id = list[page];
    const std::vector<int>& owned = mPlayer->curOwnedBow();
    // Being equipped is tested before being owned, because a bow that is both must show as
    // Equipping.
    const VisionState state = id == mPlayer->curBow()                       ? VisionState::Equipping
                              : std::ranges::find(owned, id) != owned.end() ? VisionState::Own
                                                                            : VisionState::NotOwned;
    decisionBtn(state, id, EquipType::Bow);
    showName(id);
    showModel(id, EquipType::Bow, slide);
}

void ShopView::showName(int bowId) {
    if (!txtName)
        return;
    // Bows are named by their rank among the bow ids, which rise with their worth.
    const BowCfgProxy* bows = Proxy<BowCfgProxy>();
    // Sorted in a copy, so the rank does not depend on the table's order: with ids 510, 500 and
    // 503, bow 503 is "BOW 2". An id that is not in the table gets a plain "BOW".
    std::vector<int> ids = bows ? bows->getKey() : std::vector<int>{};
    std::ranges::sort(ids);
    const auto at = std::ranges::find(ids, bowId);
    txtName->text = at == ids.end() ? std::string("BOW") : fmt::format("BOW {}", at - ids.begin() + 1);
}

void ShopView::leftRightBtn(int page, const std::vector<int>& queue) {
    // With three bows, page 0 hides the left button and page 2 the right one, as 2 < 2 fails.
    setActive(btnLeft, page != 0);
    setActive(btnRight, !queue.empty() && page < std::ssize(queue) - 1);
}

void ShopView::left() {
    if (curSelectedEquip != EquipType::Bow)
        return;
    // On page 0 this stays 0 and the method returns before pauseShown, so the model shown is not
    // disturbed.
    const int page = std::max(bowPage - 1, 0);
    if (page == bowPage)
        return;
    bowPage = page;
    pauseShown();
    showPage(EquipType::Bow, bowPage, SlideState::Left);
}

void ShopView::right() {
    if (curSelectedEquip != EquipType::Bow)
        return;
    const int page = std::min(bowPage + 1, std::max(int(BowQueue().size()) - 1, 0));
    if (page == bowPage)
        return;
    bowPage = page;
    // Paused before showPage, which puts the next model in curGo; afterwards the old one could not
    // be reached through it.
    pauseShown();
    showPage(EquipType::Bow, bowPage, SlideState::Right);
}

// The decision button

ParamPlugin& ShopView::Parameter() {
    // Kept on the decision button's node, or on the view's own node when there is no button, and
    // fetched at first use.
    if (!_parameter) {
        engine::Node& holder = btnDecision ? btnDecision->node() : node();
        _parameter = holder.getOrAdd<ParamPlugin>();
    }
    return *_parameter;
}

void ShopView::decisionBtn(VisionState visionState, int equipId, EquipType equipType) {
    ParamPlugin& parameter = Parameter();
    parameter.equipId = equipId;
    parameter.visionState = visionState;
    parameter.equipType = equipType;
    switch (visionState) {
    case VisionState::NotOwned:
        if (imgState)
            imgState->node().setActive(false);
        if (imgDecision)
            imgDecision->sprite = spNotOwned;
        break;
    case VisionState::Own:
    case VisionState::Equipping:
        if (imgState)
            imgState->node().setActive(true);
        if (imgDecision)
            imgDecision->sprite = visionState == VisionState::Own ? spOwn : spEquipping;
        break;
    case VisionState::Default: break;
    }
}

void ShopView::decide() {
    if (!mPlayer)
        return;
    // The tuple copies the three values, because reInit leads back to decisionBtn, which writes
    // the same ParamPlugin.
    const auto [state, id, type] =
        std::tuple(Parameter().visionState, Parameter().equipId, Parameter().equipType);
    switch (state) {
    case VisionState::Own:
        mPlayer->switchCurrentEquip(id, type);
        // The bow is already on the stage, so only the button changes: restartAnim is false and
        // the model goes on turning.
        reInit(type, id, false);
        break;
    case VisionState::NotOwned:
        // The shop gives its bows away: nothing is taken from the gold.
        mPlayer->addNewEquip(id, type);
        // Made current only after it was added, so that the equipped bow is also an owned one.
        mPlayer->switchCurrentEquip(id, type);
        reInit(type, id, true);
        break;
    case VisionState::Equipping:
    case VisionState::Default: break;
    }
}

void ShopView::reInit(EquipType type, int curId, bool restartAnim) {
    if (restartAnim)
        pauseShown();
    curSelectedEquip = type;
    const SlideState slide = restartAnim ? SlideState::Right : SlideState::Default;
    int* page = nullptr;
    std::optional<std::vector<int>>* list = nullptr;
    switch (type) {
    case EquipType::Bow:
        bowPage = foundId(BowQueue(), curId);
        showPage(EquipType::Bow, bowPage, slide);
        return;
    case EquipType::Arm: page = &armPage, list = &armQueue; break;
    case EquipType::Arrow: page = &arrowPage, list = &arrowQueue; break;
    case EquipType::Crosshair: page = &crosshairPage, list = &crossHairQueue; break;
    }
    // Without its stored queue equipQueue answers with the owned ids, so an item just added can be
    // found.
    list->reset();
    *page = foundId(equipQueue(type), curId);
    showPage(type, *page, slide);
}

// The model stage

int ShopView::MAX_CACHE_NUMBER() {
    if (!Core::hardware)
        return 0;
    switch (Core::hardware->performance()) {
    // A capacity of 2 already holds the model shown and the one before it, so paging back one step
    // needs no load.
    case End_Device::LowEnd: return 2;
    case End_Device::MiddleEnd: return 3;
    case End_Device::HighEnd: return 5;
    }
    return 0;
}

std::string ShopView::cacheKey(int equipId, EquipType type) {
    // The kind is part of the key because one id can stand in two tables, as with a bow and the
    // arrow it carries.
    return fmt::format("{}_{}", engine::enumName(type), equipId);
}

void ShopView::pauseShown() {
    if (curGo)
        if (auto* presentation = curGo->get<ModelPresentation>())
            presentation->pauseAnim();
}

void ShopView::showModel(int equipId, EquipType type, SlideState slide) {
    // Set before anything is loaded: enableModelView compares it with the id of a model that
    // arrives later. If bow 501 is asked for while 500 loads, 500 arrives with curEquipId at 501
    // and gets no entry animation.
    curEquipId = equipId;
    if (hitCache(equipId, type, slide))
        return;
    std::string name;
    switch (type) {
    case EquipType::Arm: name = resourceOf<ArmCfgProxy>(equipId, false); break;
    case EquipType::Crosshair: name = resourceOf<CrosshairCfgProxy>(equipId, false); break;
    case EquipType::Bow: name = resourceOf<BowCfgProxy>(equipId, true); break;
    case EquipType::Arrow: name = resourceOf<ArrowCfgProxy>(equipId, true); break;
    }
    if (name.empty() || !loader)
        return;
    loader->init(name, deviceFeature(), type);
    const engine::Ref<ShopView> self(*this);
    // The view can be gone when the model arrives; nothing here would keep track of the node then,
    // so it is destroyed.
    loader->LoadAsync(nullptr, [self, name, equipId, type, slide](engine::Node* model) {
        if (self)
            self->modelLoaded(model, name, equipId, type, slide);
        else
            KilnUtils::SafeDestroy(model);
    });
}

bool ShopView::hitCache(int equipId, EquipType type, SlideState slide) {
    engine::Ref<engine::Node> model;
    // A cached Ref whose model is gone tests false and counts as a miss, so the model is loaded
    // again.
    if (!cacheGo || !cacheGo->TryGetValue(cacheKey(equipId, type), model) || !model)
        return false;
    enableModelView(model.get(), equipId, type, slide);
    return true;
}

void ShopView::modelLoaded(engine::Node* model, const std::string& resourceName, int equipId, EquipType type,
                           SlideState slide) {
    if (!model)
        return;
    // The large bow is recognised by this name in enableModelView, so it is set first; a model
    // from the cache still has it.
    model->setName(resourceName);
    addCache(equipId, type, model);
    enableModelView(model, equipId, type, slide);
    if (type != EquipType::Bow || !carriesArrow(equipId) || !loader)
        return;
    const BowCfgProxy* bows = Proxy<BowCfgProxy>();
    const ProBowCfg* bow = bows ? bows->get(equipId) : nullptr;
    // The arrow's row has the same id as the bow: bow 500 takes arrow 500.
    const std::string arrow = resourceOf<ArrowCfgProxy>(equipId, true);
    if (!bow || arrow.empty())
        return;
    engine::Node* mount = KilnUtils::FindChild(model, bow->ArrowNodeName);
    if (!mount) {
        engine::log::error("the bow \"{}\" has no node \"{}\" for its arrow", resourceName,
                           std::string(bow->ArrowNodeName));
        return;
    }
    loader->init(arrow, deviceFeature(), EquipType::Arrow);
    // Loaded under the bow's node, the arrow stays with the cached bow, and hitCache does not load
    // it again.
    loader->LoadAsync(mount, {});
}

void ShopView::addCache(int equipId, EquipType type, engine::Node* go) {
    if (cacheGo && go)
        cacheGo->Add(cacheKey(equipId, type), engine::Ref<engine::Node>(go));
}

ModelViewParam* ShopView::modelView() {
    if (!viewParam && gModelView)
        if (auto* found = gModelView->get<ModelViewParam>())
            viewParam = *found;
    return viewParam.get();
}

void ShopView::enableModelView(engine::Node* go, int equipId, EquipType type, SlideState slide) {
    curGo = go;
    // After a mere change of equipment the model already stands on the stage; posing it again
    // would break off its turn.
    if (slide == SlideState::Default)
        return;
    if (gModelView)
        gModelView->setActive(true);
    // A model named "Bow_5/Bow_5" is lowered to "bow_5/bow_5", matches largeBow and is drawn at
    // 1.3; the others get 1.
    const bool large = type == EquipType::Bow && lowered(go->name()) == largeBow;
    const float scale = large ? largeBowScale : 1;
    ModelViewParam* stage = modelView();
    go->setParent(stage && stage->transCamera ? stage->transCamera.get() : nullptr, engine::Keep::LocalPose);
    go->setLocalScale({scale, scale, scale});
    go->setLocalEulerAngles({0, 0, 0});
    if (equipId != curEquipId)
        return; // a newer page was asked for while this one loaded
    ModelPresentation& presentation = go->getOrAdd<ModelPresentation>();
    if (type == EquipType::Bow && stage)
        presentation.Stand = stage->BowStand;
    // Stays null for a bow outside the range that carries an arrow, and playAnim then has no
    // string to draw.
    engine::Animation* bowAnimation = nullptr;
    if (type == EquipType::Bow && carriesArrow(equipId))
        if (const Bow* bow = go->getInChildren<Bow>(engine::Search::All))
            bowAnimation = bow->animNode();
    presentation.playAnim(slide == SlideState::Right, clipRight, clipLeft, bowAnimation);
}
