/*
 * Ties a mediator to its screen's node: `awake` creates it from the class defined for the plug's
 * kind and registers it with the facade and the mediator manager, and `onDestroy` takes it out of
 * both.
 */
#include "framework/boot/mediator_plug.h"

#include "engine/assets/fields.h"
#include "framework/boot/core.h"
#include "framework/boot/kiln_facade.h"
#include "framework/boot/mediator_manager.h"

#include <fmt/core.h>

#include <stdexcept>

void MediatorPlug::describe(engine::Fields& fields) {
    Entity::describe(fields);
    fields("mediatorEnum", mediatorEnum);
}

const MediatorPlug::MediatorClass& MediatorPlug::MediatorType() const {
    const auto found = PreDefined.find(mediatorEnum);
    if (found == PreDefined.end())
        throw std::logic_error(
            fmt::format("no mediator class stands behind the plug kind {}", static_cast<int>(mediatorEnum)));
    return found->second;
}

void MediatorPlug::awake() {
    KilnFacade& facade = KilnFacade::Instance();
    // Looked up before anything is registered, so a kind without a class throws and leaves nothing
    // behind.
    const MediatorClass& type = MediatorType();
    const std::shared_ptr<engine::mvc::Mediator> mediator = type.create(type.name, GetView());
    facade.RegisterMediator(mediator);
    if (Core::MediatorMgr)
        Core::MediatorMgr->signIn(type.name, mediator.get());
    mEntityType = EntityType::Entity_MediatorPlug;
}

void MediatorPlug::onDestroy() {
    // The name comes from `mediatorEnum` again, so the kind must not change after `awake`, or a
    // different mediator would be removed.
    const std::string& name = Name();
    if (Core::MediatorMgr)
        Core::MediatorMgr->signOut(name);
    KilnFacade::Instance().RemoveMediator(name);
}
