/*
 * Derives twist and pinch from the current touches alone, with no state kept from earlier frames:
 * each finger's previous position is rebuilt from its position and delta. Calculate clears the
 * four static results, picks out the two fingers, and compares the line between them now with the
 * line before. Angle supplies the direction of each line. Readers must call Calculate first, since
 * the results stay in place until the next call.
 */
#include "game/battle/DetectTouchMovement.h"

#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace game {

using namespace platform;

// The arc cosine covers only 0 to 180 degrees, so the sign of y decides which half the line is in.
// A line along (0, 1) gives 90; one along (0, -1) also gives 90 at first and is turned into 360 -
// 90 = 270.
float DetectTouchMovement::Angle(glm::vec2 pos1, glm::vec2 pos2) {
    const glm::vec2 from = pos2 - pos1;
    const float length = glm::length(from);
    // Two equal points have no direction; returning 0 avoids a division by zero.
    if (length == 0.0f) return 0.0f;
    // Rounding can push the ratio slightly past 1 or -1, where acos returns NaN; the clamp
    // prevents that.
    const float angle = glm::degrees(std::acos(std::clamp(from.x / length, -1.0f, 1.0f)));
    // z of (from, 0) x (1, 0, 0) is -from.y: positive when the line points down.
    return -from.y > 0.0f ? 360.0f - angle : angle;
}

void DetectTouchMovement::Calculate() {
    // Clearing comes first so that each early return below leaves zeros and not the previous
    // gesture.
    turnAngleDelta = turnAngle = pinchDistanceDelta = pinchDistance = 0.0f;
    Touch down[2];
    int count = 0;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        // A finger that lifts in this frame is not counted, so when one of three is released the
        // other two can already form a gesture.
        if (touch.phase == TouchPhase::ENDED) continue;
        if (count == 2) return; // a third finger: no two-finger gesture
        down[count++] = touch;
    }
    if (count != 2) return;
    // One moving finger is enough: the other may rest as the pivot.
    if (down[0].phase != TouchPhase::MOVED && down[1].phase != TouchPhase::MOVED) return;

    // Subtracting the frame's movement gives where the finger was before; a finger at (120, 50)
    // with a delta of (20, 0) came from (100, 50).
    const glm::vec2 before0 = down[0].position - down[0].deltaPosition;
    const glm::vec2 before1 = down[1].position - down[1].deltaPosition;
    pinchDistance = glm::distance(down[0].position, down[1].position);
    // Positive when the fingers spread: from 100 apart to 120 apart gives 20, from 120 to 100
    // gives -20.
    pinchDistanceDelta = (pinchDistance - glm::distance(before0, before1)) * pinchRatio;
    // The distance is reported only along with a change; two fingers moving in parallel leave both
    // pinch values at 0.
    if (pinchDistanceDelta == 0.0f) pinchDistance = 0.0f;

    turnAngle = Angle(down[0].position, down[1].position);
    float delta = turnAngle - Angle(before0, before1);
    // Needed where the line crosses 0 degrees: going from 355 to 5 gives a difference of -350,
    // which becomes the true turn of 10.
    delta = std::remainder(delta, 360.0f); // the shorter way round, -180 .. 180
    if (delta != 0.0f) {
        // Scaled up by the ratio of about 1.57, so a turn of 10 degrees is reported as about 15.7.
        // The absolute turnAngle stays unscaled.
        turnAngleDelta = delta * pinchTurnRatio;
    } else {
        turnAngleDelta = 0.0f;
        turnAngle = 0.0f;
    }
}

} // namespace game
