/*
 * Creates a match from the profile's round parameters, falling back to default parameters without
 * a profile and to a null level without a level table.
 */
#include "data/data_core.h"
#include "gameplay/match/player_info.h"

std::shared_ptr<PlayerInfo> PlayerInfo::CreateSimulate() {
    const PlayerProxy* profile = RuntimeProxy<PlayerProxy>();
    const ChallengeProxy* levels = Proxy<ChallengeProxy>();
    const PlayerParameter param = profile ? profile->param() : PlayerParameter{};
    return CreateSimulate(param, Proxy<ItemEffectProxy>(),
                          levels ? levels->get(param.choosenFieldID) : nullptr);
}
