/*
 * Lets a tester drive the SDK by hand: `wire` ties the controls to handlers, and the button
 * handlers log their name, switch the panel where needed and call `VombrelSdk` or
 * `AdPagesMgrDemo`. Nothing typed is stored; the group and the level are parsed from their fields
 * whenever they are needed. A level starts from the map panel, and its four ends go through
 * `leaveLevel`, which brings back the map and asks for an ad before the event is reported.
 */
#include "sdk/vombrel_sdk_demo.h"

#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "sdk/ad_pages_mgr_demo.h"
#include "sdk/vombrel_sdk.h"

#include <fmt/core.h>

#include <charconv>
#include <stdexcept>

namespace {

/// The whole text as a whole number.
int wholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    // The end check rejects text that merely begins with a number: "12a" reads as 12 but stops at
    // the "a". Empty text, a leading space or plus sign, and a number too large for an int are
    // errors of `from_chars` itself. "-3" is accepted, so the edit handlers compare with 0.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end)
        throw std::invalid_argument(fmt::format("\"{}\" is not a whole number", text));
    return value;
}

} // namespace

void VombrelSdkDemo::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("goInitView", goInitView)("goMapView", goMapView)("goGameView", goGameView);
    fields("ifGroup", ifGroup)("ifGroupText", ifGroupText)("ifLevel", ifLevel);
    fields("btnInit", btnInit)("btnShowGameLaunch", btnShowGameLaunch)("btnShowLuckOut", btnShowLuckOut);
    fields("btnLevelStart", btnLevelStart)("btnPrivacy", btnPrivacy)("btnLevelSuccess", btnLevelSuccess);
    fields("btnLevelFail", btnLevelFail)("btnLevelQuit", btnLevelQuit)("btnLevelReplay", btnLevelReplay);
    fields("btnShowLevelRelifeVideo", btnShowLevelRelifeVideo);
}

void VombrelSdkDemo::awake() {
    showInitView();
    wire();
}

void VombrelSdkDemo::wire() {
    const engine::Ref<VombrelSdkDemo> self{this};
    // Each control calls back through a reference, which the screen outlives only when it is destroyed first.
    auto on = [self](void (VombrelSdkDemo::*action)()) {
        return [self, action] {
            if (self)
                (self.get()->*action)();
        };
    };
    ifGroup->onEndEdit.add([self](const std::string& text) {
        if (self)
            self->onGroupEdited(text);
    });
    ifLevel->onEndEdit.add([self](const std::string& text) {
        if (self)
            self->onLevelEdited(text);
    });
    btnInit->onClick.add(on(&VombrelSdkDemo::onInit));
    // This button and the other ad buttons make static calls only, so they need no reference to
    // the screen.
    btnShowGameLaunch->onClick.add([] {
        logAction("ShowGameLaunch");
        AdPagesMgrDemo::ShowGameLaunch();
    });
    btnShowLuckOut->onClick.add([] {
        logAction("ShowLuckOut");
        AdPagesMgrDemo::ShowLuckOut();
    });
    btnLevelStart->onClick.add(on(&VombrelSdkDemo::onLevelStart));
    btnPrivacy->onClick.add(on(&VombrelSdkDemo::onPrivacy));
    btnLevelSuccess->onClick.add(on(&VombrelSdkDemo::onLevelSuccess));
    btnLevelFail->onClick.add(on(&VombrelSdkDemo::onLevelFail));
    btnLevelQuit->onClick.add(on(&VombrelSdkDemo::onLevelQuit));
    btnLevelReplay->onClick.add(on(&VombrelSdkDemo::onLevelReplay));
    btnShowLevelRelifeVideo->onClick.add([] {
        logAction("ShowLevelRelifeVideo");
        AdPagesMgrDemo::ShowLevelRelife({}, {});
    });
}

void VombrelSdkDemo::onGroupEdited(const std::string& text) {
    // "0" and "-3" disable the button. Text that is no number throws before the assignment, so the
    // button keeps its last state.
    btnInit->interactable = wholeNumber(text) > 0;
}

void VombrelSdkDemo::onInit() {
    logAction("Init");
    // Parsed before anything changes, so bad text throws while the starting panel is still up and
    // the SDK has not been started.
    const int group = wholeNumber(ifGroup->text());
    showMapView();
    ifGroupText->setText(fmt::format("Group {}", group));
    AdPagesMgrDemo::InitWithUserGroup(group);
}

void VombrelSdkDemo::onLevelEdited(const std::string& text) {
    btnLevelStart->interactable = wholeNumber(text) > 0;
}

void VombrelSdkDemo::onLevelStart() {
    logAction("LevelStart");
    // Read before the panel changes, so a bad level leaves the tester on the map.
    const int current = level();
    showGameView();
    VombrelSdk::LevelStart(current);
}

void VombrelSdkDemo::onPrivacy() {
    logAction("Privacy");
    VombrelSdk::ShowGDPRPrivacySettings();
}

void VombrelSdkDemo::onLevelSuccess() {
    logAction("LevelSuccess");
    leaveLevel();
    // Only the level number comes from the tester; moves, score, stars and both skill values go
    // out as 0.
    VombrelSdk::LevelFinish(level(), 0, 0, 0, 0, 0, "");
}

void VombrelSdkDemo::onLevelFail() {
    logAction("LevelFail");
    leaveLevel();
    VombrelSdk::LevelFail(level(), 0, 0, "");
}

void VombrelSdkDemo::onLevelQuit() {
    logAction("LevelQuit");
    leaveLevel();
    VombrelSdk::LevelQuit(level(), 0, 0, "");
}

void VombrelSdkDemo::onLevelReplay() {
    logAction("LevelReplay");
    leaveLevel();
    VombrelSdk::LevelReplay(level(), 0, 0, "");
    // A replay ends one run and begins the next, so it logs two actions and parses the level field
    // a second time.
    onLevelStart();
}

void VombrelSdkDemo::showInitView() {
    goInitView->setActive(true);
    goMapView->setActive(false);
    goGameView->setActive(false);
}

void VombrelSdkDemo::showMapView() {
    goInitView->setActive(false);
    goGameView->setActive(false);
    goMapView->setActive(true);
    // The library is asked each time the map is shown, so the button follows its current answer.
    btnPrivacy->node().setActive(VombrelSdk::IsPrivacySettingsButtonEnabled());
}

void VombrelSdkDemo::showGameView() {
    // Only the map leads here, and it has already hidden the starting panel, so two panels are
    // enough to switch.
    goMapView->setActive(false);
    goGameView->setActive(true);
}

void VombrelSdkDemo::leaveLevel() {
    showMapView();
    AdPagesMgrDemo::ShowLevelFinish();
}

int VombrelSdkDemo::level() const {
    return wholeNumber(ifLevel->text());
}

void VombrelSdkDemo::logAction(std::string_view action) {
    engine::log::info("【VombrelSdkDemo】: {}", action);
}
