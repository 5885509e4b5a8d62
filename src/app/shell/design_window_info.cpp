#include "shell/design_window_info.h"

#include "designer/design_window.h"
#include "properties/overlay_editors.h"

namespace qingwu::app {

DesignWindowInfo windowInfoOf(const DesignWindow& window) {
    const QWidget* surface = window.surface();
    // The page's size is the one the window wants; the window may be shown
    // smaller while the main window has no room for it.
    const QSize size = window.wantedSize().isValid() ? window.wantedSize() : window.size();
    return {QRect(window.pos(), size), window.title(), !window.isHidden(),
            valueOfColour(surface->palette().color(surface->backgroundRole()))};
}

}  // namespace qingwu::app
