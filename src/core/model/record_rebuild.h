#pragma once
// What a property edit does to the model: which rows of a view may be edited
// and which hold numbers, how the edited rows apply to a component or to the
// page settings, and the record rebuilt from a component and its view.
// Plain data in, plain data out: the property grid only reads its cells and
// hands them over.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/component.h"
#include "model/component_record.h"
#include "model/page_settings.h"

namespace qingwu {

// The view on show: a component kind, or no kind for the design window.
using ViewKind = std::optional<ComponentKind>;
inline constexpr ViewKind kWindowView = std::nullopt;

// The texts of a view's value cells by row number; row 0 is the heading.
// A row beyond the end reads as empty.
struct ViewRows {
    std::vector<std::string> values;
    const std::string& row(int n) const;
};

// The values of the overlay editors that a record takes. Colours are laid
// out 0xBBGGRR.
struct OverlayValues {
    std::string buttonType = "普通按钮";
    std::string inputMode = "单行输入";
    std::string mediaStyle = "正常面板";
    std::string autoPlay = "真";
    std::string repeat = "假";
    std::string hidePicture = "假";
    std::string font = "默认";
    std::string fontSize = "默认";
    std::uint32_t textColour = 0;
    // Border, top-left, bottom-right, background.
    std::array<std::uint32_t, 4> tableColours{};
};

// Rows a view never applies, its name row among them: they are shown but
// cannot be edited, so an edit is never silently dropped.
bool isReadOnlyRow(ViewKind view, int row);

// Rows whose value is a number: an edit that is not one is refused.
bool isNumberRow(ViewKind view, int row);

// The values a number row takes: place rows (left, top) from -10000 to
// 10000, size rows (width, height) from the smallest size a component can
// have to 10000, so a slip never puts a component out of the mouse's reach
// or makes it vanish. Nothing for rows without a range.
struct NumberRange {
    int least;
    int most;
};
inline constexpr int kFarthestPlace = 10000;
std::optional<NumberRange> numberRange(ViewKind view, int row);

// A whole decimal integer (spaces around it and a sign allowed), or nothing
// for any other text, so a typing slip is told apart from a real 0.
std::optional<std::int32_t> readNumber(std::string_view text);

// The piece of a value that would split a record or a layout line ("|",
// "$kvotrep&" or a line break), or an empty view when the value is safe.
std::string_view recordBreaker(std::string_view value);

// The value of a colour text "#RRGGBB" (0xBBGGRR), or nothing for any other text.
std::optional<std::uint32_t> colourOfText(std::string_view text);

// Applies the view's editable rows to the component: rows 2 to 5 (place and
// size), the caption or title of the kinds that show one, and a table's row
// height, column width and row and column counts. Numbers are read with
// parseNumber; the grid refuses a non-number before it gets here.
void applyRows(Component& component, const ViewRows& rows);

// Applies the design window's rows to the page settings: rows 2 to 5, the
// title and the two background attributes (rows 8 and 9).
void applyWindowRows(PageSettings& settings, const ViewRows& rows);

// " 背景颜色=" + the colour text; empty for an empty text.
std::string backgroundColourAttribute(std::string_view colour);
// " 背景图片=" + the path in double quotes; empty for an empty path.
std::string backgroundPictureAttribute(std::string_view path);

// The record of a component after an edit of its view: key, handle, the
// component's live values and the rows and overlays its kind keeps. An empty
// address row (a label's row 8, a picture box's row 9) is stored as "XXX".
ComponentRecord rebuildRecord(const Component& component, const ViewRows& rows, const OverlayValues& overlays);

// A combo box's items as its record keeps them: joined by ",", the one
// separator that neither a record nor a page's markup gives a meaning.
inline constexpr char kItemSeparator = ',';
std::vector<std::string> comboItems(std::string_view itemsText);
// Empty and blank items are left out.
std::string joinComboItems(const std::vector<std::string>& items);

}  // namespace qingwu
