// The standard page writer on any text. It never fails and always writes a
// whole page, the DOCTYPE and the charset first; text without tags comes
// through as it is.

#include <string>

#include "fuzz_check.h"
#include "model/standard_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzzInput(data, size);
    const std::string page = qingwu::standardPage(input);
    FUZZ_CHECK(page.starts_with("<!DOCTYPE html>\r\n"));
    FUZZ_CHECK(page.find("<meta charset=\"utf-8\">") != std::string::npos);
    // Input without "<" can open nothing: the page is its head and the text.
    if (input.find('<') == std::string_view::npos) FUZZ_CHECK(page.ends_with(input));
    return 0;
}
