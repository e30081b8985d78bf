/*
 * Keeps the privacy toggle's state in the host's stored settings, reading it back at start and
 * writing it when the toggle changes, and opens the policy page at the address found in the
 * build's settings.
 */
#include "screens/splash/splash_privacy_policy.h"

#include "engine/assets/fields.h"
#include "engine/assets/package.h"
#include "engine/core/log.h"
#include "engine/host/host.h"
#include "engine/ui/controls/toggle.h"

namespace {
constexpr int toggleOn = 1;
constexpr int toggleOff = 0;
} // namespace

void SplashPrivacyPolicy::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("toggle", toggle);
    fields.action("OnClickToggle", [this](bool value) { OnClickToggle(value); });
    fields.action("OnClickLink", [this] { OnClickLink(); });
}

void SplashPrivacyPolicy::start() {
    if (toggle)
        toggle->setOn(engine::host().storedSetting(ToggleValueKey, toggleOn) != toggleOff);
}

void SplashPrivacyPolicy::OnClickToggle(bool value) {
    // Writes only 1 or 0, under the same key that `start` reads.
    engine::host().storeSetting(ToggleValueKey, value ? toggleOn : toggleOff);
}

void SplashPrivacyPolicy::OnClickLink() {
    const std::string address = engine::package::setting(PageAddressSetting);
    // An empty address is logged and no page is opened.
    if (address.empty()) {
        engine::log::error("The build has no \"{}\" setting", PageAddressSetting);
        return;
    }
    engine::host().openPage(address);
}
