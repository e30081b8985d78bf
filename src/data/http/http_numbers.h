#pragma once

#include "data/profile/data_object.h"

#include <map>
#include <optional>
#include <vector>

class LocalIOManager;

namespace QV::Network {

class HttpRequest;

/// One action's running request number, as "htn.bin" keeps it.
struct HttpDataNoElement {
    int no = 0;
    int act = 0;
};

/// The save file "htn.bin" of the request numbers, in the account folder, encrypted as the profile is.
class HttpData_No final : public DataObject {
public:
    static constexpr const char* FILE_NAME = "htn.bin";

    Relevant KindOfRelevant() const override { return Relevant::AccountRelevant; }
    std::string localFileName() const override { return FILE_NAME; }

    /// {"httpNo": [{"no": ..., "act": ...}, ...], "Path": ...}; a null "httpNo" stands for none.
    std::string toJson() const override;
    void fromJson(std::string_view text) override;
    std::unique_ptr<DataObject> blank() const override { return std::make_unique<HttpData_No>(); }

    std::optional<std::vector<HttpDataNoElement>> httpNo;
};

/// Reads and writes the numbers of "htn.bin".
class HttpDataMgr {
public:
    /// The numbers by action; none when the file is missing or unreadable, or names an action twice.
    static void load(LocalIOManager& persist, std::map<int, int>& numbers);
    /// Nothing happens without elements.
    static bool save(LocalIOManager& persist, const std::optional<std::vector<HttpDataNoElement>>& elements);
};

/// The running number of each action's requests, which lets the server spot a request it has seen.
class HttpData_Completeness {
public:
    /// Numbers run from 0 to this, less one.
    static constexpr int MAX_NO = 9999;
    /// The account folder, in the writable folder, that the manager gets when it has none.
    static constexpr const char* ACCOUNT_FOLDER = "Account";

    /// Loads the numbers that "htn.bin" holds.
    explicit HttpData_Completeness(LocalIOManager& persist);

    /// 1 for an action seen for the first time, which is kept.
    int getHttpRequestNo(const HttpRequest& req);
    /// The next number, wrapping to 0 at `MAX_NO`; 1 for a new action.
    int incHttpRequestNo(const HttpRequest& req);

    // Game-state events; nothing registers these.
    void OnUnregister() { HttpDataNo.clear(); }
    void OnLogin() {}
    void OnDayChanged() {}
    void OnLevelChanged() {}

private:
    LocalIOManager& persistManager;
    std::map<int, int> HttpDataNo;
};

} // namespace QV::Network

using QV::Network::HttpData_Completeness;
using QV::Network::HttpData_No;
using QV::Network::HttpDataMgr;
using QV::Network::HttpDataNoElement;
