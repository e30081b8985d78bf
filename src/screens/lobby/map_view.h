#pragma once

#include "data/messages/table_rows.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

#include <functional>
#include <vector>

namespace engine {
class RectTransform;
}

/// The level map: a button for each level up to a few past the highest reached, with the medal won on it.
class MapView final : public engine::Component {
public:
    using Worker = std::function<void(const ProChallengeData&)>;

    /// How many levels past the highest reached the map offers.
    static constexpr int SHOW_MORE_COUNT = 10;

    void describe(engine::Fields& fields) override;

    /// Lays the buttons out afresh; a click on one hands its level to `worker`.
    void showChallenge(const std::vector<ProChallengeData>& list, Worker worker);

private:
    void addButton(const ProChallengeData& level, int index, bool reachable);

    /// An inactive button that each level's button copies: "label" shows the number, "medal" the medal.
    engine::Ref<engine::Node> itemTemplate;
    engine::Ref<engine::RectTransform> content;
    float columns = 3;
    engine::Vec2 cellSize{300, 300};
    std::vector<engine::Ref<engine::Node>> items;
    Worker worker;
};
