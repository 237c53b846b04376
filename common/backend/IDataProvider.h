#pragma once
// Where a data object saves itself and loads itself from; each back end supplies one.

#include "common/app/Callbacks.h"

namespace common {

class AbstractRemoteData;

class IDataProvider {
public:
    virtual ~IDataProvider() = default;
    virtual void Save(AbstractRemoteData& data, CompleteCallback onComplete, FailedCallback onFailed) = 0;
    virtual void Load(AbstractRemoteData& data, CompleteCallback onComplete, FailedCallback onFailed) = 0;
};

} // namespace common
