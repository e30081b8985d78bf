/*
 * Registers the components that play back a recorded match.
 */
#include "app/components.h"

#include "replay/touch_line_camera.h"
#include "replay/watch_match_player.h"

void registerReplayComponents() {
    engine::registerComponents<TouchLineCamera, WatchMatchPlayer>();
}
