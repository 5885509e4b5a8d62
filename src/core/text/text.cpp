#include "text/text.h"

#include <algorithm>
#include <array>
#include <climits>
#include <unordered_map>

#include "text/codec.h"

namespace qingwu {

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(kCrLf, start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + kCrLf.size();
    }
    return lines;
}

std::string_view takeLine(std::string_view& text) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

namespace {

// Where the first line end that is not CR LF starts (npos when every one is).
size_t firstBareLineEnd(std::string_view text) {
    const char* p = text.data();
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        if (p[i] == '\n') return i;
        if (p[i] == '\r') {
            if (i + 1 < n && p[i + 1] == '\n') ++i;
            else return i;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::string toCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    // Copied in runs between the line ends.
    size_t from = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') continue;
        out.append(text.substr(from, i - from));
        out += kCrLf;
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        from = i + 1;
    }
    out.append(text.substr(std::min(from, text.size())));
    return out;
}

std::string toCrLfReusing(std::string&& text) {
    // Text whose lines all end CR LF already is kept, not copied.
    if (firstBareLineEnd(text) == std::string_view::npos) return std::move(text);
    return toCrLf(std::string_view(text));
}

std::string colourText(std::uint32_t bgr) {
    static constexpr char hex[] = "0123456789ABCDEF";
    const unsigned channels[3] = {bgr & 0xFFu, (bgr >> 8) & 0xFFu, (bgr >> 16) & 0xFFu};
    std::string out = "#";
    for (unsigned c : channels) {
        out.push_back(hex[c >> 4]);
        out.push_back(hex[c & 0xF]);
    }
    return out;
}

std::int32_t parseNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<std::int32_t>(value);
}

std::string_view trimSpaces(std::string_view text) {
    size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    size_t e = text.find_last_not_of(' ');
    return text.substr(b, e - b + 1);
}

namespace {

// The two-byte codes of the old code page that become ASCII, decoded once
// through the file codec so the table is the codec's own, not typed by hand.
struct HalfWidthTable {
    std::unordered_map<char32_t, char> characters;
    // The lead bytes (0xE0-0xEF) of the characters above: a character under
    // any other lead, as every CJK ideograph, is passed without a lookup.
    std::array<bool, 16> leads{};
};

HalfWidthTable buildHalfWidthTable() {
    HalfWidthTable halfWidth;
    std::unordered_map<char32_t, char>& table = halfWidth.characters;
    auto add = [&](unsigned char lead, unsigned char trail, char ascii) {
        const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        Decoded d = decodeFileText(std::string_view(bytes, 2));
        if (d.damaged) return;
        // The decoded character is a single UTF-8 sequence.
        const auto* s = reinterpret_cast<const unsigned char*>(d.text.data());
        char32_t cp = 0;
        if (d.text.size() == 2) cp = ((s[0] & 0x1Fu) << 6) | (s[1] & 0x3Fu);
        else if (d.text.size() == 3) cp = ((s[0] & 0x0Fu) << 12) | ((s[1] & 0x3Fu) << 6) | (s[2] & 0x3Fu);
        else return;
        table.emplace(cp, ascii);
        if (d.text.size() == 3) halfWidth.leads[s[0] & 0x0Fu] = true;
    };
    for (unsigned trail = 0xA1; trail <= 0xFE; ++trail)
        add(0xA3, static_cast<unsigned char>(trail), static_cast<char>(0x21 + (trail - 0xA1)));
    add(0xA1, 0xA1, ' ');
    add(0xA1, 0xAB, '~');
    add(0xA1, 0xEE, '*');
    add(0xA1, 0xEF, '*');
    return halfWidth;
}

}  // namespace

std::string toHalfWidth(std::string_view text) {
    std::string out;
    appendHalfWidth(out, text);
    return out;
}

void appendHalfWidth(std::string& out, std::string_view text) {
    static const HalfWidthTable halfWidth = buildHalfWidthTable();
    const std::unordered_map<char32_t, char>& table = halfWidth.characters;
    out.reserve(out.size() + text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    // Every character in the table takes three bytes in UTF-8, and all else
    // passes as it stands: the text is copied in runs between the characters
    // that fold. (A folding character never starts inside another
    // character: its bytes after the first are continuation bytes.)
    size_t copied = 0;
    for (size_t i = 0; i + 2 < n; ++i) {
        const unsigned char c = s[i];
        if ((c & 0xF0u) != 0xE0u || !halfWidth.leads[c & 0x0Fu]) continue;
        if ((s[i + 1] & 0xC0u) != 0x80u || (s[i + 2] & 0xC0u) != 0x80u) continue;
        const char32_t cp = ((c & 0x0Fu) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu);
        const auto it = table.find(cp);
        if (it == table.end()) continue;
        out.append(text.substr(copied, i - copied));
        out.push_back(it->second);
        i += 2;
        copied = i + 1;
    }
    out.append(text.substr(copied));
}

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

namespace {
int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
}  // namespace

std::string percentDecoded(std::string_view address) {
    std::string out;
    out.reserve(address.size());
    for (size_t i = 0; i < address.size(); ++i) {
        if (address[i] == '%' && i + 2 < address.size() && hexDigitValue(address[i + 1]) >= 0 &&
            hexDigitValue(address[i + 2]) >= 0) {
            out += static_cast<char>(hexDigitValue(address[i + 1]) * 16 + hexDigitValue(address[i + 2]));
            i += 2;
        } else {
            out += address[i];
        }
    }
    return out;
}

bool hasUrlScheme(std::string_view address) {
    size_t i = 0;
    while (i < address.size() && (isAsciiLetter(address[i]) || (i > 0 && ((address[i] >= '0' && address[i] <= '9') ||
                                                                           address[i] == '+' || address[i] == '-' ||
                                                                           address[i] == '.'))))
        ++i;
    return i >= 2 && i < address.size() && address[i] == ':';
}

}  // namespace qingwu
