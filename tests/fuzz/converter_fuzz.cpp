// 转换 and the page reader on any bytes: never a failure; text without
// tags, colons or braces comes through as it is.

#include <string>

#include "fuzz_check.h"
#include "model/converter.h"
#include "text/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzzInput(data, size);
    const qingwu::Decoded page = qingwu::decodePageText(input);
    (void)qingwu::convertPage(page.text);
    (void)qingwu::convertCss(page.text);
    (void)qingwu::convertPage(input);
    if (input.find_first_of("<:{") == std::string_view::npos) {
        FUZZ_CHECK(qingwu::convertPage(input) == input);
        FUZZ_CHECK(qingwu::convertCss(input) == input);
    }
    return 0;
}
