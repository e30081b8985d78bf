#pragma once

#include <memory>
#include <vector>

struct ShootData;

/// The shots of one match.
class Statistic {
public:
    /// Throws for a null shot.
    void addRound(std::shared_ptr<ShootData> shot);
    /// The latest shot. Throws before the first.
    ShootData& getCurRound() const;
    const std::vector<std::shared_ptr<ShootData>>& shots() const { return roundShootResult; }

    /// Some shot has hit more than one thing.
    bool multiTarget = false;
    /// The bull's-eyes in a row, until `multiTarget` is set.
    int x10Combo = 0;

private:
    std::vector<std::shared_ptr<ShootData>> roundShootResult;
};
