/*
 * Keeps a running number for each action in a map and moves such numbers to and from an encrypted
 * save file. Constructing `HttpData_Completeness` first makes sure that the manager has an account
 * path and then loads the file into the map. From then on the counters change the map alone; to
 * keep them, a caller passes the elements to `HttpDataMgr::save`.
 */
#include "data/http/http_numbers.h"

#include "data/http/http_request.h"
#include "data/install/device_info.h"
#include "data/profile/local_io_manager.h"
#include "engine/core/log.h"
#include "framework/util/json_numbers.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>

namespace QV::Network {

using Json = nlohmann::ordered_json;

std::string HttpData_No::toJson() const {
    Json root = Json::object();
    if (httpNo) {
        root["httpNo"] = Json::array();
        for (const HttpDataNoElement& element : *httpNo)
            root["httpNo"].push_back(Json{{"no", element.no}, {"act", element.act}});
    } else {
        root["httpNo"] = nullptr;
    }
    root["Path"] = Path;
    return root.dump();
}

void HttpData_No::fromJson(std::string_view text) {
    // With exceptions off, broken JSON yields a discarded value, which is no object and so ends in
    // the throw below.
    const Json root = Json::parse(text, nullptr, false);
    if (!root.is_object())
        throw std::runtime_error("the numbers are not a JSON object");
    if (const auto found = root.find("httpNo"); found != root.end()) {
        if (found->is_null()) {
            httpNo.reset();
        } else {
            if (!found->is_array())
                throw std::runtime_error("\"httpNo\" is not a list");
            // Collected apart, so that a bad entry throws without changing `httpNo`.
            std::vector<HttpDataNoElement> elements;
            for (const Json& entry : *found) {
                if (!entry.is_object())
                    throw std::runtime_error("an entry of \"httpNo\" is not an object");
                elements.push_back(
                    {QV::Util::wholeNumber(entry, "no", 0), QV::Util::wholeNumber(entry, "act", 0)});
            }
            httpNo = std::move(elements);
        }
    }
    if (const auto found = root.find("Path"); found != root.end() && found->is_string())
        Path = found->get<std::string>();
}

void HttpDataMgr::load(LocalIOManager& persist, std::map<int, int>& numbers) {
    numbers.clear();
    const std::unique_ptr<DataObject> read =
        persist.ReadFromLocalFileSystem(HttpData_No{}, DataObject::AES_ENCRYPT);
    // The cast gives null both for a null result and for another type; the map then stays empty.
    const auto* file = dynamic_cast<const HttpData_No*>(read.get());
    if (!file || !file->httpNo)
        return;
    for (const HttpDataNoElement& element : *file->httpNo) {
        // With actions 1, 2, 1 the third entry is refused and the whole map is emptied, so each
        // action starts again at 1.
        if (!numbers.emplace(element.act, element.no).second) {
            engine::log::error("The save file {} names action {} twice; its numbers are not used", file->Path,
                               element.act);
            numbers.clear();
            return;
        }
    }
}

bool HttpDataMgr::save(LocalIOManager& persist,
                       const std::optional<std::vector<HttpDataNoElement>>& elements) {
    // Absent and empty differ: an empty list is still written.
    if (!elements)
        return false;
    HttpData_No file;
    file.httpNo = elements;
    return persist.WriteToLocalFileSystem(file, DataObject::AES_ENCRYPT);
}

HttpData_Completeness::HttpData_Completeness(LocalIOManager& persist) : persistManager(persist) {
    if (persistManager.pathOf(HttpData_No{}).empty()) {
        const std::filesystem::path folder = DeviceInfo::PersisitFullPath(ACCOUNT_FOLDER);
        std::error_code ignored;
        // A folder that cannot be made does not throw; the path is set all the same.
        std::filesystem::create_directories(folder, ignored);
        persistManager.setAccountPath(folder.string());
    }
    HttpDataMgr::load(persistManager, HttpDataNo);
}

// Reads without advancing: repeated calls give the same number until `incHttpRequestNo`.
int HttpData_Completeness::getHttpRequestNo(const HttpRequest& req) {
    return HttpDataNo.try_emplace(req.Act(), 1).first->second;
}

int HttpData_Completeness::incHttpRequestNo(const HttpRequest& req) {
    auto [entry, isNew] = HttpDataNo.try_emplace(req.Act(), 1);
    // A new action keeps the 1 just stored. Otherwise 9997 becomes 9998, and 9998 becomes 9999 %
    // 9999 = 0.
    if (!isNew)
        entry->second = (entry->second + 1) % MAX_NO;
    return entry->second;
}

} // namespace QV::Network
