#include "framework/tasks/bullet_time.h"

#include "engine/scene/time.h"
#include "framework/tasks/lumo_async_task.h"

namespace {

/// The physics step of normal time, in seconds; slow motion shrinks it with the clock.
constexpr float normalFixedStep = 0.02f;
constexpr float normalTimeScale = 1;

void setClock(float timeScale) {
    engine::time::setScale(timeScale);
    engine::time::setFixedStep(normalFixedStep * timeScale);
}

engine::Routine restoreNormalTimeAfter(float gameSeconds) {
    co_yield engine::Seconds{gameSeconds};
    setClock(normalTimeScale);
}

} // namespace

void BulletTime::StartBulletTime(float timeScale, float interval) {
    setClock(timeScale);
    // Waited in game time, which runs at `timeScale`: so about `interval` real seconds.
    LumoAsyncTask::Instance().addCoroutine(restoreNormalTimeAfter(timeScale * interval));
}
