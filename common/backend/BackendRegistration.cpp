/*
 * Describes the back end's classes and enums to RTTR during static initialisation, so that they
 * can be found by name and have their properties read or written through reflection.
 * LocalBackendManager is the one class that gets a constructor here; the abstract bases and the
 * provider are described without one.
 */
#include "common/app/AppController.h"
#include "common/backend/AbstractBackendManager.h"
#include "common/backend/AbstractRemoteData.h"
#include "common/backend/DataFormat.h"
#include "common/backend/HashUtil.h"
#include "common/backend/LocalBackendManager.h"
#include "common/backend/LocalDataProvider.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// The registered texts are what a lookup by name matches, so changing one breaks its users at run
// time while the code still compiles. With as_raw_ptr the constructor returns a plain pointer from
// new, which the receiver has to own. The map localDatabase is exposed through StoredReferences,
// so reflection sees a list of its keys and cannot alter the stored objects.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace common;

    registration::enumeration<DataFormat>("DataFormat")(value("BINARY", DataFormat::BINARY),
                                                        value("JSON", DataFormat::JSON));
    registration::enumeration<HashUtil::HashAlgorithm>("HashAlgorithm")(
        value("MD5", HashUtil::HashAlgorithm::MD5), value("SHA1", HashUtil::HashAlgorithm::SHA1),
        value("SHA256", HashUtil::HashAlgorithm::SHA256));
    registration::class_<HashUtil>("HashUtil").method("GenerateHashString", &HashUtil::GenerateHashString);

    registration::class_<AbstractRemoteData>("AbstractRemoteData")
        .property_readonly("reference", &AbstractRemoteData::reference)
        .method("CreateDataProvider", &AbstractRemoteData::CreateDataProvider);
    registration::class_<LocalDataProvider>("LocalDataProvider")
        .property_readonly("backend", &LocalDataProvider::backend);

    registration::class_<AbstractBackendManager>("AbstractBackendManager")
        .property_readonly("identifier", &AbstractBackendManager::identifier)
        .method("InitializeInternal", &AbstractBackendManager::InitializeInternal);
    registration::class_<LocalBackendManager>("LocalBackendManager")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("enableReserialization", &LocalBackendManager::enableReserialization)
        .property("previousSerialization", &LocalBackendManager::previousSerialization)
        .property("serializationFormat", &LocalBackendManager::serializationFormat)
        .property("filePath", &LocalBackendManager::filePath)
        .property_readonly("localDatabase", &LocalBackendManager::StoredReferences)
        .method("Initialize", &LocalBackendManager::Initialize);
    platform::RegisterObjectReferences<LocalBackendManager>();
}
