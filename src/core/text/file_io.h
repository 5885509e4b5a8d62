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
};

// The file's bytes, or nothing with `error` set to the reason.
std::optional<std::string> readWholeFile(const std::string& path, std::string* error = nullptr);

// Writes `bytes` to a temporary file in the same folder, flushes it to disk
// and renames it over `path`.
FileResult writeFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace qingwu
