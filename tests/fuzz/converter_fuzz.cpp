// 转换 and the page reader on any bytes: never a failure, and the round trip
// holds in both readings of a page.
// - A page in keywords (or partly so): converting it never changes what
//   compiling it gives; the page converted and translated is the page
//   translated as it stands, to a reader of pages (letter case and spacing
//   aside).
// - An HTML page, read as a browser reads it: converted and compiled, it
//   has the tags it had, to a browser, and no more: text that only a
//   keyword reader would take for a tag ("1<表格>2") stays text. (The real
//   pages of the RealPages test are checked whole, in a browser's parser.)
//   Made safe for a keyword reader (as 打开网页 opens it), it keeps its tags
//   to a browser too, and converts as the HTML page converts.

#include <string>
#include <vector>

#include "fuzz_check.h"
#include "page/converter.h"
#include "page/page_tokens.h"
#include "page/translator.h"
#include "page_shape.h"
#include "text/codec.h"
#include "text/text.h"

namespace {

// The tags of a page as a browser reads it, in order.
std::vector<std::string> browserTags(std::string_view page) {
    std::vector<std::string> tags;
    qingwu::PageTokenizer tokens(page, qingwu::TagReading::Html);
    qingwu::PageToken t;
    while (tokens.next(t)) {
        if (t.kind == qingwu::PageTokenKind::StartTag) tags.push_back("<" + qingwu::lowerAscii(t.name));
        if (t.kind == qingwu::PageTokenKind::EndTag) tags.push_back("</" + qingwu::lowerAscii(t.name));
    }
    return tags;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using qingwu::TagReading;
    const std::string_view input = fuzzInput(data, size);
    const qingwu::Decoded page = qingwu::decodePageText(input);
    (void)qingwu::convertCss(page.text);
    const std::string back = qingwu::translatePage(qingwu::convertPage(page.text, TagReading::Keywords));
    FUZZ_CHECK(qingwu::testing::pageShape(back) == qingwu::testing::pageShape(qingwu::translatePage(page.text)));
    const std::string compiled = qingwu::translatePage(qingwu::convertPage(page.text, TagReading::Html));
    FUZZ_CHECK(browserTags(compiled) == browserTags(page.text));
    const std::string safe = qingwu::keywordSafePage(page.text);
    FUZZ_CHECK(browserTags(qingwu::translatePage(safe)) == browserTags(page.text));
    FUZZ_CHECK(qingwu::convertPage(safe, TagReading::Keywords) == qingwu::convertPage(page.text, TagReading::Html));
    if (input.find_first_of("<:{") == std::string_view::npos) {
        FUZZ_CHECK(qingwu::convertPage(input, TagReading::Keywords) == input);
        if (input.find("\xEF\xBC\x9C") == std::string_view::npos)
            FUZZ_CHECK(qingwu::convertPage(input, TagReading::Html) == input);
        FUZZ_CHECK(qingwu::convertCss(input) == input);
    }
    return 0;
}
