#pragma once
// Scene singleton that writes the whole saved game: every 5 seconds and on every pause change.
// Each full save clears the store and writes every key again, then commits once, so an
// interruption leaves the previous save whole. The periodic save commits on the store's thread;
// the pause save commits before it returns. Before a map change the merge area writes the
// slot keys alone (no clear, no commit) so the new map can rebuild its turrets from them.
//
// No save runs before every manager in the scene has read its saved values (their first frame):
// a pause notice during start-up must not replace the saved game with start-up values.

#include "game/battle/TurretCard.h"
#include "game/board/TurretNode.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

#include <string>
#include <utility>
#include <vector>

namespace game {

class CurrencyManager;

class SaveGameManager : public platform::Component {
public:
    SaveGameManager() {}
    static inline SaveGameManager* instance = nullptr;
    static constexpr float SAVE_INTERVAL = 5.0f;

    platform::RoutineHandle saveRoutine;

    // The full save, on disk when it returns; false (and nothing written) while a manager has not
    // loaded yet, or when the store could not commit.
    bool SaveAllData();
    // The same values, taken now and committed by the store's thread, so a slow disk costs the
    // frame nothing. False when nothing could be taken, the store refuses saves, or the previous
    // background commit failed.
    bool SaveAllDataInBackground();
    // Whether every manager present has read its saved values.
    bool CanSave() const;
    // The timers that run on the wall clock take off the time the game spent in the background.
    void ForgivePausedTime();

    void SaveTime();
    void SaveCurrencyManagerState();
    void SaveCurrency(const CurrencyManager& currencyManager);
    void SaveCards(const CurrencyManager& currencyManager);
    void SaveSelectedTurrets(const std::string& turretIds);
    void SaveCardLevels(const std::vector<TurretCard*>& cards);
    void SaveLevel(int levelIndex);
    void SaveStage(int stageIndex);
    void SaveCreateTurretCost(int cost);
    void SaveCreateTurretMergeLevel(int cost);
    void SaveDoubleDamageTimer(const std::string& timeRemaining);
    void SaveDoubleDamageAdRewardProgress(int progress);
    void SaveDoubleGoldTimer(const std::string& timeRemaining);
    void SaveDoubleGoldAdRewardProgress(int progress);
    void SaveTurrets();
    void SaveTurretsFrom(const std::vector<platform::Ref<TurretNode>>& nodes);
    void SaveNodeLockedState(const TurretNode& node);
    void SaveTurretFromNode(const TurretNode& node);
    void SaveShopAdItems();
    void SaveShopAdItem(const std::string& shopItemId, int cooldown);
    void SaveTutorialState(int tutorialStep);

    RTTR_ENABLE(platform::Component)

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    bool SaveAll(bool waitForDisk);
    // The saved cooldowns, read before the store is cleared, for a scene without the shop.
    void CarryShopCooldowns();
    platform::Routine SaveLoop();

    std::vector<std::pair<std::string, int>> carriedShopCooldowns;
};

} // namespace game
