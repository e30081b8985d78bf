/*
 * Compares two player records field by field and makes copies without the medal list, so that an
 * earlier copy can be held against the current record.
 */
#include "data/profile/local_user.h"

#include "framework/util/utils.h"

namespace {

using QV::Util::Utils;

bool sameOwned(const LocalUser::Owned& a, const LocalUser::Owned& b) {
    // An absent list is passed as a null pointer, which keeps it apart from an empty one.
    return Utils::sameArray(a ? &*a : nullptr, b ? &*b : nullptr);
}

} // namespace

bool LocalUserCmp::Compare(const LocalUser& a, const LocalUser& b) {
    // A field added to LocalUser has to be added here by hand, or its changes go unnoticed.
    return a.hand == b.hand && a.mute == b.mute && a.level == b.level &&
           a.gold.toInt32() == b.gold.toInt32() && a.cur_bow == b.cur_bow && a.cur_arm == b.cur_arm &&
           a.cur_arrow == b.cur_arrow && a.cur_cross_hair == b.cur_cross_hair &&
           a.heartUtcTicks == b.heartUtcTicks && a.RewardBowId == b.RewardBowId &&
           a.RewardCodeCount == b.RewardCodeCount && a.hasRate == b.hasRate &&
           a.luckOutLevel == b.luckOutLevel && sameOwned(a.owned_bow, b.owned_bow) &&
           sameOwned(a.owned_arm, b.owned_arm) && sameOwned(a.owned_Arrow, b.owned_Arrow) &&
           sameOwned(a.owned_cross_hair, b.owned_cross_hair);
}

LocalUser LocalUserCmp::CheapCopy(const LocalUser& a) {
    LocalUser copy = a;
    copy.levelMedal.reset();
    return copy;
}
