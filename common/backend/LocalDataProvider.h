#pragma once
// The local back end's provider: saving reports a write that failed instead of passing it off as
// done.

#include "common/app/Injectable.h"
#include "common/backend/IDataProvider.h"

namespace common {

class AppController;
class LocalBackendManager;

class LocalDataProvider : public Injectable<AppController>, public IDataProvider {
public:
    LocalBackendManager* backend() const;

    void Save(AbstractRemoteData& data, CompleteCallback onComplete, FailedCallback onFailed) override;
    void Load(AbstractRemoteData& data, CompleteCallback onComplete, FailedCallback onFailed) override;

    RTTR_ENABLE(Injectable<AppController>)
};

} // namespace common
