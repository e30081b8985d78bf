// The player's save file "usr.bin", plain and encrypted, read as the game reads it at start.
#include "data/profile/crypto.h"
#include "data/profile/local_user_data.h"
#include "fuzz_input.h"

namespace {

/// Any pass phrase will do: what matters is what the reader makes of text that does not decrypt.
constexpr const char* passPhrase = "fuzz";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzInput(data, size);
    refusesOrReads([text] {
        LocalUserData profile;
        profile.fromJson(text);
        // What was read writes and reads back.
        LocalUserData again;
        again.fromJson(profile.toJson());
    });
    refusesOrReads([text] {
        LocalUserData profile;
        profile.fromJson(Crypto::DecryptStringAES(std::string(text), passPhrase));
    });
    return 0;
}
