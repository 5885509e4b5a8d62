#pragma once
// The main window as the program builds it, holding a large page with its
// code present: what the window benchmarks measure on.

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "commands/page_road.h"
#include "document/page_code.h"
#include "document/page_document.h"
#include "document/project_document.h"
#include "shell/main_window.h"

namespace qingwu::bench {

// Until what the last action queued (the frames, the repaint) is done.
inline void settleWindow() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The window shown on a new page, as a user starts.
inline void startWindow(app::MainWindow& window) {
    window.resize(1600, 1000);
    window.show();
    window.newPage();
    window.startLanguage(Language::Html);
}

// `model` becomes the window's page with its code generated; stops the
// benchmark when the page or its code is not all there, since nothing
// measured would mean anything then.
inline void openWithCode(app::MainWindow& window, PageModel model, std::size_t components) {
    window.document().replacePage(std::move(model));
    window.showWholePage();
    window.road().pageCode().generateWhenEmpty();
    settleWindow();
    const std::size_t placed = window.document().model().pageOrder().size();
    const std::size_t code = window.project().text(Language::Html).size();
    if (placed != components || code < 500'000) {
        std::fprintf(stderr, "the page or its code is missing (%zu components, %zu bytes of code)\n", placed, code);
        std::abort();
    }
}

}  // namespace qingwu::bench
