#pragma once
// Shared plumbing of qingwu-cli's commands: input and output files ("-" is
// standard input or output), and the one-line failure report.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/file_io.h"

namespace qingwu::cli {

using Args = std::vector<std::string>;  // the command's arguments, without its name

// Exit codes.
inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;
inline constexpr int kUsage = 2;

// Prints "qingwu-cli: FILE: REASON" to standard error; returns kFailed.
int fail(std::string_view file, std::string_view reason);

// Prints the usage text to standard error; returns kUsage.
int usageError(std::string_view message = {});

// The bytes of `path` ("-" reads standard input), or nothing after printing
// the failure line (also when it holds more than kReadLimit bytes). A named
// input may be a pipe or a device; a folder is refused.
std::optional<std::string> readInput(const std::string& path);

// Writes `bytes` whole to `path` ("-" is standard output). A file is written
// to a temporary file and renamed into place, so a failure leaves no partial
// output. Prints the failure line and returns false on failure.
bool writeOutput(const std::string& path, std::string_view bytes);

// A text input file (GB18030) decoded to UTF-8 with line ends made CR LF, as
// pasting it into a code editor would. Damaged bytes are a failure.
std::optional<std::string> readTextInput(const std::string& path);

// UTF-8 text written as GB18030.
bool writeTextOutput(const std::string& path, std::string_view text);

// Whether `out` is the same file as one of `inputs` (by device and inode,
// so a symbolic or hard link to an input counts too); prints the failure
// line when it is. "-" and files that do not exist yet are never the same.
bool writesOverInput(const std::string& out, std::initializer_list<std::string_view> inputs);

// Takes every `flag` (such as "--standard") out of `args`; whether there was one.
bool takeFlag(Args& args, std::string_view flag);

// The size of a file, when it is one.
std::optional<std::uint64_t> fileSize(const std::string& path);

}  // namespace qingwu::cli
