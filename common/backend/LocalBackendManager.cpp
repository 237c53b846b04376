/*
 * Keeps the saved objects in one map in memory and mirrors it to a single file. InitializeInternal
 * reads the file into the map, Save copies one object into the map and rewrites the whole file,
 * and Load takes its values from the map without touching the disk. Initialisation has to come
 * before the first Save, or the file would be replaced by a map that lacks its earlier entries.
 */
#include "common/backend/LocalBackendManager.h"

#include "common/backend/AbstractRemoteData.h"
#include "common/backend/DatabaseCodec.h"
#include "common/backend/LocalDataProvider.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/store/FileStore.h"

namespace common {

std::filesystem::path LocalBackendManager::DatabaseFile() const {
    return platform::Application::DataDirectory() / (filePath + ".data");
}

std::vector<std::string> LocalBackendManager::StoredReferences() const {
    std::vector<std::string> references;
    for (const auto& entry : localDatabase)
        references.push_back(entry.first);
    return references;
}

void LocalBackendManager::InitializeInternal() {
    localDatabase.clear();
    const std::filesystem::path file = DatabaseFile();
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        platform::Result<std::string> bytes = platform::FileStore::ReadAll(file);
        platform::Result<DatabaseCodec::Database> decoded =
            bytes ? DatabaseCodec::Decode(bytes.Value(), serializationFormat)
                  : platform::Result<DatabaseCodec::Database>(bytes.GetError());
        if (decoded) {
            localDatabase = std::move(decoded).Value();
        } else {
            // Starting over must not destroy what the player had: the file is kept for recovery.
            auto aside = platform::FileStore::KeepAside(file, "damaged");
            platform::Log::Error("the data file {0} cannot be read ({1}); {2}; the data starts empty",
                                 file.string(), decoded.ErrorText(),
                                 aside ? "it is kept as " + aside.Value().string() : aside.ErrorText());
        }
    }
    // Reached whether the file was missing, read or set aside, so start-up goes on in each case.
    if (_onInitialized) _onInitialized();
}

std::unique_ptr<IDataProvider> LocalBackendManager::GetDataProvider(AbstractRemoteData&) {
    return std::make_unique<LocalDataProvider>();
}

platform::Status LocalBackendManager::Save(AbstractRemoteData& data) {
    const std::string reference = data.reference();
    // For a new reference this inserts a null entry, which the code below must fill or remove.
    std::shared_ptr<AbstractRemoteData>& stored = localDatabase[reference];
    const rttr::type type = rttr::type::get(data);
    // A copy of the same class is reused; one of another class is replaced, as its fields would
    // not match the snapshot.
    if (!stored || rttr::type::get(*stored) != type) {
        // The copy is made the way reading the file makes one, so whatever can be stored can be read.
        auto made = DatabaseCodec::MakeObject(type);
        if (!made) {
            // Without this, the null entry inserted above could stay in the map and be encoded by
            // a later save.
            localDatabase.erase(reference);
            return made.GetError();
        }
        stored = std::move(made).Value();
    }
    // The map changes before the file does: if encoding or writing fails, the new values stay in
    // memory, where Load finds them.
    stored->BindFromSnapshot(data.GetSnapshot());
    platform::Result<std::string> bytes = DatabaseCodec::Encode(localDatabase, serializationFormat);
    if (!bytes) return bytes.GetError();
    const std::filesystem::path file = DatabaseFile();
    if (platform::Status written = platform::FileStore::WriteAtomically(file, bytes.Value()); !written)
        return written;
    platform::Log::Info("{0}", file.string());
    return {};
}

void LocalBackendManager::Load(AbstractRemoteData& data) {
    auto found = localDatabase.find(data.reference());
    if (found == localDatabase.end() || !found->second) return;
    data.BindFromSnapshot(found->second->GetSnapshot());
}

} // namespace common
