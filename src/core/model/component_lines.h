#pragma once
// The component lines of a page: one line per component, parts joined by
// "$kvotrep&", every part after the first a blank, a key, "=" and the value.
// The project's layout text is made of them and the page code generator
// reads them, so a saved project and a generated page always agree.

#include <string>
#include <string_view>
#include <vector>

#include "model/page_model.h"

namespace qingwu {

inline constexpr std::string_view kPartSeparator = "$kvotrep&";

// The kind's component lines with the keys of `mode`, in list order,
// without line ends. Record-derived values come from the record findRecord
// gives; a component without one reads as empty values there.
std::vector<std::string> buildComponentLines(const PageModel& model, ComponentKind kind, Mode mode);

// One component's line, as buildComponentLines writes it.
std::string buildComponentLine(const PageModel& model, const Component& component, Mode mode);

// The part key for a value that changes its key with the mode: "左边" or
// "left". The generator uses the same names in its style and size texts.
std::string_view modeKey(std::string_view chinese, std::string_view english, Mode mode);

// Appends a part: the separator, a blank, the key, "=" and the value.
void appendPart(std::string& line, std::string_view key, std::string_view value);

// The parts of a line, cut at every "$kvotrep&".
std::vector<std::string_view> splitParts(std::string_view line);

// The value of a part: its text after the first "=", or the whole part.
std::string_view partValue(std::string_view part);

}  // namespace qingwu
