#pragma once

#include "data/messages/match_record.h"
#include "data/messages/table_rows.h"
#include "engine/math/vector.h"
#include "gameplay/shooter/shoot_res_status.h"

#include <functional>
#include <map>
#include <string>

class IBaseField;
namespace engine {
class Animation;
}

/// The background of one match: the field's ambient sound, its intro ("attend") and the skip of it, and the
/// wind in its sky. The scene view makes one for each match.
class FieldManager {
public:
    using Done = std::function<void(Shoot_Res_Status)>;

    /// The intro clip of a field, by field id.
    static const std::map<int, std::string> ShooterMoveAnims;

    void LoadBG(const ProFieldDataCfg& fieldCfg, const ProFieldShapeDataCfg& shapeCfg);
    /// Plays the intro, and reports `AttendAnim` to `done` when it is over; at once without one.
    void PlayAttend(Done done);
    /// Skips an intro that is playing, reports `AttendAnim` and records the skip.
    void JumpAttend(Done done, std::function<void(ProBtnEnum)> capture);
    void windTakeEffect(engine::Vec3 wind);

    /// The intro is over, was skipped, or cannot be skipped.
    bool AttendAnimOk = false;
};
