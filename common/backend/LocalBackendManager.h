#pragma once
// The local data back end: every data object's values in one map, stored as one file in the data
// directory (persistent directory + "/" + filePath + ".data") in the chosen encoding. The map
// holds its own copy of each saved object, so a data object that goes away leaves nothing behind
// that a later save would read.

#include "common/backend/AbstractBackendManager.h"
#include "common/backend/AbstractRemoteData.h"
#include "common/backend/DataFormat.h"

#include "platform/core/Result.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace common {

class LocalBackendManager : public AbstractBackendManager {
public:
    LocalBackendManager() {}

    bool enableReserialization = false;                  // editor setting; no effect at run time
    DataFormat previousSerialization = DataFormat::JSON; // editor setting; no effect at run time
    // Changing this when there is already serialized data on disk makes them unreadable.
    DataFormat serializationFormat = DataFormat::BINARY;
    std::string filePath = "LocalBackendManager";
    std::map<std::string, std::shared_ptr<AbstractRemoteData>> localDatabase;

    void InitializeInternal() override;
    std::unique_ptr<IDataProvider> GetDataProvider(AbstractRemoteData& data) override;

    // Copies the object's values under its reference and writes the whole database. On any error
    // the file on disk stays as it was and the error is returned.
    platform::Status Save(AbstractRemoteData& data);
    // Binds the values stored under the object's reference onto it; nothing stored leaves it as it is.
    void Load(AbstractRemoteData& data);

    std::filesystem::path DatabaseFile() const;
    std::vector<std::string> StoredReferences() const;

    RTTR_ENABLE(AbstractBackendManager)
};

} // namespace common
