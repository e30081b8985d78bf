/*
 * Drives the score panel. init stores the thresholds, measures the bar and lays out the marks;
 * showCurrentScore then sets the text, grows the bar in a routine and lights the marks reached.
 * init has to come first, because later calls scale by the length and top score it stores. Lengths
 * are kept without default_len, which setBarWidth adds back on drawing.
 */
#include "screens/hud/score_info.h"

#include "engine/assets/fields.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/rect_transform.h"
#include "framework/scene/kiln_utils.h"

#include <algorithm>
#include <string>

namespace {

/// How far along a bar of `length` a score lies. A top score of 0 puts everything at the start.
float share(float length, int score, int top) {
    // The casts keep this out of integer division: a length of 200 with 30 points of 120 gives 50.
    return top == 0 ? 0 : length * static_cast<float>(score) / static_cast<float>(top);
}

void placeAlong(engine::Image* mark, float x) {
    if (!mark)
        return;
    engine::Vec3 at = mark->node().localPosition();
    at.x = x;
    mark->node().setLocalPosition(at);
}

} // namespace

void ScoreInfo::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("topLowScore", topLowScore)("bottomTopScore", bottomTopScore)("curScore", curScore);
    fields("progress", progress)("progress_highlight_1", progress_highlight_1)("progress_highlight_2",
                                                                               progress_highlight_2);
    fields("copper", copper)("silver", silver)("gold", gold)("level", level)("sprLightStar", sprLightStar);
}

void ScoreInfo::init(int lowScore, int topScore, int copperScore, int silverScore, int goldScore,
                     int levelNum) {
    if (curScore)
        curScore->text = std::to_string(0);
    mTopScore = topScore;
    mCopperScore = copperScore;
    mSilverScore = silverScore;
    mGoldScore = goldScore;

    const engine::RectTransform* bar = progress ? progress->node().get<engine::RectTransform>() : nullptr;
    // Measured before setBarWidth(0) narrows the bar. A bar 220 wide leaves 200 to grow over; with
    // no bar the two terms cancel to 0.
    InitedProgressLen = (bar ? bar->rect().size().x : default_len) - default_len;
    curProgress = 0;
    setBarWidth(0);

    if (topLowScore)
        topLowScore->text = std::to_string(lowScore);
    if (bottomTopScore)
        bottomTopScore->text = std::to_string(topScore);
    if (level)
        level->text = std::to_string(levelNum);

    // Gold sits at the far end whatever its threshold. On a length of 200, a silver score of 90
    // out of 120 lies at 150.
    placeAlong(gold.get(), InitedProgressLen);
    placeAlong(silver.get(), share(InitedProgressLen, silverScore, topScore));
    placeAlong(copper.get(), share(InitedProgressLen, copperScore, topScore));
}

void ScoreInfo::showCurrentScore(int score) {
    if (curScore)
        curScore->text = std::to_string(score);
    // The marks are tested against this capped value too, so a threshold above the top score is
    // not reached.
    const int reached = std::min(score, mTopScore);

    // Two growth routines at once would both set the width.
    stopRoutine(growing);
    growing = startRoutine(growBar(share(InitedProgressLen, reached, mTopScore)));

    const std::pair<engine::Image*, int> marks[] = {
        {copper.get(), mCopperScore}, {silver.get(), mSilverScore}, {gold.get(), mGoldScore}};
    for (const auto& [mark, threshold] : marks)
        if (mark && reached >= threshold)
            lightMark(*mark);
}

engine::Routine ScoreInfo::growBar(float target) {
    const float from = curProgress;
    float seconds = 0;
    while (seconds < growSeconds) {
        // Linear growth: from 50 to 150, 0.25 s of the 0.5 s gives 100.
        setBarWidth(from + seconds / growSeconds * (target - from));
        co_yield engine::nextFrame;
        seconds += engine::time::delta();
    }
    // The loop ends on the first frame at or past growSeconds without drawing it, so the exact
    // target is set here.
    setBarWidth(target);
    curProgress = target;
}

void ScoreInfo::setBarWidth(float length) {
    for (engine::Image* layer : {progress.get(), progress_highlight_1.get(), progress_highlight_2.get()})
        KilnUtils::Set_Width(layer, length + default_len);
}

void ScoreInfo::lightMark(engine::Image& mark) {
    // This runs after lightDelay, when the image may be gone, so it holds a Ref and tests it.
    engine::tween::delayedCall(mark.node(), lightDelay,
                               [lit = engine::Ref<engine::Image>(mark), star = sprLightStar] {
                                   if (lit)
                                       lit->sprite = star;
                               });
    // A mark still spinning from the last shot is left to finish its turn; one at rest turns again.
    if (mark.node().rotation().y > spinRestTolerance)
        return;
    engine::Vec3 angles = mark.node().eulerAngles();
    angles.y = 0;
    mark.node().setEulerAngles(angles);
    // 1800 degrees is five whole turns, so the mark ends facing the way it began.
    engine::tween::rotateY(mark.node(), spinDegrees, spinSeconds)
        .ease(engine::Easing::CircOut)
        .delay(lightDelay);
}
