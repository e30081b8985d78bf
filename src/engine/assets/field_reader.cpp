/*
 * Gives typed access to one value of a parsed JSON document and throws an error naming the file
 * and the spot when the value is of another type. `elements` and `members` make readers for the
 * children, which share the context and extend the location. `node` and `asset` resolve a text
 * through that context. Readers only point into the document, so it must outlive them.
 */
#include "engine/assets/field_reader.h"

#include "engine/assets/asset_source.h"
#include "engine/scene/node.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// The pointer must come from an `ordered_json`, the type that keeps members in the order written;
// a plain `json` is another type and must not be passed.
const Json& value(const void* json) {
    return *static_cast<const Json*>(json);
}

/// What a person reading the error calls the value that was found instead.
std::string describeFound(const Json& json) {
    if (json.is_string() || json.is_number() || json.is_boolean() || json.is_null())
        return json.dump();
    return json.is_array() ? "a list" : "a record";
}

std::string joined(const std::string& location, std::string_view piece) {
    if (location.empty())
        return std::string(piece);
    return location + "." + std::string(piece);
}

} // namespace

bool FieldReader::isNull() const {
    return value(json).is_null();
}

bool FieldReader::isBool() const {
    return value(json).is_boolean();
}

bool FieldReader::isNumber() const {
    return value(json).is_number();
}

bool FieldReader::isText() const {
    return value(json).is_string();
}

bool FieldReader::isList() const {
    return value(json).is_array();
}

bool FieldReader::isRecord() const {
    return value(json).is_object();
}

bool FieldReader::boolean() const {
    if (!isBool())
        fail("expected true or false, found " + describeFound(value(json)));
    return value(json).get<bool>();
}

double FieldReader::number() const {
    if (!isNumber())
        fail("expected a number, found " + describeFound(value(json)));
    return value(json).get<double>();
}

long long FieldReader::integer() const {
    const Json& found = value(json);
    if (found.is_number_integer())
        return found.get<long long>();
    // A float without a fraction passes, so 3.0 reads as 3 while 3.5 fails. The bound lies just
    // under 2^53, about 9.007e15, up to which a double holds every whole number exactly.
    if (found.is_number_float() && std::trunc(found.get<double>()) == found.get<double>() &&
        std::abs(found.get<double>()) < 9.0e15)
        return static_cast<long long>(found.get<double>());
    fail("expected a whole number, found " + describeFound(found));
}

// The reference points into the document and is valid only as long as that is.
const std::string& FieldReader::text() const {
    if (!isText())
        fail("expected a text, found " + describeFound(value(json)));
    return value(json).get_ref<const std::string&>();
}

std::vector<FieldReader> FieldReader::elements() const {
    if (!isList())
        fail("expected a list, found " + describeFound(value(json)));
    std::vector<FieldReader> all;
    const Json& list = value(json);
    all.reserve(list.size());
    // The third element of "items" stands at "items[2]", and its member "size" at "items[2].size".
    for (std::size_t index = 0; index < list.size(); ++index)
        all.emplace_back(&list[index], context, fmt::format("{}[{}]", location, index));
    return all;
}

std::vector<std::pair<std::string, FieldReader>> FieldReader::members() const {
    if (!isRecord())
        fail("expected a record, found " + describeFound(value(json)));
    std::vector<std::pair<std::string, FieldReader>> all;
    for (const auto& [name, member] : value(json).items())
        all.emplace_back(name, FieldReader(&member, context, joined(location, name)));
    return all;
}

Node& FieldReader::node() const {
    const std::string& path = text();
    if (!context.node)
        fail(fmt::format("the path \"{}\" has no node to start from", path));
    // Without a root in the context, any node that the path reaches is accepted.
    Node* found = context.node->find(path);
    // A template may only point into itself: what lies outside it differs from one copy to the next.
    if (!found || (context.root && !found->isWithin(*context.root)))
        fail(fmt::format("the path \"{}\" leads to no node", path));
    return *found;
}

std::shared_ptr<Asset> FieldReader::asset(const std::type_info& kind) const {
    const std::string& path = text();
    if (context.file)
        return context.file->source.dependency(path, kind, context.file->fileName);
    // With no file to name, the location tells the log who needs the asset.
    return resources().dependency(path, kind, location);
}

FieldReader FieldReader::on(Node& newRoot, Node& newNode, std::string newLocation) const {
    return FieldReader(json, {context.file, &newRoot, &newNode}, std::move(newLocation));
}

// Gives, for example, "a.json: items[2]: expected a number, found true". `problemWith` relies on
// this exact prefix of name, colon and space to remove it.
void FieldReader::fail(std::string_view problem) const {
    std::string message;
    if (context.file)
        message = context.file->fileName + ": ";
    if (!location.empty())
        message += location + ": ";
    throw std::runtime_error(message + std::string(problem));
}

} // namespace engine
