/*
 * Assembles a request's query text and its hash. The data block grows in `sb`, either in one step
 * from a parameter object or by begin, append and end in that order. `toJson` takes the data from
 * `sb` as it stands, while the parameter map holds URL-encoded copies.
 */
#include "data/http/http_request.h"

#include "data/http/http_numbers.h"
#include "data/http/http_util.h"
#include "data/profile/crypto.h"
#include "engine/core/log.h"

#include <fmt/format.h>

#include <stdexcept>

namespace QV::Network {

std::string HashHttpRequest::Hash(const std::string& act, const std::string& version, const std::string& data,
                                  const std::string& no, const std::string& platform) {
    return Crypto::Md5Hex(act + version + data + no + platform);
}

HttpRequest::HttpRequest(HttpRequestNo no, int swVersion, std::string platform, std::string urladd)
    : _act(static_cast<int>(no)), _version(swVersion), _platformId(std::move(platform)),
      _url(std::move(urladd)) {
    // A base class's member cannot be set in the initializer list.
    _no = no;
}

bool HttpRequest::setParameter(const std::string& paraKey, const std::optional<std::string>& paravalue) {
    if (!paravalue)
        return false;
    std::optional<std::string> encoded;
    try {
        encoded = HttpUtil::UrlEncodeUnicode(*paravalue);
    } catch (const std::invalid_argument& error) {
        engine::log::warning("The request parameter {} was not set: {}", paraKey, error.what());
        return false;
    }
    // `emplace` keeps the first value when the key is there already.
    if (!_param.emplace(paraKey, std::move(*encoded)).second) {
        engine::log::warning("The request parameter {} was not set: it is set already", paraKey);
        return false;
    }
    return true;
}

void HttpRequest::appendPara(std::shared_ptr<const BaseRequestParam> p) {
    _paramMem = std::move(p);
    // Replaces whatever was gathered before; a null object gives "[]".
    sb = "[" + (_paramMem ? _paramMem->generatePara() : std::string()) + "]";
}

void HttpRequest::appendParaBegin() {
    sb = "[";
}

void HttpRequest::appendPara(const std::string& text) {
    if (!text.empty())
        sb += text;
}

void HttpRequest::appendParaEnd() {
    sb += "]";
    setParameter(DATA, sb);
}

std::string HttpRequest::paramToJson() const {
    // The lengths are unsigned, so `size() - 2` would wrap round for a shorter text.
    if (sb.size() < 2)
        return sb;
    return sb.substr(1, sb.size() - 2);
}

std::string HttpRequest::toJson(HttpData_Completeness* numbers) const {
    // Fetched once, because the hash and the "no" field must carry the same number.
    const int no = numbers ? numbers->getHttpRequestNo(*this) : 1;
    const std::string act = std::to_string(_act);
    const std::string version = std::to_string(_version);
    const std::string number = std::to_string(no);
    // Hashes the raw data, exactly as it is written below.
    const std::string crc = HashHttpRequest::Hash(act, version, sb, number, _platformId);
    return fmt::format("{}={}&{}={}&{}={}&{}={}&{}={}&{}=1&{}=0&{}={}", ACTION, act, NO, number, VERSION,
                       version, CRC, crc, UNIQUE_PLATFORM_ID, _platformId, RESOURCE_VERSION, CACHE, DATA, sb);
}

} // namespace QV::Network
