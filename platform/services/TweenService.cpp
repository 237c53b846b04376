/*
 * Runs tweens kept in one shared list. MoveTo, ScaleTo and ValueTo go through Begin, which turns
 * the option table into a Tween, sees to the driver object and appends the tween. Advance steps
 * the running entries: Step waits out the delay, reads the start value, asks Fraction how far
 * along the tween is and lets Apply write the transform or call the update callback. Stopping only
 * sets a flag, because callbacks may stop tweens in the middle of a step; flagged entries leave
 * the list at the end of Advance.
 */
#include "platform/services/TweenService.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/World.h"
#include "platform/services/TweenDriver.h"

#include <cmath>
#include <deque>
#include <rttr/type>
#include <string_view>

namespace platform {
namespace {

enum class Kind { MOVE, SCALE, VALUE };

// These are the names of the public calls, so a warning points at the call whose table was
// refused.
const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::MOVE:
        return "MoveTo";
    case Kind::SCALE:
        return "ScaleTo";
    case Kind::VALUE:
        return "ValueTo";
    }
    return "tween";
}

// A callback given by name is looked up once, on the first call, and then kept: the frame
// step calls it without searching.
struct Callback {
    std::string name;
    Ref<GameObject> target;
    // Kept apart from target because an empty reference alone can't tell "none named" from "named
    // and since destroyed". Step ends the tween in the second case.
    bool targetGiven = false;
    std::function<void()> plain;
    std::function<void(float)> withValue;
    bool resolved = false;
    // The component and method pairs that matched the name. Holding references lets a call skip a
    // component destroyed after the lookup.
    std::vector<std::pair<Ref<Component>, rttr::method>> methods;

    bool Empty() const { return name.empty() && !plain && !withValue; }
};

struct Tween {
    TweenId id = 0;
    Kind kind = Kind::MOVE;
    Ref<GameObject> object;
    // ValueTo uses only the x of from and to. For a move or scale, from stays zero until Step
    // reads it from the object.
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    bool axis[3] = {true, true, true};
    bool local = false;
    bool begun = false; // the start was read from the object
    float time = 1.0f;
    float delay = 0.0f;
    // Seconds since the first step, delay included; the time spent moving is elapsed minus delay.
    float elapsed = 0.0f;
    Ease ease = Ease::LINEAR;
    LoopType loop = LoopType::NONE;
    Callback complete;
    Callback update;
    // Marks the tween as over. FindTween and Count ignore it from then on, even while the entry is
    // still in the list.
    bool stopped = false;
};

struct State {
    // A deque: callbacks append while the walk holds a reference to the tween being stepped.
    std::deque<Tween> tweens;
    // Set while Advance is at work. Clear then flags the tweens, as erasing them would destroy the
    // one whose callback is running.
    bool walking = false;
    // Not reset by Clear, so an old id doesn't match a later tween. Starting at 1 leaves 0 free to
    // mean failure.
    TweenId nextId = 1;
    Ref<GameObject> driver;
    // Only compared with the current world, never dereferenced.
    World* driverWorld = nullptr;
};

State& S() {
    static State state;
    return state;
}

// --- reading an option table ---

struct Reader {
    Kind kind;
    const OptionTable& options;
    bool ok = true;

    // Only the first fault in a table is logged.
    void Fail(const std::string& key, std::string_view wanted) {
        if (!ok) return;
        ok = false;
        Log::Warning("tween {0}: option \"{1}\" must be {2}", KindName(kind), key, wanted);
    }
    // Leaves out untouched on failure. NaN and infinity are refused here, so the range checks and
    // the interpolation work on finite numbers.
    bool Float(const std::string& key, const OptionValue& v, float& out) {
        if (const float* f = std::get_if<float>(&v); f != nullptr && std::isfinite(*f)) {
            out = *f;
            return true;
        }
        Fail(key, "a finite number");
        return false;
    }
};

// Takes the enum value or its registered name. An Ease can hold an unlisted integer through a
// cast, hence the IsKnownEase check. A failure isn't logged here; the caller reports it with the
// key.
bool ParseEase(const OptionValue& v, Ease& out) {
    if (const Ease* e = std::get_if<Ease>(&v)) {
        if (!IsKnownEase(static_cast<std::int32_t>(*e))) return false;
        out = *e;
        return true;
    }
    if (const std::string* s = std::get_if<std::string>(&v)) {
        rttr::variant value = rttr::type::get<Ease>().get_enumeration().name_to_value(*s);
        if (!value.is_valid()) return false;
        out = value.get_value<Ease>();
        return true;
    }
    return false;
}

bool ParseLoop(const OptionValue& v, LoopType& out) {
    if (const LoopType* l = std::get_if<LoopType>(&v)) {
        if (*l != LoopType::NONE && *l != LoopType::LOOP && *l != LoopType::PING_PONG) return false;
        out = *l;
        return true;
    }
    if (const std::string* s = std::get_if<std::string>(&v)) {
        rttr::variant value = rttr::type::get<LoopType>().get_enumeration().name_to_value(*s);
        if (!value.is_valid()) return false;
        out = value.get_value<LoopType>();
        return true;
    }
    return false;
}

// A non-empty text is kept as an operation name and not looked up yet, so a mistyped name still
// starts the tween and shows up as a warning only when Resolve runs. An empty text or an empty
// std::function is refused, so a stored callable can be called without a further check.
bool ReadCallback(Reader& r, const std::string& key, const OptionValue& v, Callback& out, bool withValue) {
    if (const std::string* name = std::get_if<std::string>(&v); name != nullptr && !name->empty()) {
        out.name = *name;
        return true;
    }
    if (!withValue) {
        if (const auto* f = std::get_if<std::function<void()>>(&v); f != nullptr && *f) {
            out.plain = *f;
            return true;
        }
        r.Fail(key, "an operation name or a callable without arguments");
    } else {
        if (const auto* f = std::get_if<std::function<void(float)>>(&v); f != nullptr && *f) {
            out.withValue = *f;
            return true;
        }
        r.Fail(key, "an operation name or a callable taking a float");
    }
    return false;
}

// Accepted even without a matching operation: the object then still limits the tween's life, since
// Step ends the tween once it is destroyed.
bool ReadTarget(Reader& r, const std::string& key, const OptionValue& v, Callback& out) {
    if (const auto* o = std::get_if<GameObject*>(&v); o != nullptr && *o != nullptr) {
        out.target = *o;
        out.targetGiven = true;
        return true;
    }
    r.Fail(key, "a scene object");
    return false;
}

// Keys that are not given keep the defaults of Tween. Each key is checked in the loop, while rules
// that involve several keys wait until after it, so they don't depend on the order of the entries.
// On false, t may be partly filled and must be dropped, as Begin does.
bool ReadOptions(Kind kind, const OptionTable& options, Tween& t) {
    Reader r{kind, options};
    bool anyAxis = false;
    bool axisNamed[3] = {false, false, false};
    bool vectorGiven = false;
    bool fromGiven = false, toGiven = false;
    for (const auto& [key, v] : options.Entries()) {
        if (!r.ok) break;
        if (key == "time") {
            if (r.Float(key, v, t.time) && t.time < 0) r.Fail(key, "a number of seconds of at least 0");
        } else if (key == "delay") {
            if (r.Float(key, v, t.delay) && t.delay < 0) r.Fail(key, "a number of seconds of at least 0");
        } else if (key == "easetype") {
            if (!ParseEase(v, t.ease)) r.Fail(key, "an ease type (LINEAR, CUBIC_OUT, ...)");
        } else if (key == "looptype") {
            if (!ParseLoop(v, t.loop)) r.Fail(key, "a loop type (NONE, LOOP, PING_PONG)");
        } else if (key == "oncomplete") {
            ReadCallback(r, key, v, t.complete, false);
        } else if (key == "oncompletetarget") {
            ReadTarget(r, key, v, t.complete);
        } else if (kind != Kind::VALUE && (key == "x" || key == "y" || key == "z")) {
            // The three letters follow one another, so "y" gives index 1, which is y in both t.to
            // and axisNamed.
            const int i = key[0] - 'x';
            if (r.Float(key, v, t.to[i])) axisNamed[i] = anyAxis = true;
        } else if ((kind == Kind::MOVE && key == "position") || (kind == Kind::SCALE && key == "scale")) {
            if (const auto* vec = std::get_if<glm::vec3>(&v);
                vec != nullptr && std::isfinite(vec->x) && std::isfinite(vec->y) && std::isfinite(vec->z))
                vectorGiven = true, t.to = *vec;
            else
                r.Fail(key, "a finite 3-vector");
        } else if (kind == Kind::MOVE && key == "islocal") {
            if (const bool* b = std::get_if<bool>(&v))
                t.local = *b;
            else
                r.Fail(key, "true or false");
        } else if (kind == Kind::VALUE && key == "from") {
            fromGiven = r.Float(key, v, t.from.x);
        } else if (kind == Kind::VALUE && key == "to") {
            toGiven = r.Float(key, v, t.to.x);
        } else if (kind == Kind::VALUE && key == "onupdate") {
            ReadCallback(r, key, v, t.update, true);
        } else if (kind == Kind::VALUE && key == "onupdatetarget") {
            ReadTarget(r, key, v, t.update);
        } else {
            // Keys that belong to another kind end here too, for example "islocal" in a ScaleTo
            // table.
            r.ok = false;
            Log::Warning("tween {0}: unknown option \"{1}\"", KindName(kind), key);
        }
    }
    if (!r.ok) return false;
    if (kind == Kind::VALUE) {
        if (!fromGiven || !toGiven) {
            Log::Warning("tween ValueTo: the options need \"from\" and \"to\"");
            return false;
        }
    } else if (vectorGiven && anyAxis) {
        // Both forms write t.to, so accepting them together would make the result depend on which
        // entry came last.
        Log::Warning("tween {0}: give \"x\", \"y\", \"z\" or \"{1}\", not both", KindName(kind),
                     kind == Kind::MOVE ? "position" : "scale");
        return false;
    } else if (!vectorGiven) {
        if (!anyAxis) {
            Log::Warning("tween {0}: the options name no axis (\"x\", \"y\", \"z\" or \"{1}\")",
                         KindName(kind), kind == Kind::MOVE ? "position" : "scale");
            return false;
        }
        // {"x": 100} gives true, false, false, so Apply interpolates x alone. A full vector leaves
        // all three set.
        for (int i = 0; i < 3; ++i)
            t.axis[i] = axisNamed[i];
    }
    // With time 0 there is no cycle to repeat: Fraction would report the end at once, and the fmod
    // in Step would yield NaN.
    if (t.time == 0 && t.loop != LoopType::NONE) {
        Log::Warning("tween {0}: a looping tween needs a \"time\" above 0", KindName(kind));
        return false;
    }
    return true;
}

// --- the tweened values ---

glm::vec3 ReadVector(const Tween& t, GameObject& object) {
    // This must read in the same space that WriteVector writes, or the object would jump when its
    // movement begins.
    Transform* transform = object.GetTransform();
    if (t.kind == Kind::SCALE) return transform->GetLocalScale();
    // A canvas point and an anchored position have only two components, so z comes from the local
    // position in both modes.
    if (RectTransform* rect = object.GetRectTransform()) {
        if (t.local) return {rect->anchoredPosition, transform->GetLocalPosition().z};
        const glm::vec2 point = rect->GetCanvasPoint();
        return {point.x, point.y, transform->GetLocalPosition().z};
    }
    return t.local ? transform->GetLocalPosition() : transform->GetPosition();
}

void WriteVector(const Tween& t, GameObject& object, const glm::vec3& value) {
    Transform* transform = object.GetTransform();
    if (t.kind == Kind::SCALE) {
        transform->SetLocalScale(value);
        return;
    }
    if (RectTransform* rect = object.GetRectTransform()) {
        if (t.local)
            rect->anchoredPosition = {value.x, value.y};
        else
            rect->SetCanvasPoint({value.x, value.y});
        // Z is written only when it differs, so a flat move of a UI element sets just its 2D
        // position.
        if (value.z != transform->GetLocalPosition().z) {
            glm::vec3 p = transform->GetLocalPosition();
            p.z = value.z;
            transform->SetLocalPosition(p);
        }
        return;
    }
    if (t.local)
        transform->SetLocalPosition(value);
    else
        transform->SetPosition(value);
}

// Searches every component of the target and keeps all matches, so one name may call several
// components. The flag is set before the search, so a failed lookup is neither repeated nor logged
// again on later frames.
bool Resolve(Callback& c, GameObject* fallback, std::size_t arguments) {
    if (c.resolved) return true;
    c.resolved = true;
    // A named target that is gone does not fall back to the tweened object.
    GameObject* target = c.targetGiven ? c.target.Get() : fallback;
    if (target == nullptr) return false;
    for (const auto& component : target->Components()) {
        rttr::method m = rttr::type::get(*component).get_method(c.name);
        // The parameter count must fit the call: 0 for a completion, 1 for an update.
        if (m.is_valid() && m.get_parameter_infos().size() == arguments)
            c.methods.emplace_back(component.get(), m);
    }
    if (c.methods.empty())
        Log::Warning("tween: no component of {0} has an operation \"{1}\" taking {2} argument{3}",
                     target->Path(), c.name, arguments, arguments == 1 ? "" : "s");
    return true;
}

// A callable and a name exclude each other, as both come from the same option key. Each component
// is checked just before its call, because an earlier one may have destroyed it.
void CallComplete(Tween& t, GameObject* object) {
    Callback& c = t.complete;
    if (c.plain) {
        std::function<void()> call = c.plain; // the call may start tweens and move the list
        call();
        return;
    }
    if (c.name.empty()) return;
    Resolve(c, object, 0);
    auto methods = c.methods; // the call may stop this tween and release its callback
    for (auto& [component, method] : methods)
        if (Component* target = component.Get()) method.invoke(rttr::instance(target));
}

// The callable is run in place, without a copy: during a walk Stop and Clear only set flags, and
// appending to a deque leaves its elements where they are, so this tween stays valid throughout.
void CallUpdate(Tween& t, GameObject* object, float value) {
    Callback& c = t.update;
    if (c.withValue) {
        c.withValue(value);
        return;
    }
    if (c.name.empty()) return;
    Resolve(c, object, 1);
    for (std::size_t i = 0; i < c.methods.size(); ++i) {
        auto& [component, method] = c.methods[i];
        if (Component* target = component.Get()) method.invoke(rttr::instance(target), value);
    }
}

// Where the tween stands at `elapsed` seconds of movement, as an eased fraction 0..1 of the way.
float Fraction(const Tween& t, float moving, bool& finished) {
    finished = false;
    // Covers the tween that ends on its first frame and keeps a zero time out of the division
    // below.
    if (t.time <= 0) {
        finished = true;
        return 1.0f;
    }
    if (t.loop == LoopType::NONE) {
        if (moving >= t.time) {
            finished = true;
            return 1.0f;
        }
        return EvaluateEase(moving, t.time, t.ease);
    }
    // With time 1 and PING_PONG, 1.25 seconds give whole 1 and progress 0.25; the odd cycle runs
    // backwards, so 0.75 goes to the ease, where LOOP would pass 0.25. Finished stays false for
    // both.
    const float cycles = moving / t.time;
    const float whole = std::floor(cycles);
    float progress = cycles - whole;
    if (t.loop == LoopType::PING_PONG && std::fmod(whole, 2.0f) == 1.0f) progress = 1.0f - progress;
    return EvaluateEase(progress, 1.0f, t.ease);
}

// From 100 to 300 at fraction 0.25 gives 150. Axes that were not named are written back at their
// start value, so changes other code makes to them while the tween moves are overwritten.
void Apply(Tween& t, GameObject* object, float fraction) {
    if (t.kind == Kind::VALUE) {
        CallUpdate(t, object, t.from.x + (t.to.x - t.from.x) * fraction);
        return;
    }
    glm::vec3 value = t.from;
    for (int i = 0; i < 3; ++i)
        if (t.axis[i]) value[i] = t.from[i] + (t.to[i] - t.from[i]) * fraction;
    WriteVector(t, *object, value);
}

// One tween's frame step; false once it is over.
bool Step(Tween& t, float dt) {
    // A destroyed object or named target ends the tween before anything is written or called, so
    // no completion follows.
    GameObject* object = t.object.Get();
    if (object == nullptr || (t.complete.targetGiven && !t.complete.target) ||
        (t.update.targetGiven && !t.update.target))
        return false;
    t.elapsed += dt;
    // The step that crosses the delay already moves: with a delay of 0.5 and steps of 0.2, the
    // third brings elapsed to 0.6 and the tween begins 0.1 seconds in.
    if (t.elapsed < t.delay) return true;
    if (!t.begun) {
        // The start is read once and only after the delay, so wherever the object was moved in the
        // meantime is where the tween begins.
        t.begun = true;
        if (t.kind != Kind::VALUE) t.from = ReadVector(t, *object);
    }
    // Looping tweens keep their clock within a few cycles so float time never stalls.
    if (t.loop != LoopType::NONE && t.elapsed - t.delay > 2.0f * t.time)
        t.elapsed = t.delay + std::fmod(t.elapsed - t.delay, 2.0f * t.time);
    // The clock above is cut by two cycles and not one, so that PING_PONG keeps its direction:
    // delay 0.5, time 1 and elapsed 2.75 become elapsed 0.75.
    bool finished = false;
    const float fraction = Fraction(t, t.elapsed - t.delay, finished);
    // The end value is exact, whatever the curve computes at its end.
    Apply(t, object, finished ? 1.0f : fraction);
    // The update callback may have stopped this tween; its completion is then skipped, even on the
    // last frame.
    if (t.stopped) return false;
    if (finished) {
        // Set before the callback, so inside it IsRunning is false for this tween and Count leaves
        // it out.
        t.stopped = true;
        CallComplete(t, object);
        return false;
    }
    return true;
}

// Makes a driver on first use, and again when the current world has changed or the old driver is
// gone. Without a current world none is made, and the new tween waits in the list until Advance is
// called.
void EnsureDriver() {
    State& s = S();
    World* world = World::Current();
    if (world == nullptr) return;
    if (s.driver && s.driverWorld == world) return;
    GameObject* driver = GameObject::Create("TweenService");
    if (driver == nullptr) return;
    driver->AddComponent<TweenDriver>();
    driver->DontDestroyOnLoad();
    s.driver = driver;
    s.driverWorld = world;
}

// Returns 0 for a null target or a refused table. The driver comes after the table check, so a
// refused call creates no object.
TweenId Begin(Kind kind, GameObject* target, const OptionTable& options) {
    if (target == nullptr) {
        Log::Warning("tween {0}: no object to tween", KindName(kind));
        return 0;
    }
    Tween t;
    t.kind = kind;
    t.object = target;
    if (!ReadOptions(kind, options, t)) return 0;
    EnsureDriver();
    State& s = S();
    t.id = s.nextId++;
    s.tweens.push_back(std::move(t));
    return s.tweens.back().id;
}

Tween* FindTween(TweenId id) {
    for (Tween& t : S().tweens)
        if (t.id == id && !t.stopped) return &t;
    return nullptr;
}

} // namespace

TweenId TweenService::MoveTo(GameObject* target, const OptionTable& options) {
    return Begin(Kind::MOVE, target, options);
}
TweenId TweenService::ScaleTo(GameObject* target, const OptionTable& options) {
    return Begin(Kind::SCALE, target, options);
}
TweenId TweenService::ValueTo(GameObject* target, const OptionTable& options) {
    return Begin(Kind::VALUE, target, options);
}

// Erasing here would shift entries under a walk in progress, so they are only flagged and Advance
// drops them.
void TweenService::Stop() {
    for (Tween& t : S().tweens)
        t.stopped = true;
}

// Matches the tweened object only; a tween that merely names it as a callback target keeps
// running.
void TweenService::Stop(GameObject* target) {
    for (Tween& t : S().tweens)
        if (t.object == target) t.stopped = true;
}

void TweenService::Stop(TweenId id) {
    if (Tween* t = FindTween(id)) t->stopped = true;
}

bool TweenService::IsRunning(TweenId id) {
    return FindTween(id) != nullptr;
}

std::size_t TweenService::Count(GameObject* target) {
    std::size_t n = 0;
    for (const Tween& t : S().tweens)
        if (!t.stopped && t.object == target) ++n;
    return n;
}

std::size_t TweenService::Count() {
    std::size_t n = 0;
    for (const Tween& t : S().tweens)
        if (!t.stopped) ++n;
    return n;
}

void TweenService::Advance(float deltaTime) {
    State& s = S();
    auto& tweens = s.tweens;
    s.walking = true;
    // Tweens started by callbacks are appended behind the walk and move from the next frame.
    const std::size_t n = tweens.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (tweens[i].stopped) continue;
        // A callback may append and move the list: step through the index, not a reference.
        if (!Step(tweens[i], deltaTime)) tweens[i].stopped = true;
    }
    // Closes the gaps in one pass and keeps the order: of A, B (stopped) and C, C moves to slot 1
    // and the list is cut to 2. The loop runs to the present size, so tweens appended by callbacks
    // are kept as well.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        if (tweens[i].stopped) continue;
        if (kept != i) tweens[kept] = std::move(tweens[i]);
        ++kept;
    }
    tweens.resize(kept);
    s.walking = false;
}

void TweenService::Clear() {
    State& s = S();
    if (s.walking) {
        // Gone at the end of the walk that is running now.
        for (Tween& t : s.tweens)
            t.stopped = true;
    } else {
        s.tweens.clear();
    }
    // Forgetting the driver makes the next accepted tween create a new one.
    s.driver.Reset();
    s.driverWorld = nullptr;
}

} // namespace platform
