/*
 * Builds and reads the contents file: key strings made from a kind word, a tag and one of two
 * fixed tails; table cells escaped into dash-separated rows; and an index that finds entries in a
 * large contents text. contentsEntry composes the same two keys that ContentsIndex::entry later
 * looks for, and tableCellText writes the form that parseTableCells reads back. The index keeps
 * only a view of the contents, so that text must outlive it.
 */
#include "project/contents_file.h"

#include <algorithm>
#include <utility>

#include "text/text.h"

namespace qingwu {

namespace {

// The kind word the contents file uses; tables use "表格", not "高级表格".
std::string_view contentsWord(ComponentKind kind) { return kindInfo(kind).word; }

// The characters that would cut a cell, and their references.
constexpr std::pair<char, std::string_view> kCellReferences[] = {
    {'-', "&#45;"}, {'\r', "&#13;"}, {'\n', "&#10;"}, {'&', "&#38;"}};

// The reference that begins at `at`, if one of ours does.
const std::pair<char, std::string_view>* referenceAt(std::string_view text, size_t at) {
    // Matches any reference at `at`, including "&#38;" itself, so a typed "&#38;" is escaped as
    // well and round-trips.
    for (const auto& r : kCellReferences)
        if (text.substr(at).starts_with(r.second)) return &r;
    return nullptr;
}

// A typed "-", CR or LF always becomes its reference. A typed "&" is escaped only where a
// reference follows it: "a-b" gives "a&#45;b", and "&#45;" gives "&#38;#45;", which cellFromFile
// reads back as "&#45;".
std::string cellToFile(std::string_view cell) {
    std::string out;
    out.reserve(cell.size());
    for (size_t i = 0; i < cell.size(); ++i) {
        const char c = cell[i];
        // An "&" is written as a reference only where it would be read as one.
        const bool cuts = c == '-' || c == '\r' || c == '\n' || (c == '&' && referenceAt(cell, i));
        if (!cuts) {
            out += c;
            continue;
        }
        // The reference is found by its character; "cuts" ensures one entry matches.
        for (const auto& r : kCellReferences)
            if (r.first == c) out += r.second;
    }
    return out;
}

// Any of the four references anywhere in the text is read as its character; every other byte is
// copied, so a stray "&" is kept as it is.
std::string cellFromFile(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (const auto* r = referenceAt(text, i)) {
            out += r->first;
            i += r->second.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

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
            text += cellToFile(table.cell(r, k));
            text += '-';
        }
        text += kCrLf;
    }
    return text;
}

// In "a--b-" a dash followed by nothing ends the line without a cell, but two dashes in a row
// still give an empty cell: "a", "", "b".
std::vector<std::vector<std::string>> parseTableCells(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    for (std::string_view line : splitLines(text)) {
        std::vector<std::string> cells;
        size_t start = 0;
        for (;;) {
            size_t dash = line.find('-', start);
            if (dash == std::string_view::npos) {
                if (start < line.size()) cells.push_back(cellFromFile(line.substr(start)));
                break;
            }
            cells.push_back(cellFromFile(line.substr(start, dash - start)));
            start = dash + 1;
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

namespace {

// Each search restarts one byte after the last hit, so overlapping hits are also found, in
// ascending order.
std::vector<size_t> occurrences(std::string_view text, std::string_view tail) {
    std::vector<size_t> at;
    for (size_t found = text.find(tail); found != std::string_view::npos; found = text.find(tail, found + 1))
        at.push_back(found);
    return at;
}

}  // namespace

ContentsIndex::ContentsIndex(std::string_view contents)
    : text_(contents), startTails_(occurrences(contents, kStartKeyTail)), endTails_(occurrences(contents, kEndKeyTail)) {}

// A key's name is the `length` bytes just before a tail; a tail nearer the start than `length`
// cannot carry a name of that length. try_emplace on firstStart ignores later start keys of the
// same name.
const ContentsIndex::KeysOfLength& ContentsIndex::keysOfLength(size_t length) const {
    auto [keys, isNew] = byLength_.try_emplace(length);
    if (!isNew) return keys->second;
    // In text order, so the first start key of a name is the one kept and
    // each name's end keys come out ascending.
    for (size_t tail : startTails_)
        if (tail >= length) keys->second.firstStart.try_emplace(text_.substr(tail - length, length), tail - length);
    for (size_t tail : endTails_)
        if (tail >= length) keys->second.ends[text_.substr(tail - length, length)].push_back(tail - length);
    return keys->second;
}

std::string_view ContentsIndex::entry(ComponentKind kind, std::string_view tag) const {
    std::string name(contentsWord(kind));
    name += tag;
    const KeysOfLength& keys = keysOfLength(name.size());
    const auto start = keys.firstStart.find(name);
    if (start == keys.firstStart.end()) return {};
    const size_t contentStart = start->second + name.size() + kStartKeyTail.size();
    const auto ends = keys.ends.find(name);
    if (ends == keys.ends.end()) return {};
    // The first end key of this name that begins at or after the content's start. One beginning
    // exactly there gives empty content; end keys before the start key are skipped.
    const auto end = std::lower_bound(ends->second.begin(), ends->second.end(), contentStart);
    if (end == ends->second.end()) return {};
    return text_.substr(contentStart, *end - contentStart);
}

}  // namespace qingwu
