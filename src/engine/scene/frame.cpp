/*
 * Keeps a list of jobs for each step of a frame and runs them in the order they were added, each
 * through `guard`.
 */
#include "engine/scene/frame.h"

#include "engine/core/enum_names.h"
#include "engine/core/guard.h"

#include <array>
#include <vector>

namespace engine::frame {
namespace {

// Counts the steps by the last one, so ShutDown must stay last in the enum.
constexpr std::size_t stepCount = static_cast<std::size_t>(Step::ShutDown) + 1;

std::array<std::vector<std::function<void()>>, stepCount> work;

std::vector<std::function<void()>>& workOf(Step step) {
    return work.at(static_cast<std::size_t>(step));
}

} // namespace

void add(Step step, std::function<void()> more) {
    workOf(step).push_back(std::move(more));
}

void clear() {
    for (auto& list : work)
        list.clear();
}

bool hasWork(Step step) {
    return !workOf(step).empty();
}

void run(Step step) {
    auto& list = workOf(step);
    // Work added while the step runs joins from the next time on.
    for (std::size_t i = 0, count = list.size(); i < count; ++i) {
        // A copy, because a job that adds work to this step can make the list move its elements.
        auto job = list[i];
        guard(enumName(step), job);
    }
}

} // namespace engine::frame
