#pragma once

#include "engine/mvc/mediator.h"

#include <optional>
#include <string>

class RecView;
namespace QV::Record {
class WatchMatchImporter;
}

/// The recorded-match screen's mediator. It lists the recordings once the screen is up ("wready", then
/// "reca"), loads the one whose button is pressed, and starts watching a loaded recording ("reco"): the
/// recorded rig, level and seed go into the profile in Watch mode and the level is entered as for a match.
class RecMediator final : public engine::mvc::Mediator {
public:
    RecMediator(std::string name, engine::Ref<engine::Node> root);

    std::vector<std::string_view> ListNotificationInterests() const override;
    void HandleNotification(const engine::mvc::Notification& notification) override;

    /// The serialized record of an exported record file; none when its text holds no record. Throws
    /// `std::runtime_error` naming the file when it cannot be read or is no record.
    static std::optional<std::string> readScreenData(const std::string& path);

private:
    void onScreenReady();
    void watchLoaded();

    engine::Ref<RecView> view;
    QV::Record::WatchMatchImporter& importer;
};
