/*
 * Downloads a sheet as CSV, parses it into a snapshot and keeps a copy on disk for later starts.
 * Fetch stores the callbacks and starts the Download routine, which waits for the response and
 * passes it to OnDownloaded; from there control leaves through OnFetchComplete or Fail.
 * RestoreLastSnapshot reads the kept copy back through the same parser when the base class asks
 * for it after a failure.
 */
#include "common/remoteconfig/GoogleSheetRemoteConfig.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/services/HttpService.h"

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>

namespace common {

// The callbacks are stored because the answer comes after this call has returned. PreFetch runs
// before the address is worked out, so an override can still change the document settings.
void GoogleSheetRemoteConfig::Fetch(CompleteCallback onComplete, FailedCallback onFailed) {
    _onComplete = std::move(onComplete);
    _onFailed = std::move(onFailed);
    PreFetch();
    FetchDocument();
}

void GoogleSheetRemoteConfig::OnFetchComplete() {
    if (_onComplete) _onComplete();
}

// With documentId "abc" and sheetId "0" the built address ends in "abc/export?format=csv&gid=0";
// an empty sheetId leaves the gid part out.
std::string GoogleSheetRemoteConfig::DocumentAddress() const {
    if (!documentAddress.empty()) return documentAddress;
    if (!commandLineAddress.empty()) return commandLineAddress;
    std::string address = documentBaseAddress + documentId + "/export?format=csv";
    if (!sheetId.empty()) address += "&gid=" + sheetId;
    return address;
}

void GoogleSheetRemoteConfig::FetchDocument() {
    if (documentId.empty() && !HasWholeAddress()) {
        Fail(EMPTY_DOCUMENT_ERROR);
        return;
    }
    // Ends a download still running, so that an older response cannot replace the newer one.
    StopRoutine(download);
    download = StartRoutine(Download(DocumentAddress()));
}

platform::Routine GoogleSheetRemoteConfig::Download(std::string address) {
    std::shared_ptr<platform::HttpService> http = platform::HttpService::ForCurrentWorld();
    if (!http) {
        Fail("no world to download " + address + " in");
        co_return;
    }
    platform::HttpService::Options options;
    // The setting is in seconds and the option in milliseconds: 5.0 gives 5000. The lower bound
    // turns zero or a negative setting into 1 ms.
    options.timeoutMs = static_cast<long>(std::max(0.001f, timeoutSeconds) * 1000.0f);
    options.connectTimeoutMs = options.timeoutMs;
    // Shared by the routine and the response callback, so the slot stays valid for whichever of
    // them lasts longer.
    auto answer = std::make_shared<std::optional<platform::HttpResponse>>();
    // Held by the routine: stopping it (or destroying this component) cancels the request.
    platform::HttpRequest request =
        http->Get(address, options, [answer](const platform::HttpResponse& response) { *answer = response; });
    platform::Log::Info("downloading remote configuration from {0}", address);
    // The wait holds a plain pointer: the routine's own `answer` keeps the slot alive.
    const std::optional<platform::HttpResponse>* slot = answer.get();
    co_await platform::WaitUntil{[slot] { return slot->has_value(); }};
    OnDownloaded(address, **answer);
}

void GoogleSheetRemoteConfig::OnDownloaded(const std::string& address,
                                           const platform::HttpResponse& response) {
    if (!response.Ok()) {
        Fail(response.error);
        return;
    }
    platform::Result<Snapshot> parsed = ParseCSV(response.body);
    if (!parsed) {
        Fail(address + ": " + parsed.ErrorText());
        return;
    }
    // Only text that parsed gets this far, so a bad download never overwrites the kept file. The
    // data is bound before completion is reported.
    SetSnapshot(std::move(parsed).Value());
    KeepSnapshot(address, response.body);
    OnFetchComplete();
}

void GoogleSheetRemoteConfig::Fail(const std::string& error) {
    if (_onFailed) _onFailed(error);
}

std::filesystem::path GoogleSheetRemoteConfig::SnapshotPath() {
    return platform::Application::DataDirectory() / SNAPSHOT_FILE;
}

// The file holds the address it came from on its first line, then the downloaded text: a snapshot
// of another document is never used for this one.
void GoogleSheetRemoteConfig::KeepSnapshot(const std::string& address, const std::string& text) const {
    const std::filesystem::path target = SnapshotPath();
    // Writing to a second file and renaming it keeps the previous snapshot whole if writing fails
    // midway.
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << address << '\n' << text;
        out.flush();
        if (!out) {
            platform::Log::Warning("cannot keep the remote configuration in {0}: writing failed",
                                   target.string());
            std::filesystem::remove(temporary, ec);
            return;
        }
    }
    // The stream's scope has ended, so the file is closed by now; Windows can refuse to rename an
    // open file.
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        platform::Log::Warning("cannot keep the remote configuration in {0}: {1}", target.string(),
                               ec.message());
        std::filesystem::remove(temporary, ec);
    }
}

bool GoogleSheetRemoteConfig::RestoreLastSnapshot(std::string& why) {
    const std::filesystem::path path = SnapshotPath();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string address;
    std::getline(in, address);
    // Compared with the address as the settings give it now, so a changed sheetId makes the kept
    // file unusable.
    if (address != DocumentAddress()) return false;
    std::stringstream text;
    text << in.rdbuf();
    // The file holds raw CSV, so it is parsed again under the current forceLists setting.
    platform::Result<Snapshot> parsed = ParseCSV(text.str());
    if (!parsed) {
        platform::Log::Warning("the kept remote configuration {0} is damaged: {1}", path.string(),
                               parsed.ErrorText());
        return false;
    }
    SetSnapshot(std::move(parsed).Value());
    why = "the snapshot kept from an earlier run (" + path.string() + ")";
    return true;
}

} // namespace common
