#pragma once
// The main window "青梧2.2": its controls, the shell's state and the commands
// of the menus, toolbars, mode boxes, project tabs and start page.
//
// main_window.cpp         creation and start-up state
// main_window_layout.cpp  the controls and their layout
// main_window_commands.cpp the commands
// main_window_design.cpp  the design window, the page's start settings
// main_window_intents.cpp what the page's commands ask of the window

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>
#include <vector>

#include "commands/page_shell.h"
#include "document/page_document.h"
#include "document/project_document.h"
#include "model/mode.h"
#include "model/page_model.h"
#include "platform/syntax.h"
#include "project/interface_colours.h"
#include "shell/commands.h"
#include "shell/os_name.h"
#include "shell/toolbar_states.h"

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

namespace qingwu::app {

struct DesignGridChoice;

class Banner;
class BrowserPane;
class CheckPane;
class CodeEditor;
class DesignSurface;
class DesignWindow;
class WelcomePane;
class PropertyGrid;
class ReferenceView;
class SitePanel;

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
    SitePanel* sitePanel = nullptr;        // the 网站 tab: the pages of the page's site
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
    CheckPane* checkPane = nullptr;        // 检查网页_区域: the page checker's list
    DesignWindow* designWindow = nullptr;  // 窗口
};

class ExamplesList;
class ColourTool;
class FindWindow;
class InterfaceColourFile;
class SettingsWindow;
class PageRoad;
class TextWindow;

class MainWindow : public QMainWindow, public PageShell {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    const MainWindowControls& controls() const { return m_controls; }
    // The page being designed: the design surface, the property grid, the
    // project reader and writer and the generator all work on this one.
    PageModel& model() { return m_document->model(); }
    const PageModel& model() const { return m_document->model(); }
    // The page and its undo history; the window presents it.
    PageDocument& document() override { return *m_document; }
    ProjectDocument& project() override { return *m_project; }
    // The property grid's views, which the design surface drives.
    PropertyGrid* propertyGridView() const { return m_propertyGrid; }
    // The components on the design window and the commands on them.
    DesignSurface* designSurface() const { return m_designSurface; }
    const Menus& menus() const { return m_menus; }
    // The language's editor, a view of the project's source.
    CodeEditor* editor(Language language) const;
    void showEditor(Language language) override;
    QList<QAction*> upperActions() const;
    QList<QAction*> lowerActions() const;

    // Shell state.
    QString currentLanguage() const override { return m_currentLanguage; }
    void setCurrentLanguage(const QString& code) override { m_currentLanguage = code; }
    bool isChineseMode() const;
    // The mode the generators, translators and layout writers run in: the
    // state of the two mode boxes.
    Mode mode() const { return isChineseMode() ? Mode::Chinese : Mode::English; }
    void setMode(Mode mode);
    QString osName() const { return m_osName; }
    Allowances allowances() const { return m_allowances; }
    // Set by compiling: the project path of the last page compile.
    void setLastCompiledPagePath(const QString& path) { m_document->setLastCompiledPagePath(path); }
    // The page that Run and Preview show: the last compiled page's ".html".
    QString compiledPagePath() const;
    bool isStartPageShown() const;

    // Commands.
    void newPage();
    void startLanguage(Language language);
    void onProjectPageChosen(int page);
    void onChineseModeClicked();
    void onEnglishModeClicked();
    void runCompiledPage();
    void previewCompiledPage();
    void showHelpWindow();
    void showChangeLogWindow();
    void exitProgram();
    void undoDesign();
    // "转换": the HTML or CSS code in front into Chinese keywords.
    void convertCode();
    // "编辑" and "查看".
    bool isDesignInFront() const;
    CodeEditor* editorInFront() const;
    void zoomEditors(int step);
    void redoDesign();
    TextWindow* helpWindow() const { return m_helpWindow; }
    TextWindow* changeLogWindow() const { return m_changeLogWindow; }

    // The examples list, filled once at start-up.
    ExamplesList* examples() const { return m_examples; }

    // Interface colours (main_window_colours.cpp): item N's colour on its
    // parts of the window; all twenty from the settings file; the settings
    // window "设置".
    void applyInterfaceColour(int item, std::uint32_t colour);
    void applyInterfaceColours();
    void showSettingsWindow();
    SettingsWindow* settingsWindow() const;
    // The colour tool and the find window (main_window_tools.cpp), each made
    // on first use and kept for the run.
    void showColourTool();
    void showFindWindow();
    ColourTool* colourTool() const { return m_colourTool; }
    FindWindow* findWindow() const { return m_findWindow; }
    // The page's code in front: the HTML page with its editor, the design
    // window put aside.
    void showHtmlCode();
    // Where the colours are kept (tests give their own file).
    void setInterfaceColourFile(const InterfaceColourFile& file);
    const InterfaceColourFile& interfaceColourFile() const { return *m_colourFile; }

    // Writes a line to the information pane.
    void reportInfo(const QString& line) override;

    // Project save and open, language sources, compiling and the event chooser.
    PageRoad& road() { return *m_road; }
    void setToolbarState(ShellMoment moment) override;
    // Shows the project tabs with the language's page in front, without
    // running the page-chosen command.
    void showProjectPage(Language language) override;

    bool startPageShown() const override;
    void hideStartPage() override;
    void hideDesignWindow() override;
    void showDesignWindow() override;
    void clearDesign() override;
    void showWholePage() override;
    void showComponentBox() override;
    void hideComponentBox() override;
    void enableCompiling() override;

    // The panes and dialogs the commands ask for (main_window_intents.cpp).
    void setInfoText(const QString& text) override;
    void showInfoPane() override;
    void showMonitorText(const QString& text) override;
    bool showPageInBrowser(const QByteArray& page, const QUrl& base, const QStringList& files) override;
    void setEventChoices(const QStringList& items, std::function<void(const QString&)> chosen) override;
    void recordEvent(const QString& item) override;
    void tell(const QString& text) override;
    void warn(const QString& text) override;
    bool askYesNo(const QString& question) override;
    Choice askYesNoCancel(const QString& question) override;
    QString askOpenFileName(const QString& title, const QString& filter) override;
    QString askSaveFileName(const QString& title, const QString& filter, const QString& extension) override;
    QString askNewFileName(const QString& title, const QString& filter, const QString& extension,
                           const QString& proposedName, const QString& alsoReplaced = {}) override;
    QString askFolder(const QString& prompt) override;
    std::optional<QString> askText(const QString& prompt, const QString& title, const QString& initial) override;

    // The page checker (main_window_tools.cpp).
    bool pageOpen() const override;
    void showProblems(const std::vector<PageProblem>& problems, const QString& summary, bool inFront) override;
    void showDesignAt(int row) override;
    void showCodeLine(int line) override;

    // The site panel (main_window_site.cpp).
    void showSite() override;
    void startBlankPage() override;
    // The 网站 tab in front.
    void showSitePanel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showPageName();
    // main_window_layout.cpp
    void buildControls();
    QWidget* buildTopBar();
    QWidget* buildFunctionTabs();
    QWidget* buildCentre();
    QWidget* buildInfoTabs();
    void matchBannerAndModesToToolbar();

    // main_window_design.cpp
    void buildDesignSurface();

    // main_window_colours.cpp
    void onSettingsConfirmed(const InterfaceColours& colours, const SetBoxes& ticked);

    // main_window.cpp
    void onMainWindowCreated();
    void connectCommands();
    void connectPageMenus();
    void connectUpperToolbar();
    void connectLowerToolbar();
    void connectShortcuts();
    void connectEditAndViewMenus();
    void showGridChoice(const DesignGridChoice& choice);
    void onGridChosen();
    void onPhoneLayoutChosen(bool on);
    void connectReference();
    void connectExamples();
    void connectChecker();
    // main_window_site.cpp
    void connectSitePanel();
    void offerExamplesForNewPages();
    void hideEditorsAndLanguagePages();

    // main_window_commands.cpp
    void startHtml();
    void startOtherLanguage(Language language);
    bool confirmClearSource(Language language);
    void bindEditors();
    void showLanguagePage(Language language);
    void setProjectPage(int page);
    void placeDesignWindowForStartPage();
    // A new page's settings: its window titled as the design window is,
    // over page 0 below the tab captions, at the start page's size, white.
    static PageSettings newPageSettings();
    void showPageWindow();
    void fitDesignWindow();
    void keepPageWindowReachable();
    void showWelcomeWhenEmpty();
    void connectWelcome();
    void onDesignWindowResizedByUser();
    void popupMenuAtMouse(QMenu* menu);
    void showNotWrittenYet();
    void showDesignWindowAndHtml();
    void showCodeArea();
    void newPageAsked();
    enum class FileKey { Save, SaveAs, Open };
    void onFileKey(FileKey key);
    void showMode(Mode mode);
    void offerKeywords(Mode mode);
    void onUndoShortcut();
    void onRedoShortcut();
    QString pageToShow();

    ProjectDocument* m_project = nullptr;  // a child of the window, made first
    PageDocument* m_document = nullptr;    // the project's page
    std::vector<QObject*> m_editorViews;   // children of the window: the editors' binders
    PropertyGrid* m_propertyGrid = nullptr;  // a child of the window
    DesignSurface* m_designSurface = nullptr;  // a child of the window
    ExamplesList* m_examples = nullptr;        // a child of the window
    std::unique_ptr<InterfaceColourFile> m_colourFile;
    QPointer<SettingsWindow> m_settingsWindow;  // a child window while open
    ColourTool* m_colourTool = nullptr;         // a child window once made
    FindWindow* m_findWindow = nullptr;         // a child window once made
    MainWindowControls m_controls;
    Menus m_menus;
    TextWindow* m_helpWindow = nullptr;
    TextWindow* m_changeLogWindow = nullptr;

    QString m_currentLanguage;
    QString m_osName;
    Allowances m_allowances;
    bool m_changingPageItself = false;
    bool m_sitePanelPending = false;  // the site panel is shown afresh once the events in hand are done
    std::unique_ptr<PageRoad> m_road;
};

}  // namespace qingwu::app
