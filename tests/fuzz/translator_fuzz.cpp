// The keyword translator on any text, as a page and as a style sheet. It
// never fails; the sanitizers and the time limit judge it.

#include <string>

#include "fuzz_check.h"
#include "model/translator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzzInput(data, size);
    (void)qingwu::translatePage(input);
    (void)qingwu::translateCss(input);
    // One line without a single keyword character passes as it is, ended by CR LF.
    if (!input.empty() && input.find_first_not_of("abcdefghijklmnopqrstuvwxyz ") == std::string_view::npos)
        FUZZ_CHECK(qingwu::translatePage(input) == std::string(input) + "\r\n");
    return 0;
}
