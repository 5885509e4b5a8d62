#pragma once
// The properties of each kind of component and of the design window, as
// one table read from a data file: which grid row shows a property, which
// record field keeps it, its type, its range, the component value it
// follows and the keys of its part in a component line. Default records,
// record rebuilding, the grid's rows, the project loader and the component
// lines all read this table, so a kind's properties are written down once.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/component.h"
#include "model/component_record.h"

namespace qingwu {

// The view on show in the property grid: a component kind, or no kind for
// the design window.
using ViewKind = std::optional<ComponentKind>;
inline constexpr ViewKind kWindowView = std::nullopt;

enum class ValueType : std::uint8_t {
    Name,         // the read-only name row
    Number,       // a whole number
    Text,         // any text
    Truth,        // 真 or 假, shown, never edited in the grid
    Address,      // text kept as XXX when empty
    Colour,       // #RRGGBB with a picker over it
    Choice,       // chosen in a combo box over an empty cell
    ShownChoice,  // chosen in a combo box, also shown in the cell
    Items,        // a combo box's items joined by ","
    Path,         // a file's path, with a label over it that picks one
    Content,      // the edit box's text: a line part, never a record field
};

// The component's own value a property follows.
enum class Live : std::uint8_t {
    None,  // only the record keeps it
    Word,
    Key,
    Left,
    Top,
    Width,
    Height,
    Caption,
    Visible,
    RowHeight,
    ColumnWidth,
    RowCount,
    ColumnCount,
    Content,
};

struct NumberRange {
    int least;
    int most;
};

// The farthest a component may be placed from the window's corner, and the
// largest size it may have: a slip never puts it out of the mouse's reach.
inline constexpr int kFarthestPlace = 10000;

struct PropertyRule {
    ViewKind view;
    std::string_view id;  // the name the program knows it by: "left", "fontSize"
    int row = 0;    // 0: not shown in the grid
    std::string_view name;
    int field = 0;  // 0: not kept in the record
    ValueType type = ValueType::Text;
    Live live = Live::None;
    std::string_view placed;  // a new record's value; "@key", "@mode" or empty for a live value
    std::string_view shown;   // what the grid shows without a record
    std::optional<NumberRange> range;
    std::string_view chineseKey;  // the line part's key in each mode; empty: no part
    std::string_view englishKey;
    std::string_view overlay;     // the editor over the value cell; empty: none
    std::vector<std::string_view> choices;

    bool inRecord() const { return field > 0 && type != ValueType::Content; }
    bool inLine() const { return field > 0; }
    // Name, truth and combo box rows are shown but never applied, so an edit
    // is never silently dropped.
    bool readOnly() const {
        return type == ValueType::Name || type == ValueType::Truth || type == ValueType::Choice ||
               type == ValueType::ShownChoice;
    }
};

// A view's properties in the order of their record fields (the window's in
// row order).
std::span<const PropertyRule> propertiesOf(ViewKind view);
// The property a grid row shows, or none.
const PropertyRule* propertyAtRow(ViewKind view, int row);
// A view's property by its id, or none.
const PropertyRule* property(ViewKind view, std::string_view id);
// The value a record keeps for a kind's property; empty without a record
// or when the record is too short.
std::string_view recordValue(const ComponentRecord* record, ComponentKind kind, std::string_view id);
// The property an overlay lies over, found by the overlay's name, or none.
const PropertyRule* propertyOfOverlay(std::string_view overlay);
// The last record field of a kind: how many parts a reader takes from a
// component line.
int recordFieldCount(ComponentKind kind);

// The number a live value names (place, size, a table's sizes and counts),
// or null for a value that is not a number.
int* liveNumber(Component& component, Live live);
// The text of a component's own value (numbers in decimal, 真 or 假).
std::string liveText(const Component& component, Live live);
// Sets a component's own value from a grid row's text. Numbers are read
// with parseNumber and kept inside their range; sizes never go below the
// smallest a component may have.
void setLive(Component& component, const PropertyRule& rule, std::string_view text);

// A newly made component of the kind with its live defaults set (caption,
// table sizes), at no place yet.
Component componentWithDefaults(ComponentKind kind, std::string tag);

}  // namespace qingwu
