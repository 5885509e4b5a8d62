#include "project/contents_file.h"

#include <algorithm>

#include "text/text.h"

namespace qingwu {

namespace {

// The kind word the contents file uses; tables use "表格", not "高级表格".
std::string_view contentsWord(ComponentKind kind) { return kindInfo(kind).word; }

constexpr std::string_view kContentsWords[] = {"编辑框", "文本框", "表格"};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string contentsStartKey(ComponentKind kind, std::string_view tag) {
    std::string key(contentsWord(kind));
    key += tag;
    key += kStartKeyTail;
    return key;
}

std::string contentsEndKey(ComponentKind kind, std::string_view tag) {
    std::string key(contentsWord(kind));
    key += tag;
    key += kEndKeyTail;
    return key;
}

std::string contentsEntry(ComponentKind kind, std::string_view tag, std::string_view content) {
    std::string entry = contentsStartKey(kind, tag);
    entry += content;
    entry += contentsEndKey(kind, tag);
    return entry;
}

std::string tableCellText(const Component& table) {
    std::string text;
    for (int r = 0; r < table.rowCount; ++r) {
        for (int k = 0; k < table.columnCount; ++k) {
            text += table.cell(r, k);
            text += '-';
        }
        text += kCrLf;
    }
    return text;
}

std::vector<std::vector<std::string>> parseTableCells(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    for (std::string_view line : splitLines(text)) {
        std::vector<std::string> cells;
        size_t start = 0;
        for (;;) {
            size_t dash = line.find('-', start);
            if (dash == std::string_view::npos) {
                if (start < line.size()) cells.emplace_back(line.substr(start));
                break;
            }
            cells.emplace_back(line.substr(start, dash - start));
            start = dash + 1;
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

ContentsIndex::ContentsIndex(std::string_view contents) : text_(contents) {
    // Every start key ends with the same tail. A key with a numeric tag is
    // the longest run of digits before the tail plus the kind word before
    // that run: a shorter run would leave a digit, not the word's last
    // character, in front of it.
    for (size_t tail = text_.find(kStartKeyTail); tail != std::string_view::npos;
         tail = text_.find(kStartKeyTail, tail + 1)) {
        size_t digits = tail;
        while (digits > 0 && isDigit(text_[digits - 1])) --digits;
        for (std::string_view word : kContentsWords) {
            if (digits < word.size() || text_.substr(digits - word.size(), word.size()) != word) continue;
            size_t start = digits - word.size();
            std::string_view key = text_.substr(start, tail + kStartKeyTail.size() - start);
            firstKeyAt_.try_emplace(key, start);
        }
    }
}

size_t ContentsIndex::firstStartKey(std::string_view key) const {
    auto found = firstKeyAt_.find(key);
    if (found != firstKeyAt_.end()) return found->second;
    // Tags that are not plain numbers (hand-edited files) are looked up directly.
    const std::string_view tag = key.substr(0, key.size() - kStartKeyTail.size());
    const bool numericTag = std::any_of(std::begin(kContentsWords), std::end(kContentsWords), [&](std::string_view w) {
        return tag.starts_with(w) && std::all_of(tag.begin() + static_cast<long>(w.size()), tag.end(), isDigit);
    });
    return numericTag ? std::string_view::npos : text_.find(key);
}

std::string_view ContentsIndex::entry(ComponentKind kind, std::string_view tag) const {
    const std::string startKey = contentsStartKey(kind, tag);
    size_t start = firstStartKey(startKey);
    if (start == std::string_view::npos) return {};
    start += startKey.size();
    size_t end = text_.find(contentsEndKey(kind, tag), start);
    if (end == std::string_view::npos) return {};
    return text_.substr(start, end - start);
}

}  // namespace qingwu
