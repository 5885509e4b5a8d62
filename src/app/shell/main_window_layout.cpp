// The main window's controls and their arrangement. Qt layouts and one
// splitter keep the arrangement on every window size: toolbars, banner and
// mode boxes on top; the function tabs (fixed width) beside the project tabs;
// the information tabs below the splitter.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "designer/design_window.h"
#include "platform/text_conversion.h"
#include "platform/browser_pane.h"
#include "platform/code_editor.h"
#include "reference/reference_view.h"
#include "shell/banner.h"
#include "platform/languages.h"
#include "shell/main_window.h"
#include "shell/welcome_pane.h"
#include "site/site_panel.h"
#include "tools/check_pane.h"

namespace qingwu::app {
namespace {

// Fixed, so the five captions must fit side by side; CompactTabsStyle narrows their padding for
// that.
constexpr int kFunctionTabsWidth = 205;
constexpr int kComponentBoxWidth = 123;
constexpr int kBannerMinimumWidth = 252;
// These two heights are only the splitter's first sizes. Afterwards the stretch factors and the
// user's drags decide them.
constexpr int kUpperPaneHeight = 490;
constexpr int kInfoTabsHeight = 168;

// A control that shows no text of its own is found by screen readers (and
// tests) under the same name as by the program.
template <typename Widget>
Widget* named(Widget* widget, const char* name, bool accessible = true) {
    // The names are Chinese literals in a UTF-8 source, so they are read as UTF-8.
    const QString text = QString::fromUtf8(name);
    widget->setObjectName(text);
    // Check boxes and the group box pass false because they show their own caption text.
    if (accessible) widget->setAccessibleName(text);
    return widget;
}

// A page with a vertical layout, so more widgets can follow the content, as the events page adds
// its chooser.
QWidget* pageWith(QWidget* content) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(content);
    return page;
}

void addTab(QTabWidget* tabs, QWidget* page, const QString& caption, const QString& tooltip) {
    // The tooltip is set on the index addTab returns, so it lands on the tab just added.
    const int index = tabs->addTab(page, caption);
    tabs->setTabToolTip(index, tooltip);
}

// The function tabs' five captions fit their fixed width side by side,
// with less room around each caption, instead of hiding the last behind
// scroll arrows where a new user would not find it.
class CompactTabsStyle : public QProxyStyle {
public:
    // Only the horizontal space around a tab's caption shrinks, to a third; with 12 that gives 4.
    // Every other metric passes through unchanged.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        const int size = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_TabBarTabHSpace ? size / 3 : size;
    }
};

QPlainTextEdit* readOnlyBox() {
    auto* box = new QPlainTextEdit;
    box->setReadOnly(true);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    return box;
}

}  // namespace

// Builds the whole central widget top down: the toolbar bar, then the splitter holding the upper
// pane and the information tabs.
void MainWindow::buildControls() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("主窗口_画面"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTopBar());

    auto* upperPane = new QWidget;
    upperPane->setObjectName(QStringLiteral("上方_画面"));
    auto* upperLayout = new QHBoxLayout(upperPane);
    upperLayout->setContentsMargins(0, 1, 0, 0);
    upperLayout->setSpacing(1);
    upperLayout->addWidget(buildFunctionTabs());
    // Stretch 1 gives the project area all the width left after the function tabs' fixed 205.
    upperLayout->addWidget(buildCentre(), 1);

    auto& c = m_controls;
    c.splitter = named(new QSplitter(Qt::Vertical), "分隔条1");
    // Neither pane can be dragged to nothing. Together with the information tabs' minimum height
    // of 90, they always stay visible.
    c.splitter->setChildrenCollapsible(false);
    c.splitter->setHandleWidth(6);
    c.splitter->addWidget(upperPane);
    c.splitter->addWidget(buildInfoTabs());
    // When the window grows or shrinks, only the upper pane changes height; the information tabs
    // keep theirs.
    c.splitter->setStretchFactor(0, 1);
    c.splitter->setStretchFactor(1, 0);
    c.splitter->setSizes({kUpperPaneHeight, kInfoTabsHeight});
    layout->addWidget(c.splitter, 1);

    setCentralWidget(central);
}

QWidget* MainWindow::buildTopBar() {
    auto& c = m_controls;
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("工具条_画面"));
    c.upperToolbar = buildUpperToolbar(bar);
    c.lowerToolbar = buildLowerToolbar(bar);
    c.banner = new Banner(bar);
    c.banner->setMinimumWidth(kBannerMinimumWidth);
    c.banner->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont bannerFont = c.banner->font();
    bannerFont.setPixelSize(15);
    bannerFont.setBold(true);
    c.banner->setFont(bannerFont);
    c.chineseMode = named(new QCheckBox(QStringLiteral("中文模式"), bar), "中文模式_选择框", false);
    c.englishMode = named(new QCheckBox(QStringLiteral("英文模式"), bar), "英文模式_选择框", false);

    auto* grid = new QGridLayout(bar);
    grid->setContentsMargins(0, 0, 4, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(0);
    // Row 0 holds the upper toolbar over columns 0–2, and row 1 holds the lower toolbar and the
    // two mode boxes. The banner fills column 3 across both rows, and column 0's stretch keeps the
    // banner and mode boxes at the right.
    grid->addWidget(c.upperToolbar, 0, 0, 1, 3);
    grid->addWidget(c.lowerToolbar, 1, 0);
    grid->addWidget(c.chineseMode, 1, 1);
    grid->addWidget(c.englishMode, 1, 2);
    grid->addWidget(c.banner, 0, 3, 2, 1);
    grid->setColumnStretch(0, 1);
    return bar;
}

QWidget* MainWindow::buildFunctionTabs() {
    auto& c = m_controls;
    c.functionTabs = named(new QTabWidget, "功能高级选择夹");
    c.functionTabs->setFixedWidth(kFunctionTabsWidth);
    // The style is parented to the tabs so it is freed with them. It is set on the tab bar alone,
    // so only the captions are affected.
    auto* compact = new CompactTabsStyle;
    compact->setParent(c.functionTabs);
    c.functionTabs->tabBar()->setStyle(compact);

    c.reference = new ReferenceView;
    c.referenceTree = c.reference->tree();
    addTab(c.functionTabs, pageWith(c.reference), QStringLiteral("支持库"), QStringLiteral("程序支持库"));

    c.eventsList = named(new QListWidget, "事件_列表框");
    c.eventChooser = named(new QComboBox, "事件_组合框");
    auto* eventsPage = pageWith(c.eventsList);
    // The chooser sits below the events list on the same page.
    eventsPage->layout()->addWidget(c.eventChooser);
    addTab(c.functionTabs, eventsPage, QStringLiteral("事件"), QStringLiteral("组件产生的事件"));

    c.examplesList = named(new QListWidget, "例程_列表框");
    addTab(c.functionTabs, pageWith(c.examplesList), QStringLiteral("例程"), QStringLiteral("写好的例程"));

    // The order of these addTab calls fixes the pages' indexes: the property grid is page 3, the
    // kPropertyPage other files switch to.
    c.propertyGrid = named(new QTableWidget(0, 2), "高级表格1");
    c.propertyGrid->horizontalHeader()->setStretchLastSection(true);
    c.propertyGrid->horizontalHeader()->hide();
    c.propertyGrid->verticalHeader()->hide();
    addTab(c.functionTabs, pageWith(c.propertyGrid), QStringLiteral("属性"), QStringLiteral("组件的属性"));

    c.sitePanel = new SitePanel;
    addTab(c.functionTabs, pageWith(c.sitePanel), QStringLiteral("网站"), QStringLiteral("页面所在网站的全部页面"));
    return c.functionTabs;
}

QWidget* MainWindow::buildCentre() {
    auto& c = m_controls;
    c.centre = new QWidget;
    c.centre->setObjectName(QStringLiteral("项目_区域"));
    c.centre->installEventFilter(this);
    auto* centreLayout = new QVBoxLayout(c.centre);
    centreLayout->setContentsMargins(0, 0, 0, 0);

    c.projectTabs = named(new QTabWidget, "项目_高级选择夹");
    // One editor and one tab page for each language, in languageAt order. Tab i and editors[i]
    // therefore belong to the same language.
    for (int i = 0; i < kLanguageCount; ++i) {
        const ShellLanguage& info = shellLanguage(languageAt(i));
        CodeEditor* editor = new CodeEditor(info.language);
        editor->setObjectName(editorName(info.language));
        editor->setAccessibleName(editorName(info.language));
        c.editors[static_cast<std::size_t>(i)] = editor;

        auto* page = new QWidget;
        auto* pageLayout = new QHBoxLayout(page);
        pageLayout->setContentsMargins(0, 1, 0, 0);
        pageLayout->setSpacing(2);
        pageLayout->addWidget(editor, 1);
        // Only the page's tab carries the component box, which the commands show and hide with the
        // design.
        if (info.language == Language::Html) {
            c.componentBox = named(new QGroupBox(QStringLiteral("组件箱")), "组件箱_分组框", false);
            c.componentBox->setFixedWidth(kComponentBoxWidth);
            c.componentBox->installEventFilter(this);
            // Right-aligned, so the box stays at the right while the editor is hidden.
            pageLayout->addWidget(c.componentBox, 0, Qt::AlignRight);
        }
        c.projectTabs->addTab(page, fromCore(info.tabCaption));
    }
    centreLayout->addWidget(c.projectTabs);
    // While no page is open the project area offers the way in.
    c.welcome = new WelcomePane(c.centre);
    centreLayout->addWidget(c.welcome);

    // The label is a child of the centre but in no layout, and starts hidden; runCompiledPage sets
    // its link. Links open in the system's browser.
    c.hyperlink = named(new QLabel(c.centre), "超级链接框1");
    c.hyperlink->setOpenExternalLinks(true);
    c.hyperlink->hide();

    // The design window is a child of the centre outside any layout. It therefore floats over the
    // project tabs where setPlacement puts it, and starts hidden.
    c.designWindow = new DesignWindow(c.centre);
    c.designWindow->hide();
    // The welcome area goes when a page or the start page comes, and back
    // when neither is there.
    c.projectTabs->installEventFilter(this);
    c.designWindow->installEventFilter(this);
    return c.centre;
}

QWidget* MainWindow::buildInfoTabs() {
    auto& c = m_controls;
    // The order of the tabs added below must match kInformationPage and kBrowserPage.
    c.infoTabs = named(new QTabWidget, "信息提示高级选择夹");
    c.infoPane = named(readOnlyBox(), "信息_编辑框");
    c.browser = named(new BrowserPane, "超文本浏览框1");
    c.monitor = named(readOnlyBox(), "监视器_编辑框");
    addTab(c.infoTabs, pageWith(c.infoPane), QStringLiteral("信息提示"), QStringLiteral("当前的信息信息"));
    addTab(c.infoTabs, pageWith(c.browser), QStringLiteral("浏览测试网页"), QStringLiteral("测试写好的网页"));
    addTab(c.infoTabs, pageWith(c.monitor), QStringLiteral("编译监视器"), QStringLiteral("监视编译的代码"));
    c.checkPane = new CheckPane;
    addTab(c.infoTabs, pageWith(c.checkPane), QStringLiteral("检查网页"), QStringLiteral("网页里的问题和改好它们的办法"));
    c.infoTabs->setMinimumHeight(90);
    return c.infoTabs;
}

void MainWindow::matchBannerAndModesToToolbar() {
    // The lower toolbar's background colour is copied, so the banner and mode boxes beside it
    // match it.
    const QColor background = m_controls.lowerToolbar->palette().color(m_controls.lowerToolbar->backgroundRole());
    for (QWidget* widget : {static_cast<QWidget*>(m_controls.banner), static_cast<QWidget*>(m_controls.chineseMode),
                            static_cast<QWidget*>(m_controls.englishMode)}) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, background);
        widget->setPalette(palette);
        // Without automatic filling the Window colour would not be painted, and the parent's
        // background would show instead.
        widget->setAutoFillBackground(true);
    }
}

}  // namespace qingwu::app
