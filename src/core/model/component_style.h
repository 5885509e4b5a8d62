#pragma once
// The style panel's properties of a component: font, size, colours, border,
// corners, padding, shadow, alignment, bold and italic. Each is one
// declaration of the component's own rule in the page, read from one table
// (data/keywords/component_styles.txt). A component keeps only the styles
// that are set (Component::styles, by id, the value as the rule takes it
// without its unit); an unset style writes nothing, so a page without
// styles is the page it always was.
//
// The functions follow the property grid's (model/property_values.h): a
// value as the panel shows it, whether a value fits, a style given a value.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/component.h"
#include "model/mode.h"
#include "model/property_table.h"
#include "model/property_values.h"

namespace qingwu {

enum class StyleType : std::uint8_t {
    Number,  // whole pixels
    Colour,  // #RRGGBB
    Text,    // a font's name
    Choice,  // one of the choices
};

struct StyleChoice {
    std::string_view word;        // what the panel shows: 实线, 中, 真
    std::string_view css;         // the value in an English page: solid
    std::string_view chineseCss;  // the value in a Chinese-mode page: 实线
};

// What takes a style: the letters (font, size, colour, weight, slant) or
// the component's box.
enum class StyleReach : std::uint8_t { Text, Box };

struct StyleRule {
    std::string_view id;           // "fontSize"
    std::string_view name;         // "字号"
    std::string_view css;          // "font-size"
    std::string_view chineseCss;   // "字体尺寸"
    StyleType type = StyleType::Text;
    std::optional<NumberRange> range;
    std::vector<StyleChoice> choices;
    StyleReach reach = StyleReach::Box;
};

// Every style, in the order the panel shows them.
std::span<const StyleRule> styleRules();
// A style by its id, or none.
const StyleRule* styleRule(std::string_view id);

// The style's value as the panel shows it: a number in decimal, a colour
// "#RRGGBB", a choice's word, a font as typed; empty when it is not set.
std::string styleValue(const Component& component, const StyleRule& rule);

// Why a value cannot be the style's, or None. An empty value is always
// fine: it clears the style.
ValueFault styleValueFault(const StyleRule& rule, std::string_view value);

// Sets the style to the value as the panel shows it (styleValueFault must
// say None); an empty value clears it.
void setStyleValue(Component& component, const StyleRule& rule, std::string_view value);

// The component's declarations in the mode's words, each ended by ";"
// ("字体尺寸:24px;圆角边框:8px;"), in table order; empty without styles.
// A border width or padding also says the box keeps its designed size
// (box-sizing:border-box), and a border width without a border style draws
// a solid line, as the design window does. `reach` limits them to the
// styles of the letters.
std::string styleDeclarations(const Component& component, Mode mode);
std::string styleDeclarations(const Component& component, Mode mode, StyleReach reach);

// Whether a declaration (its name in either mode's words, any case, and its
// value) is one styleDeclarations may write: a style's name with a value the
// style can hold as the design writes it ("color:#FF0000", "边框样式:虚线"),
// or the box-sizing it adds. The page code's follower takes these out of a
// component's rule when the design no longer writes them; a declaration
// the user wrote otherwise ("颜色:红色") stays. A font's name can be any
// text, so a font-family is the design's only while it writes one: a font
// cleared in the panel leaves its declaration in the code, as the user's.
bool isStyleDeclaration(std::string_view name, std::string_view value);

// The styles as the project file keeps them: the English declarations
// without blanks ("font-size:24px;border-style:dashed;"), and back.
// Reading takes what it knows and leaves the rest: a declaration of a
// property the table lacks, or a value that does not fit, sets nothing.
std::string styleStorageText(const Component& component);
void readStyleStorage(Component& component, std::string_view text);

}  // namespace qingwu
