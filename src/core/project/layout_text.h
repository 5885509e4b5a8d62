#pragma once
// The layout text of a project: one component line per component (see
// model/component_lines.h), the window line and the mode line; and the
// contents text of the edit boxes, text boxes and tables.

#include <string>
#include <string_view>
#include <vector>

#include "model/component_lines.h"
#include "model/page_model.h"

namespace qingwu {

inline constexpr std::string_view kCodeMarker = "@#￥代码开始%&*";
inline constexpr std::string_view kChineseModeLine = "kvotrep|中文模式";
inline constexpr std::string_view kEnglishModeLine = "kvotrep|英文模式";
inline constexpr std::string_view kWindowLineWord = "窗口1";

struct LayoutText {
    std::string layout;    // every line ended by CR LF
    std::string contents;  // every entry ended by CR LF
};

LayoutText buildLayoutText(const PageModel& model, Mode mode);

}  // namespace qingwu
