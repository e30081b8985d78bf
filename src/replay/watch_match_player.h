#pragma once

#include "replay/simulate_touch_input.h"

#include "engine/scene/component.h"

namespace QV::Record {

/// What a watched match plays into: the shooter's touch, the aim's samples and the recorded buttons.
struct WatchFeed {
    SimulateTouchInput::StartHandler start;
    SimulateTouchInput::SampleHandler aim;
    SimulateTouchInput::EndHandler end;
    /// The rig is ready for the next shot, after a loosed arrow's round has ended.
    std::function<bool()> ready;
    std::map<ProBtnEnum, std::function<void()>> buttons;
    /// Leaves the match once the replay is over; answers false to be asked again next frame. Unset, the
    /// replay simply ends.
    std::function<bool()> leave;
};

/// The owner of a watched match's touch player. The match in Watch mode puts it into its scene when the
/// match begins; it plays the record on the fixed-step clock, the same clock the recorder kept, and holds
/// each next touch until the rig is ready again. Watching records nothing and saves nothing.
class WatchMatchPlayer final : public engine::Component {
public:
    /// Starts the replay at this fixed step.
    void play(ProMatch record, WatchFeed feed);

    const SimulateTouchInput& player() const { return input; }
    bool waitingForRound() const { return waiting; }

private:
    void fixedUpdate() override;
    void onDestroy() override;

    SimulateTouchInput input;
    std::function<bool()> ready;
    bool waiting = false; ///< an arrow is in flight, or its round is ending
};

} // namespace QV::Record

using QV::Record::WatchFeed;
using QV::Record::WatchMatchPlayer;
