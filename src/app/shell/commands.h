#pragma once
// The main window's menus and its two toolbars, built from tables of data.
// Handlers are connected by the main window.

#include <QList>
#include <array>

#include "platform/syntax.h"

class QAction;
class QMenu;
class QToolBar;
class QWidget;

namespace qingwu::app {

inline constexpr int kUpperToolbarButtonCount = 14;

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
    QAction* standardOutput = nullptr;  // "输出标准网页", a check item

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
    QAction* zoomIn = nullptr;
    QAction* zoomOut = nullptr;
    QAction* zoomReset = nullptr;
};

Menus buildMenus(QWidget* owner);
// "工具条2": 14 text buttons.
QToolBar* buildUpperToolbar(QWidget* owner);
// "工具条1": 15 picture buttons with their tooltips.
QToolBar* buildLowerToolbar(QWidget* owner);

// Lower toolbar buttons that have a command.
namespace lower {
inline constexpr int kNew = 0;
inline constexpr int kOpen = 1;
inline constexpr int kSave = 2;
inline constexpr int kSaveAs = 3;
inline constexpr int kRedo = 7;  // the arrow turning right
inline constexpr int kUndo = 8;  // the arrow turning left
inline constexpr int kFindText = 9;
inline constexpr int kCompile = 13;
}  // namespace lower

}  // namespace qingwu::app
