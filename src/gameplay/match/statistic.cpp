#include "gameplay/match/statistic.h"

#include "gameplay/shooter/shoot_data.h"

#include <stdexcept>

namespace {

/// A shot that scores more than this with one hit keeps a run of bull's-eyes going.
constexpr int bullseyeAbove = 9;

} // namespace

void Statistic::addRound(std::shared_ptr<ShootData> shot) {
    if (!shot)
        throw std::invalid_argument("a shot of the match must not be null");
    roundShootResult.push_back(shot);
    if (multiTarget)
        return;
    multiTarget = shot->listResults.size() > 1;
    if (multiTarget)
        return;
    const bool bullseye = shot->listResults.size() == 1 && shot->listResults.front().hitScore > bullseyeAbove;
    x10Combo = bullseye ? x10Combo + 1 : 0;
}

ShootData& Statistic::getCurRound() const {
    if (roundShootResult.empty())
        throw std::out_of_range("the match has no shot yet");
    return *roundShootResult.back();
}
