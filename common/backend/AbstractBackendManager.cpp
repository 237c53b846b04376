/*
 * Stores the completion and the device identifier before InitializeInternal runs, because that
 * override may complete straight away.
 */
#include "common/backend/AbstractBackendManager.h"

#include "platform/store/DeviceIdentity.h"

namespace common {

void AbstractBackendManager::Initialize(CompleteCallback p_onComplete, FailedCallback) {
    _onInitialized = std::move(p_onComplete);
    _identifier = platform::DeviceIdentity::Identifier();
    InitializeInternal();
}

} // namespace common
