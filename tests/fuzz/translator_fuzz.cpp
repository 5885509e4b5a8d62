// The keyword translator on any text, as a page and as a style sheet. It
// never fails, and whatever of the page is the user's text — text between
// tags, comments, scripts, text areas, titles — comes out exactly as it went
// in, in the same order among the same number of tags. Text the generator
// writes for what a user typed is no markup to the page's reader: one text,
// passed through exactly.

#include <string>

#include "fuzz_check.h"
#include "page/page_generator.h"
#include "page/translator.h"
#include "page_shape.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzzInput(data, size);
    const std::string page = qingwu::translatePage(input);
    (void)qingwu::translateCss(input);
    FUZZ_CHECK(qingwu::testing::textsOf(page) == qingwu::testing::textsOf(input));
    FUZZ_CHECK(qingwu::testing::pageShape(page).size() == qingwu::testing::pageShape(input).size());

    const std::string typed = qingwu::pageText(input);
    const auto shape = qingwu::testing::pageShape(typed);
    FUZZ_CHECK(shape.size() <= 1 && (shape.empty() || shape.front().starts_with("text ")));
    FUZZ_CHECK(qingwu::translatePage(typed) == typed);
    return 0;
}
