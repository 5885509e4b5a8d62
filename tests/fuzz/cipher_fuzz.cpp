// The project cipher: deciphering any bytes under any password, and
// enciphering then deciphering giving the plain text back.

#include <algorithm>

#include "fuzz_check.h"
#include "project/cipher.h"
#include "project/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzzInput(data, size);

    const std::string plain = qingwu::decipherData(input, qingwu::kProjectPassword);
    FUZZ_CHECK(plain.size() + 4 <= input.size() || plain.empty());

    // The first byte is a password length, the password follows, the rest is the text.
    if (input.empty()) return 0;
    const std::size_t passwordSize = std::min<std::size_t>(static_cast<std::uint8_t>(input[0]) % 24, input.size() - 1);
    const std::string_view password = input.substr(1, passwordSize);
    const std::string_view text = input.substr(1 + passwordSize);
    (void)qingwu::decipherData(text, password);

    const std::string cipher = qingwu::encipherData(text, password);
    FUZZ_CHECK(cipher.size() % 8 == 0);
    FUZZ_CHECK(text.empty() ? cipher.empty() : cipher.size() >= text.size() + 4 && cipher.size() < text.size() + 12);
    FUZZ_CHECK(qingwu::decipherData(cipher, password) == text);
    return 0;
}
