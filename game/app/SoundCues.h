#pragma once
// Plays the battle's named sounds when its events happen: a turret bought, merged or sold, gold
// earned, a stage won or lost, a button pressed. The sounds themselves belong to the sounds
// extension of the application controller; a battle started on its own (no controller) is silent.

#include "platform/core/Component.h"

#include <string>

namespace common {
class SoundsManager;
}

namespace game {

class SoundCues : public platform::Component {
public:
    SoundCues() {}

    std::string buySound = "buy";
    std::string mergeSound = "merge";
    std::string sellSound = "sell";
    std::string coinSound = "coin";
    std::string stageWonSound = "stage_won";
    std::string stageLostSound = "stage_lost";
    std::string buttonSound = "button";

    void Play(const std::string& soundName) const;

    RTTR_ENABLE(platform::Component)

protected:
    void Start() override;

private:
    int lastGold = 0;
};

} // namespace game
