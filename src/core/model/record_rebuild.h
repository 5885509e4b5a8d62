#pragma once
// What a property edit does to the model underneath the typed properties
// (model/property_values.h): which rows of a view may be edited, how a
// view's rows apply to a component, and the record rebuilt from a component
// and its view, one field per property in the kind's order. Plain data in,
// plain data out.

#include <map>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/component.h"
#include "model/component_record.h"
#include "model/page_settings.h"
#include "model/property_table.h"

namespace qingwu {

// The texts of a view's value cells by row number; row 0 is the heading.
// A row beyond the end reads as empty.
struct ViewRows {
    std::vector<std::string> values;
    const std::string& row(int n) const;
};

// The values of the overlay editors that a record takes, by the grid row
// each lies over: combo boxes' texts and colour pickers' colours (laid out
// 0xBBGGRR). A combo box missing here leaves its field at the default.
struct OverlayValues {
    std::map<int, std::string> texts;
    std::map<int, std::uint32_t> colours;
    int pickedRow = 0;  // the colour row whose picker the user just used
    std::string text(int row) const;
    std::uint32_t colour(int row) const;  // black when missing
};

// Rows a view never applies, its name row among them: they are shown but
// cannot be edited, so an edit is never silently dropped.
bool isReadOnlyRow(ViewKind view, int row);

// A whole decimal integer (spaces around it and a sign allowed), or nothing
// for any other text, so a typing slip is told apart from a real 0.
std::optional<std::int32_t> readNumber(std::string_view text);

// The piece of a value that would split a record or a layout line ("|",
// "$kvotrep&" or a line break), or an empty view when the value is safe.
std::string_view recordBreaker(std::string_view value);

// The value of a colour text "#RRGGBB" (0xBBGGRR), or nothing for any other text.
std::optional<std::uint32_t> colourOfText(std::string_view text);

// Applies the view's editable rows that show one of the component's own
// values: place and size, the caption or title of the kinds that show one,
// and a table's row height, column width and row and column counts. Numbers
// are read with parseNumber and kept in their range; the grid refuses a
// non-number before it gets here.
void applyRows(Component& component, const ViewRows& rows);

// " 背景颜色=" + the colour text; empty for an empty text.
std::string backgroundColourAttribute(std::string_view colour);
// " 背景图片=" + the path in double quotes; empty for an empty path.
std::string backgroundPictureAttribute(std::string_view path);

// The record of a component after an edit of its view: key, handle, the
// component's live values and the rows and overlays its kind keeps, in the
// order of the kind's properties. An empty address row is stored as "XXX".
// A colour still unchosen in `before` stays unchosen while its row shows it
// unchanged and its picker was not used.
ComponentRecord rebuildRecord(const Component& component, const ViewRows& rows, const OverlayValues& overlays,
                              const ComponentRecord* before = nullptr);

// A combo box's items as its record keeps them: joined by ",", the one
// separator that neither a record nor a page's markup gives a meaning.
inline constexpr char kItemSeparator = ',';
std::vector<std::string> comboItems(std::string_view itemsText);
// Empty and blank items are left out.
std::string joinComboItems(const std::vector<std::string>& items);

}  // namespace qingwu
