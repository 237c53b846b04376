#pragma once
// The level-select screen: one button per level, enabled up to the highest level reached.

#include "platform/core/Component.h"
#include "platform/ui/Button.h"

#include <string>
#include <vector>

namespace game {

class LevelLoader : public platform::Component {
public:
    LevelLoader() {}
    std::vector<platform::Ref<platform::Button>> levelButtons;

    void LoadLevel(const std::string& levelName);

    RTTR_ENABLE(platform::Component)

protected:
    void Start() override;
};

} // namespace game
