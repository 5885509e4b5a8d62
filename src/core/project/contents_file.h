#pragma once
// The contents file (".JM"): the multi-line contents of edit boxes, text
// boxes and tables, each between a start key and an end key built from the
// kind word and the tag. Plain text, not enciphered.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/component.h"

namespace qingwu {

inline constexpr std::string_view kStartKeyTail = "kvotrep开始#￥%*";
inline constexpr std::string_view kEndKeyTail = "kvotrep结束#￥%*";

std::string contentsStartKey(ComponentKind kind, std::string_view tag);
std::string contentsEndKey(ComponentKind kind, std::string_view tag);

// Start key + content + end key (no line end).
std::string contentsEntry(ComponentKind kind, std::string_view tag, std::string_view content);

// A table's cells as the contents file keeps them: every cell followed by
// "-", every row ended by CR LF, over the table's row and column counts.
// What would cut a cell — "-", CR, LF — is written as the character
// reference a browser reads as that character ("&#45;", "&#13;", "&#10;"),
// and an "&" that would begin one of these as "&#38;", so every cell comes
// back as typed. A reader that does not know this still reads each cell
// whole, showing the reference, and the compiled page shows the character.
std::string tableCellText(const Component& table);

// The reverse: rows at CR LF, cells at "-", each cell's references read
// back; an empty piece after the last separator is no row or cell.
std::vector<std::vector<std::string>> parseTableCells(std::string_view text);

// Looks entries up in a contents text: the text between the end of the first
// occurrence of the start key and the first occurrence of the end key after
// it. Every key ends in one of two fixed tails, so one pass finds every tail;
// a lookup then only compares the text in front of the tails, hashed by the
// length of the key's kind word and tag. Looking up every entry of a large
// project, of a damaged file whose entries lack end keys, or of one whose
// tags are not numbers all stay linear. The hashes are built at the first
// lookup of each length, so one index is not for use by two threads at once.
class ContentsIndex {
public:
    explicit ContentsIndex(std::string_view contents);

    // Empty when the entry is missing or has no end key.
    std::string_view entry(ComponentKind kind, std::string_view tag) const;

private:
    // The keys whose kind word and tag have one length, by that text.
    struct KeysOfLength {
        std::unordered_map<std::string_view, size_t> firstStart;         // where its first start key begins
        std::unordered_map<std::string_view, std::vector<size_t>> ends;  // where its end keys begin, ascending
    };
    const KeysOfLength& keysOfLength(size_t length) const;

    std::string_view text_;
    std::vector<size_t> startTails_;  // where each start key's tail begins, ascending
    std::vector<size_t> endTails_;    // the same for the end keys
    mutable std::unordered_map<size_t, KeysOfLength> byLength_;
};

}  // namespace qingwu
