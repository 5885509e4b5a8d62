// The style-text reader on any text. Its spans cover the text exactly: the
// items of a sheet stand in order with only blanks and the old-browser
// markers between them, a block starts with "{" (and ends with "}" when
// closed), every comment starts with "/*"; the declarations of a list, with
// the ";" between them, are the list again, byte for byte, and so are those
// of every rule's block, each the same as its piece read alone. A style
// attribute rewritten with no words to replace is the attribute as it stood.

#include <optional>
#include <string>

#include "fuzz_check.h"
#include "page/style_attribute.h"
#include "page/style_sheet.h"

namespace {

using qingwu::CssDeclaration;
using qingwu::TextSpan;

bool inside(TextSpan inner, TextSpan outer) {
    return outer.begin <= inner.begin && inner.begin <= inner.end && inner.end <= outer.end;
}

bool same(TextSpan a, TextSpan b) { return a.begin == b.begin && a.end == b.end; }

// Whether the declarations cover `within` exactly, each part inside its own.
void checkDeclarations(std::string_view text, TextSpan within) {
    const auto list = qingwu::readDeclarationList(text, within);
    FUZZ_CHECK(!list.empty());
    size_t at = within.begin;
    for (size_t i = 0; i < list.size(); ++i) {
        const CssDeclaration& d = list[i];
        FUZZ_CHECK(d.whole.begin == at);
        FUZZ_CHECK(inside(d.code, d.whole) && inside(d.name, d.code) && inside(d.value, d.code));
        FUZZ_CHECK(!d.hasColon() || (text[d.colon] == ':' && d.name.end <= d.colon && d.colon < d.value.begin + 1));
        const bool last = i + 1 == list.size();
        FUZZ_CHECK(d.ended == !last);
        if (d.ended) FUZZ_CHECK(text[d.whole.end] == ';');
        // A declaration of the list is its piece read alone.
        const CssDeclaration alone = qingwu::readDeclaration(text, d.whole);
        FUZZ_CHECK(same(alone.code, d.code) && same(alone.name, d.name) && same(alone.value, d.value) &&
                   alone.colon == d.colon);
        at = d.whole.end + (d.ended ? 1 : 0);
    }
    FUZZ_CHECK(at == within.end);
}

bool onlyBlanksAndMarkers(std::string_view gap) {
    while (!gap.empty()) {
        if (qingwu::isCssBlank(gap.front())) gap.remove_prefix(1);
        else if (gap.starts_with("<!--")) gap.remove_prefix(4);
        else if (gap.starts_with("-->")) gap.remove_prefix(3);
        else return false;
    }
    return true;
}

std::optional<std::string_view> noWord(std::string_view) { return std::nullopt; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzzInput(data, size);
    checkDeclarations(input, {0, input.size()});

    const qingwu::CssSheet sheet = qingwu::readStyleSheet(input);
    size_t at = 0;
    for (const qingwu::CssItem& item : sheet.items) {
        FUZZ_CHECK(item.whole.begin >= at && item.whole.end <= input.size() && item.whole.begin < item.whole.end);
        FUZZ_CHECK(onlyBlanksAndMarkers(input.substr(at, item.whole.begin - at)));
        FUZZ_CHECK(item.prelude.empty() || inside(item.prelude, item.whole));
        FUZZ_CHECK(item.block.empty() || inside(item.block, item.whole));
        if (item.hasBlock()) {
            FUZZ_CHECK(input[item.block.begin] == '{' && item.block.end == item.whole.end);
            if (item.closed) FUZZ_CHECK(input[item.block.end - 1] == '}');
            checkDeclarations(input, item.blockContent());
        }
        at = item.whole.end;
    }
    FUZZ_CHECK(onlyBlanksAndMarkers(input.substr(at)));
    size_t commentEnd = 0;
    for (TextSpan c : sheet.comments) {
        FUZZ_CHECK(c.begin >= commentEnd && c.end <= input.size() && input.substr(c.begin).starts_with("/*"));
        commentEnd = c.end;
    }

    FUZZ_CHECK(qingwu::rewriteStyleAttribute(input, noWord, noWord) == input);
    return 0;
}
