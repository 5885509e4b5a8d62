#include "text/codec.h"

#include <cerrno>
#include <iconv.h>

namespace qingwu {
namespace {

// One conversion descriptor per direction and thread; opening one is slow
// compared with converting a short text.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts `in`; each byte iconv cannot take is skipped and `replacement`
    // written instead. Returns whether any byte was replaced.
    bool convert(std::string_view in, std::string& out, std::string_view replacement) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {  // no codec at all: keep ASCII only
            bool bad = false;
            for (char c : in) {
                if (static_cast<unsigned char>(c) < 0x80) out.push_back(c);
                else { out.append(replacement); bad = true; }
            }
            return bad;
        }
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        bool damaged = false;
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        out.reserve(out.size() + in.size() * 3 / 2 + 16);
        char buffer[16384];
        while (srcLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, static_cast<size_t>(dst - buffer));
            if (rc != static_cast<size_t>(-1)) continue;
            if (errno == E2BIG) continue;
            // EILSEQ (invalid) or EINVAL (cut short at the end): replace one byte.
            damaged = true;
            out.append(replacement);
            ++src;
            --srcLeft;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
        out.append(buffer, static_cast<size_t>(dst - buffer));
        return damaged;
    }

private:
    iconv_t cd_;
};

}  // namespace

Decoded decodeFileText(std::string_view gb18030) {
    thread_local Converter toUtf8("UTF-8", "GB18030");
    Decoded result;
    result.encoding = "GB18030";
    result.damaged = toUtf8.convert(gb18030, result.text, "\xEF\xBF\xBD");
    return result;
}

Encoded encodeFileText(std::string_view utf8) {
    thread_local Converter toGb("GB18030", "UTF-8");
    Encoded result;
    result.damaged = toGb.convert(utf8, result.bytes, "?");
    return result;
}

namespace {

// The length of the UTF-8 sequence at `at`, 0 when it is not a valid one
// (overlong forms, surrogates and values beyond U+10FFFF included).
size_t utf8SequenceAt(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b = byte(at);
    if (b < 0x80) return 1;
    size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
    if (length == 0 || b > 0xF4 || at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    const unsigned char second = byte(at + 1);
    if (b == 0xE0 && second < 0xA0) return 0;  // overlong
    if (b == 0xED && second > 0x9F) return 0;  // surrogate
    if (b == 0xF0 && second < 0x90) return 0;  // overlong
    if (b == 0xF4 && second > 0x8F) return 0;  // beyond U+10FFFF
    return length;
}

Decoded utf8WithReplacements(std::string_view bytes) {
    Decoded out;
    out.text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        const size_t n = utf8SequenceAt(bytes, i);
        if (n == 0) {
            out.text += "\xEF\xBF\xBD";
            out.damaged = true;
            ++i;
        } else {
            out.text.append(bytes.substr(i, n));
            i += n;
        }
    }
    return out;
}

bool isLabelCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == ':';
}

// The encoding a page's first 1024 bytes declare, as written (lower case),
// or empty.
std::string declaredPageCharset(std::string_view bytes) {
    std::string head(bytes.substr(0, 1024));
    for (char& c : head)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (size_t at = head.find("charset"); at != std::string::npos; at = head.find("charset", at + 7)) {
        size_t value = head.find_first_not_of(" \t\r\n", at + 7);
        if (value == std::string::npos || head[value] != '=') continue;
        value = head.find_first_not_of(" \t\r\n\"'", value + 1);
        if (value == std::string::npos) continue;
        size_t end = value;
        while (end < head.size() && isLabelCharacter(head[end])) ++end;
        if (end > value) return head.substr(value, end - value);
    }
    return {};
}

Decoded windows1252Text(std::string_view bytes) {
    Decoded d;
    d.encoding = "WINDOWS-1252";
    d.text.reserve(bytes.size() + bytes.size() / 4);
    for (char b : bytes) appendUtf8(d.text, windows1252Character(static_cast<unsigned char>(b)));
    return d;
}

// Whether bytes that are no UTF-8 read as Chinese GB18030 text: no damaged
// sequence, and fewer than half of its two-byte characters end in an ASCII
// byte. In Latin-1 text an accented letter is mostly followed by an ASCII
// letter, which GB18030 takes for the second byte of a rare character (or,
// followed by a blank or a stop, of none); simplified Chinese text lies
// almost whole in the GB2312 area (both bytes 0xA1-0xFE), and traditional
// text in GBK ends about a third of its characters in an ASCII byte.
bool readsAsChinese(std::string_view bytes) {
    size_t pairs = 0, asciiEnded = 0;
    for (size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        if (b == 0x80 || b == 0xFF || i + 1 >= bytes.size()) return false;
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        if (second >= 0x30 && second <= 0x39) {  // a four-byte character
            if (i + 3 >= bytes.size()) return false;
            const auto third = static_cast<unsigned char>(bytes[i + 2]);
            const auto fourth = static_cast<unsigned char>(bytes[i + 3]);
            if (third < 0x81 || third > 0xFE || fourth < 0x30 || fourth > 0x39) return false;
            i += 4;
            continue;
        }
        if (second < 0x40 || second == 0x7F || second == 0xFF) return false;
        ++pairs;
        if (second < 0x80) ++asciiEnded;
        i += 2;
    }
    return asciiEnded * 2 < pairs || pairs == 0;
}

Decoded decodeWith(const std::string& encoding, std::string_view bytes) {
    if (encoding == "WINDOWS-1252") return windows1252Text(bytes);
    if (encoding == "UTF-8") {
        Decoded d = utf8WithReplacements(bytes);
        d.encoding = encoding;
        return d;
    }
    if (encoding == "GB18030") return decodeFileText(bytes);
    Converter converter("UTF-8", encoding.c_str());
    Decoded d;
    d.encoding = encoding;
    d.damaged = converter.convert(bytes, d.text, "\xEF\xBF\xBD");
    return d;
}

}  // namespace

std::string encodingOfLabel(std::string_view label) {
    std::string name;
    for (char c : label) name += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    if (name.empty()) return {};
    // The labels browsers read otherwise than iconv would.
    if (name == "UTF8" || name == "UTF-8" || name.starts_with("UTF-16") || name == "UNICODE-1-1-UTF-8") return "UTF-8";
    if (name == "GBK" || name == "GB2312" || name == "X-GBK" || name == "GB_2312-80" || name == "CHINESE" ||
        name == "CSGB2312" || name == "GB18030" || name == "ISO-IR-58")
        return "GB18030";
    if (name == "ISO-8859-1" || name == "LATIN1" || name == "US-ASCII" || name == "ASCII" || name == "ISO8859-1" ||
        name == "L1" || name == "CP819" || name == "ISO_8859-1")
        return "WINDOWS-1252";
    if (name == "X-SJIS" || name == "SJIS" || name == "MS_KANJI") return "SHIFT_JIS";
    if (name == "KS_C_5601-1987" || name == "WINDOWS-949") return "EUC-KR";
    iconv_t cd = iconv_open("UTF-8", name.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    iconv_close(cd);
    return name;
}

Decoded decodePageText(std::string_view bytes) {
    struct Mark {
        std::string_view bytes;
        const char* encoding;
    };
    // UTF-32 before UTF-16: its little-endian mark starts with UTF-16's.
    static constexpr Mark kMarks[] = {{"\xEF\xBB\xBF", "UTF-8"},
                                      {std::string_view("\xFF\xFE\x00\x00", 4), "UTF-32LE"},
                                      {std::string_view("\x00\x00\xFE\xFF", 4), "UTF-32BE"},
                                      {"\xFF\xFE", "UTF-16LE"},
                                      {"\xFE\xFF", "UTF-16BE"}};
    for (const Mark& m : kMarks)
        if (bytes.starts_with(m.bytes)) return decodeWith(m.encoding, bytes.substr(m.bytes.size()));
    const std::string declared = encodingOfLabel(declaredPageCharset(bytes));
    if (!declared.empty()) return decodeWith(declared, bytes);
    Decoded utf8 = utf8WithReplacements(bytes);
    if (!utf8.damaged) {
        utf8.encoding = "UTF-8";
        return utf8;
    }
    return readsAsChinese(bytes) ? decodeFileText(bytes) : windows1252Text(bytes);
}

char32_t windows1252Character(unsigned char byte) {
    static constexpr char32_t kHigh[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    return byte >= 0x80 && byte <= 0x9F ? kHigh[byte - 0x80] : byte;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace qingwu
