#pragma once

#include "engine/core/object.h"

#include <memory>
#include <span>
#include <string>

namespace engine {
class Image;
class Node;
class RectTransform;
class Sprite;
} // namespace engine

/// What the result screens share: how they come up, how their buttons sound, and their row of hearts.
namespace ResultScreen {

/// Loads the screen at `path` under "UnPack/" (uncached, from the package) and places it in the scene. Null,
/// with the file named in the log, when it is missing.
engine::Node* instantiate(const std::string& path);

/// Plays an interface sound as a sound effect: "UI_BUTTON", "UI_BUTTON_CLOSE", "UI_TURN_OUT", "UI_COUNTDOWN".
void playSound(const char* name);

/// Where the heart-break animation goes over the heart being lost.
enum class BreakPlacement { KeepOwnY, Whole };

/// Shows `hearts` of the row whole: the rest become `broken` at its own size, and the last whole one makes
/// way for `heartBreak`, which is moved over it. With no heart, nothing is breaking.
void showHearts(std::span<const engine::Ref<engine::Image>> images,
                const std::shared_ptr<engine::Sprite>& broken,
                const engine::Ref<engine::RectTransform>& heartBreak, int hearts, BreakPlacement placement);

} // namespace ResultScreen
