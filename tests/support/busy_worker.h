#pragma once

#include "framework/tasks/async_task.h"

#include <future>
#include <memory>

namespace support {

/// Holds the game's worker busy until it is let go, so that a test can see what waits for it. The worker's
/// action shares the two signals rather than reaching into this object, which may be gone by the time the
/// action has finished with them.
class BusyWorker {
public:
    BusyWorker() {
        std::future<void> started = signals->started.get_future();
        AsyncTask::Instance().RunWhenFree(
            [signals = signals, released = signals->release.get_future().share()] {
                signals->started.set_value();
                released.wait();
            });
        started.wait();
    }
    ~BusyWorker() { letGo(); }
    BusyWorker(const BusyWorker&) = delete;
    BusyWorker& operator=(const BusyWorker&) = delete;

    void letGo() {
        if (!released) {
            released = true;
            signals->release.set_value();
        }
    }

private:
    struct Signals {
        std::promise<void> started;
        std::promise<void> release;
    };
    std::shared_ptr<Signals> signals = std::make_shared<Signals>();
    bool released = false;
};

} // namespace support
