#pragma once
// Answers the other managers' read requests on the saved game, one getter per value, each with
// its default for a missing key.

#include "platform/core/Component.h"

namespace game {

class LoadGameManager : public platform::Component {
public:
    LoadGameManager() { usesUpdate = false; usesLateUpdate = false; }
    static inline LoadGameManager* instance = nullptr;

    // Readable with or without a LoadGameManager in the scene: they only read the store.
    static int GetSavedLevel();
    static int GetSavedStage();

    RTTR_ENABLE(platform::Component)

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace game
