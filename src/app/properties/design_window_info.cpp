/*
 * Collects what the property grid's window view shows of the design window: its geometry, title
 * and visibility, and the background colour that its surface's palette holds for its background
 * role, turned into a value by valueOfColour.
 */
#include "properties/design_window_info.h"

#include "designer/design_window.h"
#include "properties/overlay_editors.h"

namespace qingwu::app {

PropertyGrid::WindowInfo windowInfoOf(const DesignWindow& window) {
    const QWidget* surface = window.surface();
    return {window.geometry(), window.title(), !window.isHidden(),
            valueOfColour(surface->palette().color(surface->backgroundRole()))};
}

}  // namespace qingwu::app
