#pragma once
// What the design surface asks of the property grid. The main window
// connects it to the grid; tests give a recording stand-in.

#include <QString>

#include "model/component.h"

namespace qingwu::app {

class GridViews {
public:
    virtual ~GridViews() = default;
    // The design window's own properties.
    virtual void showWindowView() = 0;
    // One component, with the values of its record.
    virtual void showComponentView(ControlRef ref) = 0;
    // Rows 2 to 5 (left, top, width, height) while a component is dragged or
    // resized.
    virtual void showGeometry(const Component& component) = 0;
    // Brings the property grid's page to the front of its tab control.
    virtual void showPropertyPage() {}
};

}  // namespace qingwu::app
