/*
 * Exposes the static pause and speed calls to RTTR by name, so reflection can invoke them without
 * an instance; the two change events are not registered.
 */
#include "platform/render/PlayControl.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace rttr;
    using platform::PlayControl;
    registration::class_<PlayControl>("PlayControl")
        .method("IsPaused", &PlayControl::IsPaused)
        .method("SetPaused", &PlayControl::SetPaused)
        .method("TogglePause", &PlayControl::TogglePause)
        .method("Speed", &PlayControl::Speed)
        .method("SetSpeed", &PlayControl::SetSpeed)
        .method("CycleSpeed", &PlayControl::CycleSpeed)
        .method("Reset", &PlayControl::Reset);
}
