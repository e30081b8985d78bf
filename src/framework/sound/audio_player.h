#pragma once

#include "engine/scene/component.h"

#include <map>
#include <string>

/// Plays effects by clip name for the screen or animation that carries it: the clip names are set on the
/// assets, whose events call it.
class AudioPlayer final : public engine::Component {
public:
    /// Offers the operations below to clip events and button actions.
    void describe(engine::Fields& fields) override;

    void PlaySoundfxOnce(const std::string& audioName);
    /// A name's loop starts at most once for this component, even after it was stopped.
    void PlaySoundfxLoop(const std::string& audioName);
    void StopSoundfx(const std::string& audioName);
    /// The lobby's music.
    void PlayBGM();

private:
    /// The channel of each loop started here; -1 when it could not play.
    std::map<std::string, int> soundLayers;
};
