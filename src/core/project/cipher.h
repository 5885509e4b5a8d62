#pragma once
// The project cipher: the enciphered container of project files and source
// files. DES in electronic code book mode over a buffer framed with the
// plain length; see cipher.cpp for the exact layout.

#include <cstddef>
#include <string>
#include <string_view>

namespace qingwu {

// The framing stores the plain length in 32 bits: larger inputs cannot be
// enciphered, and encipherData gives an empty result for them.
inline constexpr std::size_t kLargestEncipherable = 0xFFFFFFFFu - 8;
inline bool fitsCipher(std::size_t plainSize) { return plainSize <= kLargestEncipherable; }

// 0 bytes give 0 bytes; n bytes give the smallest multiple of 8 >= n + 4.
std::string encipherData(std::string_view plain, std::string_view password);

// Empty when the input is rejected: its length is not a positive multiple of
// 8, or the stored length does not fit it.
std::string decipherData(std::string_view cipher, std::string_view password);

}  // namespace qingwu
