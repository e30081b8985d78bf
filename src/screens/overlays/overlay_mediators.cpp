/*
 * Passes notifications on to the quit dialog and the loading overlay. Each mediator looks its view
 * up once, under the root node it is constructed with, and names the notifications it wants; a
 * matching one then becomes a call on the view.
 */
#include "screens/overlays/overlay_mediators.h"

#include "engine/scene/node.h"
#include "framework/boot/u_message.h"
#include "screens/overlays/loading_view.h"
#include "screens/overlays/quit_view.h"

namespace {
template <class View>
engine::Ref<View> viewIn(engine::Node* root) {
    // A null root gives an empty reference, which the handlers test before they use the view.
    return root ? root->getInChildren<View>(engine::Search::All) : nullptr;
}
} // namespace

// The root has been moved into the base, so the search asks the base for it. The qualified
// Mediator::view() is needed because the member `view` hides that name.
QuitMediator::QuitMediator(std::string name, engine::Ref<engine::Node> root)
    : Mediator(std::move(name), std::move(root)), view(viewIn<QuitView>(Mediator::view())) {}

std::vector<std::string_view> QuitMediator::ListNotificationInterests() const {
    return {UMessage::QuitView};
}

void QuitMediator::HandleNotification(const engine::mvc::Notification& notification) {
    if (notification.name == UMessage::QuitView && view)
        view->showQuitView();
}

LoadingMediator::LoadingMediator(std::string name, engine::Ref<engine::Node> root)
    : Mediator(std::move(name), std::move(root)), view(viewIn<LoadingView>(Mediator::view())) {}

std::vector<std::string_view> LoadingMediator::ListNotificationInterests() const {
    return {UMessage::LoadingView, UMessage::LoadingPro, UMessage::LoadingMute};
}

void LoadingMediator::HandleNotification(const engine::mvc::Notification& notification) {
    // The progress and the mute setting change nothing on this overlay.
    if (notification.name == UMessage::LoadingView && view)
        view->showLoadingView(false, notification.type);
}
