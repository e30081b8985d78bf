/*
 * Adds up frame times until they reach `seconds`; zero or less ends before the first yield.
 */
#include "targets/motion/pausable_wait.h"

#include "engine/scene/time.h"

engine::Routine pausableWait(float seconds, std::function<bool()> isPaused) {
    float waited = 0;
    while (waited < seconds) {
        co_yield engine::nextFrame;
        if (!isPaused())
            waited += engine::time::delta();
    }
}
