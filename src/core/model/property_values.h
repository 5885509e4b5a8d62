#pragma once
// The typed values of properties, named by the property table: what a
// component's or the page's property holds, whether a value fits it, and a
// property given a value. A component's record is rebuilt whole as the
// grid's edits have always rebuilt it (every other field keeps what it
// showed), so a file written after an edit differs only in the edited value.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/component.h"
#include "model/component_record.h"
#include "model/page_settings.h"
#include "model/property_table.h"

namespace qingwu {

// The mode a new edit box takes while no edit box has told otherwise.
inline constexpr std::string_view kFirstInputMode = "单行输入";

// Whether a property takes values at all: the name and truth rows are only
// shown, and a property without a grid row is not a property of the grid.
bool isSettable(const PropertyRule& rule);

// A property's value as text: a number in decimal, a choice as its item, a
// colour as its colour text "#RRGGBB", everything else as the record keeps
// it. Without the record's field the table's default stands; `inputMode` is
// the default of the edit box's mode.
std::string propertyValue(const Component& component, const ComponentRecord* record, const PropertyRule& rule,
                          std::string_view inputMode);

// The colour a colour property's picker shows (0xBBGGRR): the number after
// the colour text in its record field, black without one.
std::uint32_t propertyColour(const ComponentRecord* record, const PropertyRule& rule);

// Why a value cannot be the property's, or None.
enum class ValueFault : std::uint8_t {
    None,
    ReadOnly,    // the property is only shown
    Breaks,      // it holds "|", "$kvotrep&" or a line break (recordBreaker says which)
    NotNumber,   // a number property's value is not a whole number
    OutOfRange,  // a number beyond the property's range
    NotColour,   // a colour property's value is not "#RRGGBB"
    NotChoice,   // a style's value is none of its choices
};
ValueFault valueFault(const PropertyRule& rule, std::string_view value);

// Gives the component's property the value (valueFault must say None): its
// own value where the property follows one, and its record rebuilt. The
// record gains the fields it lacked, each with what was shown for it.
// A colour set so is a chosen colour, black included.
void setPropertyValue(Component& component, std::optional<ComponentRecord>& record, const PropertyRule& rule,
                      std::string_view value, std::string_view inputMode);

// The page's (the design window's) properties by the same rules.
std::string pagePropertyValue(const PageSettings& settings, const PropertyRule& rule);
std::uint32_t pageColour(const PageSettings& settings);
void setPagePropertyValue(PageSettings& settings, const PropertyRule& rule, std::string_view value);

}  // namespace qingwu
