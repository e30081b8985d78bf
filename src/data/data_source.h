#pragma once

namespace QV::Data {

/// Where a proxy's data comes from: the running game, the local tables, or both.
enum class DataSource { FromNetwork, FromLocal, FromBoth };

/// Marks a class as a proxy for `DataCore` to create.
struct ModleAttribute {
    DataSource type;
};

/// The base of the proxies whose data changes as the game runs.
class IModelNetwork {
public:
    virtual ~IModelNetwork() = default;
};

/// The base of plain records.
struct BaseData {};

} // namespace QV::Data

using QV::Data::DataSource;
