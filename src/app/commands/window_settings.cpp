#include "commands/window_settings.h"

#include "properties/design_window_info.h"
#include "commands/page_shell.h"
#include "model/page_model.h"

namespace qingwu::app {

void takeWindowSettings(PageShell& window) {
    const PropertyGrid::WindowInfo info = windowInfoOf(*window.controls().designWindow);
    PageSettings& settings = window.model().settings;
    settings.title = info.caption.toStdString();
    settings.left = info.geometry.x();
    settings.top = info.geometry.y();
    settings.width = info.geometry.width();
    settings.height = info.geometry.height();
}

}  // namespace qingwu::app
