#pragma once
// What the property grid's window view shows of the design window.

#include "properties/property_grid.h"

namespace qingwu::app {

class DesignWindow;

// The window's place in its parent, its caption, whether it is shown and the
// background colour of its surface.
PropertyGrid::WindowInfo windowInfoOf(const DesignWindow& window);

}  // namespace qingwu::app
