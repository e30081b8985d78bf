#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

class Asset;
class Node;
struct AssetFile;

/// One value of a content file. Asking it for what it is not throws an error that says where it stands.
class FieldReader {
public:
    /// Where a value stands and what its paths are relative to.
    struct Context {
        const AssetFile* file = nullptr;
        Node* root = nullptr;
        Node* node = nullptr;
    };

    /// `json` is the parser's own value, which stays out of this header.
    FieldReader(const void* json, Context context, std::string location)
        : json(json), context(context), location(std::move(location)) {}

    bool isNull() const;
    bool isBool() const;
    bool isNumber() const;
    bool isText() const;
    bool isList() const;
    bool isRecord() const;

    bool boolean() const;
    double number() const;
    long long integer() const;
    const std::string& text() const;
    std::vector<FieldReader> elements() const;
    /// In the order written.
    std::vector<std::pair<std::string, FieldReader>> members() const;

    /// The node at this path.
    Node& node() const;
    /// The asset at this path. One that is missing or damaged is logged and gives null.
    std::shared_ptr<Asset> asset(const std::type_info& kind) const;

    /// The same value, with its paths relative to `node` and its errors naming that node.
    FieldReader on(Node& root, Node& node, std::string newLocation) const;
    const Context& where() const { return context; }

    [[noreturn]] void fail(std::string_view problem) const;

private:
    const void* json;
    Context context;
    std::string location;
};

} // namespace engine
