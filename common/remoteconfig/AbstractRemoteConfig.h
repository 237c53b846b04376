#pragma once
// An extension that fetches configuration from somewhere and binds it onto a data object. The
// data object is either bound by code (BindData) or made from the class named in `_dataType`.
//
// Start-up never depends on the fetch succeeding: when it fails, the extension starts with the
// last snapshot it fetched successfully (if its source keeps one) or with the data object's
// defaults, says so in the log, and completes.

#include "common/app/AppExtension.h"
#include "common/remoteconfig/AbstractData.h"
#include "common/remoteconfig/Snapshot.h"

#include <functional>
#include <memory>
#include <string>

namespace common {

class AbstractRemoteConfig : public AppExtension {
public:
    // The extension entry: makes the data object named by `_dataType` when none is bound, then
    // fetches. A `_dataType` that names no data class fails with a message naming it.
    void Initialize(CompleteCallback p_onComplete, FailedCallback p_onFailed) override;
    // Obtains the snapshot, binds it, and reports completion or failure.
    virtual void Fetch(CompleteCallback onComplete, FailedCallback onFailed) = 0;

    // Binds at once when a snapshot is already there, else when it arrives.
    void BindData(AbstractData* value);
    AbstractData* GetData() const { return data; }
    const Snapshot& GetSnapshot() const { return snapshot; }
    bool HasSnapshot() const { return hasSnapshot; }

    std::string _dataType;
    bool autoBindOnFetch = true;

    RTTR_ENABLE(AppExtension)

protected:
    // A successful fetch's result: replaces the snapshot and binds it when autoBindOnFetch is set.
    void SetSnapshot(Snapshot value);
    // The last snapshot fetched successfully in an earlier run, if this source keeps one; true
    // when one was restored (SetSnapshot done). `why` names where it came from.
    virtual bool RestoreLastSnapshot(std::string& why) {
        (void)why;
        return false;
    }
    // False when the source is switched off on purpose (nothing to fetch from): the failure that
    // follows is then the normal case, not a fault, and nothing cached is used.
    virtual bool IsConfigured() const { return true; }

private:
    void StartWithoutFetch(const std::string& error);

    AbstractData* data = nullptr;
    std::unique_ptr<AbstractData> ownedData; // the one made from _dataType
    Snapshot snapshot;
    bool hasSnapshot = false;
};

} // namespace common
