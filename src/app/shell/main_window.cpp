#include "shell/main_window.h"

#include "platform/recent_projects.h"
#include "shell/welcome_pane.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QUndoStack>
#include <Qsci/qsciscintilla.h>
#include <QToolBar>

#include "designer/design_actions.h"
#include "designer/design_surface.h"
#include "designer/design_window.h"
#include "platform/design_grid_choice.h"
#include "document/page_code.h"
#include "document/page_document.h"
#include "platform/browser_pane.h"
#include "editors/code_binder.h"
#include "editors/page_code_marks.h"
#include "platform/code_editor.h"
#include "platform/paths.h"
#include "shell/design_window_info.h"
#include "properties/property_grid.h"
#include "commands/page_road.h"
#include "reference/examples_list.h"
#include "reference/reference_view.h"
#include "tools/interface_colour_file.h"
#include "shell/banner.h"
#include "platform/languages.h"
#include "platform/pictures.h"
#include "designer/start_page.h"
#include "shell/text_window.h"

// The program's texts are resources of a static library, which the linker
// keeps only when they are named.
static void initResources() { Q_INIT_RESOURCE(app); }

namespace qingwu::app {

namespace {

// The text control the focus is in: the focus widget or the control whose
// viewport it is.
QWidget* textControlOf(QWidget* focus) {
    for (int level = 0; focus && level < 3; ++level, focus = focus->parentWidget()) {
        if (qobject_cast<QsciScintilla*>(focus) || qobject_cast<QLineEdit*>(focus) ||
            qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QTextEdit*>(focus))
            return focus;
    }
    return nullptr;
}

// Undoes (or redoes) in the text control that has the keyboard focus;
// false when the focus is not in one.
bool undoInTextControl(QWidget* focus, bool redo) {
    focus = textControlOf(focus);
    if (auto* editor = qobject_cast<QsciScintilla*>(focus)) {
        redo ? editor->redo() : editor->undo();
    } else if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        redo ? line->redo() : line->undo();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
        redo ? plain->redo() : plain->undo();
    } else if (auto* rich = qobject_cast<QTextEdit*>(focus)) {
        redo ? rich->redo() : rich->undo();
    } else {
        return false;
    }
    return true;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), m_colourFile(std::make_unique<InterfaceColourFile>()) {
    initResources();
    m_project = new ProjectDocument(this);
    m_document = &m_project->page();
    setObjectName(QStringLiteral("主窗口"));
    setWindowTitle(QStringLiteral("青梧2.2"));
    setWindowIcon(programPicture());
    m_menus = buildMenus(this);
    buildControls();
    // The project tab names the document's file and marks unsaved work
    // with "*"; the window's title names the project.
    connect(m_document, &PageDocument::fileNameChanged, this, &MainWindow::showPageName);
    connect(m_document, &PageDocument::savedStateChanged, this, &MainWindow::showPageName);
    m_document->setFileName(m_controls.projectTabs->tabText(0));
    bindEditors();
    m_propertyGrid = new PropertyGrid(m_controls.propertyGrid, *m_document, this);
    buildDesignSurface();
    connectCommands();
    m_road = std::make_unique<PageRoad>(*this);
    connectPageMenus();
    connectSitePanel();
    connectWelcome();
    onMainWindowCreated();
}

// The document outlives the window's own members as one of its children;
// its last signals (the history emptied) find no window to show them.
MainWindow::~MainWindow() {
    disconnect(m_document, nullptr, this, nullptr);
    disconnect(m_project, nullptr, nullptr, nullptr);
    // The editors' views go before the document they show, which goes
    // before the editors (a focused editor still has events on its way out).
    qDeleteAll(m_editorViews);
}

// Each editor shows its source of the project; the project tabs show the
// sources' names (the page's tab: see showPageName).
void MainWindow::bindEditors() {
    for (Language language : allLanguages()) {
        auto* binder = new CodeBinder(*m_project, language, editor(language), this);
        m_editorViews.push_back(binder);
        if (language == Language::Html) m_editorViews.push_back(new PageCodeMarks(*m_project, editor(language), *binder, this));
        else m_project->setFileName(language, m_controls.projectTabs->tabText(indexOf(language)));
    }
    connect(m_project, &ProjectDocument::fileNameChanged, this, [this](Language language, const QString& name) {
        if (language != Language::Html) m_controls.projectTabs->setTabText(indexOf(language), name);
    });
    PageCode& code = m_project->pageCode();
    code.setDesignShown([this] { return !startPageShown(); });
    connect(&code, &PageCode::reported, this, &MainWindow::reportInfo);
}

// The start-up sequence: the window fills the screen, the banner welcomes,
// Chinese mode is on, and nothing is begun until the user asks for a page.
void MainWindow::onMainWindowCreated() {
    auto& c = m_controls;
    if (const QScreen* screen = QApplication::primaryScreen()) setGeometry(screen->availableGeometry());

    c.banner->setText(bannerWelcome());
    m_osName = osDisplayName(m_osName);
    m_allowances = allowancesFor(m_osName);
    matchBannerAndModesToToolbar();
    applyInterfaceColours();

    // The design window starts hidden, with a fixed frame, and the property
    // grid waits for a page.
    c.designWindow->setResizable(false);
    placeDesignWindowForStartPage();
    model().settings = newPageSettings();
    m_propertyGrid->refresh();
    c.designWindow->hide();
    c.propertyGrid->setEnabled(false);
    c.functionTabs->setCurrentIndex(3);

    c.componentBox->hide();
    c.infoTabs->setCurrentIndex(0);
    setMode(Mode::Chinese);
    hideEditorsAndLanguagePages();
    c.projectTabs->hide();
    showWelcomeWhenEmpty();
    setToolbarState(ShellMoment::StartUp);
    c.banner->start();
    prepareUserFolders(programPaths());
    m_examples->fillExamplesList(programPaths().exampleFolders);
    offerExamplesForNewPages();
    showSite();
}

void MainWindow::hideEditorsAndLanguagePages() {
    auto& c = m_controls;
    for (CodeEditor* editor : c.editors) editor->hide();
    c.hyperlink->hide();
    m_changingPageItself = true;
    for (int page = 1; page < kLanguageCount; ++page) c.projectTabs->setTabVisible(page, false);
    m_changingPageItself = false;
}

void MainWindow::connectCommands() {
    auto& c = m_controls;
    connect(m_menus.newPage, &QAction::triggered, this, &MainWindow::newPage);
    connect(m_menus.exit, &QAction::triggered, this, &MainWindow::exitProgram);
    connectUpperToolbar();
    connectLowerToolbar();
    connectShortcuts();
    connectReference();
    connectExamples();
    connect(m_document, &PageDocument::modeChanged, this, &MainWindow::showMode);
    connect(m_document, &PageDocument::modeChanged, this, &MainWindow::offerKeywords);
    connect(c.chineseMode, &QCheckBox::clicked, this, &MainWindow::onChineseModeClicked);
    connect(c.englishMode, &QCheckBox::clicked, this, &MainWindow::onEnglishModeClicked);
    connect(c.projectTabs, &QTabWidget::currentChanged, this, [this](int page) {
        if (!m_changingPageItself) onProjectPageChosen(page);
    });
    connect(c.designWindow->startPage(), &StartPage::languageChosen, this, &MainWindow::startLanguage);
    connect(c.designWindow, &DesignWindow::resizedByUser, this, &MainWindow::onDesignWindowResizedByUser);
}

// The menus of the page's commands: project and source files, the web page,
// compiling, the live preview and the phone view.
void MainWindow::connectPageMenus() {
    const Menus& m = m_menus;
    PageRoad& road = *m_road;
    auto wire = [this](QAction* action, auto command) {
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, command);
    };
    wire(m.openProject, [&road] { road.projects().openProject(); });
    wire(m.openWebPage, [&road] { road.converter().openWebPage(); });
    connect(m.livePreview, &QAction::toggled, this, [&road](bool on) { road.livePreview().setOn(on); });
    connect(m.phoneView, &QAction::toggled, m_controls.browser, &BrowserPane::setPhoneView);
    wire(m.saveProject, [&road] { road.projects().saveProject(); });
    wire(m.saveProjectAs, [&road] { road.projects().saveProjectAs(); });
    for (int i = 1; i < kLanguageCount; ++i) {
        const Language language = languageAt(i);
        const auto slot = static_cast<std::size_t>(i - 1);
        wire(m.openSource[slot], [&road, language] { road.sources().openSource(language); });
        wire(m.saveSource[slot], [&road, language] { road.sources().saveSource(language); });
        wire(m.saveSourceAs[slot], [&road, language] { road.sources().saveSourceAs(language); });
    }
    wire(m.testCompile, [&road] { road.compiler().testCompile(); });
    wire(m.fullCompile, [&road] { road.compiler().fullCompile(); });
    wire(m.checkPage, [&road] { road.checker().checkPage(); });
    connectChecker();
    m.standardOutput->setChecked(road.compiler().standardOutput());
    connect(m.standardOutput, &QAction::toggled, this, [&road](bool on) { road.setStandardOutput(on); });
}

void MainWindow::connectUpperToolbar() {
    using Handler = void (MainWindow::*)();
    // In button order.
    const std::array<Handler, kUpperToolbarButtonCount> handlers{
        nullptr,
        nullptr,
        nullptr,
        &MainWindow::runCompiledPage,
        nullptr,
        &MainWindow::showComponentBox,
        &MainWindow::showDesignWindowAndHtml,
        &MainWindow::showCodeArea,
        &MainWindow::convertCode,
        &MainWindow::previewCompiledPage,
        &MainWindow::showColourTool,
        &MainWindow::showHelpWindow,
        &MainWindow::showChangeLogWindow,
        &MainWindow::showSettingsWindow,
    };
    const QList<QAction*> actions = upperActions();
    connect(actions[0], &QAction::triggered, this, [this] { popupMenuAtMouse(m_menus.program); });
    connect(actions[1], &QAction::triggered, this, [this] { popupMenuAtMouse(m_menus.edit); });
    connect(actions[2], &QAction::triggered, this, [this] { popupMenuAtMouse(m_menus.view); });
    connect(actions[4], &QAction::triggered, this, [this] { popupMenuAtMouse(m_menus.compile); });
    connectEditAndViewMenus();
    for (int i = 0; i < kUpperToolbarButtonCount; ++i) {
        if (handlers[static_cast<std::size_t>(i)]) connect(actions[i], &QAction::triggered, this, handlers[i]);
    }
}

void MainWindow::connectLowerToolbar() {
    const QList<QAction*> actions = lowerActions();
    connect(actions[lower::kNew], &QAction::triggered, this, &MainWindow::newPage);
    connect(actions[lower::kOpen], &QAction::triggered, this, [this] { popupMenuAtMouse(m_menus.open); });
    connect(actions[lower::kSave], &QAction::triggered, this, [this] { popupMenuAtMouse(m_menus.save); });
    connect(actions[lower::kSaveAs], &QAction::triggered, this, [this] { popupMenuAtMouse(m_menus.saveAs); });
    connect(actions[lower::kCompile], &QAction::triggered, this, [this] { popupMenuAtMouse(m_menus.compile); });
    connect(actions[lower::kFindText], &QAction::triggered, this, &MainWindow::showFindWindow);
    connect(actions[lower::kCheckPage], &QAction::triggered, m_menus.checkPage, &QAction::trigger);
    // Copy and cut act as 编辑's items do: on the design or the editor in front.
    connect(actions[lower::kCopy], &QAction::triggered, m_menus.copy, &QAction::trigger);
    connect(actions[lower::kCut], &QAction::triggered, m_menus.cut, &QAction::trigger);
    using A = DesignWindow::Arrange;
    for (const auto& [index, which] : {std::pair{lower::kAlignLeft, A::AlignLeft}, std::pair{lower::kAlignCentre, A::AlignCentre},
                                       std::pair{lower::kAlignRight, A::AlignRight}}) {
        connect(actions[index], &QAction::triggered, m_controls.designWindow->arrangeAction(which), &QAction::trigger);
    }
    // Undo and redo of the design: enabled while there is something to take
    // back or to do again.
    QUndoStack& history = m_document->undoStack();
    connect(actions[lower::kUndo], &QAction::triggered, this, &MainWindow::undoDesign);
    connect(actions[lower::kRedo], &QAction::triggered, this, &MainWindow::redoDesign);
    connect(&history, &QUndoStack::canUndoChanged, actions[lower::kUndo], &QAction::setEnabled);
    connect(&history, &QUndoStack::canRedoChanged, actions[lower::kRedo], &QAction::setEnabled);
    // The other buttons have no command: they are shown disabled so that no
    // button pretends to work.
    for (int i = 0; i < actions.size(); ++i) {
        const bool hasCommand = i == lower::kNew || i == lower::kOpen || i == lower::kSave || i == lower::kSaveAs ||
                                i == lower::kCompile || i == lower::kFindText || i == lower::kCopy ||
                                i == lower::kCut || i == lower::kAlignLeft || i == lower::kAlignCentre ||
                                i == lower::kAlignRight || i == lower::kCheckPage;
        if (!hasCommand) actions[i]->setEnabled(false);
    }
}

void MainWindow::convertCode() { m_road->converter().convertCurrent(); }

// The design window when it is in front, otherwise the code editor of the
// language in front; the 编辑 items act on that.
bool MainWindow::isDesignInFront() const {
    return m_currentLanguage == QStringLiteral("HTML") && m_controls.designWindow->isVisible() &&
           m_controls.designWindow->startPage()->isHidden();
}

CodeEditor* MainWindow::editorInFront() const { return editor(languageOfCode(m_currentLanguage)); }

void MainWindow::connectEditAndViewMenus() {
    const Menus& m = m_menus;
    connect(m.undo, &QAction::triggered, this, [this] {
        if (isDesignInFront()) undoDesign();
        else editorInFront()->undo();
    });
    connect(m.redo, &QAction::triggered, this, [this] {
        if (isDesignInFront()) redoDesign();
        else editorInFront()->redo();
    });
    // On the design window cut, copy and paste act on the selected
    // components as its own menu does (cut copies them, then deletes them).
    connect(m.cut, &QAction::triggered, this, [this] {
        if (!isDesignInFront()) return editorInFront()->cut();
        m_designSurface->actions().onCutComponents();
    });
    connect(m.copy, &QAction::triggered, this, [this] {
        if (isDesignInFront()) m_designSurface->actions().onCopyComponent();
        else editorInFront()->copy();
    });
    connect(m.paste, &QAction::triggered, this, [this] {
        if (isDesignInFront()) m_designSurface->actions().onPasteComponent();
        else editorInFront()->paste();
    });
    connect(m.selectAll, &QAction::triggered, this, [this] {
        if (isDesignInFront()) m_designSurface->actions().onSelectAll();
        else editorInFront()->selectAll();
    });
    m.edit->addSeparator();
    m.edit->addMenu(m_controls.designWindow->arrangeMenu());
    connect(m.findInEdit, &QAction::triggered, this, &MainWindow::showFindWindow);
    showGridChoice(designGridChoice(programPaths().choicesFile));
    connect(m.showGrid, &QAction::triggered, this, &MainWindow::onGridChosen);
    connect(m.gridSize, &QMenu::triggered, this, &MainWindow::onGridChosen);
    connect(m.zoomIn, &QAction::triggered, this, [this] { zoomEditors(+1); });
    connect(m.zoomOut, &QAction::triggered, this, [this] { zoomEditors(-1); });
    connect(m.zoomReset, &QAction::triggered, this, [this] { zoomEditors(0); });
    connect(m.phoneLayout, &QAction::triggered, this, &MainWindow::onPhoneLayoutChosen);
    connect(m_document, &PageDocument::phoneViewChanged, m.phoneLayout, &QAction::setChecked);
}

// 手机布局 ticked: the design window shows the phone places, made the first
// time (one undo step with its code); unticked: the desktop design again.
void MainWindow::onPhoneLayoutChosen(bool on) {
    if (on) m_document->makePhoneLayoutWhenNone();
    m_document->setPhoneView(on);
}

void MainWindow::showGridChoice(const DesignGridChoice& choice) {
    m_menus.showGrid->setChecked(choice.shown);
    for (QAction* item : m_menus.gridSize->actions()) item->setChecked(item->data().toInt() == choice.size);
    m_designSurface->setGrid(choice.snapSize());
}

// 显示网格 or a size chosen in 查看: the design window follows and the
// choice is kept for the next start.
void MainWindow::onGridChosen() {
    DesignGridChoice choice;
    choice.shown = m_menus.showGrid->isChecked();
    for (QAction* item : m_menus.gridSize->actions()) {
        if (item->isChecked()) choice.size = item->data().toInt();
    }
    showGridChoice(choice);
    if (!rememberDesignGridChoice(m_road->projects().choicesFile(), choice))
        reportInfo(QStringLiteral("网格的设置没能保存到设置文件。"));
}

// Every code editor together, so the six pages read alike; 0 is the
// editors' own size.
void MainWindow::zoomEditors(int step) {
    for (CodeEditor* e : m_controls.editors) {
        if (step > 0) e->zoomIn();
        else if (step < 0) e->zoomOut();
        else e->zoomTo(0);
    }
}

// The buttons always act on the design (a toolbar button never takes the
// focus, so the focus may still be in an editor).
void MainWindow::undoDesign() { m_document->undoStack().undo(); }

void MainWindow::redoDesign() { m_document->undoStack().redo(); }

// Ctrl+Z and Ctrl+Y (or Ctrl+Shift+Z) undo and redo the design; in a text
// control they undo its text, as they always did there.
void MainWindow::onUndoShortcut() {
    if (!undoInTextControl(QApplication::focusWidget(), false)) undoDesign();
}

void MainWindow::onRedoShortcut() {
    if (!undoInTextControl(QApplication::focusWidget(), true)) redoDesign();
}

void MainWindow::connectShortcuts() {
    // One set of keys, the ones every desktop program has; the menus and
    // the tooltips show the same. Ctrl+X, Ctrl+C and Ctrl+V are the focused
    // control's own (on the design window: the selected components).
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this), &QShortcut::activated, this,
            &MainWindow::newPageAsked);
    const std::array<std::pair<QKeyCombination, FileKey>, 3> fileKeys{{
        {Qt::CTRL | Qt::Key_S, FileKey::Save},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_S, FileKey::SaveAs},
        {Qt::CTRL | Qt::Key_O, FileKey::Open},
    }};
    for (const auto& [keys, key] : fileKeys) {
        connect(new QShortcut(QKeySequence(keys), this), &QShortcut::activated, this, [this, key = key] { onFileKey(key); });
    }
    connect(new QShortcut(QKeySequence(Qt::Key_F7), this), &QShortcut::activated, m_menus.checkPage, &QAction::trigger);
    for (const QKeyCombination keys : {Qt::CTRL | Qt::Key_Z}) {
        connect(new QShortcut(QKeySequence(keys), this), &QShortcut::activated, this, &MainWindow::onUndoShortcut);
    }
    for (const QKeyCombination keys : {Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z}) {
        connect(new QShortcut(QKeySequence(keys), this), &QShortcut::activated, this, &MainWindow::onRedoShortcut);
    }
}

// A reference node brings the information page to the front and shows its
// keyword's description there.
void MainWindow::connectReference() {
    auto& c = m_controls;
    connect(c.reference, &ReferenceView::nodeSelected, c.infoTabs, [tabs = c.infoTabs] { tabs->setCurrentIndex(0); });
    connect(c.reference, &ReferenceView::descriptionChosen, c.infoPane, &QPlainTextEdit::setPlainText);
}

// A chosen example opens as its language's files open.
void MainWindow::connectExamples() {
    m_examples = new ExamplesList(m_controls.examplesList, this);
    connect(m_examples, &ExamplesList::exampleChosen, this,
            [this](Language language, const QString& path) { m_road->openExample(language, path); });
}

void MainWindow::setToolbarState(ShellMoment moment) {
    applyToolbarState(moment, upperActions(), lowerActions().at(lower::kCompile));
}

// Called when the name or the saved state changes, which is seldom: the
// history reaching or leaving its saved point.
void MainWindow::showPageName() {
    const bool unsaved = m_road && m_road->unsaved().hasChanged(Language::Html);
    const QString name = m_document->fileName() + (unsaved ? QStringLiteral("*") : QString());
    m_controls.projectTabs->setTabText(0, name);
    const bool hasProject = m_road && !m_road->projects().projectFile().isEmpty();
    setWindowTitle(unsaved || hasProject ? QStringLiteral("青梧2.2 - ") + name : QStringLiteral("青梧2.2"));
}

CodeEditor* MainWindow::editor(Language language) const {
    return m_controls.editors[static_cast<std::size_t>(indexOf(language))];
}

void MainWindow::showEditor(Language language) { editor(language)->show(); }

QList<QAction*> MainWindow::upperActions() const { return m_controls.upperToolbar->actions(); }

QList<QAction*> MainWindow::lowerActions() const { return m_controls.lowerToolbar->actions(); }

bool MainWindow::isChineseMode() const { return m_document->mode() == Mode::Chinese; }

bool MainWindow::isStartPageShown() const {
    return !m_controls.designWindow->isHidden() && !m_controls.designWindow->startPage()->isHidden();
}

// Changed work is offered for saving before the window closes.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (!m_road->settleBeforeQuit()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

constexpr int kExamplesPage = 2;  // the function tabs' page of the examples list

// The welcome area stands in the project area while neither a page nor the
// start page is there, with the projects last saved or opened.
void MainWindow::showWelcomeWhenEmpty() {
    const auto& c = m_controls;
    if (!m_road) return;
    const bool empty = c.projectTabs->isHidden() && c.designWindow->isHidden();
    if (empty) c.welcome->showRecent(recentProjects(m_road->projects().choicesFile()));
    c.welcome->setVisible(empty);
}

void MainWindow::connectWelcome() {
    WelcomePane* welcome = m_controls.welcome;
    connect(welcome, &WelcomePane::newPageChosen, this, [this] {
        newPage();
        startLanguage(Language::Html);
    });
    connect(welcome, &WelcomePane::openChosen, this, [this] { m_road->projects().openProject(); });
    connect(welcome, &WelcomePane::examplesChosen, this,
            [this] { m_controls.functionTabs->setCurrentIndex(kExamplesPage); });
    connect(welcome, &WelcomePane::recentChosen, this,
            [this](const QString& path) { m_road->projects().openProjectFile(path); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The project area's size and the component box's place bound the design window.
    const bool areaResized = watched == m_controls.centre && event->type() == QEvent::Resize;
    const bool boxPlaced =
        watched == m_controls.componentBox &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show);
    if (areaResized || boxPlaced) fitDesignWindow();
    const bool shownOrHidden = event->type() == QEvent::Show || event->type() == QEvent::Hide;
    if (shownOrHidden && (watched == m_controls.projectTabs || watched == m_controls.designWindow)) showWelcomeWhenEmpty();
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace qingwu::app
