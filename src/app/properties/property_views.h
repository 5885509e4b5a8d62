#pragma once
// What each view of the property grid shows, as data: the rows below the
// heading, the overlays it shows and the values it gives them. Built from the
// page model's component and record alone, so the grid only has to lay it out.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "properties/property_grid.h"

namespace qingwu {
struct ComponentRecord;
struct PageSettings;
struct PropertyRule;
struct StyleRule;
}

namespace qingwu::app {

struct PropertyRow {
    int row;
    QString name;
    QString value;
};

struct OverlayText {
    PropertyGrid::Overlay overlay;
    QString text;
};

struct OverlayColour {
    PropertyGrid::Overlay overlay;
    std::uint32_t colour;
};

// A style row of a component view: the style and what it shows (empty when
// unset, or in a group view when the members differ).
struct StyleRow {
    int row;
    const StyleRule* rule;
    QString value;
    bool mixed = false;  // a group's members differ
};

struct PropertyView {
    std::vector<PropertyRow> rows;
    // A component view's styles, below its own rows under the heading row
    // "样式" (0 in the window view, which has none).
    int styleHeading = 0;
    std::vector<StyleRow> styles;
    std::vector<PropertyGrid::Overlay> shown;
    std::vector<OverlayText> texts;      // combo boxes: the text of their edit part
    std::vector<OverlayColour> colours;  // colour pickers
};

// The design window's view: the page's properties.
PropertyView windowView(const PageSettings& settings);

// A component's view. `record` is its record when one is found; the values
// it holds replace the defaults. `inputMode` is the mode an edit box shows
// when no record says otherwise.
PropertyView componentView(const Component& component, const ComponentRecord* record, std::string_view inputMode);

// The property a row of `kind`'s view sets on every component of a group
// whose kinds are `kinds`: the row's property when each kind has one of the
// same id and type on a row of its own (kinds lay their rows out apart, so
// the id is what matches). None for the name row, since a name belongs to
// one component, and none for a row that some kind lacks.
const PropertyRule* groupProperty(ComponentKind kind, int row, std::span<const ComponentKind> kinds);

// One component of a group view, with its record when one is found.
struct GroupMember {
    const Component* component;
    const ComponentRecord* record;
};

// The view of several components: the rows and overlays of the first one's
// kind (the current component, the one with the handles). A row every
// member shows alike shows that value; a row whose values differ, the name
// row and a row not every kind has (groupProperty) show empty. Only the
// overlays over rows every kind has are shown. A combo box whose members
// differ shows no text; a colour picker cannot show "none" and shows the
// first member's colour while its row stays empty.
PropertyView groupView(std::span<const GroupMember> members, std::string_view inputMode);

// The name of the heading row above a component's styles.
QString styleHeadingName();
// Whether a style row's value is its cell's text, typed there (a number, a
// colour); the others are chosen or typed in a combo box over the cell.
bool styleShownInCell(const StyleRule& rule);
// The item of a style's combo box that clears it: the style is not set.
QString styleUnsetWord();
// The fonts the font row's combo box offers besides typing one.
QStringList styleFontChoices();

enum class OverlayType { ColourPicker, ComboBox, AddLabel };

// Each overlay's name, editor, the row whose value cell it covers and, for a
// combo box, its items and the choice it shows at first.
struct OverlayInfo {
    PropertyGrid::Overlay overlay;
    const char* name;
    OverlayType type;
    int row = 0;
    QStringList items = {};
    QString first = {};
    const PropertyRule* property = nullptr;  // the property it edits
};

// In the order of PropertyGrid::Overlay.
const std::vector<OverlayInfo>& overlayTable();
const OverlayInfo& overlayInfo(PropertyGrid::Overlay overlay);

}  // namespace qingwu::app
