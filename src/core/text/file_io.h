#pragma once
// Whole-file reading and writing. Every write that could lose the user's
// work goes through writeFileAtomically: a failed or interrupted write never
// destroys the file that was there before.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qingwu {

struct FileResult {
    bool ok = false;
    std::string error;  // the reason, in the user's words, when !ok
    // Not written only because the file written with it failed; it kept its
    // old bytes (see writeFilePairAtomically).
    bool keptForOther = false;
};

// The most any read takes in: a page, a project or a contents file is far
// smaller, and an endless stream (/dev/zero) stops here.
inline constexpr size_t kReadLimit = size_t{256} << 20;

// What a read accepts besides a regular file. A file the program finds by
// itself (the contents file beside a project) or one picked in the window is
// read only when it is a regular file: a FIFO would wait for a writer that
// never comes, a device may never end. A file the user names on the command
// line may also be a stream (a pipe, /dev/stdin), as for any filter.
enum class ReadKinds { RegularFiles, AlsoStreams };

// The file's bytes, or nothing with `error` set to the reason: also a folder,
// more than kReadLimit bytes, or (with RegularFiles) anything not a regular
// file, which is never even waited on.
std::optional<std::string> readWholeFile(const std::string& path, std::string* error = nullptr,
                                         ReadKinds kinds = ReadKinds::RegularFiles);

// An open descriptor read to its end, with the same bound.
std::optional<std::string> readWholeDescriptor(int fd, std::string* error = nullptr);

// What a write finds at its path. Only a regular file is ever replaced, or
// a new one made. A pipe (a FIFO) or a terminal is streamed to, as a shell
// redirection would; a FIFO nobody reads is refused at once rather than
// waited on. A path naming a descriptor the caller opened (/dev/stdout,
// /dev/fd/N) is written through that descriptor, whatever it is open on:
// the caller chose it, and `>> log` must keep the log's earlier lines.
// Anything else — a device such as /dev/null or /dev/full, a socket, a
// folder, a loop of symbolic links — is refused and left alone.
enum class WriteTargetKind { NewFile, RegularFile, Stream, Descriptor, Refused };
struct WriteTarget {
    WriteTargetKind kind = WriteTargetKind::NewFile;
    std::string reason;  // why, when refused
    int descriptor = -1;  // the descriptor, for Descriptor
};
WriteTarget writeTargetOf(const std::string& path);

// Writes `bytes` to `path` so that the file is either the old one or the
// new one, whatever happens (a pipe or a terminal is written to directly;
// what writeTargetOf refuses is refused): the bytes go into an unnamed file in the same
// folder (a hidden temporary file where the file system has no unnamed
// files), which gets a name only when it is complete and on disk, and is then
// renamed over `path`; the folder is flushed after the rename. A symbolic
// link is written through to its target; the replaced file's mode and, where
// allowed, its owner are kept. What an earlier write into the folder left
// when its process was killed is settled first (settleInterruptedWrites).
FileResult writeFileAtomically(const std::string& path, std::string_view bytes);

// The same in two steps, so that several files can be replaced together:
// prepareFile writes the complete new file beside its target under a hidden
// name; commitFile renames it into place; discardFile removes it. Only
// regular files (or new ones) are prepared.
struct PreparedFile {
    std::string target;  // the file to replace (symbolic links followed)
    std::string temp;    // the complete new file, empty once committed or discarded
    FileResult result;   // whether preparing worked
};
PreparedFile prepareFile(const std::string& path, std::string_view bytes);
FileResult commitFile(PreparedFile& file);
void discardFile(PreparedFile& file);

// Replaces both files or neither: both new files are written completely
// first; if the second rename fails, the first file is put back. Before the
// first rename a small journal beside the first file names both new files
// and a kept link to each old one; it goes once both are in place. A process
// stopped between the two renames thus leaves a journal, and the next write
// into the folder or the next open (settleInterruptedWrites) finishes the
// pair.
struct PairResult {
    FileResult first;
    FileResult second;
};
PairResult writeFilePairAtomically(const std::string& firstPath, std::string_view firstBytes,
                                   const std::string& secondPath, std::string_view secondBytes);

// Settles what writes into the folder of `path` left when their process was
// stopped (a process still running is left alone). A pair stopped between
// its renames is completed with its new file that was not yet renamed; if
// that file is gone, the old pair is brought back from its kept links; if
// neither can be done, everything stays and the note says so. Then the
// program's own leftovers go: a temporary file only when its name carries its
// own inode number (which no other file's name does by chance) and it has no
// other name, kept links and journals only through a journal of ours. Any
// other file, however it is named, is never removed. Gives one line per pair
// it found, for the user.
std::vector<std::string> settleInterruptedWrites(const std::string& path);

// For tests: called between the two renames of every pair write, so a test
// can stop a process exactly there.
void setPairWriteStop(void (*stop)());

}  // namespace qingwu
