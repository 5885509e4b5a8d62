#pragma once
// Fixed settings of the program's own file formats.

#include <string_view>

namespace qingwu {

// The password every project file, compiled source and language source file
// is enciphered with. It is part of the file format, not a secret: changing it
// would make every existing file unreadable, and anyone with the program can
// read a project.
inline constexpr std::string_view kProjectPassword = "kvotrep";

}  // namespace qingwu
