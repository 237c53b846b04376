/*
 * Binds the balance object to the remote configuration if both exist; otherwise it logs which one
 * is absent and leaves the numbers alone.
 */
#include "game/app/DataExtension.h"

#include "common/app/AppController.h"
#include "common/remoteconfig/AbstractRemoteConfig.h"

#include "platform/core/Log.h"

namespace game {

void DataExtension::Initialize(common::CompleteCallback p_onComplete, common::FailedCallback) {
    common::AppController* controller = app();
    auto* remote = controller ? controller->GetExtension<common::AbstractRemoteConfig>() : nullptr;
    if (balance == nullptr) {
        platform::Log::Warning("DataExtension: no balance data is set; the game keeps its built-in numbers");
    } else if (remote == nullptr) {
        platform::Log::Info("DataExtension: no remote configuration; balance from {0}", balance->AssetPath());
    } else {
        remote->BindData(balance);
    }
    // Reached on all three branches, so start-up goes on without remote data; the failure callback
    // is never used.
    if (p_onComplete) p_onComplete();
}

} // namespace game
