#pragma once
// The reference library's data files, compiled into the program: "tree",
// "routes" and the description tables "tables/...".

#include <optional>
#include <string_view>

namespace qingwu::reference {

// The bytes of a data file by its name (its path under the reference data
// folder, without ".txt"); nothing when there is no such file.
std::optional<std::string_view> referenceFile(std::string_view name);

}  // namespace qingwu::reference
