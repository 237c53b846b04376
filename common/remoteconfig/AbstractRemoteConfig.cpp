/*
 * Runs the start-up of a configuration source and joins two things that may arrive in either
 * order, the data object and the snapshot. Initialize makes the object if needed and calls Fetch;
 * BindData and SetSnapshot each check whether the other half is present. A failed fetch still ends
 * in the completion callback.
 */
#include "common/remoteconfig/AbstractRemoteConfig.h"

#include "platform/core/Log.h"

namespace common {

void AbstractRemoteConfig::Initialize(CompleteCallback p_onComplete, FailedCallback p_onFailed) {
    // An object bound by code beforehand takes precedence, and `_dataType` is then not even looked
    // up.
    if (data == nullptr && !_dataType.empty()) {
        const rttr::type type = rttr::type::get_by_name(_dataType);
        rttr::variant made;
        if (type.is_valid() && type.is_derived_from<AbstractData>()) made = type.create();
        bool ok = false;
        AbstractData* created = made.is_valid() ? made.convert<AbstractData*>(&ok) : nullptr;
        if (!ok || created == nullptr) {
            if (p_onFailed)
                p_onFailed(TypeName() + ": _dataType \"" + _dataType +
                           "\" names no data class (a class derived from AbstractData with a registered "
                           "constructor)");
            return;
        }
        ownedData.reset(created);
        BindData(created);
    }
    // The game starts whatever the fetch brings: a failure is reported here and start-up goes on.
    auto onFailed = [this, p_onComplete](const std::string& error) {
        StartWithoutFetch(error);
        if (p_onComplete) p_onComplete();
    };
    // onFailed captured its own copy of p_onComplete, so moving the original here leaves the
    // failure path with a working callback.
    Fetch(std::move(p_onComplete), onFailed);
}

void AbstractRemoteConfig::StartWithoutFetch(const std::string& error) {
    std::string source;
    // The order decides the outcome: a source that is switched off never reaches
    // RestoreLastSnapshot.
    if (!IsConfigured()) {
        platform::Log::Info("Remote configuration off ({0}): starting with the content defaults.", error);
    } else if (RestoreLastSnapshot(source)) {
        platform::Log::Warning("Remote configuration unavailable ({0}): starting with {1}.", error, source);
    } else if (hasSnapshot) {
        platform::Log::Warning("Remote configuration unavailable ({0}): keeping the snapshot fetched before.",
                               error);
    } else {
        platform::Log::Warning("Remote configuration unavailable ({0}): starting with the content defaults.",
                               error);
    }
}

void AbstractRemoteConfig::BindData(AbstractData* value) {
    data = value;
    // Binds even when autoBindOnFetch is off; that flag only governs SetSnapshot.
    if (data != nullptr && hasSnapshot) data->BindFromSnapshot(snapshot);
}

void AbstractRemoteConfig::SetSnapshot(Snapshot value) {
    snapshot = std::move(value);
    hasSnapshot = true;
    if (data != nullptr && autoBindOnFetch) data->BindFromSnapshot(snapshot);
}

} // namespace common
