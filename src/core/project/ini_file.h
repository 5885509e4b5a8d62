#pragma once
// A settings file in the INI form other tools write: "[section]" lines and
// "key=value" lines, GBK (GB18030) text, or UTF-8 after a byte-order mark.
// Values are read and set one at a time; setting a value changes that one
// line (or adds it), so every other line, comment and the order stay as
// they were, byte for byte. Any bytes read: lines that are neither sections
// nor keys are kept and ignored.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/file_io.h"

namespace qingwu {

class IniFile {
public:
    static IniFile parse(std::string_view bytes);

    // The value of the first line with this key in a section of this name
    // (names compared without the spaces around them); nothing when there
    // is none.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // Rewrites the line value() reads; without one, adds "key=value" at the
    // end of the section, or the section and the key at the end of the file.
    void setValue(std::string_view section, std::string_view key, std::string_view value);

    // The file's bytes: in the encoding and with the line ends it was read in
    // (CR LF for a new file).
    std::string bytes() const;

private:
    struct Place {
        size_t line = 0;
        bool found = false;
    };
    Place find(std::string_view section, std::string_view key) const;
    std::string decode(std::string_view raw) const;
    std::string encode(std::string_view text) const;

    void insertLine(size_t at, std::string text);

    std::vector<std::string> lines_;  // raw bytes, without line ends
    std::vector<std::string> texts_;  // the same lines decoded once, for lookups
    std::string lineEnd_ = "\r\n";
    bool utf8_ = false;  // the file began with a UTF-8 byte-order mark
    bool endsWithLineEnd_ = true;
};

// The settings file at path; a missing or unreadable file reads as empty.
IniFile readIniFile(const std::string& path);

// Writes the file through a temporary file renamed into place.
FileResult saveIniFile(const std::string& path, const IniFile& file);

}  // namespace qingwu
