/*
 * Passes saves and loads on to the local back end and turns the outcome into callbacks, which run
 * before Save or Load returns. The back end is looked up on each call instead of being held as a
 * pointer.
 */
#include "common/backend/LocalDataProvider.h"

#include "common/app/AppController.h"
#include "common/backend/AbstractBackendManager.h"
#include "common/backend/LocalBackendManager.h"

namespace common {

LocalBackendManager* LocalDataProvider::backend() const {
    AppController* controller = app();
    if (controller == nullptr) return nullptr;
    // The extension is requested by its base class, so the cast gives null when another kind of
    // back end is installed.
    return dynamic_cast<LocalBackendManager*>(controller->GetExtension<AbstractBackendManager>());
}

void LocalDataProvider::Save(AbstractRemoteData& data, CompleteCallback onComplete, FailedCallback onFailed) {
    LocalBackendManager* local = backend();
    if (local == nullptr) {
        if (onFailed) onFailed("the local back end is gone");
        return;
    }
    if (platform::Status saved = local->Save(data); !saved) {
        if (onFailed) onFailed(saved.ErrorText());
        return;
    }
    if (onComplete) onComplete();
}

void LocalDataProvider::Load(AbstractRemoteData& data, CompleteCallback onComplete, FailedCallback onFailed) {
    LocalBackendManager* local = backend();
    if (local == nullptr) {
        if (onFailed) onFailed("the local back end is gone");
        return;
    }
    local->Load(data);
    // Completion is also reported when nothing was stored and the object kept its values.
    if (onComplete) onComplete();
}

} // namespace common
