// The JSON-lines tables of the writable folder: every line of the input as a row of each kind.
#include "data/tables/json_rows.h"
#include "fuzz_input.h"

namespace {

using namespace QV::Data;

template <class... Rows>
void readAs(std::string_view line) {
    (refusesOrReads([line] { (void)JsonLine<Rows>::format(JsonLine<Rows>::parse(line)); }), ...);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest = fuzzInput(data, size);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        readAs<AimConfigData, StringConfigData, Missing_Anim_Config, Target_Missing_Config, TerroristConfig>(
            rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    return 0;
}
