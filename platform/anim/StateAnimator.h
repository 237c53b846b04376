#pragma once
// Plays timed states chosen by named bool parameters, e.g. an enemy's "Hit" and "Death".
//
// Setting a parameter to a new value enters the first state (in list order) that this value
// enters; a parameter set to the value it already has changes nothing, so a state is never
// restarted by repeating the same call. A state entered replaces the one playing; the one
// replaced ends silently. When a parameter change makes the playing state's own condition false
// and enters nothing else, the animator leaves that state silently and goes idle.
//
// A playing state's clock advances by Time::DeltaTime() * speed each Update (speed 0 freezes it;
// a negative speed counts as 0, as a clock running backwards would never end). When it reaches
// the duration the animator goes idle first, then calls the state's endCall and raises
// onStateEnded, so either may enter the next state. The end call runs on the first component of
// the animator's own object whose registered class has a method of that name taking no arguments.
//
// A looping state restarts its clock instead of going idle. It "ends" once: its end call and
// onStateEnded run at the end of its first cycle only, and later cycles repeat silently until
// another state replaces it or its condition turns false. Ending every cycle would make a looped
// death or reward call run again and again, which no content wants.

#include "platform/anim/AnimatorParameter.h"
#include "platform/anim/AnimatorState.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class StateAnimator : public Component {
public:
    StateAnimator() {}
    float speed = 1.0f;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::string currentState; // "" while idle
    // The state's name, when its time is up (after its end call).
    Event<std::string> onStateEnded;

    // An unknown name is reported as a warning and changes nothing.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetSpeed(float value);
    float GetSpeed() const { return speed; }
    bool IsPlaying(const std::string& stateName) const;
    // Enters a state by name whatever the parameters say ("" goes idle); an unknown name is
    // reported as a warning.
    void Play(const std::string& stateName);
    // Seconds (at speed 1) the playing state has run in its current cycle; 0 while idle.
    float StateTime() const { return stateTime; }

    RTTR_ENABLE(Component)

protected:
    void Awake() override;
    void Update() override;

private:
    static constexpr std::size_t NONE = SIZE_MAX;

    std::size_t FindParameter(const std::string& name) const;
    std::size_t FindState(const std::string& name) const;
    void Enter(std::size_t index);
    void GoIdle();
    // Keeps `playing` in step with currentState, which content and tools may set directly.
    bool SyncPlaying();
    void End(const std::string& stateName, const std::string& endCall);
    void CallOnOwnObject(const std::string& method, const std::string& stateName);

    std::size_t playing = NONE;
    float stateTime = 0.0f;
    bool endedOnce = false; // a looping state has had its end
};

} // namespace platform
