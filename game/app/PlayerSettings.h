#pragma once
// The player's own settings, kept by the data back end across runs.

#include "common/backend/AbstractRemoteData.h"

namespace game {

class PlayerSettings : public common::AbstractRemoteData {
public:
    PlayerSettings() {}

    bool soundOn = true;
    int startSpeed = 1; // the window's fast-forward at start: 1, 2 or 4

    static bool IsValidSpeed(int speed) { return speed == 1 || speed == 2 || speed == 4; }

    RTTR_ENABLE(common::AbstractRemoteData)
};

} // namespace game
