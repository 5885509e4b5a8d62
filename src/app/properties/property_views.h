#pragma once
// What each view of the property grid shows, as data: the rows below the
// heading, the overlays it shows and the values it gives them. Built from the
// page model's component and record alone, so the grid only has to lay it out.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

#include "properties/property_grid.h"

namespace qingwu {
struct ComponentRecord;
struct PropertyRule;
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

struct PropertyView {
    std::vector<PropertyRow> rows;
    std::vector<PropertyGrid::Overlay> shown;
    std::vector<OverlayText> texts;      // combo boxes: the text of their edit part
    std::vector<OverlayColour> colours;  // colour pickers
};

// The design window's view.
PropertyView windowView(const PropertyGrid::WindowInfo& window, const std::string& picturePath);

// A component's view. `record` is its record when one is found; the values
// it holds replace the defaults. `inputMode` is what the edit box's
// input-mode chooser shows when no record says otherwise.
PropertyView componentView(const Component& component, const ComponentRecord* record, const QString& inputMode);

enum class OverlayType { ColourPicker, ComboBox, AddLabel };

// Each overlay's name, editor, the row whose value cell it covers and, for a
// combo box, its items and the choice it shows at first.
struct OverlayInfo {
    PropertyGrid::Overlay overlay;
    const char* name;
    OverlayType type;
    int row = 0;
    QStringList items;
    QString first;
    const PropertyRule* property = nullptr;  // the property it edits
};

// In the order of PropertyGrid::Overlay.
const std::vector<OverlayInfo>& overlayTable();
const OverlayInfo& overlayInfo(PropertyGrid::Overlay overlay);

}  // namespace qingwu::app
