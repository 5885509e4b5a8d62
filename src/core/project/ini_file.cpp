/*
 * Reads and edits an INI file while keeping its bytes: the line end of its first line, whether it
 * ends with one, a UTF-8 byte order mark, and every line not touched. lines_ holds each line's raw
 * bytes and texts_ its decoded text, index for index; every change writes both. A file with the
 * mark is UTF-8, and any other is decoded and encoded by the file-text codec, so bytes() writes
 * the lines back in the file's own encoding.
 */
#include "project/ini_file.h"

#include "text/codec.h"
#include "text/text.h"

namespace qingwu {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The section a "[name]" line opens, or nothing for any other line.
std::optional<std::string_view> sectionOf(std::string_view line) {
    // Text after the closing "]" is ignored: "[a] x" opens "a", and "[]" opens a section with an
    // empty name.
    line = trimmed(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    const size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return trimmed(line.substr(1, close - 1));
}

bool isComment(std::string_view line) {
    line = trimmed(line);
    return !line.empty() && (line.front() == ';' || line.front() == '#');
}

// The key of a "key=value" line, or nothing.
std::optional<std::string_view> keyOf(std::string_view line) {
    // A comment or section line with an "=" in it is never a key.
    if (isComment(line) || sectionOf(line)) return std::nullopt;
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return trimmed(line.substr(0, equals));
}

}  // namespace

IniFile IniFile::parse(std::string_view bytes) {
    IniFile file;
    if (bytes.starts_with(kByteOrderMark)) {
        file.utf8_ = true;
        bytes.remove_prefix(kByteOrderMark.size());
    }
    // With no line end in the file, lineEnd_ keeps its initial value. An empty file counts as
    // ending with a line end.
    const size_t firstEnd = bytes.find('\n');
    if (firstEnd != std::string_view::npos) file.lineEnd_ = firstEnd > 0 && bytes[firstEnd - 1] == '\r' ? "\r\n" : "\n";
    file.endsWithLineEnd_ = bytes.empty() || bytes.back() == '\n';
    while (!bytes.empty()) file.lines_.emplace_back(takeLine(bytes));
    file.texts_.reserve(file.lines_.size());
    for (const std::string& line : file.lines_) file.texts_.push_back(file.decode(line));
    return file;
}

std::string IniFile::decode(std::string_view raw) const {
    return utf8_ ? std::string(raw) : decodeFileText(raw).text;
}

std::string IniFile::encode(std::string_view text) const {
    return utf8_ ? std::string(text) : encodeFileText(text).bytes;
}

// inSection is set again at every header, so a later section repeating the name is searched too.
// The first matching key wins, and names and keys are compared after trimming, with case kept.
IniFile::Place IniFile::find(std::string_view section, std::string_view key) const {
    bool inSection = false;
    for (size_t i = 0; i < texts_.size(); ++i) {
        const std::string& line = texts_[i];
        if (const auto name = sectionOf(line)) {
            inSection = *name == trimmed(section);
            continue;
        }
        if (!inSection) continue;
        if (const auto lineKey = keyOf(line); lineKey && *lineKey == trimmed(key)) return {i, true};
    }
    return {};
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    const Place place = find(section, key);
    if (!place.found) return std::nullopt;
    const std::string& line = texts_[place.line];
    // The value is everything after the first "=", trimmed, so "a = b=c" gives "b=c".
    return std::string(trimmed(std::string_view(line).substr(line.find('=') + 1)));
}

void IniFile::setValue(std::string_view section, std::string_view key, std::string_view value) {
    // A replaced line loses its former spacing; the key is trimmed, while the value is written
    // exactly as given.
    const std::string newText = std::string(trimmed(key)) + "=" + std::string(value);
    if (const Place place = find(section, key); place.found) {
        lines_[place.line] = encode(newText);
        texts_[place.line] = newText;
        return;
    }
    // The end of the first section of that name: after its last key or
    // comment, before the blank lines that part it from the next section.
    std::optional<size_t> sectionLine;
    size_t insertAt = 0;
    for (size_t i = 0; i < texts_.size(); ++i) {
        const std::string& line = texts_[i];
        const auto name = sectionOf(line);
        // Only the first section of the name is extended. With "[a]", "x=1", "" and "[b]",
        // insertAt ends at 2, so the new key goes before the blank line.
        if (name && sectionLine) break;
        if (name && *name == trimmed(section)) {
            sectionLine = i;
            insertAt = i + 1;
        } else if (sectionLine && !trimmed(line).empty()) {
            insertAt = i + 1;
        }
    }
    if (sectionLine) {
        insertLine(insertAt, newText);
        return;
    }
    // A missing section is appended, header first, at the end of the file.
    insertLine(lines_.size(), "[" + std::string(trimmed(section)) + "]");
    insertLine(lines_.size(), newText);
}

void IniFile::insertLine(size_t at, std::string text) {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), encode(text));
    texts_.insert(texts_.begin() + static_cast<std::ptrdiff_t>(at), std::move(text));
}

std::string IniFile::bytes() const {
    std::string out(utf8_ ? kByteOrderMark : std::string_view{});
    for (size_t i = 0; i < lines_.size(); ++i) {
        out += lines_[i];
        // The last line gets a line end only if the file had one, so appended lines keep a file
        // without a final line end as it was.
        if (i + 1 < lines_.size() || endsWithLineEnd_) out += lineEnd_;
    }
    return out;
}

IniFile readIniFile(const std::string& path) {
    // A file that cannot be read is parsed as empty, so setValue on it builds a new file from
    // nothing.
    const std::optional<std::string> bytes = readWholeFile(path);
    return IniFile::parse(bytes.value_or(std::string{}));
}

FileResult saveIniFile(const std::string& path, const IniFile& file) { return writeFileAtomically(path, file.bytes()); }

}  // namespace qingwu
