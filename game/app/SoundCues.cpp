/*
 * Connects game events to sound names. Start subscribes once to whichever of the battle's
 * singletons exist at that moment, and each handler passes its name to Play, which looks up the
 * sounds extension at the time of the event.
 */
#include "game/app/SoundCues.h"

#include "common/app/AppController.h"
#include "common/sound/SoundsManager.h"
#include "game/battle/Spawner.h"
#include "game/board/MergePlane.h"
#include "game/board/MoveAndMergeManager.h"
#include "game/economy/CurrencyManager.h"

#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace game {

void SoundCues::Play(const std::string& soundName) const {
    common::AppController* app = common::AppController::instance();
    if (app == nullptr) return;
    if (common::SoundsManager* sounds = app->GetExtension<common::SoundsManager>())
        sounds->PlaySound(soundName);
}

void SoundCues::Start() {
    if (MergePlane* plane = MergePlane::instance)
        plane->OnTurretBought.Subscribe(this, [this] { Play(buySound); });
    if (MoveAndMergeManager* mover = MoveAndMergeManager::instance) {
        mover->OnTurretMerge.Subscribe(this, [this] { Play(mergeSound); });
        mover->OnTurretSold.Subscribe(this, [this] { Play(sellSound); });
    }
    if (Spawner* spawner = Spawner::instance) {
        spawner->onStageFinished.Subscribe(this, [this](int, int) { Play(stageWonSound); });
        spawner->onStageLost.Subscribe(this, [this] { Play(stageLostSound); });
    }
    if (CurrencyManager* wallet = CurrencyManager::instance) {
        // Taken before subscribing, so the first change is compared with the real balance and not
        // with 0. From 100, a drop to 80 is silent and a rise to 95 plays the coin sound, because
        // the last value is updated either way.
        lastGold = wallet->gold;
        wallet->OnGoldChange.Subscribe(this, [this](int gold) {
            if (gold > lastGold) Play(coinSound);
            lastGold = gold;
        });
    }
    // The search runs once, so it covers the buttons it finds at Start.
    if (platform::World* world = platform::World::Current())
        for (platform::Component* c : world->FindObjectsOfType(rttr::type::get<platform::Button>(), true))
            static_cast<platform::Button*>(c)->onClick.Subscribe(this, [this] { Play(buttonSound); });
}

} // namespace game
