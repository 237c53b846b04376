/*
 * Runs one timed state at a time, tracked twice: currentState holds its name, which outside code
 * may write, and playing holds its index. SyncPlaying reconciles the two and has to run before
 * playing is used as an index. SetBool and Play choose the state, Update advances its clock and
 * samples its clip, and End reports that its time is up. Enter and GoIdle both reset the clock and
 * the looping flag.
 */
#include "platform/anim/StateAnimator.h"

#include "platform/anim/AnimationClip.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>
#include <rttr/type>

namespace platform {

std::size_t StateAnimator::FindParameter(const std::string& name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return i;
    return NONE;
}

std::size_t StateAnimator::FindState(const std::string& name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return i;
    return NONE;
}

// Content mistakes are logged and the animator keeps running; only an unknown currentState is
// corrected, by clearing it.
void StateAnimator::Awake() {
    const std::string where = GetGameObject()->Path();
    for (std::size_t i = 0; i < parameters.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (parameters[j].name == parameters[i].name)
                Log::Error("animator on {0}: parameter \"{1}\" is listed twice", where, parameters[i].name);
    for (std::size_t i = 0; i < states.size(); ++i) {
        const AnimatorState& s = states[i];
        if (s.name.empty()) Log::Error("animator on {0}: states[{1}] has no name", where, i);
        if (!s.parameter.empty() && FindParameter(s.parameter) == NONE)
            Log::Error(
                "animator on {0}: state \"{1}\" is entered by \"{2}\", which is not one of its parameters",
                where, s.name, s.parameter);
        // The negated test also catches a NaN duration.
        if (!(s.duration >= 0.0f))
            Log::Error("animator on {0}: state \"{1}\" has a negative duration ({2})", where, s.name,
                       s.duration);
    }
    if (!currentState.empty() && FindState(currentState) == NONE) {
        Log::Error("animator on {0}: currentState \"{1}\" is not one of its states", where, currentState);
        currentState.clear();
    }
    // Enters the state content named in currentState, if there is one, with its clock at 0.
    SyncPlaying();
}

void StateAnimator::SetBool(const std::string& name, bool value) {
    const std::size_t parameter = FindParameter(name);
    if (parameter == NONE) {
        Log::Warning("animator on {0} has no parameter \"{1}\"", GetGameObject()->Path(), name);
        return;
    }
    if (parameters[parameter].value == value) return;
    parameters[parameter].value = value;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].parameter != name || states[i].whenTrue != value) continue;
        // currentState may have been written directly since the last Update, so the index is
        // refreshed before it is compared. If the matching state is already playing, it keeps its
        // clock.
        SyncPlaying();
        if (i != playing) Enter(i);
        return;
    }
    // No state is entered by the new value, so a playing state tied to this parameter must be
    // waiting for the opposite one. SyncPlaying goes first because playing may be NONE, which must
    // not index states.
    if (SyncPlaying() && states[playing].parameter == name) GoIdle();
}

bool StateAnimator::GetBool(const std::string& name) const {
    const std::size_t parameter = FindParameter(name);
    if (parameter == NONE) {
        Log::Warning("animator on {0} has no parameter \"{1}\"", GetGameObject()->Path(), name);
        return false;
    }
    return parameters[parameter].value;
}

void StateAnimator::SetSpeed(float value) {
    speed = std::max(value, 0.0f);
}

bool StateAnimator::IsPlaying(const std::string& stateName) const {
    return !stateName.empty() && currentState == stateName;
}

void StateAnimator::Play(const std::string& stateName) {
    if (stateName.empty()) {
        GoIdle();
        return;
    }
    std::size_t index = FindState(stateName);
    if (index == NONE) {
        Log::Warning("animator on {0} has no state \"{1}\"", GetGameObject()->Path(), stateName);
        return;
    }
    // Restarts the clock even when this state is already playing, unlike SetBool.
    Enter(index);
}

void StateAnimator::Enter(std::size_t index) {
    playing = index;
    currentState = states[index].name;
    stateTime = 0.0f;
    endedOnce = false;
}

void StateAnimator::GoIdle() {
    playing = NONE;
    currentState.clear();
    stateTime = 0.0f;
    endedOnce = false;
}

bool StateAnimator::SyncPlaying() {
    if (currentState.empty()) {
        playing = NONE;
        return false;
    }
    // The range test covers both NONE, which is SIZE_MAX, and a list that has shrunk; the name
    // test catches a list that was reordered or a currentState that was rewritten.
    if (playing < states.size() && states[playing].name == currentState) return true;
    std::size_t index = FindState(currentState);
    if (index == NONE) {
        Log::Warning("animator on {0} has no state \"{1}\"", GetGameObject()->Path(), currentState);
        GoIdle();
        return false;
    }
    Enter(index);
    return true;
}

void StateAnimator::Update() {
    if (!SyncPlaying()) return;
    // speed is a public field, so it can hold a negative value that never passed through SetSpeed.
    stateTime += Time::DeltaTime() * std::max(speed, 0.0f);
    const AnimatorState& state = states[playing];
    if (stateTime < state.duration) {
        if (state.clip != nullptr) state.clip->SampleAnimation(GetGameObject(), stateTime);
        return;
    }
    if (state.loop) {
        // Keeps the overshoot so that cycles do not drift: at duration 0.6, a clock of 0.65 wraps
        // to 0.05. A zero duration is handled apart because fmod by zero gives NaN.
        stateTime = state.duration > 0.0f ? std::fmod(stateTime, state.duration) : 0.0f;
        if (state.clip != nullptr) state.clip->SampleAnimation(GetGameObject(), stateTime);
        if (endedOnce) return;
        endedOnce = true;
    } else if (state.clip != nullptr) {
        // Samples at the duration and not at the overshot clock, so the final pose does not depend
        // on the frame rate.
        state.clip->SampleAnimation(GetGameObject(), state.duration);
    }
    // Copies, made only when a state ends: the end call and the listeners may change what the
    // animator plays and which states it has.
    const std::string name = state.name;
    const std::string endCall = state.endCall;
    // Has to come before End, or it would wipe out a state that the end call had just entered. A
    // looping state stays current during its end call.
    if (!state.loop) GoIdle();
    End(name, endCall);
}

void StateAnimator::End(const std::string& stateName, const std::string& endCall) {
    // Lets the code below notice that the end call destroyed this animator. Both strings belong to
    // Update's stack frame, so they outlive it.
    Ref<StateAnimator> self(this);
    if (!endCall.empty()) CallOnOwnObject(endCall, stateName);
    if (self.IsEmpty()) return; // the end call destroyed the object at once
    onStateEnded.Invoke(stateName);
}

void StateAnimator::CallOnOwnObject(const std::string& method, const std::string& stateName) {
    const auto& components = GetGameObject()->Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        rttr::method m = rttr::type::get(*c).get_method(method);
        // A method that takes arguments does not end the search; a later component may still have
        // a fitting one.
        if (!m.is_valid() || m.get_parameter_infos().size() != 0) continue;
        // Nothing of the list is touched after the call: it may add or remove components.
        m.invoke(rttr::instance(c));
        return;
    }
    Log::Warning("animator on {0}: state \"{1}\" ends with \"{2}\", but no component of the object has a "
                 "registered method of that name without arguments",
                 GetGameObject()->Path(), stateName, method);
}

} // namespace platform
