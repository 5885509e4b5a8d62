#pragma once
// A component's record: its properties joined by "|", field 1 the record
// key, field 2 the handle. The field positions are the contract between the
// property grid, the project writer and the page code generator; values are
// never escaped, so a "|" inside a value shifts the fields after it.

#include <string>
#include <string_view>
#include <vector>

#include "model/component.h"

namespace qingwu {

inline constexpr std::string_view kTrue = "真";
inline constexpr std::string_view kFalse = "假";
inline constexpr std::string_view kUnsetAddress = "XXX";
inline constexpr char kRecordSeparator = '|';

inline std::string_view truthText(bool value) { return value ? kTrue : kFalse; }

struct ComponentRecord {
    std::string text;

    // Field n, counted from 1; empty when the record has fewer fields.
    std::string_view field(int n) const;
    std::string_view key() const { return field(1); }
    int fieldCount() const;

    static ComponentRecord fromFields(const std::vector<std::string_view>& fields);
    static ComponentRecord fromFields(const std::vector<std::string>& fields);

    bool operator==(const ComponentRecord&) const = default;
};

// A colour value's colour text: its first seven bytes, "#RRGGBB"; the
// decimal value that follows once a colour has been chosen is not part of
// it. A hand-edited value is never cut inside a character.
std::string_view colourTextOf(std::string_view value);

// A colour nobody chose: a new record holds the bare colour text, and a
// colour set through the grid is always followed by its value. The page
// leaves such a colour out, so a new table shows as a browser draws a table
// and not as a black block with black text.
inline constexpr std::string_view kUnchosenColour = "#000000";

// The record written when a component is placed or pasted: its key, handle,
// live geometry, caption and visibility, and the kind's fixed defaults.
// `inputMode` is the text of the edit box's input-mode chooser at that moment.
ComponentRecord defaultRecord(const Component& component, std::string_view inputMode = "单行输入");

}  // namespace qingwu
