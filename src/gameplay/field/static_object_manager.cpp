#include "gameplay/field/static_object_manager.h"

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "framework/boot/kiln_facade.h"
#include "framework/boot/u_message.h"
#include "framework/loading/res_loader_mgr.h"
#include "framework/scene/kiln_utils.h"
#include "gameplay/arrow/arrow_object.h"

#include <string>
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

} // namespace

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
