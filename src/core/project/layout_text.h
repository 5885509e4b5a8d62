#pragma once
// The layout text of a project: one component line per component, the window
// line and the mode line. A component line is parts joined by "$kvotrep&";
// every part after the first is a blank, a key, "=" and the value. The same
// lines feed the page code generator, so a saved project and a generated
// page always agree.

#include <string>
#include <string_view>
#include <vector>

#include "model/page_model.h"

namespace qingwu {

inline constexpr std::string_view kPartSeparator = "$kvotrep&";
inline constexpr std::string_view kCodeMarker = "@#￥代码开始%&*";
inline constexpr std::string_view kChineseModeLine = "kvotrep|中文模式";
inline constexpr std::string_view kEnglishModeLine = "kvotrep|英文模式";
inline constexpr std::string_view kWindowLineWord = "窗口1";

struct ComponentLines {
    std::vector<std::string> lines;     // one per component, in list order, without line ends
    std::vector<std::string> contents;  // edit boxes, text boxes, tables: one contents entry each
};

// The kind's component lines with the keys of `mode`. Record-derived values
// come from the record findRecord gives; a component without one reads as
// empty values there.
ComponentLines buildComponentLines(const PageModel& model, ComponentKind kind, Mode mode);

struct LayoutText {
    std::string layout;    // every line ended by CR LF
    std::string contents;  // every entry ended by CR LF
};

LayoutText buildLayoutText(const PageModel& model, Mode mode);

// The part key for a value that changes its key with the mode: "左边" or
// "left". The generator uses the same names in its style and size texts.
std::string_view modeKey(std::string_view chinese, std::string_view english, Mode mode);

// The parts of a line, cut at every "$kvotrep&".
std::vector<std::string_view> splitParts(std::string_view line);

// The value of a part: its text after the first "=", or the whole part.
std::string_view partValue(std::string_view part);

}  // namespace qingwu
