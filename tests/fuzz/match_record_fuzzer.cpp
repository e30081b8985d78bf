// A match record of the writable folder: the input's first line is the file's name and the rest its
// bytes, which are read as a record file and as the packed text of an exported record.
#include "data/messages/kiln_protobuf.h"
#include "data/tables/pro_challenge_data_ex.h"
#include "fuzz_input.h"
#include "screens/rec/record_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzzInput(data, size);
    const std::size_t lineEnd = input.find('\n');
    const std::string_view name = input.substr(0, lineEnd);
    const std::string_view bytes =
        lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1);

    refusesOrReads([name] { (void)RecSimpleInfo(std::string(name)); });
    refusesOrReads([bytes] { (void)QV::Protobuf::KilnProtobuf::deserializeProtoObj<ProMatch>(bytes); });
    refusesOrReads([bytes] {
        const std::optional<std::string> record = RecordData::parse(bytes).serializedRecord();
        if (record)
            (void)QV::Protobuf::KilnProtobuf::deserialize(*record);
    });
    return 0;
}
