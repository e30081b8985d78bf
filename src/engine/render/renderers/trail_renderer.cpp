/*
 * Lays timed marks behind a moving node in `lateUpdate`, and `worldPoints` turns them into the
 * ribbon's points, from the node back to the oldest.
 */
#include "engine/render/renderers/trail_renderer.h"

#include "engine/assets/fields.h"
#include "engine/scene/time.h"

namespace engine {

void TrailRenderer::describe(Fields& fields) {
    RibbonRenderer::describe(fields);
    fields("time", time)("minVertexDistance", minVertexDistance)("emitting", emitting);
}

void TrailRenderer::lateUpdate() {
    const float now = time::now();
    const float limit = now - time;
    // The newest mark past the limit stays, so that the tail can be cut exactly at the limit.
    while (marks.size() >= 2 && marks[1].time < limit)
        marks.erase(marks.begin());
    if (!marks.empty() && marks.back().time < limit)
        marks.clear();
    // This comes after the clearing, so a node that has rested until its last mark ran out gets a
    // new one at once.
    const Vec3 here = node().position();
    if (emitting && (marks.empty() || glm::distance(marks.back().position, here) >= minVertexDistance))
        marks.push_back({here, now});
}

void TrailRenderer::onDisable() {
    RibbonRenderer::onDisable();
    clear();
}

std::vector<Vec3> TrailRenderer::worldPoints() const {
    const float now = time::now();
    const float limit = now - time;
    std::vector<Vec3> points;
    Mark newer{node().position(), now};
    if (emitting)
        points.push_back(newer.position);
    // Goes from the newest mark back to the first one past the limit, where the tail is cut.
    for (auto mark = marks.rbegin(); mark != marks.rend(); ++mark) {
        if (mark->time >= limit) {
            points.push_back(mark->position);
            newer = *mark;
            continue;
        }
        if (!points.empty()) {
            // With the limit at 9 and marks at 9.2 and 8.7, the part is 0.2 / 0.5 = 0.4 of the way
            // to the older one. The divisor is above zero, as the older mark lies before the limit
            // and the newer one does not.
            const float part = (newer.time - limit) / (newer.time - mark->time);
            points.push_back(newer.position + (mark->position - newer.position) * part);
        }
        break;
    }
    return points;
}

} // namespace engine
