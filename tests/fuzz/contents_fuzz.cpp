// The contents file (.JM): every lookup of the index gives what a plain
// search of the text gives (the first start key, then the first end key
// after it), and the table cells parse from whatever an entry holds.
// The input's first line lists extra tags to look up, "|" between them.

#include <string>
#include <vector>

#include "fuzz_check.h"
#include "project/contents_file.h"

namespace {

std::string_view plainSearch(std::string_view text, qingwu::ComponentKind kind, std::string_view tag) {
    const std::string startKey = qingwu::contentsStartKey(kind, tag);
    size_t start = text.find(startKey);
    if (start == std::string_view::npos) return {};
    start += startKey.size();
    const size_t end = text.find(qingwu::contentsEndKey(kind, tag), start);
    if (end == std::string_view::npos) return {};
    return text.substr(start, end - start);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = fuzzInput(data, size);
    const size_t newline = input.find('\n');
    const std::string_view tagLine = newline == std::string_view::npos ? std::string_view{} : input.substr(0, newline);

    std::vector<std::string> tags = {"", "0", "1", "2", "3", "12", "007"};
    for (size_t start = 0; start <= tagLine.size() && tags.size() < 40;) {
        size_t bar = tagLine.find('|', start);
        if (bar == std::string_view::npos) bar = tagLine.size();
        tags.emplace_back(tagLine.substr(start, bar - start));
        start = bar + 1;
    }

    const qingwu::ContentsIndex index(input);
    for (qingwu::ComponentKind kind :
         {qingwu::ComponentKind::EditBox, qingwu::ComponentKind::TextBox, qingwu::ComponentKind::Table}) {
        for (const std::string& tag : tags) {
            const std::string_view entry = index.entry(kind, tag);
            const std::string_view expected = plainSearch(input, kind, tag);
            FUZZ_CHECK(entry == expected);
            FUZZ_CHECK(entry.empty() || (entry.data() >= input.data() && entry.data() + entry.size() <= input.data() + input.size()));
            if (kind == qingwu::ComponentKind::Table) (void)qingwu::parseTableCells(entry);
        }
    }
    return 0;
}
