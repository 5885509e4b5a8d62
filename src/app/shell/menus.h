#pragma once
// The menu items of the page's commands. The shell builds the menus (see
// shell/commands.h) and connects these items to the commands.

#include <array>

#include "platform/syntax.h"

class QAction;
class QMenu;

namespace qingwu::app {

struct Menus {
    QMenu* program = nullptr;  // "程序"
    QMenu* open = nullptr;     // "打开"
    QMenu* save = nullptr;     // "保存"
    QMenu* saveAs = nullptr;   // "另存为"
    QMenu* find = nullptr;     // "查找"
    QMenu* compile = nullptr;  // "编译"
    QAction* newPage = nullptr;
    QAction* exit = nullptr;
    QAction* openProject = nullptr;
    QAction* saveProject = nullptr;
    QAction* saveProjectAs = nullptr;
    // One per language after HTML, in project-tab order (CSS first).
    std::array<QAction*, kLanguageCount - 1> openSource{};
    std::array<QAction*, kLanguageCount - 1> saveSource{};
    std::array<QAction*, kLanguageCount - 1> saveSourceAs{};
    QAction* openWebPage = nullptr;  // "打开网页(.html)": a plain page into the HTML editor
    QAction* findText = nullptr;
    QAction* testCompile = nullptr;
    QAction* fullCompile = nullptr;
    QAction* checkPage = nullptr;       // "检查网页": the checker's list (F7)
    QAction* standardOutput = nullptr;  // "输出标准网页", a check item
    QAction* publish = nullptr;         // "发布网站…": the whole site into a folder

    // "编辑": for the editor or the design window in front.
    QMenu* edit = nullptr;
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    QAction* cut = nullptr;
    QAction* copy = nullptr;
    QAction* paste = nullptr;
    QAction* selectAll = nullptr;
    QAction* findInEdit = nullptr;
    // "查看": the live preview, the phone view and the code editors' zoom.
    QMenu* view = nullptr;
    QAction* livePreview = nullptr;  // a check item
    QAction* phoneView = nullptr;    // a check item
    QAction* phoneLayout = nullptr;  // "手机布局": the design window shows the phone places, a check item
    QAction* zoomIn = nullptr;
    QAction* zoomOut = nullptr;
    QAction* zoomReset = nullptr;
    QAction* showGrid = nullptr;  // "显示网格", a check item
    QMenu* gridSize = nullptr;    // "网格大小": one check item per size
    QAction* sitePanel = nullptr;  // "网站页面": the 网站 panel in front
};

}  // namespace qingwu::app
