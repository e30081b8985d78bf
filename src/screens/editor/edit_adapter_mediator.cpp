/*
 * Starts the level named on the view's parent once the configuration has been read. Two paths lead
 * to onConfigRead: the ConfigReaded notification or, when the data was ready before registration,
 * a task queued by OnRegister. startEditedLevel then sets up the PlayerProxy for that level and
 * starts the routine that loads its field.
 */
#include "screens/editor/edit_adapter_mediator.h"

#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "engine/core/log.h"
#include "engine/host/host.h"
#include "engine/scene/node.h"
#include "framework/boot/core.h"
#include "framework/boot/u_message.h"
#include "framework/sound/sound_manager.h"
#include "framework/tasks/coroutine_provider.h"
#include "framework/tasks/lumo_async_task.h"
#include "gameplay/field/static_object_manager.h"
#include "screens/editor/editor_battle_level_proxy.h"

namespace QV::Editor {
namespace {

/// The music channel, faded out as the level begins.
constexpr int musicChannel = 0;
constexpr float musicFadeSeconds = 1;

int freshSeed() {
    const std::uint64_t mixed =
        static_cast<std::uint64_t>(engine::host().utcMilliseconds()) ^ engine::host().randomSeed();
    // Keeps the low 32 bits: a mixed value of 0x1FFFFFFFF gives 0xFFFFFFFF, which is -1 as an int,
    // so a seed can be negative.
    return static_cast<int>(static_cast<std::uint32_t>(mixed));
}

} // namespace

EditAdapterMediator::EditAdapterMediator(std::string name, engine::Ref<engine::Node> view)
    : Mediator(std::move(name), view) {
    // A view without a parent leaves editInfo empty, and onConfigRead then starts nothing.
    if (view && view->parent())
        editInfo = view->parent()->get<EditorBattleLevelProxy>();
}

std::vector<std::string_view> EditAdapterMediator::ListNotificationInterests() const {
    return {UMessage::ConfigReaded};
}

void EditAdapterMediator::HandleNotification(const engine::mvc::Notification& notification) {
    if (notification.name == UMessage::ConfigReaded)
        onConfigRead();
}

void EditAdapterMediator::OnRegister() {
    if (!Core::DCore || !Core::DCore->DataReady || !Core::LumoTask)
        return;
    const engine::Ref<EditAdapterMediator> self{this};
    // Queued rather than called, so the level does not start in the middle of registration; self
    // is tested because the mediator may be gone when the task runs.
    Core::LumoTask->QueueOnMainThread([self] {
        if (self)
            self->onConfigRead();
    });
}

void EditAdapterMediator::onConfigRead() {
    engine::log::info("Receive Config is Read.");
    if (editInfo)
        startEditedLevel(editInfo->challengeCfg.ID);
}

void EditAdapterMediator::startEditedLevel(int level) {
    // Tested before player->create, so when the guard answers true the player's current match
    // stays as it is.
    if (StaticObjectManager::entryGuard.entry())
        return;
    PlayerProxy* player = RuntimeProxy<PlayerProxy>();
    if (!player)
        return;
    player->create(player->curArm(), player->curBow(), player->curCrossHair(), player->curArrow(), level,
                   player->curHand(), freshSeed(), GameMode::Play);
    if (Core::Sound)
        Core::Sound->FadeOutSound(musicChannel, musicFadeSeconds);
    CoroutineProvider::Instance().startRoutine(StaticObjectManager::LoadFieldBeforeJumpScene(level, player));
}

const MediatorPlug::MediatorClass& EditAdapterPlug::MediatorType() const {
    static const MediatorClass type{
        engine::shortTypeName(typeid(EditAdapterMediator)),
        [](std::string name, engine::Node& view) -> std::shared_ptr<engine::mvc::Mediator> {
            return std::make_shared<EditAdapterMediator>(std::move(name), view);
        }};
    return type;
}

} // namespace QV::Editor
