#pragma once
// Base of the data back ends: an extension that hands each data object the provider it saves and
// loads through.

#include "common/app/AppExtension.h"
#include "common/backend/IDataProvider.h"

#include <memory>
#include <string>

namespace common {

class AbstractRemoteData;

class AbstractBackendManager : public AppExtension {
public:
    // Keeps the completion for InitializeInternal, which calls it; a back end never fails to start
    // (a store it cannot read starts empty, see the back ends).
    void Initialize(CompleteCallback p_onComplete, FailedCallback p_onFailed) override;
    virtual void InitializeInternal() = 0;
    virtual std::unique_ptr<IDataProvider> GetDataProvider(AbstractRemoteData& data) = 0;

    const std::string& identifier() const { return _identifier; }

    RTTR_ENABLE(AppExtension)

protected:
    CompleteCallback _onInitialized;

private:
    std::string _identifier;
};

} // namespace common
