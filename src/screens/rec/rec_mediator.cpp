/*
 * Moves the recorded-match screen from one notification to the next. RecUI gives the buttons their
 * action and starts loading the samples, RecAll hands the importer's list to the view, and RecOne
 * copies the loaded recording's setup into the profile and starts loading its field. The importer
 * holds the recordings throughout; the mediator keeps no copy.
 */
#include "screens/rec/rec_mediator.h"

#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "framework/boot/u_message.h"
#include "framework/tasks/coroutine_provider.h"
#include "gameplay/field/static_object_manager.h"
#include "replay/watch_match_importer.h"
#include "screens/rec/rec_view.h"
#include "screens/rec/record_data.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

RecMediator::RecMediator(std::string name, engine::Ref<engine::Node> root)
    : Mediator(std::move(name), std::move(root)), importer(WatchMatchImporter::getInstance()) {
    // Searched once, at construction. If no RecView is found, RecUI and RecAll do nothing from
    // then on.
    if (engine::Node* screen = Mediator::view().get())
        view = engine::Ref<RecView>(screen->getInChildren<RecView>(engine::Search::All));
}

std::vector<std::string_view> RecMediator::ListNotificationInterests() const {
    return {UMessage::RecUI, UMessage::RecAll, UMessage::RecOne, UMessage::RecStart};
}

void RecMediator::HandleNotification(const engine::mvc::Notification& notification) {
    if (notification.name == UMessage::RecUI)
        onScreenReady();
    else if (notification.name == UMessage::RecAll && view)
        view->loadView(importer.allSnap());
    else if (notification.name == UMessage::RecOne)
        watchLoaded();
    else if (notification.name == UMessage::RecStart)
        if (const auto* path = notification.bodyAs<std::string>())
            readScreenData(*path);
}

void RecMediator::onScreenReady() {
    if (!view)
        return;
    // A pressed button loads its recording, whose arrival ("reco") starts watching it.
    view->setWorker([](const QV::Data::ProChallengeDataEx& row) {
        // Fetches the importer itself and captures nothing, so the action kept by the pager does
        // not depend on this mediator.
        WatchMatchImporter::getInstance().loadOneRec(&row.recSample);
    });
    importer.loadAsyncRecSample();
}

void RecMediator::watchLoaded() {
    const ProMatchBegin* begin = importer.matchBegin();
    auto* profile = RuntimeProxy<QV::Data::PlayerProxy>();
    if (!begin || !profile)
        return;
    // Dereferenced on the strength of the matchBegin() test above, so that test has to come first.
    const ProMatch& match = *importer.match();
    // The frame rate and the profile are set before the field load starts, because the load is
    // handed this profile.
    StaticObjectManager::RecordFrameRate = match.fr;
    // The recording supplies the setup, but the hand is fixed to RightHand and the mode to Watch.
    profile->create(begin->aid, begin->bid, begin->cid, begin->arid, begin->fid, Hand::RightHand, match.s,
                    GameMode::Watch);
    // Started on the provider and not on the view, whose scene may be left while the routine is
    // still running.
    CoroutineProvider::Instance().startRoutine(
        StaticObjectManager::LoadFieldBeforeJumpScene(begin->fid, profile));
}

std::optional<std::string> RecMediator::readScreenData(const std::string& path) {
    // Binary mode keeps the bytes as they are, where text mode on Windows would change line
    // endings.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read the match record " + path);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad())
        throw std::runtime_error("cannot read the match record " + path);
    // Failures of parsing and of unpacking are both rethrown as one type that names the file. A
    // record without a ".so" name is no failure and passes through as an empty optional.
    try {
        return RecordData::parse(text).serializedRecord();
    } catch (const std::exception& error) {
        throw std::runtime_error("the match record " + path + " cannot be read: " + error.what());
    }
}
