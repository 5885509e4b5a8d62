#pragma once
// Whole-file reading and writing. Every write that could lose the user's
// work goes through writeFileAtomically: a failed or interrupted write never
// destroys the file that was there before.

#include <optional>
#include <string>
#include <string_view>

namespace qingwu {

struct FileResult {
    bool ok = false;
    std::string error;  // the reason, in the user's words, when !ok
    // Not written only because the file written with it failed; it kept its
    // old bytes (see writeFilePairAtomically).
    bool keptForOther = false;
};

// The file's bytes, or nothing with `error` set to the reason.
std::optional<std::string> readWholeFile(const std::string& path, std::string* error = nullptr);

// What a write finds at its path. Only a regular file is ever replaced, or
// a new one made. A pipe (a FIFO, /dev/stdout into a pipe) or a terminal is
// streamed to, as a shell redirection would. Anything else — a device such
// as /dev/null or /dev/full, a socket, a folder, a loop of symbolic links —
// is refused and left alone.
enum class WriteTargetKind { NewFile, RegularFile, Stream, Refused };
struct WriteTarget {
    WriteTargetKind kind = WriteTargetKind::NewFile;
    std::string reason;  // why, when refused
};
WriteTarget writeTargetOf(const std::string& path);

// Writes `bytes` to `path` so that the file is either the old one or the
// new one, whatever happens (a pipe or a terminal is written to directly;
// what writeTargetOf refuses is refused): the bytes go into an unnamed file in the same
// folder (a hidden temporary file where the file system has no unnamed
// files), which gets a name only when it is complete and on disk, and is then
// renamed over `path`; the folder is flushed after the rename. A symbolic
// link is written through to its target; the replaced file's mode and, where
// allowed, its owner are kept. Hidden files that an earlier write left in
// the folder when its process was killed are removed first.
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
// first; if the second rename fails, the first file is put back.
struct PairResult {
    FileResult first;
    FileResult second;
};
PairResult writeFilePairAtomically(const std::string& firstPath, std::string_view firstBytes,
                                   const std::string& secondPath, std::string_view secondBytes);

}  // namespace qingwu
