/*
 * Copies the design window's title, left, top, width and height into the model's page settings;
 * every other settings field is left as it was.
 */
#include "commands/window_settings.h"

#include "commands/page_shell.h"
#include "model/page_model.h"

namespace qingwu::app {

void takeWindowSettings(PageShell& window) {
    const PageSettings shown = window.designWindowSettings();
    PageSettings& settings = window.model().settings;
    settings.title = shown.title;
    settings.left = shown.left;
    settings.top = shown.top;
    settings.width = shown.width;
    settings.height = shown.height;
}

}  // namespace qingwu::app
