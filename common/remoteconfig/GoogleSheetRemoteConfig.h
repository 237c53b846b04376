#pragma once
// Remote configuration from one tab of a published spreadsheet, read through its CSV export:
//   <documentBaseAddress><documentId>/export?format=csv[&gid=<sheetId>]
// The download runs on a routine of this component and never blocks a frame; it ends with the
// component. Every successful download is kept in the data directory, so a later start without
// network begins with the last configuration that worked.

#include "common/remoteconfig/AbstractRemoteConfig.h"
#include "common/remoteconfig/SheetParser.h"
#include "platform/services/HttpResponse.h"

#include <filesystem>
#include <string>

namespace common {

class GoogleSheetRemoteConfig : public AbstractRemoteConfig {
public:
    static constexpr const char* TRIM_CHARS = "\"";
    static constexpr const char* EMPTY_DOCUMENT_ERROR =
        "GoogleSheetRemoteConfig not initialized document id cannot be empty.";
    // Name of the kept snapshot in the data directory.
    static constexpr const char* SNAPSHOT_FILE = "remote-config.csv";

    void Fetch(CompleteCallback onComplete, FailedCallback onFailed) override;

    virtual void PreFetch() {}
    virtual void OnFetchComplete();
    void FetchDocument();
    // The address the next fetch reads: `documentAddress` when set, else the one given on the
    // command line, else the one built from the document settings.
    std::string DocumentAddress() const;
    // A whole address to read the sheet from instead (http or https), for every remote
    // configuration of this run that has no documentAddress of its own (`--remote-config URL`).
    static void SetCommandLineAddress(std::string address) { commandLineAddress = std::move(address); }
    static const std::string& CommandLineAddress() { return commandLineAddress; }

    static platform::Result<Snapshot> ParseCSV(std::string_view text, bool forceLists) {
        return SheetParser::ParseCSV(text, forceLists);
    }
    platform::Result<Snapshot> ParseCSV(std::string_view text) const { return ParseCSV(text, forceLists); }
    static platform::Result<std::string> ReformatReturnsInCSV(std::string_view text) {
        return SheetParser::ReformatReturnsInCSV(text);
    }
    static std::string DecodeSpecialCharsFromCSV(std::string_view cell) {
        return SheetParser::DecodeSpecialCharsFromCSV(cell);
    }
    static std::filesystem::path SnapshotPath();

    std::string documentBaseAddress = "https://docs.google.com/spreadsheets/d/";
    std::string documentAddress; // the whole address, replacing the built one, when not empty
    std::string documentId;
    std::string sheetId = "0";
    bool forceLists = false;
    // How long the loading screen may wait for the sheet, whatever the network does.
    float timeoutSeconds = 5.0f;

    RTTR_ENABLE(AbstractRemoteConfig)

protected:
    bool RestoreLastSnapshot(std::string& why) override;
    bool IsConfigured() const override { return !documentId.empty() || HasWholeAddress(); }

private:
    static inline std::string commandLineAddress;

    bool HasWholeAddress() const { return !documentAddress.empty() || !commandLineAddress.empty(); }
    platform::Routine Download(std::string address);
    void OnDownloaded(const std::string& address, const platform::HttpResponse& response);
    void Fail(const std::string& error);
    void KeepSnapshot(const std::string& address, const std::string& text) const;

    CompleteCallback _onComplete;
    FailedCallback _onFailed;
    platform::RoutineHandle download;
};

} // namespace common
