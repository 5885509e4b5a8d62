/*
 * Looks up the reference data files compiled into the program by name. The table of embedded files
 * is indexed into a hash map on the first call only. When two entries share a name, emplace keeps
 * the first.
 */
#include "reference/reference_data.h"

#include <unordered_map>

#include "text/embedded_file.h"

namespace qingwu::data {
extern const EmbeddedFile reference_files[];
extern const std::size_t reference_files_count;
}  // namespace qingwu::data

namespace qingwu::reference {

std::optional<std::string_view> referenceFile(std::string_view name) {
    static const auto files = [] {
        std::unordered_map<std::string_view, std::string_view> byName;
        for (std::size_t i = 0; i < data::reference_files_count; ++i) {
            byName.emplace(data::reference_files[i].name, data::reference_files[i].bytes);
        }
        return byName;
    }();
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
}

}  // namespace qingwu::reference
