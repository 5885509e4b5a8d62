#pragma once
// The journal of a pair write (see writeFilePairAtomically): a small file
// beside the first of two files that are replaced together, written before
// the first rename and removed after the second. It names, for each of the
// two files, its target, the hidden file holding its new bytes and that
// file's inode, and the kept link to its old file and that file's inode
// (0: there was no old file). A process stopped between the two renames
// leaves it behind, and the next write or open settles the pair from it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qingwu {

// The program's own hidden names. A temporary file's name carries the
// writing process and the file's own inode number; a kept link and a
// journal carry the process.
inline constexpr std::string_view kHiddenPrefix = ".qingwu-";
inline constexpr std::string_view kTempPrefix = ".qingwu-tmp-";
inline constexpr std::string_view kKeptPrefix = ".qingwu-kept-";
inline constexpr std::string_view kJournalPrefix = ".qingwu-pair-";

struct PairJournalEntry {
    std::string target;
    std::string temp;
    std::uint64_t tempInode = 0;
    std::string kept;  // empty when there was no old file
    std::uint64_t keptInode = 0;

    bool operator==(const PairJournalEntry&) const = default;
};
using PairJournal = std::array<PairJournalEntry, 2>;

// The journal's bytes: a first line only this program writes, then each
// field as its length in decimal, ":", its bytes and a line end, so any
// file name reads back whole.
std::string pairJournalText(const PairJournal& journal);

// The journal in `text`, or nothing when it is not exactly one written by
// pairJournalText whose new and kept files carry the program's own hidden
// names (only those are ever renamed or removed through a journal).
std::optional<PairJournal> readPairJournal(std::string_view text);

}  // namespace qingwu
