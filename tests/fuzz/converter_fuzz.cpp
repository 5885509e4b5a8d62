// 转换 and the page reader on any bytes: never a failure, and the round trip
// holds: converting a page into Chinese keywords never changes what
// compiling it gives — the page converted and translated is the page
// translated as it stands, to a reader of pages (letter case and spacing
// aside). For an English page that is the page itself (the real pages of
// the RealPages test are checked so, in a browser's parser).

#include <string>

#include "fuzz_check.h"
#include "model/converter.h"
#include "model/translator.h"
#include "page_shape.h"
#include "text/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzzInput(data, size);
    const qingwu::Decoded page = qingwu::decodePageText(input);
    (void)qingwu::convertCss(page.text);
    const std::string back = qingwu::translatePage(qingwu::convertPage(page.text));
    FUZZ_CHECK(qingwu::testing::pageShape(back) == qingwu::testing::pageShape(qingwu::translatePage(page.text)));
    if (input.find_first_of("<:{") == std::string_view::npos) {
        FUZZ_CHECK(qingwu::convertPage(input) == input);
        FUZZ_CHECK(qingwu::convertCss(input) == input);
    }
    return 0;
}
