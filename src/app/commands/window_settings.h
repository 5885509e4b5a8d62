#pragma once
// The design window stands for the page: its caption is the page title and
// its place and size are stored with the project.

namespace qingwu::app {

class PageShell;

// Copies the design window's caption, place and size into the page
// settings, so the generator, the compile and the project writer read the
// window as the user sees it.
void takeWindowSettings(PageShell& window);

}  // namespace qingwu::app
