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
    std::string encoding;  // the encoding it was read as ("GB18030", "UTF-8", "WINDOWS-1252", ...)
};

// Never throws: every damaged byte sequence decodes to U+FFFD.
Decoded decodeFileText(std::string_view gb18030);

struct Encoded {
    std::string bytes;     // GB18030
    bool damaged = false;  // true when the input was not valid UTF-8 ("?" was written)
};

Encoded encodeFileText(std::string_view utf8);

// A web page from elsewhere, read as a browser would: by its byte order
// mark (UTF-8, UTF-16, UTF-32) when it starts with one; else by the
// encoding its first 1024 bytes declare (charset=...), whichever iconv
// knows (Latin-1 and ASCII read as windows-1252, GB2312 and GBK as GB18030,
// a UTF-16 declaration in a page without a mark as UTF-8, as browsers do);
// else UTF-8 when its bytes are valid UTF-8. A page that declares nothing
// and is no UTF-8 is told apart as a browser's detector does: GB18030 when
// its bytes read as Chinese text (valid GB18030, fewer than half its
// two-byte characters ending in an ASCII byte), windows-1252 otherwise (a
// page in Latin-1, whose accented letters mostly pair with the ASCII letter
// after them, or with a blank into no GB18030 character at all). Damaged
// sequences become U+FFFD; windows-1252 has none.
Decoded decodePageText(std::string_view bytes);

// The character a windows-1252 byte stands for, as browsers read it: bytes
// 0x80-0x9F the typographic marks of that code page (0x80 the euro sign),
// the five it leaves undefined their own control characters, every other
// byte its Latin-1 character. HTML reads a numeric character reference to
// 0x80-0x9F the same way.
char32_t windows1252Character(unsigned char byte);

// `c` appended to `out` as UTF-8 (a value beyond U+10FFFF or a surrogate as
// U+FFFD).
void appendUtf8(std::string& out, char32_t c);

// The encoding a declared label names, as iconv and this program call it:
// "UTF-8", "GB18030", "WINDOWS-1252", "BIG5", ...; empty for a label iconv
// does not know.
std::string encodingOfLabel(std::string_view label);

}  // namespace qingwu
