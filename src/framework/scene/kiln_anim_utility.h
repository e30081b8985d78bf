#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Animation;
enum class WrapMode;
} // namespace engine

/// Plays, pauses and resets clip animations. Given a missing animation, each does nothing and answers 0 or
/// none.
class KilnAnimUtility {
public:
    /// Plays the named state, or the default clip when there is no such state. Gives the length in seconds of
    /// what it played, or 0.
    static float SafePlay(engine::Animation* animation, std::string_view name);
    /// The speed and the time are for the named state only. `queued` puts it behind what is playing.
    static float SafePlay(engine::Animation* animation, std::string_view name, float speed,
                          float normalizedTime, bool queued = false);
    static float SafePlayFirst(engine::Animation* animation, float speed = 1, float normalizedTime = 0);
    /// The name of the first state.
    static std::optional<std::string> SafeFirstAc(engine::Animation* animation);
    static void SafeStop(engine::Animation* animation);

    static void SetSpeed(engine::Animation* animation, std::string_view name, float speed);
    static void SetWrapMode(engine::Animation* animation, std::string_view name, engine::WrapMode mode);

    /// Holds every state still. Pausing twice keeps the speeds from before the first pause.
    static void SafePause(engine::Animation* animation);
    static void SafeResume(engine::Animation* animation) { SafeResumeWithRemain(animation); }
    /// Gives the seconds that are left of the last state that it resumed, or 0.
    static float SafeResumeWithRemain(engine::Animation* animation);

    /// Takes the pose of the state's first frame at once, then plays it from there.
    static void ResetPlay(engine::Animation* animation, std::string_view name);
    /// Takes the pose of the first frame, of every state or of one, and stops.
    static void Reset(engine::Animation* animation);
    static void Reset(engine::Animation* animation, std::string_view name);

private:
    /// The speed that each paused state had, by the state's identity.
    static inline std::map<int, float> Status;
};
