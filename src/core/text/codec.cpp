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
    result.damaged = toUtf8.convert(gb18030, result.text, "\xEF\xBF\xBD");
    return result;
}

Encoded encodeFileText(std::string_view utf8) {
    thread_local Converter toGb("GB18030", "UTF-8");
    Encoded result;
    result.damaged = toGb.convert(utf8, result.bytes, "?");
    return result;
}

}  // namespace qingwu
