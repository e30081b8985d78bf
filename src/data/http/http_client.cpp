/*
 * Sends a request as an HTTP POST over one reused libcurl handle and hands back the answer as
 * ASCII text. A request first becomes its query text, which goes into the address or the body
 * depending on its length; the last `doRequest` checks the scheme, runs `attempt` and decides
 * whether to try again. `attempt` leaves the answer in `sb` and the result code in
 * `connection->lastCode`; the next attempt overwrites both, so they are read straight after it.
 */
#include "data/http/http_client.h"

#include "data/http/http_request.h"
#include "data/http/http_util.h"
#include "engine/assets/package.h"
#include "engine/core/log.h"
#include "engine/host/host.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace QV::Network {
namespace {

/// What an answer that began with a UTF-8 byte-order mark starts with once its bytes are read as ASCII.
constexpr std::string_view markAsAscii = "???";

bool isWebAddress(std::string_view address) {
    std::string scheme(address.substr(0, address.find("://")));
    std::ranges::transform(scheme, scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return address.find("://") != std::string_view::npos && (scheme == "http" || scheme == "https");
}

/// The text's length in characters (UTF-16 units, so a code point beyond 16 bits counts two), which is what
/// the address limit counts; a UTF-8 text has more bytes than that.
std::size_t characters(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Continuation bytes (10xxxxxx) are skipped, so a character is counted at its lead byte:
        // C3 A9 counts one, F0 9F 98 80 counts two.
        if ((byte & 0xC0) != 0x80)
            count += byte >= 0xF0 ? 2 : 1;
    }
    return count;
}

/// Failures that keep the body from being sent; these are not tried again.
bool bodyNotSent(CURLcode code) {
    return code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_CONNECT || code == CURLE_SEND_ERROR;
}

} // namespace

// Defined here to keep libcurl's types out of the header. The destructor has to stay in this file
// as well, because `unique_ptr` needs the complete type to delete it.
struct HttpClient::Connection {
    CURL* handle = nullptr;
    CURLcode lastCode = CURLE_OK;
};

std::string HttpClient::USERAGENT() {
    return engine::package::setting("HttpUserAgent");
}

std::string HttpClient::USER_CENTER() {
    return engine::package::setting("HttpBaseAddress");
}

HttpClient& HttpClient::getInstance() {
    // Not deleted at exit, so the client can still be used while other static objects are being
    // destroyed.
    static HttpClient* const clientEnd = new HttpClient;
    return *clientEnd;
}

HttpClient::HttpClient() : connection(std::make_unique<Connection>()) {
    static std::once_flag curlStarted;
    // libcurl's global setup has to come before the first handle is made.
    std::call_once(curlStarted, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    connection->handle = curl_easy_init();
}

HttpClient::~HttpClient() {
    if (connection && connection->handle)
        curl_easy_cleanup(connection->handle);
}

std::optional<std::string>& HttpClient::baseUrl() {
    static std::optional<std::string> address;
    return address;
}

std::string HttpClient::BaseUrl() {
    if (!baseUrl() || baseUrl()->empty())
        return USER_CENTER();
    return *baseUrl();
}

void HttpClient::BaseUrl(std::string address) {
    baseUrl() = std::move(address);
}

void HttpClient::RevertToUserCenter() {
    baseUrl() = USER_CENTER();
}

// Compares the texts, so an address that was set explicitly and equals the default counts as the
// default too.
bool HttpClient::IsStillInUserCenterMode() {
    return BaseUrl() == USER_CENTER();
}

std::optional<std::string> HttpClient::doRequest(const HttpRequest& req, HttpData_Completeness* numbers) {
    // The text is built once, so a second attempt carries the same number and hash as the first.
    return doRequest(req.toJson(numbers), req.Url().empty() ? BaseUrl() : req.Url());
}

std::optional<std::string> HttpClient::doRequest(const std::string& param, const std::string& hostAddress) {
    // The limit is applied before escaping, so the finished address can be longer: a space counts
    // one here and becomes "%20".
    if (characters(param) <= MAX_URL_LENGTH) {
        const char joint = hostAddress.find('?') == std::string::npos ? '?' : '&';
        return doRequest(hostAddress + joint + HttpUtil::EscapeForAddress(param), 1, std::string());
    }
    return doRequest(hostAddress, 1, param);
}

std::optional<std::string> HttpClient::doRequest(const std::string& urlReq, int times,
                                                 const std::string& param) {
    if (!isWebAddress(urlReq)) {
        engine::log::error("The request to {} was not sent: only http and https are spoken",
                           HttpUtil::EscapeForAddress(urlReq.substr(0, urlReq.find('?'))));
        return std::nullopt;
    }
    if (!attempt(urlReq, param)) {
        const CURLcode code = connection->lastCode;
        engine::log::warning("The request to {} failed: {}", urlReq.substr(0, urlReq.find('?')),
                             curl_easy_strerror(code));
        // With a body, a failure to resolve, connect or send ends the request at once. With the
        // query in the address `param` is empty, and the same failures get the second attempt.
        if (!param.empty() && bodyNotSent(code))
            return std::nullopt;
        // `times` starts at 1: a first failure pauses and calls again with 2, and a failure there
        // gives up.
        if (times >= RETRY_TIMES)
            return std::nullopt;
        engine::host().waitUntil(engine::host().clock() + RETRY_PAUSE_SECONDS);
        return doRequest(urlReq, times + 1, param);
    }
    if (sb.size() >= 4 && sb.starts_with(markAsAscii))
        return sb.substr(markAsAscii.size());
    return sb;
}

bool HttpClient::attempt(const std::string& urlReq, const std::string& param) {
    sb.clear();
    CURL* const handle = connection->handle;
    // A failed `curl_easy_init` surfaces here as an ordinary failed attempt, with a code that the
    // caller can log.
    if (!handle) {
        connection->lastCode = CURLE_FAILED_INIT;
        return false;
    }
    // Clears the options but keeps open connections for reuse. It also drops the pointer to the
    // previous request's header list, which has been freed by now; every option must therefore be
    // set again below.
    curl_easy_reset(handle);
    curl_easy_setopt(handle, CURLOPT_URL, urlReq.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // `curl_easy_setopt` is variadic and converts nothing, so numbers must be passed as exactly
    // `long` or `curl_off_t`.
    curl_easy_setopt(handle, CURLOPT_MAXCONNECTS, static_cast<long>(MAX_CONNECTIONS_PER_SERVER));
    // Covers the whole transfer, connecting included. Two attempts and the pause can block the
    // caller for about 10 + 0.5 + 10 = 20.5 seconds.
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(TIME_OUT));
    curl_easy_setopt(handle, CURLOPT_USERAGENT, USERAGENT().c_str());
    // An answer of 400 or more is an error, to be tried again as a lost connection is.
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    curl_slist* headers = nullptr;
    if (!param.empty()) {
        headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
        // libcurl copies string options such as the address, but not this one: `param` must
        // outlive `curl_easy_perform`.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, param.data());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(param.size()));
    } else {
        // Without an explicit empty body, libcurl would ask its read callback for the data to
        // post.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, "");
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
    }
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
    // The "+" turns the lambda into a plain function pointer, which a variadic call needs. The
    // unnamed size parameter is 1 by libcurl's contract, so `count` is the number of bytes.
    curl_easy_setopt(
        handle, CURLOPT_WRITEFUNCTION, +[](char* data, std::size_t, std::size_t count, void* self) {
            auto& client = *static_cast<HttpClient*>(self);
            // The answer is read as ASCII, in chunks of the buffer's size: a byte above 127 becomes "?".
            for (std::size_t done = 0; done < count;) {
                const std::size_t chunk = std::min(count - done, client.buf.size());
                std::copy_n(data + done, chunk, client.buf.begin());
                for (std::size_t index = 0; index < chunk; ++index)
                    client.sb +=
                        static_cast<unsigned char>(client.buf[index]) > 127 ? '?' : client.buf[index];
                done += chunk;
            }
            // Any other value would make libcurl abort the transfer with a write error.
            return count;
        });
    connection->lastCode = curl_easy_perform(handle);
    // The list must live until the transfer is over; a null list is accepted.
    curl_slist_free_all(headers);
    return connection->lastCode == CURLE_OK;
}

} // namespace QV::Network
