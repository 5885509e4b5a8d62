#pragma once
// A placed component as plain data: everything the design window's control
// shows live (place, size, caption, contents, cells). The GUI keeps one
// widget per component in step with it; without a window this is the control.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "model/component_kind.h"
#include "model/mode.h"

namespace qingwu {

// A component's handle: a number the page model gives, unique for the run.
// Written into records and layouts as decimal text, never read back as an
// identity.
using ControlRef = std::int64_t;
inline constexpr ControlRef kNoControl = 0;

// A component never gets smaller than this, whichever way its size is set:
// at zero size it would vanish and could never be selected again.
inline constexpr int kMinimumComponentSize = 8;

// A table never has more rows or columns than this, so a damaged file or a
// mistyped count cannot make a page that exhausts memory.
inline constexpr int kMaxTableRows = 1000;
inline constexpr int kMaxTableColumns = 1000;

// A component's place and size on a phone, used on screens narrower than
// the design. `placed` is false until the phone layout is first made;
// `refined` once the user moved or sized it there, after which desktop
// changes never move it; `hidden` leaves it out on phones.
struct PhonePlace {
    bool placed = false;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool hidden = false;
    bool refined = false;

    bool operator==(const PhonePlace&) const = default;
};

struct Component {
    ComponentKind kind = ComponentKind::Label;
    ControlRef handle = kNoControl;
    std::string tag;  // decimal text given by nextNumber; kind word + tag is the key

    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool visible = true;
    bool locked = false;

    // Label, button: the caption. Radio button, check box: the title.
    std::string caption;
    // Radio button, check box.
    bool checked = false;

    // Edit box: its content; text box: its text. CR LF line ends.
    std::string content;
    // Edit box.
    bool multiLine = true;

    // Table: the first row's height, first column's width, the counts and
    // the cell texts (row by row; rows or cells beyond the stored ones read
    // as empty).
    int rowHeight = 0;
    int columnWidth = 0;
    int rowCount = 0;
    int columnCount = 0;
    std::vector<std::vector<std::string>> cells;

    // The phone layout's place (see model/phone_layout.h).
    PhonePlace phone;
    // The style panel's declarations: a style id ("fontSize") and its value
    // as the page's rule takes it without its unit ("24", "#FF0000",
    // "dashed"); see model/component_style.h. An id that is not here is not
    // set, so the page's rule says nothing of it.
    std::map<std::string, std::string, std::less<>> styles;

    std::string key() const { return componentKey(kind, tag); }
    bool operator==(const Component&) const = default;
    // Empty when the cell was never set.
    const std::string& cell(int row, int column) const;
    void setCell(int row, int column, std::string text);
};

}  // namespace qingwu
