#pragma once
// The option-table tween service: moves, scales and value sweeps over game time, each described
// by an option table (OptionTable.h) and advanced once per frame by a driver object that the
// service creates in the current world on first use ("TweenService", surviving scene loads).
//
// Options every tween reads:
//   "time"      float > 0 (0 for a tween that ends at its first frame), seconds; default 1
//   "delay"     float >= 0, seconds before it starts moving; default 0
//   "easetype"  Ease (or its name, "CUBIC_OUT"); default LINEAR
//   "looptype"  LoopType (or "NONE", "LOOP", "PING_PONG"); default NONE
//   "oncomplete"        operation name or std::function<void()>, called once when a tween
//                       without looping ends; a looping tween never ends on its own
//   "oncompletetarget"  GameObject* whose components are searched for that operation (default:
//                       the tweened object)
// MoveTo: "x", "y", "z" (floats; axes not named stay put) or "position" (vec3); "islocal" (bool:
//   the local position instead of the world one). On a UI element the position is the pivot's
//   point on the canvas (the screen point), and "islocal" means the anchored position.
// ScaleTo: "x", "y", "z" or "scale" (vec3): the local scale.
// ValueTo: "from", "to" (floats); "onupdate" (operation name taking one float, or
//   std::function<void(float)>) receives the value every frame; "onupdatetarget" as above.
//
// Where it starts: a move or scale takes its start from the object when its delay is over. Where
// it ends: the last frame reports the end value exactly. Stopping a tween leaves the object where
// it is and calls nothing. A tween whose object (or callback's object) was destroyed ends quietly.
// A table with an unknown key or a value of the wrong kind starts nothing and logs a warning
// naming the key.
//
// Main thread only. Callbacks may start and stop tweens; tweens started inside a callback begin
// moving on the next frame.

#include "platform/services/OptionTable.h"

#include <cstddef>
#include <cstdint>

namespace platform {

class GameObject;

// 0 is never a tween.
using TweenId = std::uint64_t;

class TweenService {
public:
    static TweenId MoveTo(GameObject* target, const OptionTable& options);
    static TweenId ScaleTo(GameObject* target, const OptionTable& options);
    static TweenId ValueTo(GameObject* target, const OptionTable& options);

    // Stops every running tween (the service's "stop all").
    static void Stop();
    // Stops the tweens of one object.
    static void Stop(GameObject* target);
    static void Stop(TweenId id);

    static bool IsRunning(TweenId id);
    static std::size_t Count(GameObject* target);
    // Every running tween.
    static std::size_t Count();

    // The frame step the driver calls with the game's frame delta.
    static void Advance(float deltaTime);
    // Forgets every tween without calling anything (the driver going away with its world).
    static void Clear();
};

} // namespace platform
