#pragma once
// Base of data objects that save and load themselves through the application's back-end
// extension, under the key their class declares with ReferencePath. A data class registers its
// fields with reflection and itself with platform::RegisterShared, so that a stored copy can be
// made and read back.

#include "common/app/Callbacks.h"
#include "common/backend/IDataProvider.h"
#include "common/remoteconfig/AbstractData.h"

#include <memory>
#include <string>

namespace common {

class AbstractRemoteData : public AbstractData {
public:
    // The class's storage key, empty when it declares none.
    std::string reference() const;

    // Without a reference path or a back end they warn and call neither callback.
    void Save(CompleteCallback onComplete = {}, FailedCallback onFailed = {});
    void Load(CompleteCallback onComplete = {}, FailedCallback onFailed = {});
    void CreateDataProvider();

    RTTR_ENABLE(AbstractData)

protected:
    std::unique_ptr<IDataProvider> _dataProvider;

private:
    std::string ClassName() const;
};

} // namespace common
