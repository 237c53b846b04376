#pragma once
// Scene singleton behind the merge area at the bottom of the battle screen. It sells turrets of
// a random selected card at the buy merge level, keeps every turret in play in one list per card
// type, raises them all when the buy merge level goes up, unlocks merge-area slots one by one and
// rebuilds saved turrets: those of the merge area at start-up, those of each map as it loads.

#include "game/battle/LevelConfiguration.h"
#include "game/battle/TurretCard.h"
#include "game/board/TurretNode.h"
#include "platform/core/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace game {

class Turret;

// The lists hold handles, so a turret destroyed behind the lists' back reads as absent and is
// never merged, upgraded or saved.
using TurretList = std::vector<platform::Ref<Turret>>;

class MergePlane : public platform::Component {
public:
    MergePlane() {}

    platform::Event<> OnTurretBought;
    int buyCost = 2;
    int mergeLevel = 1;
    platform::Ref<platform::Text> costText;
    platform::Ref<platform::Text> mergeLevelText;
    platform::Ref<platform::Button> buyTurretButton;
    // How the buy button tells at a glance that the gold does not cover the price: its image
    // shows this sprite (empty keeps the content's own) and the price turns this colour. With
    // enough gold both go back to the content's look.
    std::string unaffordableSprite;
    platform::Color unaffordableCostColor{0.75f, 0.1f, 0.08f, 1.0f};
    const platform::Template* buildEffect = nullptr;
    std::vector<platform::Ref<TurretNode>> mergeNodes;
    std::vector<platform::Ref<TurretNode>> inMapNodes;
    TurretList singleTargetTurretsInPlay;
    TurretList splashTurretsInPlay;
    TurretList freezeTurretsInPlay;
    TurretList poisonTurretsInPlay;

    static inline MergePlane* instance = nullptr;

    void CreateRandomTurret();
    void CreateTurretAtNextPosition(TurretCard* card, int level);
    void UpdateBuyTurretText();
    void UpdateBuyButton(int goldAmount);
    void UpgradeMergeLevel();
    void UpgradeMergeLevelOfTurrets();
    void UnlockNextSlotInOrder();
    void AddTurretToList(Turret* turret);
    void RemoveTurretFromList(Turret* turret);
    // The live list of a turret type, null for UTILITY.
    TurretList* GetTurretsOfType(TurretCardType type);
    std::vector<Turret*> GetAllTurretsInGame() const;
    void LoadSavedTurrets();
    void LoadSavedTurretsFrom(const std::vector<platform::Ref<TurretNode>>& nodes);
    void PrepareTurretsForLevelChange();
    void DestroyTurretsInMap();
    void LoadTurretsInLevel(LevelConfiguration* config);
    void RemoveTurretsFromList(const std::vector<platform::Ref<TurretNode>>& nodes);
    TurretNode* GetUnlockedMapNode() const;
    TurretNode* GetMergePlaneTurretNode(int index) const;
    TurretNode* GetMapTurretNode(int index) const;
    // A player with no turret anywhere and too little gold for one could never earn gold again
    // (only turrets kill enemies): this tops the gold up to the price of one turret.
    void GrantGoldIfDefenceless();

    RTTR_ENABLE(platform::Component)

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowAffordable(bool affordable);

    platform::EventToken goldToken = 0;
    // The content's own look of the button, taken before the first change of it.
    bool lookTaken = false;
    std::string affordableSprite;
    platform::Color affordableCostColor;
    platform::EventToken startedLoadingToken = 0;
    platform::EventToken levelLoadedToken = 0;
    platform::EventToken buttonToken = 0;
};

} // namespace game
