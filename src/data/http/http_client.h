#pragma once

#include "framework/lifetime/singleton.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace QV::Network {

class HttpData_Completeness;
class HttpRequest;

/// Posts requests to the game server and gives back the answer's text. Requests block the calling thread
/// and share one answer buffer, so they must not overlap. Only http and https are spoken, and a server's
/// certificate is checked.
class HttpClient {
public:
    static constexpr int TIME_OUT = 10000; ///< milliseconds for each attempt
    static constexpr std::size_t BIT_BUFFER_SIZE = 8192;
    static constexpr int RETRY_TIMES = 2; ///< attempts in all
    /// Query texts up to this many characters go into the address; longer ones are the body.
    static constexpr std::size_t MAX_URL_LENGTH = 1024;
    static constexpr int MAX_CONNECTIONS_PER_SERVER = 20;
    static constexpr double RETRY_PAUSE_SECONDS = 0.5;

    /// The package's "HttpUserAgent".
    static std::string USERAGENT();
    /// The default base address: the package's "HttpBaseAddress".
    static std::string USER_CENTER();

    static HttpClient& getInstance();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// The current base address; `USER_CENTER` while none is set.
    static std::string BaseUrl();
    static void BaseUrl(std::string address);
    static void RevertToUserCenter();
    static bool IsStillInUserCenterMode();

    /// Sends the request's query text to its address, or to `BaseUrl` when it has none.
    std::optional<std::string> doRequest(const HttpRequest& req, HttpData_Completeness* numbers);
    /// A query of up to `MAX_URL_LENGTH` characters goes into the address after "?" (or "&" when the address
    /// has a query already), with what cannot stand there escaped; a longer one is the body.
    std::optional<std::string> doRequest(const std::string& param, const std::string& hostAddress);
    /// One attempt, and one more after a pause when it fails and `times` is at most 1. Absent when both fail
    /// or the address is neither http nor https.
    std::optional<std::string> doRequest(const std::string& urlReq, int times, const std::string& param);

private:
    HttpClient();

    static std::optional<std::string>& baseUrl();
    bool attempt(const std::string& urlReq, const std::string& param);

    struct Connection;
    std::unique_ptr<Connection> connection;
    std::string sb;
    std::array<char, BIT_BUFFER_SIZE> buf{};
};

/// The game's service of server requests, which holds nothing yet.
class HttpService final : public Singleton<HttpService> {};

} // namespace QV::Network

using QV::Network::HttpClient;
using QV::Network::HttpService;
