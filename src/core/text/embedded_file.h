#pragma once
// A data file compiled into the program: its name (the path under its data
// folder, without ".txt") and its bytes.

#include <cstddef>
#include <string_view>

namespace qingwu {

struct EmbeddedFile {
    std::string_view name;
    std::string_view bytes;
};

}  // namespace qingwu
