#pragma once

#include "engine/math/vector.h"
#include "framework/lifetime/singleton.h"

#include <memory>

class RandomGenerator;
namespace QV::Protobuf {
struct ProRoundFactorGCfg;
}

/// How hard the wind blows, as its sound tells.
enum class WindPower { None, Weak, Strong };

/// The wind of a match. It is drawn once, as the match loads, from the match's seeded sequence, so that a
/// replay has the same wind; it holds for every round.
///
/// The force itself is small: the shot is shifted by it. What the player sees and hears of the wind, the
/// indicator, the sky and the sound, goes by the activated wind, 20 times the force.
class WindManager final : public Singleton<WindManager> {
public:
    /// The activated wind is the force times this.
    static constexpr float ActivatedScale = 20;

    /// The match's sequence, which every wind of the match draws from.
    void Init(std::shared_ptr<RandomGenerator> random) { globalRandom = std::move(random); }
    /// Calms the wind and empties the sequence.
    void Clear();

    /// Draws the wind for a round's row and lets it be heard. A row without wind draws nothing.
    void CalcWind(const QV::Protobuf::ProRoundFactorGCfg& row);

    engine::Vec3 getActivatedWind() const { return m_activatedWindForce * ActivatedScale; }
    /// The force that moves the shot.
    engine::Vec3 realWind() const { return m_activatedWindForce; }

    static WindPower getWindPower(engine::Vec3 w);
    WindPower currentPower() const { return curWindPower; }

    /// The player's wind rate; nothing applies it.
    float currPlayRate() const { return m_currPlayRate; }
    void setCurrPlayRate(float rate) { m_currPlayRate = rate; }

private:
    friend Singleton;
    WindManager() = default;

    void drawForce(int minPower, int maxPower);
    /// Fades the sound of the last wind out and that of this one in.
    void handleWindSound();

    std::shared_ptr<RandomGenerator> globalRandom;
    engine::Vec3 m_activatedWindForce;
    float m_currPlayRate = 0;
    WindPower curWindPower = WindPower::None;
    /// Kept from match to match, as are the sound channels.
    WindPower lastWindPower = WindPower::None;
    int strong_Layer = -1;
    int week_layer = -1;
};
