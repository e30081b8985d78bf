#pragma once

#include "engine/math/color.h"
#include "engine/math/vector.h"

#include <exception>
#include <string_view>

namespace engine {
class Object;
}

/// The engine's log with colour markup, for development builds: a line reads "<color=red>message</color>",
/// which a log viewer that knows the markup shows in that colour.
class DebugEx {
public:
    static constexpr const char* RED = "red";
    static constexpr const char* GREEN = "green";
    static constexpr const char* YELLOW = "yellow";
    static constexpr const char* PURPLE = "purple";

    /// The build symbols under which the helpers are meant to be compiled in: the editor's, and "DEBUG".
    static constexpr const char* STR_CHECK = "ENGINE_EDITOR";
    static constexpr const char* SUB_CHECK = "DEBUG";

    static void Log(std::string_view message, std::string_view color);
    static void LogWarning(std::string_view message, std::string_view color);
    static void LogError(std::string_view message, std::string_view color);
    /// The engine's log keeps no context, so these write the same line as those above.
    static void Log(std::string_view message, std::string_view color, const engine::Object& context);
    static void LogWarning(std::string_view message, std::string_view color, const engine::Object& context);
    static void LogError(std::string_view message, std::string_view color, const engine::Object& context);

    static void LogException(const std::exception& exception);
    static void LogException(const std::exception& exception, const engine::Object& context);
    /// Pauses the editor; the game runs without one, so it does nothing.
    static void Break() {}
    /// A line through the main camera for `duration` seconds, or for one frame.
    static void DrawLine(engine::Vec3 start, engine::Vec3 end, engine::Color color = engine::colors::white,
                         float duration = 0, bool depthTest = true);

    /// "<color={color}>{message}</color>".
    static std::string colored(std::string_view message, std::string_view color);
};
