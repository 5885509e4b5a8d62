#pragma once
// What the page's commands (project, source, compile and event commands)
// may use of the window that presents the page: the page document, the code
// editors, the named controls they report into or show, and a few shell
// states. The main window implements it; the commands never see the main
// window itself.

#include <QList>
#include <QString>
#include <QWidget>
#include <array>

#include "model/mode.h"
#include "model/page_settings.h"
#include "platform/syntax.h"
#include "commands/toolbar_states.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QSplitter;
class QTabWidget;
class QTableWidget;
class QToolBar;
class QTreeWidget;

namespace qingwu {
class PageModel;
}

namespace qingwu::app {

class Banner;
class BrowserPane;
class CodeEditor;
class DesignSurface;
class DesignWindow;
class WelcomePane;
class PageDocument;
class ProjectDocument;
class PropertyGrid;
class ReferenceView;
struct Menus;

// The controls of the main window, each named as the program knows it.
struct MainWindowControls {
    QToolBar* upperToolbar = nullptr;    // 工具条2
    QToolBar* lowerToolbar = nullptr;    // 工具条1
    Banner* banner = nullptr;            // 广告标签
    QCheckBox* chineseMode = nullptr;    // 中文模式_选择框
    QCheckBox* englishMode = nullptr;    // 英文模式_选择框
    QTabWidget* functionTabs = nullptr;  // 功能高级选择夹
    ReferenceView* reference = nullptr;    // the search field and the tree
    QTreeWidget* referenceTree = nullptr;  // 支持库_树型框
    QListWidget* eventsList = nullptr;
    QComboBox* eventChooser = nullptr;
    QListWidget* examplesList = nullptr;
    QTableWidget* propertyGrid = nullptr;  // 高级表格1
    QWidget* centre = nullptr;             // holds the project tabs and the design window
    WelcomePane* welcome = nullptr;        // 欢迎_区域: shown while no page is open
    QTabWidget* projectTabs = nullptr;     // 项目_高级选择夹
    std::array<CodeEditor*, kLanguageCount> editors{};
    QGroupBox* componentBox = nullptr;     // 组件箱_分组框
    QLabel* hyperlink = nullptr;           // 超级链接框1
    QSplitter* splitter = nullptr;         // 分隔条1
    QTabWidget* infoTabs = nullptr;        // 信息提示高级选择夹
    QPlainTextEdit* infoPane = nullptr;    // 信息_编辑框
    BrowserPane* browser = nullptr;        // 超文本浏览框1
    QPlainTextEdit* monitor = nullptr;     // 监视器_编辑框
    DesignWindow* designWindow = nullptr;  // 窗口
};

class PageShell {
public:
    virtual ~PageShell() = default;

    // The window the commands' dialogs and messages belong to.
    virtual QWidget* widget() = 0;
    virtual const MainWindowControls& controls() const = 0;
    virtual const Menus& menus() const = 0;
    virtual QList<QAction*> upperActions() const = 0;

    virtual PageDocument& document() = 0;
    // Everything the user edits: the page, its code and the other sources,
    // with their names and saved states.
    virtual ProjectDocument& project() = 0;
    virtual PageModel& model() = 0;
    virtual DesignSurface* designSurface() const = 0;
    virtual PropertyGrid* propertyGridView() const = 0;
    // The language's editor is shown (on its project page).
    virtual void showEditor(Language language) = 0;

    virtual Mode mode() const = 0;
    virtual void setMode(Mode mode) = 0;
    virtual QString currentLanguage() const = 0;
    virtual void setCurrentLanguage(const QString& code) = 0;
    virtual void setLastCompiledPagePath(const QString& path) = 0;
    virtual void setToolbarState(ShellMoment moment) = 0;
    virtual void showProjectPage(Language language) = 0;

    // What the commands ask of the design window, without its widgets.
    virtual bool startPageShown() const = 0;
    virtual void hideStartPage() = 0;
    virtual void hideDesignWindow() = 0;
    // The design window in front, at a fixed size, its properties editable.
    virtual void showDesignWindow() = 0;
    // Every component's widget goes (the page is about to be replaced).
    virtual void clearDesign() = 0;
    // The document's page drawn whole: the window's title, place (kept
    // inside the project area), colour and picture, every component, and
    // the window's properties in the grid.
    virtual void showWholePage() = 0;
    // The design window's title and place as the page's settings hold them.
    virtual PageSettings designWindowSettings() const = 0;
    virtual void reportInfo(const QString& line) = 0;
};

}  // namespace qingwu::app
