#include "framework/scene/kiln_utils.h"

#include "framework/state/game_play_fsm.h"

std::string KilnUtils::getAssetName(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    // Every ".ab" goes, also one inside the name.
    for (std::size_t found = name.find(".ab"); found != std::string::npos; found = name.find(".ab", found))
        name.erase(found, 3);
    return name;
}

void KilnUtils::JumpToScene(GamePlayFSM* gameplay, const std::string& cur, const std::string& target) {
    if (!gameplay || target.empty())
        return;
    StateParam<GameState> change;
    change.obj = LevelChanged{cur, target};
    gameplay->handleStateChg(std::move(change), GameState::LevelChanged);
}
