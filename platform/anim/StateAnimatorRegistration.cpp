// The state animator and its records: content describes states and parameters, tools drive the
// parameters and watch states end.
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorParameter.h"
#include "platform/anim/AnimatorState.h"
#include "platform/anim/StateAnimator.h"
#include "platform/assets/AssetReferences.h"
#include "platform/reflect/EventRegistration.h"

#include <rttr/registration>

// speed is bound to its accessors, so writing -1 by name stores 0. currentState is bound to the
// bare field: writing it enters nothing at once, and the state starts with its clock at 0 when
// SyncPlaying next runs, at the latest in the next Update that runs. Parameters and states are
// created as objects because the animator keeps them by value in vectors, while the animator
// itself is created as a raw pointer. A state's clip is a pointer, so several states can share one
// clip. onStateEnded is registered separately through RegisterEvent, not as a property in the
// chain.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace platform;

    registration::class_<AnimatorParameter>("AnimatorParameter")
        .constructor<>()(policy::ctor::as_object)
        .property("name", &AnimatorParameter::name)
        .property("value", &AnimatorParameter::value);
    registration::class_<AnimatorState>("AnimatorState")
        .constructor<>()(policy::ctor::as_object)
        .property("name", &AnimatorState::name)
        .property("parameter", &AnimatorState::parameter)
        .property("whenTrue", &AnimatorState::whenTrue)
        .property("duration", &AnimatorState::duration)
        .property("endCall", &AnimatorState::endCall)
        .property("loop", &AnimatorState::loop)
        .property("clip", &AnimatorState::clip);

    registration::class_<StateAnimator>("StateAnimator")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("speed", &StateAnimator::GetSpeed, &StateAnimator::SetSpeed)
        .property("parameters", &StateAnimator::parameters)
        .property("states", &StateAnimator::states)
        .property("currentState", &StateAnimator::currentState)
        .method("SetBool", &StateAnimator::SetBool)
        .method("GetBool", &StateAnimator::GetBool)
        .method("SetSpeed", &StateAnimator::SetSpeed)
        .method("GetSpeed", &StateAnimator::GetSpeed)
        .method("IsPlaying", &StateAnimator::IsPlaying)
        .method("Play", &StateAnimator::Play)
        .method("StateTime", &StateAnimator::StateTime);
    RegisterEvent<StateAnimator>("onStateEnded", &StateAnimator::onStateEnded);
    RegisterObjectReferences<StateAnimator>();
}
