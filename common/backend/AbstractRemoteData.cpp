/*
 * Gives a data object its saving and loading by handing both to a provider, which is fetched from
 * the application's back-end extension on first use and then kept. The reference declared for the
 * object's class decides whether a provider is asked for at all.
 */
#include "common/backend/AbstractRemoteData.h"

#include "common/app/AppController.h"
#include "common/backend/AbstractBackendManager.h"
#include "common/backend/ReferencePath.h"

#include "platform/core/Log.h"

namespace common {

std::string AbstractRemoteData::ClassName() const {
    return std::string(rttr::type::get(*this).get_name());
}

std::string AbstractRemoteData::reference() const {
    return ReferencePath::Of(rttr::type::get(*this));
}

void AbstractRemoteData::CreateDataProvider() {
    if (reference().empty()) {
        platform::Log::Warning("No reference path set for remote data {0}", ClassName());
        return;
    }
    AppController* controller = app();
    AbstractBackendManager* backend =
        controller != nullptr ? controller->GetExtension<AbstractBackendManager>() : nullptr;
    if (backend == nullptr) {
        platform::Log::Warning("{0}:AbstractRemoteData needs backend manager extension added.", ClassName());
        return;
    }
    _dataProvider = backend->GetDataProvider(*this);
}

void AbstractRemoteData::Save(CompleteCallback onComplete, FailedCallback onFailed) {
    // While there is no provider the lookup is repeated on each call, so an object first used
    // before the back end was added can still be saved later.
    if (!_dataProvider) CreateDataProvider();
    if (_dataProvider) _dataProvider->Save(*this, std::move(onComplete), std::move(onFailed));
}

void AbstractRemoteData::Load(CompleteCallback onComplete, FailedCallback onFailed) {
    if (!_dataProvider) CreateDataProvider();
    if (_dataProvider) _dataProvider->Load(*this, std::move(onComplete), std::move(onFailed));
}

} // namespace common
