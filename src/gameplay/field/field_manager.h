#pragma once

#include "data/messages/match_record.h"
#include "data/messages/table_rows.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"
#include "gameplay/shooter/shoot_res_status.h"

#include <functional>
#include <map>
#include <string>

class IBaseField;
namespace engine {
class Animation;
class Node;
} // namespace engine

/// The background of one match: the field's ambient sound, its intro ("attend") and the skip of it, and the
/// wind in its sky. The scene view makes one for each match.
class FieldManager {
public:
    using Done = std::function<void(Shoot_Res_Status)>;

    /// The intro clip of a field, by field id.
    static const std::map<int, std::string> ShooterMoveAnims;

    /// Takes the field that `StaticObjectManager` holds.
    FieldManager();

    /// Starts the field's ambient sound and makes its intro ready.
    void LoadBG(const ProFieldDataCfg& fieldCfg, const ProFieldShapeDataCfg& shapeCfg);
    void Load(const ProFieldDataCfg& fieldCfg, const ProFieldShapeDataCfg& shapeCfg) {
        LoadBG(fieldCfg, shapeCfg);
    }
    /// Plays the intro, and reports `AttendAnim` to `done` when it is over; at once without one.
    void PlayAttend(Done done);
    /// Skips an intro that is playing, reports `AttendAnim` and records the skip.
    void JumpAttend(Done done, std::function<void(ProBtnEnum)> capture);
    /// Turns the clouds of the field's "sky" with the wind, blows its wind particles along it, and lets the
    /// field answer too.
    void windTakeEffect(engine::Vec3 wind);
    /// The fields bring their own particles.
    void loadEnvParticleSystem(int /*device*/, const ProFieldShapeDataCfg& /*shapeCfg*/) {}

    const std::string& chosenIntro() const { return attendAnimName; }
    /// The field whose light the rig takes; null once its node has gone.
    const IBaseField* field() const { return fieldNode ? mField : nullptr; }

    /// The intro is over, was skipped, or cannot be skipped.
    bool AttendAnimOk = false;

private:
    void finishAttend(const Done& done);

    std::vector<engine::Ref<engine::Node>> m_EnvParticles;
    engine::Ref<engine::Animation> m_attend;
    std::string attendAnimName;
    IBaseField* mField = nullptr;
    engine::Ref<engine::Node> fieldNode; ///< What `mField` lives on, to tell when it is gone.
    float finishedTime = 0;              ///< The intro's seconds.
    engine::Tween attendEnd;
};
