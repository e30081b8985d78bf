/*
 * Wraps messages in colour markup and hands them to the engine's log at the level of the method
 * called. Exceptions are logged as errors without markup, and debug lines go straight to the
 * renderer.
 */
#include "framework/debug/debug_ex.h"

#include "engine/core/log.h"
#include "engine/render/render.h"

#include <fmt/core.h>

std::string DebugEx::colored(std::string_view message, std::string_view color) {
    // The colour is argument 0 although it is the second parameter. Neither part is escaped, so
    // markup inside a message goes through as it stands.
    return fmt::format("<color={0}>{1}</color>", color, message);
}

void DebugEx::Log(std::string_view message, std::string_view color) {
    engine::log::write(engine::log::Level::Info, colored(message, color));
}

void DebugEx::LogWarning(std::string_view message, std::string_view color) {
    engine::log::write(engine::log::Level::Warning, colored(message, color));
}

void DebugEx::LogError(std::string_view message, std::string_view color) {
    engine::log::write(engine::log::Level::Error, colored(message, color));
}

void DebugEx::Log(std::string_view message, std::string_view color, const engine::Object& /*context*/) {
    Log(message, color);
}

void DebugEx::LogWarning(std::string_view message, std::string_view color,
                         const engine::Object& /*context*/) {
    LogWarning(message, color);
}

void DebugEx::LogError(std::string_view message, std::string_view color, const engine::Object& /*context*/) {
    LogError(message, color);
}

void DebugEx::LogException(const std::exception& exception) {
    // The exception's text is passed as an argument, not as the format, so braces in it are not
    // taken for placeholders.
    engine::log::error("{}", exception.what());
}

void DebugEx::LogException(const std::exception& exception, const engine::Object& /*context*/) {
    LogException(exception);
}

void DebugEx::DrawLine(engine::Vec3 start, engine::Vec3 end, engine::Color color, float duration,
                       bool depthTest) {
    engine::render::debugLine(start, end, color, duration, depthTest);
}
