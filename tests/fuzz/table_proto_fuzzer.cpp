// The protocol-buffer tables of the writable folder, read as the table classes read them.
#include "data/messages/bundle_manifest.h"
#include "data/messages/kiln_protobuf.h"
#include "data/messages/table_rows.h"
#include "fuzz_input.h"

namespace {

// Reads the bytes once for each type, in the order listed. Each read has its own `refusesOrReads`,
// so a refusal by one type does not keep the next from trying.
template <class... Families>
void readAs(std::string_view bytes) {
    (refusesOrReads([bytes] { (void)QV::Protobuf::KilnProtobuf::deserializeProtoObj<Families>(bytes); }),
     ...);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Nothing in the input tells which table it is meant for, so it is tried as each of them.
    readAs<ProChallengeDataFamilly, ProFieldDataFamliy, ProFieldShapeFamliy, ProRoundFactorGFamliy,
           ProTarGroupFamily, ProTargetDataFamily, ProTargetShapeFamily, ProTargetEffectFamily,
           ProTargetScoreFamily, ProSoundFamily, ProBowFamilly, ProCrossFireFamilly, ProArrowCfgFamilly,
           ProItemEffFamilly, ProArmCfgFamilly, ProManifestFamily>(fuzzInput(data, size));
    return 0;
}
