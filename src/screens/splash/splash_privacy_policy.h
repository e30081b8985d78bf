#pragma once

#include "engine/scene/component.h"

namespace engine {
class Toggle;
}

/// The privacy-policy line of the splash screen: a toggle that is remembered, and a link to the page.
class SplashPrivacyPolicy final : public engine::Component {
public:
    /// The stored setting: 0 off, anything else on; on when absent.
    static constexpr const char* ToggleValueKey = "SplashPrivacyPolicyToggle";
    /// The setting of the build that holds the page's address.
    static constexpr const char* PageAddressSetting = "PrivacyPolicyAddress";

    void describe(engine::Fields& fields) override;

    void OnClickToggle(bool value);
    void OnClickLink();

private:
    void start() override;

    engine::Ref<engine::Toggle> toggle;
};
