#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace QV::Network {

class HttpData_Completeness;

enum class HttpRequestNo : int { Internal_Control = -1, Common_Http_Request = 1 };

class BaseHttpRequest {
public:
    virtual ~BaseHttpRequest() = default;

protected:
    HttpRequestNo _no = HttpRequestNo::Common_Http_Request;
};

/// The base of the parameter objects that a request carries as its data.
class BaseRequestParam {
public:
    virtual ~BaseRequestParam() = default;
    /// The object as JSON text.
    virtual std::string generatePara() const = 0;
};

/// The request hash that lets the server check a request's parts.
class HashHttpRequest {
public:
    /// The MD5 hex digest of the five texts joined, in this order.
    static std::string Hash(const std::string& act, const std::string& version, const std::string& data,
                            const std::string& no, const std::string& platform);
};

/// One request to the game server: an action, the version, the platform id and a JSON data block.
class HttpRequest final : public BaseHttpRequest {
public:
    static constexpr const char* ACTION = "act";
    static constexpr const char* DATA = "data";
    static constexpr const char* ERRORCODE = "errorCode";
    static constexpr const char* NO = "no";
    static constexpr const char* VERSION = "v";
    static constexpr const char* CRC = "crc";
    static constexpr const char* UNIQUE_PLATFORM_ID = "upf";
    static constexpr const char* RESOURCE_VERSION = "rv";
    static constexpr const char* CACHE = "cache";

    /// `urladd` empty sends the request to the client's base address.
    HttpRequest(HttpRequestNo no, int swVersion, std::string platform, std::string urladd);

    int Act() const { return _act; }
    const std::string& Url() const { return _url; }
    void Url(std::string url) { _url = std::move(url); }
    const std::shared_ptr<const BaseRequestParam>& ParamMem() const { return _paramMem; }
    int RequestTypeToCache() const { return 0; }

    /// Adds the pair with its value URL-encoded. False for an absent value, one that does not encode (the
    /// reason goes to the log) or a key already set.
    bool setParameter(const std::string& paraKey, const std::optional<std::string>& paravalue);
    const std::map<std::string, std::string>& parameters() const { return _param; }

    /// The data becomes "[" + the object's JSON + "]".
    void appendPara(std::shared_ptr<const BaseRequestParam> p);
    void appendParaBegin();
    /// Appends a text that is not empty.
    void appendPara(const std::string& text);
    /// Closes the list and sets it as the parameter "data".
    void appendParaEnd();
    /// The data without its first and last character; shorter than 2 as it is.
    std::string paramToJson() const;

    /// The query text: act, no, v, crc, upf, rv, cache and data, in this order. The number comes from
    /// `numbers`, or is 1 without them. The data stands as it is.
    std::string toJson(HttpData_Completeness* numbers) const;

private:
    int _act;
    std::map<std::string, std::string> _param;
    std::string sb;
    int _version;
    std::string _platformId;
    std::shared_ptr<const BaseRequestParam> _paramMem;
    std::string _url;
};

} // namespace QV::Network

using QV::Network::BaseHttpRequest;
using QV::Network::BaseRequestParam;
using QV::Network::HashHttpRequest;
using QV::Network::HttpRequest;
using QV::Network::HttpRequestNo;
