/*
 * Tests a scene's name against the list of baked shooting scenes.
 */
#include "framework/state/scene_name.h"

#include "framework/util/utils.h"

bool SceneName::isShootingScene(std::string_view cur) {
    return QV::Util::Utils::inArray(cur, ShootFields);
}
