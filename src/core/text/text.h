#pragma once
// Small text rules shared by every part of the program. All text is UTF-8.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qingwu {

inline constexpr std::string_view kCrLf = "\r\n";

// Cuts text into lines at CR LF. A final empty line is not produced:
// "a\r\nb\r\n" gives {"a", "b"}, "a\r\n\r\n" gives {"a", ""}, "" gives {}.
std::vector<std::string_view> splitLines(std::string_view text);

// Takes the first line off `text` and returns it without its end, which may
// be LF or CR LF (data files are kept with either).
std::string_view takeLine(std::string_view& text);

// Makes every line end CR LF, whatever it ended with (LF, CR or CR LF),
// as pasting into a code editor does.
std::string toCrLf(std::string_view text);
// The same for text the caller gives up: kept as it is when its lines all
// end CR LF already.
std::string toCrLfReusing(std::string&& text);

// "#RRGGBB" from a colour value laid out as 0xBBGGRR.
std::string colourText(std::uint32_t bgr);

// Reads a decimal integer: optional spaces, an optional sign, digits. Reading
// stops at the first character that is not a digit; a text that is not a
// number reads as 0. Values beyond the 32-bit range are clamped.
std::int32_t parseNumber(std::string_view text);

// ASCII letters in lower case; every other byte as it is (so UTF-8 text
// keeps its characters).
std::string lowerAscii(std::string_view text);

// An address with its %XX escapes turned back into bytes; a "%" not followed
// by two hex digits stays as it is.
std::string percentDecoded(std::string_view address);

// Whether an address starts with a scheme ("http:", "mailto:", "file:"): a
// letter and at least one more letter, digit, "+", "-" or "." before the
// colon (one letter is a drive, "C:").
bool hasUrlScheme(std::string_view address);

// Removes spaces at both ends (only the space character, as the program's
// own text rules do).
std::string_view trimSpaces(std::string_view text);

// Turns full-width forms into their ASCII characters: full-width punctuation,
// digits and letters, the ideographic space, the full-width yen and macron and
// wave dash, and the two stars (which become "*").
std::string toHalfWidth(std::string_view text);
// The same, appended to `out`.
void appendHalfWidth(std::string& out, std::string_view text);

}  // namespace qingwu
