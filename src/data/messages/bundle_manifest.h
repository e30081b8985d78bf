#pragma once

#include "data/messages/pro_text.h"

#include <cstdint>
#include <vector>

/// A list of asset bundles with their digests.
namespace QV::Protobuf {

enum class ABOperator : std::uint8_t { OP_MD5 };

struct ProABManifest {
    ABOperator Op = ABOperator::OP_MD5;
};

struct ProAB_Item : ProABManifest {
    ProText name;
    ProText md5;
};

struct ProManifestFamily : ProABManifest {
    std::vector<ProAB_Item> F;
};

} // namespace QV::Protobuf

// As with the tables' rows, the prefix already sets these names apart.
using namespace QV::Protobuf;
