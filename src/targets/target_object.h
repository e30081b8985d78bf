#pragma once

#include "data/install/ab_group.h"
#include "data/messages/table_rows.h"
#include "data/shared_enums.h"
#include "engine/tween/tween.h"
#include "targets/effects/target_audio_pool.h"
#include "targets/effects/target_event_anim_clip.h"
#include "targets/effects/target_fx.h"
#include "targets/target_attribs.h"
#include "targets/target_data.h"

#include <optional>

class AnimationExt;
class ArrowObject;
class PhysicalTarget;
class RoundAnimation;
class ScoreAnim;
class ShatterMeshView;
struct ShootData;
struct ShootResult;
class TargetManager;
class TargetRendererGather;
class TargetTerrorist;
namespace engine {
class Animation;
}

/// One target of a match: its row, the node made from the row's template, and what the match knows of it.
/// The `TargetManager` builds and owns it.
class TargetObject final : public engine::Object, public ABGroup {
public:
    /// Levels beyond this one, the endless copies, never use shatter mode.
    static constexpr int Maxlevel = 100;
    /// The size that the aim assistance takes every target to have.
    static constexpr float radius = 1.8f;
    /// The mark text that makes a target a treasure.
    static constexpr std::string_view treasureMark = "treasure";

    /// Builds a target, hidden unless it is a distance sign or `inEdit`. With `noParent` the row's angles
    /// are taken in the world. A row that cannot be built is logged and gives null.
    static std::unique_ptr<TargetObject> GetTarget(const ProTargetDataCfg& targetCfg, engine::Node& parent,
                                                   std::string_view markable, TargetManager& targetMgr,
                                                   bool noParent, bool inEdit = false);

    // What it is

    /// What hit records know it by; 0 once its node is gone.
    int ID() const { return m_objShape ? m_objShape->instanceId() : 0; }
    const ProTargetDataCfg& row() const { return m_targetData; }
    TargetData& shape() const { return *m_shape; }
    engine::Node& node() const { return *m_objShape; }
    /// Null unless it is a villain or a hostage.
    TargetTerrorist* terrorist() const;
    /// It can be scored on: its template has a node "score".
    bool isRealTarget() const { return realTarget; }
    bool isDistanceMark() const { return distanceMark; }
    bool isTreasure() const { return treasure; }
    /// Its template's player is an `ExplodingFruit`.
    bool isFruit() const;
    /// It is a distance sign whose distance the mark text names.
    bool theSpecDistance(std::string_view markable) const;
    EnvMaterials material() const;
    const std::string& Tag() const { return node().tag(); }
    TargetRendererGather* customerRenderer() const;

    /// The row's `TargetAttribs`, less those that shatter mode overrules.
    int viewAttribute() const;
    bool hasAttribute(int flags) const { return TargetAttriExt::check(viewAttribute(), flags); }
    bool IsStopArrowMoving() const { return !hasAttribute(TargetAttribs::IsPenetrative); }
    bool hasDistanceLimit() const { return distanceLimit() != TrackDis_Status::None; }
    TrackDis_Status distanceLimit() const;
    TargetDieAttribs dieRule() const { return static_cast<TargetDieAttribs>(m_targetData.DieRule); }
    bool hasNextTarObj() const { return dieRule() != TargetDieAttribs::Do_Nothing && m_targetData.ReID > 0; }
    bool IsShatterOn() const;
    /// Shatter mode is on and the template has a place for a hit-point bar.
    bool IsShowShatter() const;

    // How it is

    bool IsDead() const { return dead; }
    void setIsDead(bool value) { dead = value; }
    /// It is down, or has yet to play its idle animation.
    bool IsWait() const { return waiting; }
    void setIsWait(bool value) { waiting = value; }
    /// Hits still count.
    bool IsActivated() const { return !dead && (m_life > 0 || m_isImmortal); }
    /// The shatter points left.
    int m_shatter() const { return _shatter; }

    // Where it is

    engine::Vec3 getWorldPos() const { return node().position(); }
    engine::Node& transCenter() const { return *centre; }
    void SetPos(float x, float y, float z, bool world);
    void SetRotation(float x, float y, float z, bool world);
    /// The node of that name in it, or else its own.
    engine::Node& FindNode(std::string_view childName) const;
    void FindArrowRoot(std::string_view rootName);

    // Its rings

    bool FindCollider(const engine::Collider* collider) const { return getScoreIndex(collider) >= 0; }
    /// The ring of a score collider, from 0; -1 for any other.
    int getScoreIndex(const engine::Collider* collider) const;
    /// The first ring with that score, from 1; -1 when none has it.
    int getScoreIndex(int score) const;
    /// -1 for a ring that it does not have.
    int getScore(int scoreIndex) const;
    /// The colliders of a target that is out of play stay off.
    void ActivateCollider(bool enable);
    /// Blinks the ring that was hit.
    void sparkleOnCollision(ArrowObject* arrow, int hitScoreIndex);

    // Shows and animations

    /// Shows it for a round, as its attributes say.
    void Activate();
    /// Makes the next `Activate` a first show again.
    void resetAnimFirstPlay() { animFirstPlay = true; }
    /// Stands it up if it is waiting.
    void Idle();
    void Wait();
    void PlayWait();
    void PlayAim();
    /// Gives the seconds that the animation takes, or 0 when it has none.
    float PlayAnimation(TargetObjAniState anim, engine::Vec3 hitPos = {}, engine::Vec3 hitDir = {});
    void PlayRoundAnimations(int round);
    void PauseAnimation();
    void ResumeAnimation();
    void StopAnimation();
    /// Ends the slow-motion hang of whatever it throws.
    void UnFreezeTargets();
    /// Sends its bullet, if it has one, at the player.
    void Fire();
    engine::Node* bullet();

    // Hits and deaths

    /// Applies one hit record of a shot. `sequence` counts the shot's records replayed before it.
    void OnCollider(const ShootData& data, ShootResult& sr, int sequence, TargetManager& tarMgr);
    /// `scoreIdx` is a ring number, from 1.
    void playEffect(TargetEffStatus status, engine::Vec3 pos, int scoreIdx, int sequnce);
    /// Makes a stuck arrow move with the target.
    void attachArrow(ArrowObject* arrowObj, engine::Collider* collider);
    /// Parks `successor` out of sight until it takes this target's place.
    void linkSuccessor(TargetObject& successor);
    bool hasPredecessor() const { return prevTarObj; }

    /// Lets go of its rings, sounds, effects and animations.
    void ClearAll();

private:
    struct ScoreCollider {
        engine::Ref<engine::Collider> collider;
        int index;
    };

    TargetObject(const ProTargetDataCfg& targetCfg, engine::Node& instance, std::string_view markable);

    // target_object.cpp
    bool InitData();
    void findScoreColliders();
    void loadShatterDisplay();
    void loadEffData(TargetManager& targetMgr, engine::Node& parent);
    void findMotion();
    engine::Animation* findAnimationClip(engine::Node* carrier, std::string_view animName,
                                         std::string_view alias);
    void placeAsRow(bool worldRotation);
    void placeAsSign(std::string_view markable);

    // target_object_motion.cpp
    void showByAttributes();
    /// Holds or frees the delays of its motion components and the flights of its thrown targets.
    void pauseMotion(bool paused);
    /// Holds or frees the flights of its thrown targets.
    void holdThrown(bool held);
    void handOverToSuccessor();
    void runControlAnimation();
    void AniEventCtrlPlay();
    std::string getCtrlAnimName() const;
    void keepLastHitsShift();
    void holdDrivers(bool held);

    // target_object_hits.cpp
    bool takeShatterDamage(ShootResult& sr);
    void die(TargetManager& tarMgr);
    void playHitSounds(TargetEffStatus status, int scoreIdx, int sequnce);

    ProTargetDataCfg m_targetData;
    engine::Ref<engine::Node> m_objShape;
    engine::Ref<TargetData> m_shape;
    engine::Ref<TargetTerrorist> m_terrorist;
    engine::Ref<AnimationPlayer> aniPlayer;
    engine::Ref<engine::Node> centre;
    engine::Ref<engine::Node> m_transArrowRoot;
    engine::Ref<engine::Node> _bullet;
    bool realTarget = false;
    bool distanceMark = false;
    bool treasure = false;

    int m_life = 0;
    int _shatter = 0;
    int m_totalShatter = 0;
    bool m_isImmortal = false;
    bool dead = false;
    bool waiting = true;
    engine::Ref<TargetObject> nextTarObj;
    engine::Ref<TargetObject> prevTarObj;

    std::vector<ScoreCollider> m_dicScoreColliders;
    std::vector<int> scores;

    engine::Ref<engine::Animation> m_aniEventCtrl;
    engine::Ref<engine::Animation> m_aniHitDeath;
    std::vector<engine::Ref<engine::Animation>> m_aniEventCtrls;
    std::vector<engine::Ref<AnimationExt>> m_animExts;
    std::vector<engine::Ref<RoundAnimation>> m_roundAnims;
    std::vector<engine::Ref<PhysicalTarget>> m_physicalTargets;
    engine::Tween m_ctrlDelayCall;
    bool animFirstPlay = true;
    bool animPlayed = false;
    bool bWaitWhenHited = false;
    bool bStayWhenHited = false;
    bool hit = false; ///< A hit animation that stays has run.
    engine::Vec3 hitOriginal{0};

    std::optional<ProTargetEffectCfg> m_effGroupData; ///< None when its template names no effect row.
    TargetAudioPool audioPool;
    TargetFx fxPool;
    TargetEventAnimClip animPool;
    engine::Ref<ShatterMeshView> shatterMeshView;
    engine::Ref<ScoreAnim> scoreAnimView;
};
