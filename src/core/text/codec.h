#pragma once
// The one file codec: every file the program reads or writes is GB18030 on
// disk and UTF-8 inside. GB18030 has the same bytes as GBK for every GBK
// character and still keeps any character GBK lacks, so nothing is lost.

#include <string>
#include <string_view>

namespace qingwu {

struct Decoded {
    std::string text;      // UTF-8; damaged sequences became U+FFFD
    bool damaged = false;  // true when the input held bytes that are not GB18030
};

// Never throws: every damaged byte sequence decodes to U+FFFD.
Decoded decodeFileText(std::string_view gb18030);

struct Encoded {
    std::string bytes;     // GB18030
    bool damaged = false;  // true when the input was not valid UTF-8 ("?" was written)
};

Encoded encodeFileText(std::string_view utf8);

// A web page from elsewhere: UTF-8 when its bytes are valid UTF-8 (a byte
// order mark dropped) or when its first 1024 bytes say charset=utf-8 (then
// damaged sequences become U+FFFD); GB18030 otherwise, like the program's
// own files.
Decoded decodePageText(std::string_view bytes);

}  // namespace qingwu
