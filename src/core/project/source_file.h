#pragma once
// Language source files (".汀CSS", ".汀JS", ".汀ASP", ".汀VS", ".汀PHP"): the
// editor's text in GB18030, enciphered as a whole with the project cipher.
// No header, no marker.

#include <string>
#include <string_view>

#include "text/file_io.h"

namespace qingwu {

// The file's bytes for an editor text (UTF-8).
std::string sourceFileBytes(std::string_view editorText);

struct SourceText {
    std::string text;             // UTF-8; empty when the file did not decipher
    bool undecipherable = false;  // the file held bytes, but not a source file's
    bool damagedText = false;     // some bytes were not GB18030 and read as U+FFFD
};

SourceText readSourceText(std::string_view fileBytes);

FileResult saveSourceFile(const std::string& path, std::string_view editorText);

struct SourceLoad {
    bool ok = false;     // the file could be read
    std::string error;   // why not
    SourceText source;
};

SourceLoad loadSourceFile(const std::string& path);

}  // namespace qingwu
