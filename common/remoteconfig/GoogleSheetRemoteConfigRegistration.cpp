// The sheet's address settings, which content and the console set by name.
#include "common/remoteconfig/GoogleSheetRemoteConfig.h"

#include <rttr/registration>
#include <string>

namespace {

// Gives reflection a getter to bind, so reading the property returns a new string on each call and
// the constant itself is never exposed for writing.
std::string TrimChars() {
    return common::GoogleSheetRemoteConfig::TRIM_CHARS;
}

} // namespace

// Each quoted name is the lookup key for content and the console, so renaming one breaks whatever
// refers to it, even though the C++ still compiles. With as_raw_ptr, an instance created through
// reflection comes back as a plain pointer, which its receiver has to delete.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace common;
    registration::class_<GoogleSheetRemoteConfig>("GoogleSheetRemoteConfig")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("documentBaseAddress", &GoogleSheetRemoteConfig::documentBaseAddress)
        .property("documentAddress", &GoogleSheetRemoteConfig::documentAddress)
        .property("documentId", &GoogleSheetRemoteConfig::documentId)
        .property("sheetId", &GoogleSheetRemoteConfig::sheetId)
        .property("forceLists", &GoogleSheetRemoteConfig::forceLists)
        .property("timeoutSeconds", &GoogleSheetRemoteConfig::timeoutSeconds)
        .property_readonly("TRIM_CHARS", &TrimChars)
        .method("FetchDocument", &GoogleSheetRemoteConfig::FetchDocument)
        .method("DocumentAddress", &GoogleSheetRemoteConfig::DocumentAddress)
        .method("PreFetch", &GoogleSheetRemoteConfig::PreFetch)
        .method("OnFetchComplete", &GoogleSheetRemoteConfig::OnFetchComplete);
}
