#include "gameplay/field/static_object_manager.h"

#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "data/tables/proxies.h"
#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/render/particles/particle_system.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "framework/boot/core.h"
#include "framework/boot/kiln_facade.h"
#include "framework/boot/u_message.h"
#include "framework/loading/res_loader_mgr.h"
#include "framework/quality/detect_hardware.h"
#include "framework/quality/fx_renderer_tune.h"
#include "framework/quality/prefab_lightmap_data.h"
#include "framework/scene/kiln_utils.h"
#include "framework/state/scene_name.h"
#include "gameplay/arrow/arrow_manager.h"
#include "gameplay/arrow/arrow_object.h"
#include "gameplay/equipment/equip_prefab_loader.h"
#include "gameplay/magic_num.h"
#include "targets/treasure/treasure_manager.h"

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

/// Detached, at the origin and switched off, to wait for the next match.
void park(engine::Node& model) {
    model.setParent(nullptr);
    model.setPosition({0, 0, 0});
    model.setLocalScale({1, 1, 1});
    model.setRotation(engine::Quat{1, 0, 0, 0});
    model.keepAcrossScenes();
    model.setActive(false);
}

engine::Ref<engine::Node>* keptModel(EquipType kind) {
    switch (kind) {
    case EquipType::Arm: return &StaticObjectManager::goArm;
    case EquipType::Bow: return &StaticObjectManager::goBow;
    case EquipType::Crosshair: return &StaticObjectManager::goCrossHair;
    case EquipType::Arrow: break;
    }
    return nullptr;
}

/// The scene that a field loaded as a template or a bundle is carried into.
constexpr const char* shootSceneName = "Shoot";
/// What a baked field's scene is given to become a shooting scene.
constexpr const char* shootSceneTemplate = "UnPack/ShootScene";
/// The object of a baked scene that is the field.
constexpr const char* bakedFieldName = "GoField";
/// How long the overlay has to come in before the field's load takes the frames.
constexpr float overlayFadeSeconds = 1;
/// The field takes the first half of the overlay's bar, the shooting scene the second.
constexpr float fieldShare = 0.5f;
/// Tells the overlay that the level is in.
constexpr float entryDone = 2.0f;

void sendProgress(float progress) {
    KilnFacade::Instance().SendNotification(UMessage::LoadingPro, progress);
}

void fadeOverlay(const char* inOrOut) {
    KilnFacade::Instance().SendNotification(UMessage::LoadingView, std::string{UMessage::MUTE}, inOrOut);
}

/// The three rows that say what a level is played on.
struct LevelRows {
    ProChallengeData challenge;
    ProFieldDataCfg field;
    ProFieldShapeDataCfg shape;
};

/// The rows of the level, or why there are none.
std::variant<LevelRows, std::string> levelRows(int challengeId) {
    const auto* levels = Proxy<QV::Data::ChallengeProxy>();
    const ProChallengeData* challenge = levels ? levels->get(challengeId) : nullptr;
    if (!challenge)
        return fmt::format("level {} has no row in ChallengeData.cfg", challengeId);
    const auto* fields = Proxy<QV::Data::FieldDataProxy>();
    const ProFieldDataCfg* field = fields ? fields->get(challenge->FieldID) : nullptr;
    if (!field)
        return fmt::format("level {} names field {}, which has no row in FieldData.cfg", challengeId,
                           challenge->FieldID);
    const auto* shapes = Proxy<QV::Data::FieldShapeProxy>();
    const ProFieldShapeDataCfg* shape = shapes ? shapes->get(field->FieldShapeID) : nullptr;
    if (!shape)
        return fmt::format("field {} names shape {}, which has no row in FieldShapeData.cfg", field->ID,
                           field->FieldShapeID);
    return LevelRows{*challenge, *field, *shape};
}

/// One model of the rig to load: its kind, its name and where it is kept.
struct RigPiece {
    EquipType kind;
    std::string name;
    engine::Ref<engine::Node>* kept;
};

/// The models of the profile's equipment that are not kept yet, in the order they load; or why one of them
/// has no row.
std::variant<std::vector<RigPiece>, std::string> missingRig(const PlayerParameter& param) {
    std::vector<RigPiece> pieces;
    if (!StaticObjectManager::goArm) {
        const auto* arm =
            Proxy<QV::Data::ArmCfgProxy>() ? Proxy<QV::Data::ArmCfgProxy>()->get(param.arm_id) : nullptr;
        if (!arm)
            return fmt::format("the arm {} has no row", param.arm_id);
        pieces.push_back({EquipType::Arm, arm->ResourceName, &StaticObjectManager::goArm});
    }
    if (!StaticObjectManager::goBow) {
        const auto* bow =
            Proxy<QV::Data::BowCfgProxy>() ? Proxy<QV::Data::BowCfgProxy>()->get(param.bow_id) : nullptr;
        if (!bow)
            return fmt::format("the bow {} has no row in Bow.cfg", param.bow_id);
        pieces.push_back(
            {EquipType::Bow, bow->ResourceName + "/" + bow->ResourceName, &StaticObjectManager::goBow});
    }
    if (!StaticObjectManager::goCrossHair) {
        const auto* crosshairs = Proxy<QV::Data::CrosshairCfgProxy>();
        const auto* crosshair = crosshairs ? crosshairs->get(param.crossHair_id) : nullptr;
        if (!crosshair)
            return fmt::format("the crosshair {} has no row in Crosshair.cfg", param.crossHair_id);
        pieces.push_back({EquipType::Crosshair, crosshair->ResourceName, &StaticObjectManager::goCrossHair});
    }
    return pieces;
}

Material_Feature deviceTier() {
    return Core::hardware ? Core::hardware->m_feature() : Material_Feature::PBR;
}

/// Starts the loads of the pieces; each arrival is kept across scenes. The first piece that cannot be loaded
/// is named in `failure`, which the caller holds while it waits.
void startRigLoads(const std::vector<RigPiece>& pieces,
                   const std::shared_ptr<std::optional<std::string>>& failure) {
    EquipPrefabLoader loader;
    for (const RigPiece& piece : pieces) {
        loader.init(piece.name, deviceTier(), piece.kind);
        ResLoaderMgr::Instance().LoadAsync<engine::Template>(
            loader.prefabPath(), [failure, kept = piece.kept,
                                  path = loader.prefabPath()](std::shared_ptr<engine::Template> prefab) {
                if (!prefab) {
                    if (!*failure)
                        *failure = fmt::format("the equipment \"{}\" is missing", path);
                    return;
                }
                engine::Node& model = EquipPrefabLoader::make(prefab, nullptr, deviceTier());
                model.keepAcrossScenes();
                *kept = model;
            });
    }
}

bool rigComplete() {
    return StaticObjectManager::goArm && StaticObjectManager::goBow && StaticObjectManager::goCrossHair;
}

void switchLightmapsOn() {
    if (engine::Node* field = StaticObjectManager::goField.get())
        if (auto* lightmaps = field->getInChildren<PrefabLightmapData>(engine::Search::All))
            lightmaps->EnableLightmapping();
}

/// The field's wind effects keep the share of particles that the device affords. Their flows start again,
/// so that one prewarmed at the full rate is thin from the first frame.
void tuneFieldEffects() {
    engine::Node* field = StaticObjectManager::goField.get();
    if (!field)
        return;
    for (FxRendererTune* tune : field->getAllInChildren<FxRendererTune>(engine::Search::All)) {
        tune->ApplyParticleSystem(deviceTier());
        for (engine::ParticleSystem* flow : tune->node().getAllInChildren<engine::ParticleSystem>()) {
            flow->stop();
            flow->clear();
            flow->play();
        }
    }
}

void finishEntry() {
    sendProgress(entryDone);
    fadeOverlay(UMessage::Hide);
}

} // namespace

engine::Routine StaticObjectManager::LoadFieldBeforeJumpScene(int challengeId,
                                                              QV::Data::PlayerProxy* playerProxy) {
    auto rows = levelRows(challengeId);
    if (auto* reason = std::get_if<std::string>(&rows)) {
        abandonEntry(*reason);
        co_return;
    }
    const LevelRows level = std::get<LevelRows>(std::move(rows));
    const std::string cur = engine::scene::activeName();
    // Every field says which way the shooter faces, so none inherits the last one's.
    MagicNum::ShooterInitAngle = {level.field.RX, level.field.RY, level.field.RZ};

    if (!goField) {
        cacheStatus = CacheStatus::Create;
        co_yield preLoadField(level.field, level.shape);
        if (!goField) {
            abandonEntry(fmt::format("the field \"{}\" of level {} cannot be loaded",
                                     std::string{level.shape.ResourceName}, challengeId));
            co_return;
        }
    } else {
        cacheStatus = CacheStatus::Cached;
        goField->setActive(true);
    }

    if (!playerProxy) {
        abandonEntry("there is no player profile");
        co_return;
    }
    auto rig = missingRig(playerProxy->param());
    if (auto* reason = std::get_if<std::string>(&rig)) {
        abandonEntry(*reason);
        co_return;
    }
    const auto rigFailure = std::make_shared<std::optional<std::string>>();
    startRigLoads(std::get<std::vector<RigPiece>>(rig), rigFailure);
    while (!rigComplete() && !*rigFailure)
        co_yield engine::nextFrame;
    if (*rigFailure) {
        abandonEntry(**rigFailure);
        co_return;
    }

    if (static_cast<LoadMethod>(level.shape.LoadMethod) == LoadMethod::BakedScene)
        co_yield enterBakedScene(cur, level.field);
    else
        co_yield enterShootScene();
}

engine::Routine StaticObjectManager::enterShootScene() {
    const auto arrived = std::make_shared<std::optional<bool>>();
    ResLoaderMgr::Instance().LoadSceneAsync(
        shootSceneName, ResCacheMode::Prefab,
        [](const std::string&, float progress) { sendProgress(fieldShare + progress * (1 - fieldShare)); },
        [arrived](const std::string&) { *arrived = engine::scene::activeName() == shootSceneName; });
    while (!*arrived)
        co_yield engine::nextFrame;
    if (!**arrived) {
        abandonEntry(fmt::format("the scene \"{}\" cannot be loaded", shootSceneName));
        co_return;
    }
    switchLightmapsOn();
    tuneFieldEffects();
    if (cacheStatus == CacheStatus::Create)
        finishEntry();
}

engine::Routine StaticObjectManager::enterBakedScene(std::string cur, ProFieldDataCfg fieldCfg) {
    const std::string tar = engine::scene::activeName();
    const auto arrived = std::make_shared<std::optional<bool>>();
    ResLoaderMgr::Instance().LoadAsync<engine::Template>(
        shootSceneTemplate,
        [arrived, fieldCfg](std::shared_ptr<engine::Template> shootScene) {
            *arrived = shootScene != nullptr;
            if (shootScene) {
                engine::instantiate(shootScene);
                MagicNum::ShooterInitAngle = {fieldCfg.RX, fieldCfg.RY, fieldCfg.RZ};
            }
        },
        uncachedPrefab);
    while (!*arrived)
        co_yield engine::nextFrame;
    if (!**arrived) {
        abandonEntry(fmt::format("the template \"{}\" is missing", shootSceneTemplate));
        co_return;
    }
    KilnUtils::JumpToScene(Core::GameFSM, cur, tar);
    tuneFieldEffects();
    finishEntry();
}

engine::Routine StaticObjectManager::preLoadField(ProFieldDataCfg /*fieldCfg*/,
                                                  ProFieldShapeDataCfg shapeCfg) {
    fadeOverlay(UMessage::Show);
    co_yield engine::Seconds{overlayFadeSeconds};
    switch (static_cast<LoadMethod>(shapeCfg.LoadMethod)) {
    case LoadMethod::Prefab: co_yield loadTemplateField("UnPack/" + shapeCfg.ResourceName); break;
    case LoadMethod::AssetBundle: co_yield loadBundleField("BG/" + shapeCfg.ResourceName); break;
    default: co_yield loadBakedField(shapeCfg.ResourceName); break;
    }
}

engine::Routine StaticObjectManager::loadTemplateField(std::string path) {
    const auto arrived = std::make_shared<bool>(false);
    ResLoaderMgr::Instance().LoadAsync<engine::Template>(
        path,
        [arrived, path](std::shared_ptr<engine::Template> field) {
            *arrived = true;
            if (field)
                placeField(engine::instantiate(field), path);
        },
        uncachedPrefab, [](float progress) { sendProgress(progress * fieldShare); });
    while (!*arrived)
        co_yield engine::nextFrame;
    if (goField)
        goField->keepAcrossScenes();
}

engine::Routine StaticObjectManager::loadBundleField(std::string path) {
    const std::optional<std::string> assetName = KilnUtils::findAssetName(path, '@');
    if (!assetName) {
        engine::log::error("The field bundle \"{}\" names no asset after an at sign", path);
        co_return;
    }
    const auto arrived = std::make_shared<bool>(false);
    ResLoaderMgr::Instance().LoadAssetsAsync(
        path, std::vector<std::string>{*assetName},
        [arrived, path](const std::vector<ResLoaderMgr::AssetPtr>& assets, const std::string&) {
            *arrived = true;
            auto field =
                assets.empty() ? nullptr : std::dynamic_pointer_cast<engine::Template>(assets.front());
            if (field)
                placeField(engine::instantiate(field), path);
        });
    while (!*arrived)
        co_yield engine::nextFrame;
    if (goField)
        goField->keepAcrossScenes();
}

engine::Routine StaticObjectManager::loadBakedField(std::string sceneName) {
    const auto loading = engine::scene::loadAsync(sceneName);
    while (!loading->isDone()) {
        sendProgress(loading->progress() * fieldShare);
        co_yield engine::nextFrame;
    }
    if (loading->result())
        goField = engine::scene::find(bakedFieldName);
}

void StaticObjectManager::placeField(engine::Node& field, const std::string& name) {
    field.setName(name);
    goField = field;
    sendProgress(fieldShare);
}

bool StaticObjectManager::activeReused(EquipType kind) {
    engine::Ref<engine::Node>* kept = keptModel(kind);
    if (!kept || !*kept)
        return false;
    (*kept)->setActive(true);
    return true;
}

void StaticObjectManager::safeReuse() {
    if (engine::Node* bow = goBow.get()) {
        park(*bow);
        bow->setActive(true); // to find the arrow in hand, which may sit below inactive nodes
        std::vector<engine::Node*> found;
        KilnUtils::FindChilds(bow, "Arrow", found);
        for (engine::Node* arrow : found) {
            if (auto* held = arrow->get<ArrowObject>())
                held->bRef = false;
            arrow->destroyNow();
        }
        bow->setActive(false);
    }
    for (engine::Ref<engine::Node>* model : {&goArm, &goCrossHair})
        if (engine::Node* kept = model->get())
            park(*kept);
    // The next match builds its own arrows from its own bow's row; the treasures wait for it, hidden.
    ArrowManager::clearInstance();
    TreasureManager::Instance().saveCache();
}

void StaticObjectManager::safeFree() {
    // A field made from a template or a bundle was carried across scenes, and no scene will take it away.
    if (engine::Node* field = goField.get())
        field->destroy();
    goField = nullptr;
}

void StaticObjectManager::abandonEntry(std::string_view reason) {
    engine::log::error("The level cannot be played: {}", reason);
    lastEntryFailed = true;
    entryGuard.reset();
    KilnFacade::Instance().SendNotification(UMessage::LoadingView, std::string{UMessage::MUTE},
                                            UMessage::Hide);
    ResLoaderMgr::Instance().LoadSceneAsync("Game", uncachedPrefab, {}, {});
}
