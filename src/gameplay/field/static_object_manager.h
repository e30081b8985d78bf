#pragma once

#include "data/messages/table_rows.h"
#include "data/shared_enums.h"
#include "engine/core/object.h"
#include "engine/scene/routine.h"
#include "framework/util/prvent_multiple_call.h"

#include <string>

namespace engine {
class Node;
}
namespace QV::Data {
class PlayerProxy;
}

/// Enters a level, and holds what outlives a scene: the field, and the arm, bow and crosshair.
class StaticObjectManager {
public:
    enum class CacheStatus { Create, Cached };
    enum class LoadMethod { Prefab, BakedScene, AssetBundle };

    /// Loads the level that the profile's round parameters describe and enters its scene, with the loading
    /// overlay up. Run it on the `CoroutineProvider`. A level that cannot be loaded goes to `abandonEntry`.
    static engine::Routine LoadFieldBeforeJumpScene(int challengeId, QV::Data::PlayerProxy* playerProxy);
    /// Fades the overlay in and loads `goField`, which stays empty if it cannot be loaded.
    static engine::Routine preLoadField(ProFieldDataCfg fieldCfg, ProFieldShapeDataCfg shapeCfg);
    /// Logs why the level cannot be played and goes back to the map. No heart is spent.
    static void abandonEntry(std::string_view reason);

    /// Parks the arm, bow and crosshair for the next match.
    static void safeReuse();
    /// Forgets the field, and destroys it if no scene will.
    static void safeFree();
    /// Switches the kept model of that kind on; false when there is none.
    static bool activeReused(EquipType kind);

    /// Held from the start of a level entry until its match has begun to load, or it is abandoned.
    static inline PrventMultipleCall entryGuard;
    /// The last level entry was abandoned. The lobby then shows the map, even to a new player.
    static inline bool lastEntryFailed = false;
    /// The frame rate of the recording that is being watched.
    static inline int RecordFrameRate = 0;
    static inline engine::Ref<engine::Node> goField;
    static inline engine::Ref<engine::Node> goArm;
    static inline engine::Ref<engine::Node> goBow;
    static inline engine::Ref<engine::Node> goCrossHair;
    static inline CacheStatus cacheStatus = CacheStatus::Create;

private:
    /// Carries a template or bundle field into the scene "Shoot".
    static engine::Routine enterShootScene();
    /// Places the shooting scene's objects into the baked field's scene, which is active now.
    static engine::Routine enterBakedScene(std::string cur, ProFieldDataCfg fieldCfg);
    static engine::Routine loadTemplateField(std::string path);
    /// `path` is "BG/<bundle>@<asset>".
    static engine::Routine loadBundleField(std::string path);
    /// Replaces the active scene with the field's own.
    static engine::Routine loadBakedField(std::string sceneName);
    static void placeField(engine::Node& field, const std::string& name);
};
