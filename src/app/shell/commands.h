#pragma once
// The main window's menus and its two toolbars, built from tables of data.
// Handlers are connected by the main window.

#include <QList>
#include <array>

#include "shell/menus.h"
#include "platform/syntax.h"

class QAction;
class QMenu;
class QToolBar;
class QWidget;

namespace qingwu::app {

inline constexpr int kUpperToolbarButtonCount = 14;


Menus buildMenus(QWidget* owner);
// "工具条2": 14 text buttons.
QToolBar* buildUpperToolbar(QWidget* owner);
// "工具条1": 16 picture buttons with their tooltips.
QToolBar* buildLowerToolbar(QWidget* owner);

// Lower toolbar buttons that have a command.
namespace lower {
inline constexpr int kNew = 0;
inline constexpr int kOpen = 1;
inline constexpr int kSave = 2;
inline constexpr int kSaveAs = 3;
inline constexpr int kCopy = 4;
inline constexpr int kCut = 5;
inline constexpr int kRedo = 7;  // the arrow turning right
inline constexpr int kUndo = 8;  // the arrow turning left
inline constexpr int kFindText = 9;
inline constexpr int kAlignLeft = 10;
inline constexpr int kAlignCentre = 11;
inline constexpr int kAlignRight = 12;
inline constexpr int kCompile = 13;
inline constexpr int kCheckPage = 15;
}  // namespace lower

}  // namespace qingwu::app
