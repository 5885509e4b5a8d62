// The main window driven as a user drives it: start-up state, the start page
// and the six language starts, project pages, the mode boxes, the banner,
// the shortcuts, preview, the text windows, the layout and exit.

#include "shell/main_window.h"

#include <QAction>
#include <QImage>
#include <QTextBrowser>
#include <QTextDocument>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWebEngineView>
#include <memory>

#include "app_test_support.h"
#include "designer/design_surface.h"
#include "designer/design_window.h"
#include "platform/browser_pane.h"
#include "platform/code_editor.h"
#include "shell/banner.h"
#include "designer/start_page.h"
#include "shell/text_window.h"
#include "shell/toolbar_states.h"

using namespace qingwu::app;
using qingwu::test::answerInputBox;
using qingwu::test::answerMessageBox;

namespace {

// The enabled state of the 14 upper buttons and, after "|", lower button 13:
// "1" on, "0" off.
QString toolbarState(const MainWindow& window) {
    // Reads each upper button in order, then lower button 13. For example, the start-up state
    // "10000000001111|0" means only upper buttons 0 and 10 to 13 are on, and lower button 13 is
    // off.
    QString state;
    for (QAction* action : window.upperActions()) state += action->isEnabled() ? u'1' : u'0';
    state += u'|';
    state += window.lowerActions().at(13)->isEnabled() ? u'1' : u'0';
    return state;
}

void clickPicture(MainWindow& window, Language language) {
    // Clicks the start page's picture button for the language, as a user would. The start page
    // must already be showing, which New takes care of.
    QToolButton* picture = window.controls().designWindow->startPage()->picture(language);
    QTest::mouseClick(picture, Qt::LeftButton);
}

void clickProjectTab(MainWindow& window, int page) {
    // Clicks the centre of the tab on the bar itself, so a user's click path is exercised rather
    // than a direct index change.
    QTabBar* bar = window.controls().projectTabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
}

void pressLower(MainWindow& window, int index) { window.lowerActions().at(index)->trigger(); }

void pressUpper(MainWindow& window, int index) { window.upperActions().at(index)->trigger(); }

// New, then a start of language, naming the file when a name is asked.
void startPage(MainWindow& window, Language language, const QString& name = QStringLiteral("网页")) {
    // New comes first so that the start page is shown. For every language but HTML, the name
    // answer is arranged before the click, because the input box opens modally during that click.
    pressLower(window, 0);
    if (language != Language::Html) answerInputBox(name);
    clickPicture(window, language);
}

QRect placeIn(const QWidget* widget, const QWidget* window) {
    // Gives the widget's rectangle in the other widget's coordinates, so that panes with different
    // parents can be compared.
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// Stands in for the desktop's web browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Every URL handed over is kept, in the order it came, so a test can check both the count and
    // the addresses.
    QList<QUrl> opened;
public slots:
    // The slot's name is the one passed to QDesktopServices::setUrlHandler, which calls it by that
    // name.
    void open(const QUrl& url) { opened << url; }
};

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> window;

private slots:
    void init() {
        // Each test gets a new 1024x768 window and waits until it is active, so focus and key
        // presses start from a known state.
        window = std::make_unique<MainWindow>();
        window->resize(1024, 768);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // Resetting the pointer destroys the window, so no state carries over into the next test.
    void cleanup() { window.reset(); }

    void controlsCarryTheirNames_data() {
        // The name is a control's object name. The flag says whether its accessible name must
        // equal that object name.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accessible");
        const char* const named[] = {"工具条2",
                                     "工具条1",
                                     "功能高级选择夹",
                                     "支持库_树型框",
                                     "事件_列表框",
                                     "事件_组合框",
                                     "例程_列表框",
                                     "高级表格1",
                                     "项目_高级选择夹",
                                     "HTML_代码编辑框",
                                     "CSS_代码编辑框",
                                     "JS_代码编辑框",
                                     "ASP_代码编辑框",
                                     "VS_代码编辑框",
                                     "PHP_代码编辑框",
                                     "分隔条1",
                                     "信息提示高级选择夹",
                                     "信息_编辑框",
                                     "超文本浏览框1",
                                     "监视器_编辑框"};
        for (const char* name : named) QTest::newRow(name) << QString::fromUtf8(name) << true;
        // These show their own text (a caption) and need no accessible name.
        for (const char* name : {"广告标签", "中文模式_选择框", "英文模式_选择框", "组件箱_分组框", "窗口",
                                 "新建窗口_画板", "图片框1", "图片框6"}) {
            QTest::newRow(name) << QString::fromUtf8(name) << false;
        }
    }

    void controlsCarryTheirNames() {
        QFETCH(QString, name);
        QFETCH(bool, accessible);
        // The control is looked up by object name. QVERIFY2 reports which name is missing.
        auto* control = window->findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name));
        if (accessible) QCOMPARE(control->accessibleName(), name);
    }

    void startUpState() {
        const auto& c = window->controls();
        QCOMPARE(window->windowTitle(), QStringLiteral("青梧2.2"));
        QCOMPARE(c.banner->text(), QStringLiteral(" 欢迎来到：青梧 编程世界."));
        QVERIFY(c.chineseMode->isChecked());
        QVERIFY(!c.englishMode->isChecked());
        QVERIFY(window->isChineseMode());
        QVERIFY(c.projectTabs->isHidden());
        QVERIFY(c.designWindow->isHidden());
        QVERIFY(c.componentBox->isHidden());
        QVERIFY(!c.propertyGrid->isEnabled());
        // Project pages 1 to 5 start hidden; page 0 is left unchecked here.
        for (int page = 1; page < 6; ++page) QVERIFY(!c.projectTabs->isTabVisible(page));
        for (CodeEditor* editor : c.editors) QVERIFY(editor->isHidden());
        QCOMPARE(c.infoTabs->currentIndex(), 0);
        QCOMPARE(c.upperToolbar->actions().size(), 14);
        QCOMPARE(c.lowerToolbar->actions().size(), 16);
        QCOMPARE(toolbarState(*window), QStringLiteral("10000000001111|0"));
        QVERIFY(window->currentLanguage().isEmpty());
        // The banner is already stepping at start-up, every 2000 ms.
        QVERIFY(c.banner->timer()->isActive());
        QCOMPARE(c.banner->timer()->interval(), 2000);
        // The browser pane is made only when first shown.
        QVERIFY(!c.browser->view());
    }

    void osNameChoosesAllowances() {
        // On a machine that is not Windows XP, the information pane gets width and height
        // allowances and no right or top offset. The Windows XP name gives the opposite shape:
        // right 9, top 8 and no width allowance.
        QVERIFY(!window->osName().contains(QStringLiteral("Windows XP")));
        const Allowances here = window->allowances();
        QCOMPARE(here.infoWidth, 11);
        QCOMPARE(here.infoHeight, 10);
        QCOMPARE(here.right, 0);
        QCOMPARE(here.top, 0);
        const Allowances xp = allowancesFor(QStringLiteral("Microsoft Windows XP Home Edition"));
        QCOMPARE(xp.right, 9);
        QCOMPARE(xp.top, 8);
        QCOMPARE(xp.infoWidth, 0);
        // An unknown system name still yields a display name that is not empty.
        QCOMPARE(osDisplayName(QStringLiteral("旧名字")).isEmpty(), false);
    }

    void lowerToolbarTooltipsNameTheirCommands() {
        const QList<QAction*> lower = window->lowerActions();
        QCOMPARE(lower[0]->toolTip(), QStringLiteral("新建(Ctrl+N)"));
        QCOMPARE(lower[1]->toolTip(), QStringLiteral("打开(Ctrl+O)"));
        QCOMPARE(lower[2]->toolTip(), QStringLiteral("保存(Ctrl+S)"));
        QCOMPARE(lower[3]->toolTip(), QStringLiteral("另存为(Ctrl+Shift+S)"));
        QCOMPARE(lower[7]->toolTip(), QStringLiteral("重做(Ctrl+Y)"));
        QCOMPARE(lower[8]->toolTip(), QStringLiteral("撤销(Ctrl+Z)"));
        QCOMPARE(lower[9]->toolTip(), QStringLiteral("查找文本"));
        QCOMPARE(lower[13]->toolTip(), QStringLiteral("编译"));
        QCOMPARE(lower[4]->toolTip(), QStringLiteral("复制(Ctrl+C)"));
        QCOMPARE(lower[5]->toolTip(), QStringLiteral("剪切(Ctrl+X)"));
        QCOMPARE(lower[10]->toolTip(), QStringLiteral("左对齐"));
        QCOMPARE(lower[11]->toolTip(), QStringLiteral("水平居中"));
        QCOMPARE(lower[12]->toolTip(), QStringLiteral("右对齐"));
        QCOMPARE(lower[15]->toolTip(), QStringLiteral("检查网页(F7)"));
        // Lower buttons 6 and 14 are the only ones with no tooltip.
        for (int i : {6, 14}) QVERIFY(lower[i]->toolTip().isEmpty());
        // Asking each icon for 16x16 must give a full 16x16 size back, which shows every button
        // has an image of at least that size.
        for (QAction* action : lower) QCOMPARE(action->icon().actualSize(QSize(16, 16)), QSize(16, 16));
    }

    // Each moment of the shell sets the toolbar buttons its own way; the
    // state before each step is what the steps before it left.
    void toolbarStates_data() {
        // Each row is a list of step names and the toolbar string expected afterwards. For
        // example, "CSS start" gives "11101000001111|1": upper buttons 0, 1, 2, 4 and 10 to 13 are
        // on, and compile is on.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("expected");
        QTest::newRow("new") << QStringList{u"new"_qs} << QStringLiteral("10000000001111|0");
        QTest::newRow("HTML start") << QStringList{u"html"_qs} << QStringLiteral("11111111111111|1");
        QTest::newRow("CSS start") << QStringList{u"css"_qs} << QStringLiteral("11101000001111|1");
        QTest::newRow("Javascript start") << QStringList{u"html"_qs, u"js"_qs} << QStringLiteral("11100000001111|1");
        QTest::newRow("ASP start") << QStringList{u"asp"_qs} << QStringLiteral("11100000001111|1");
        QTest::newRow("VBscript start") << QStringList{u"vs"_qs} << QStringLiteral("11100000001111|1");
        QTest::newRow("PHP start") << QStringList{u"php"_qs} << QStringLiteral("11100000001111|1");
        QTest::newRow("page 0 chosen") << QStringList{u"html"_qs, u"js"_qs, u"page0"_qs}
                                       << QStringLiteral("11111111111111|1");
        QTest::newRow("page 2 chosen") << QStringList{u"html"_qs, u"js"_qs, u"page0"_qs, u"page2"_qs}
                                       << QStringLiteral("11101000001111|1");
        QTest::newRow("new after a start") << QStringList{u"html"_qs, u"new"_qs} << QStringLiteral("10000000001111|0");
    }

    void toolbarStates() {
        // All steps of a row run in order on the same window. Each name matches exactly one
        // branch, and a name matching none does nothing.
        QFETCH(QStringList, steps);
        QFETCH(QString, expected);
        for (const QString& step : steps) {
            if (step == u"new") pressLower(*window, 0);
            if (step == u"html") startPage(*window, Language::Html);
            if (step == u"css") startPage(*window, Language::Css);
            if (step == u"js") startPage(*window, Language::Js);
            if (step == u"asp") startPage(*window, Language::Asp);
            if (step == u"vs") startPage(*window, Language::Vs);
            if (step == u"php") startPage(*window, Language::Php);
            if (step == u"page0") clickProjectTab(*window, 0);
            if (step == u"page2") clickProjectTab(*window, 2);
        }
        QCOMPARE(toolbarState(*window), expected);
    }

    // The moment an example is opened comes with the examples list; its row
    // of the table is checked on its own here.
    void exampleOpenedKeepsCompile() {
        // This calls applyToolbarState directly, on 14 detached actions that all start disabled,
        // with no window involved.
        QList<QAction*> upper;
        for (int i = 0; i < 14; ++i) upper << new QAction(this);
        QAction compile(this);
        for (QAction* action : upper) action->setEnabled(false);
        compile.setEnabled(false);
        // For an opened HTML example, upper buttons 0 to 12 come on, while button 13 and compile
        // stay off.
        applyToolbarState(ShellMoment::HtmlExampleOpened, upper, &compile);
        for (int i = 0; i < 13; ++i) QVERIFY(upper[i]->isEnabled());
        QVERIFY(!upper[13]->isEnabled());
        QVERIFY(!compile.isEnabled());
    }

    void newShowsTheStartPage() {
        // After New, the design window holds the start page at a fixed 550x415 that cannot be
        // resized. The language is already HTML, and the project tabs stay hidden.
        pressLower(*window, 0);
        const auto& c = window->controls();
        QVERIFY(window->isStartPageShown());
        QVERIFY(c.designWindow->isVisible());
        QVERIFY(!c.designWindow->isResizable());
        QCOMPARE(c.designWindow->size(), QSize(550, 415));
        QVERIFY(c.projectTabs->isHidden());
        QCOMPARE(c.projectTabs->currentIndex(), 0);
        QCOMPARE(window->currentLanguage(), QStringLiteral("HTML"));
        QVERIFY(!c.propertyGrid->isEnabled());
    }

    void htmlStartOpensAnEmptyDesign() {
        // An HTML start asks for no name, which is why startPage skips the input box. It opens the
        // untitled page with the component box and a usable property grid, and turns the function
        // tabs to page 3.
        startPage(*window, Language::Html);
        const auto& c = window->controls();
        QCOMPARE(window->currentLanguage(), QStringLiteral("HTML"));
        QVERIFY(!window->isStartPageShown());
        QVERIFY(c.designWindow->isVisible());
        QVERIFY(c.designWindow->isResizable());
        QVERIFY(c.projectTabs->isVisible());
        QCOMPARE(c.projectTabs->tabText(0), QStringLiteral("无标题.汀HTML"));
        QCOMPARE(c.projectTabs->currentIndex(), 0);
        QVERIFY(c.componentBox->isVisible());
        QVERIFY(window->editor(Language::Html)->isHidden());
        QVERIFY(c.propertyGrid->isEnabled());
        QCOMPARE(c.functionTabs->currentIndex(), 3);
    }

    void startAsksBeforeClearingAnEditor_data() {
        // Languages and button answers travel as ints, because the data columns hold plain types.
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("HTML no") << int(Language::Html) << int(QMessageBox::No) << false;
        QTest::newRow("HTML yes") << int(Language::Html) << int(QMessageBox::Yes) << true;
        QTest::newRow("HTML cancel goes on") << int(Language::Html) << int(QMessageBox::Cancel) << false;
        QTest::newRow("ASP yes") << int(Language::Asp) << int(QMessageBox::Yes) << true;
        QTest::newRow("VBscript no") << int(Language::Vs) << int(QMessageBox::No) << false;
    }

    void startAsksBeforeClearingAnEditor() {
        QFETCH(int, language);
        QFETCH(int, answer);
        QFETCH(bool, cleared);
        // The Language value doubles as the project tab index, which the final comparison relies
        // on.
        const auto lang = static_cast<Language>(language);
        // Text as a file gives it: nothing unsaved, only the question to clear it.
        window->project().resetText(lang, "<开头>");
        qingwu::test::SeenMessage seen;
        pressLower(*window, 0);
        if (lang != Language::Html) answerInputBox(QStringLiteral("页"));
        // The warning's answer is arranged before the click, because the warning opens during the
        // start.
        answerMessageBox(answer, &seen);
        clickPicture(*window, lang);
        QVERIFY(seen.seen);
        QCOMPARE(seen.text, QStringLiteral("当前编辑区 ：已有内容！新建 后会将其清除！  你要执行吗？"));
        QCOMPARE(seen.title, QStringLiteral("警告"));
        QCOMPARE(seen.icon, int(QMessageBox::Warning));
        // Only the Yes answer empties the editor. No and Cancel keep its text.
        QCOMPARE(window->editor(lang)->isEmpty(), cleared);
        // Whatever the answer, the start went on.
        QCOMPARE(window->controls().projectTabs->currentIndex(), language);
    }

    void languageStarts_data() {
        // The caption is the entered name, then ".汀", then the language code; the code is also
        // what currentLanguage reports.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("caption");
        QTest::newRow("CSS") << int(Language::Css) << QStringLiteral("CSS") << QStringLiteral("样式.汀CSS");
        QTest::newRow("Javascript") << int(Language::Js) << QStringLiteral("JS") << QStringLiteral("样式.汀JS");
        QTest::newRow("ASP") << int(Language::Asp) << QStringLiteral("ASP") << QStringLiteral("样式.汀ASP");
        QTest::newRow("VBscript") << int(Language::Vs) << QStringLiteral("VS") << QStringLiteral("样式.汀VS");
        QTest::newRow("PHP") << int(Language::Php) << QStringLiteral("PHP") << QStringLiteral("样式.汀PHP");
    }

    void languageStarts() {
        QFETCH(int, language);
        QFETCH(QString, code);
        QFETCH(QString, caption);
        const auto lang = static_cast<Language>(language);
        // The SeenInput record captures the input box's prompt, title and initial text, so its
        // wording can be checked.
        qingwu::test::SeenInput asked;
        pressLower(*window, 0);
        answerInputBox(QStringLiteral("样式"), &asked);
        clickPicture(*window, lang);

        QVERIFY(asked.seen);
        QCOMPARE(asked.prompt, QStringLiteral("请输入你要保存的文件名称"));
        QCOMPARE(asked.title, QStringLiteral("文件名称"));
        QCOMPARE(asked.initialText, QStringLiteral("在这里输入"));
        const auto& c = window->controls();
        QCOMPARE(window->currentLanguage(), code);
        QCOMPARE(c.projectTabs->tabText(language), caption);
        QVERIFY(c.projectTabs->isVisible());
        QVERIFY(c.projectTabs->isTabVisible(language));
        QCOMPARE(c.projectTabs->currentIndex(), language);
        QVERIFY(window->editor(lang)->isVisible());
        QVERIFY(c.designWindow->isHidden());
        QVERIFY(!window->isStartPageShown());
    }

    // A cancelled name changes nothing but the language, and the language only
    // for the starts that set it before asking.
    void cancelledStart_data() {
        // The code column is the language expected after the cancel. Every row but Javascript
        // expects its own language.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("code");
        QTest::newRow("CSS") << int(Language::Css) << QStringLiteral("CSS");
        QTest::newRow("Javascript keeps the language") << int(Language::Js) << QStringLiteral("HTML");
        QTest::newRow("ASP") << int(Language::Asp) << QStringLiteral("ASP");
        QTest::newRow("VBscript") << int(Language::Vs) << QStringLiteral("VS");
        QTest::newRow("PHP") << int(Language::Php) << QStringLiteral("PHP");
    }

    void cancelledStart() {
        QFETCH(int, language);
        QFETCH(QString, code);
        pressLower(*window, 0);
        // New alone already sets HTML. The Javascript row shows that this is what remains after a
        // cancelled Javascript start.
        QCOMPARE(window->currentLanguage(), QStringLiteral("HTML"));
        qingwu::test::SeenMessage told;
        // A std::nullopt answer cancels the name box. The OK arranged after it then dismisses the
        // notice that follows.
        answerInputBox(std::nullopt);
        answerMessageBox(QMessageBox::Ok, &told);
        clickPicture(*window, static_cast<Language>(language));

        QVERIFY(told.seen);
        QCOMPARE(told.text, QStringLiteral("你已经取消了，项目"));
        QCOMPARE(window->currentLanguage(), code);
        const auto& c = window->controls();
        QVERIFY(window->isStartPageShown());
        QVERIFY(c.projectTabs->isHidden());
        QVERIFY(!c.projectTabs->isTabVisible(language));
        // Cutting the caption at its first '.' leaves it whole, so a cancelled start gives the tab
        // no extension.
        QCOMPARE(c.projectTabs->tabText(language), c.projectTabs->tabText(language).section(u'.', 0, 0));
    }

    void choosingProjectPagesSwapsDesignAndEditors() {
        // Two starts leave HTML on page 0 and Javascript on page 2.
        startPage(*window, Language::Html);
        startPage(*window, Language::Js, QStringLiteral("脚本"));
        const auto& c = window->controls();

        // On page 0, the design window, the component box and the HTML editor are all visible
        // together.
        clickProjectTab(*window, 0);
        QCOMPARE(window->currentLanguage(), QStringLiteral("HTML"));
        QVERIFY(c.designWindow->isVisible());
        QVERIFY(c.componentBox->isVisible());
        QVERIFY(window->editor(Language::Html)->isVisible());

        // Choosing the Javascript page hides both the design window and the component box.
        clickProjectTab(*window, 2);
        QCOMPARE(window->currentLanguage(), QStringLiteral("JS"));
        QVERIFY(c.designWindow->isHidden());
        QVERIFY(c.componentBox->isHidden());
        QVERIFY(window->editor(Language::Js)->isVisible());

        clickProjectTab(*window, 0);
        QVERIFY(c.designWindow->isVisible());
        QVERIFY(c.componentBox->isVisible());
    }

    void modeBoxesTickExactlyOne() {
        const auto& c = window->controls();
        // The mode boxes act as a pair: ticking one unticks the other.
        QTest::mouseClick(c.chineseMode, Qt::LeftButton);
        QVERIFY(c.chineseMode->isChecked());
        QVERIFY(!c.englishMode->isChecked());

        QTest::mouseClick(c.englishMode, Qt::LeftButton);
        QVERIFY(c.englishMode->isChecked());
        QVERIFY(!c.chineseMode->isChecked());
        QVERIFY(window->mode() == qingwu::Mode::English);

        // Clicking the box that is already ticked leaves it ticked, so the pair is never left with
        // both off.
        QTest::mouseClick(c.englishMode, Qt::LeftButton);
        QVERIFY(c.englishMode->isChecked());
        QVERIFY(!c.chineseMode->isChecked());

        c.chineseMode->setFocus();
        // The space key on the focused box ticks it, just as a click does.
        QTest::keyClick(c.chineseMode, Qt::Key_Space);
        QVERIFY(c.chineseMode->isChecked());
        QVERIFY(!c.englishMode->isChecked());
    }

    void bannerRunsThroughItsSteps() {
        Banner* banner = window->controls().banner;
        QStringList shown;
        // The test calls the tick handler directly 13 times rather than waiting on the 2000 ms
        // timer. shown[i] is the text after tick i+1.
        for (int tick = 1; tick <= 13; ++tick) {
            banner->onBannerTick();
            shown << banner->text();
        }
        // The first tick's welcome lacks the full stop of the start-up text.
        QCOMPARE(shown[0], QStringLiteral(" 欢迎来到：青梧 编程世界"));
        QCOMPARE(shown[1], QStringLiteral(" 中文可视化网页开发环境"));
        QCOMPARE(shown[4], QStringLiteral(" 推广编程中文化，及普及化"));
        // From tick 2 on, the texts repeat every five ticks: tick 7 matches tick 2, and tick 12
        // matches tick 7.
        QCOMPARE(shown[6], shown[1]);   // tick 7 shows step 2
        QCOMPARE(shown[11], shown[6]);  // and the welcome never again
        QVERIFY(!shown.mid(1).contains(shown[0]));
        for (const QString& text : shown) QVERIFY(text.startsWith(u' '));
        QVERIFY(!shown[5].contains(u"http"_qs));
    }

    // Ctrl+X cuts text while a text control has focus and is never New.
    void ctrlXCutsInTextAndIsNeverNew() {
        startPage(*window, Language::Css, QStringLiteral("样式"));
        window->activateWindow();  // the input box had taken the activation
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        CodeEditor* css = window->editor(Language::Css);
        css->editorSetText(QStringLiteral("定位:绝对定位;"));
        css->setFocus();
        css->selectAll();
        // With all the text selected, Ctrl+X moves it to the clipboard and empties the editor. The
        // start page does not appear.
        QTest::keyClick(css, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(css->isEmpty());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("定位:绝对定位;"));
        QVERIFY(!window->isStartPageShown());

        QPlainTextEdit* info = window->controls().infoPane;
        info->setFocus();
        // Pressed in the information pane and then on the tab bar, Ctrl+X still never acts as New.
        QTest::keyClick(info, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(!window->isStartPageShown());

        QWidget* tabs = window->controls().functionTabs->tabBar();
        tabs->setFocus();
        QTest::keyClick(tabs, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(!window->isStartPageShown());
    }

    // One set of keys: every key the menus, the toolbars' tooltips, the
    // help page and the README name is one the window handles, and the old
    // keys that popped up the file menus are gone (an editor keeps its own).
    void theKeysShownAreTheKeysThatWork() {
        // These are the only key combinations the window handles. Any key found named anywhere
        // must be one of them.
        const QSet<QString> working = {u"Ctrl+N"_qs, u"Ctrl+O"_qs, u"Ctrl+S"_qs, u"Ctrl+Shift+S"_qs, u"Ctrl+Z"_qs,
                                       u"Ctrl+Y"_qs, u"Ctrl+Shift+Z"_qs, u"Ctrl+X"_qs, u"Ctrl+C"_qs, u"Ctrl+V"_qs, u"Ctrl+A"_qs};
        // The pattern matches Ctrl+, an optional Shift+, and one capital letter at a word
        // boundary, such as "Ctrl+Shift+S". Tabs and other text around the match are ignored.
        static const QRegularExpression named(QStringLiteral("Ctrl\\+(?:Shift\\+)?[A-Z]\\b"));
        QStringList texts;
        const Menus& m = window->menus();
        for (QMenu* menu : {m.program, m.edit, m.open, m.save, m.saveAs})
            for (QAction* action : menu->actions()) texts << action->text() << action->toolTip();
        for (QAction* action : window->upperActions()) texts << action->toolTip();
        QFile help(QStringLiteral(":/qingwu/help/help.html"));
        QVERIFY(help.open(QIODevice::ReadOnly));
        texts << QString::fromUtf8(help.readAll());
        // QINGWU_SOURCE_DIR must be a string literal, because it is pasted before "/README.md"
        // inside QStringLiteral.
        QFile readme(QStringLiteral(QINGWU_SOURCE_DIR "/README.md"));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        texts << QString::fromUtf8(readme.readAll());
        QSet<QString> shown;
        for (const QString& text : texts)
            for (auto it = named.globalMatch(text); it.hasNext();) shown.insert(it.next().captured());
        for (const QString& key : shown) QVERIFY2(working.contains(key), qPrintable(key));
        // Ctrl+S must be found somewhere, so a scan that found nothing cannot pass.
        QVERIFY(shown.contains(u"Ctrl+S"_qs));

        startPage(*window, Language::Php, QStringLiteral("后台"));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        CodeEditor* php = window->editor(Language::Php);
        php->editorSetText(QStringLiteral("$a = 1;"));
        php->setFocus();
        // Ctrl+B and Ctrl+L pressed in the PHP editor must leave the 打开, 保存 and 另存为 menus closed.
        // findChild expects those menus to exist under those names.
        for (Qt::Key key : {Qt::Key_B, Qt::Key_L}) QTest::keyClick(php, key, Qt::ControlModifier);
        for (const char* menu : {"打开", "保存", "另存为"}) QVERIFY(!window->findChild<QMenu*>(QString::fromUtf8(menu))->isVisible());
    }

    // "编辑" and "查看" pop up their menus; 编辑 acts on the design window in
    // front, or on the code editor in front; 查看 zooms every code editor.
    void editAndViewPopUpTheirMenus() {
        startPage(*window, Language::Html);
        const Menus& m = window->menus();
        // Upper button 1 is 编辑. QTRY waits for its pop-up menu to appear.
        pressUpper(*window, 1);
        QTRY_VERIFY(m.edit->isVisible());
        QStringList items;
        for (QAction* action : m.edit->actions()) items << action->text();
        // Separators show up in the list as empty strings.
        QCOMPARE(items, (QStringList{u"撤销\tCtrl+Z"_qs, u"重做\tCtrl+Y"_qs, QString(), u"剪切\tCtrl+X"_qs,
                                     u"复制\tCtrl+C"_qs, u"粘贴\tCtrl+V"_qs, u"全选\tCtrl+A"_qs, QString(), u"查找"_qs, QString(), u"排列"_qs}));
        m.edit->close();
        pressUpper(*window, 2);
        QTRY_VERIFY(m.view->isVisible());
        // 实时预览 sits in 查看 as a checkable item that starts off.
        QVERIFY(m.livePreview->isCheckable() && !m.livePreview->isChecked());
        m.view->close();

        // The design window is in front: undo takes back a placement.
        qingwu::PageModel& model = window->model();
        // Placing one label adds one undo step. With the design window in front, undo leaves no
        // components.
        window->document().placeComponent(qingwu::ComponentKind::Label, 10, 10, 80, 25, "单行输入",
                                          QStringLiteral("放置组件"));
        QVERIFY(window->isDesignInFront());
        m.undo->trigger();
        QCOMPARE(model.componentCount(), size_t(0));

        // The code in front: undo, redo and select all act on its editor.
        window->showHtmlCode();
        QVERIFY(!window->isDesignInFront());
        CodeEditor* html = window->editor(Language::Html);
        html->editorSetText(QStringLiteral("甲乙"));
        m.selectAll->trigger();
        QCOMPARE(html->selectedText(), QStringLiteral("甲乙"));
        // Undo and redo walk the page's one history from the code too.
        m.undo->trigger();
        QVERIFY(html->isEmpty());
        m.redo->trigger();
        QCOMPARE(html->editorText(), QStringLiteral("甲乙"));
        // Zoom is read through Scintilla. Zooming in raises the CSS editor by one level too, and
        // reset returns the HTML editor to level 0.
        const int size = html->SendScintilla(QsciScintillaBase::SCI_GETZOOM);
        m.zoomIn->trigger();
        QCOMPARE(int(window->editor(Language::Css)->SendScintilla(QsciScintillaBase::SCI_GETZOOM)), size + 1);
        m.zoomReset->trigger();
        QCOMPARE(int(html->SendScintilla(QsciScintillaBase::SCI_GETZOOM)), 0);
    }

    void codeAreaAndWindowButtons() {
        startPage(*window, Language::Html);
        const auto& c = window->controls();
        // Upper button 7 brings the HTML code forward and hides both the design window and the
        // component box.
        pressUpper(*window, 7);
        QVERIFY(window->editor(Language::Html)->isVisible());
        QVERIFY(c.designWindow->isHidden());
        QVERIFY(c.componentBox->isHidden());
        // Upper button 5 shows the component box again.
        pressUpper(*window, 5);
        QVERIFY(c.componentBox->isVisible());
        c.functionTabs->setCurrentIndex(0);
        // With the function tabs moved to page 0, upper button 6 shows the design window and turns
        // the function tabs back to page 3.
        pressUpper(*window, 6);
        QVERIFY(c.designWindow->isVisible());
        QCOMPARE(c.functionTabs->currentIndex(), 3);
        // From the code straight back to the design: the component box
        // comes back with it.
        pressUpper(*window, 7);
        QVERIFY(c.componentBox->isHidden());
        pressUpper(*window, 6);
        QVERIFY(c.designWindow->isVisible());
        QVERIFY(c.componentBox->isVisible());
    }

    void compiledPageNameComesFromTheProject() {
        // The compiled page keeps the folder and base name, and the .汀HTML extension becomes .html
        // whatever its case: "/tmp/页.汀html" gives "/tmp/页.html".
        window->setLastCompiledPagePath(QStringLiteral("/tmp/测试程序/网页.汀HTML"));
        QCOMPARE(window->compiledPagePath(), QStringLiteral("/tmp/测试程序/网页.html"));
        window->setLastCompiledPagePath(QStringLiteral("/tmp/页.汀html"));
        QCOMPARE(window->compiledPagePath(), QStringLiteral("/tmp/页.html"));
    }

    void previewShowsTheCompiledPage() {
        QTemporaryDir dir;
        QFile page(dir.filePath(QStringLiteral("网页.html")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        // A compiled page: GB18030 bytes and no stated encoding (按钮1).
        page.write("<html><body>\xB0\xB4\xC5\xA5" "1</body></html>");
        page.close();
        window->setLastCompiledPagePath(dir.filePath(QStringLiteral("网页.汀HTML")));
        startPage(*window, Language::Html);
        // Upper button 9 previews the page. It opens the second information tab and points the
        // browser at the .html file beside the project path.
        pressUpper(*window, 9);
        const auto& c = window->controls();
        QCOMPARE(c.infoTabs->currentIndex(), 1);
        QCOMPARE(c.browser->address(), QUrl::fromLocalFile(page.fileName()));
        // Shown for the first time, the pane made its view and loads the page,
        // reading its Chinese text as GB18030 rather than guessing.
        QWebEngineView* view = c.browser->view();
        QVERIFY(view);
        QSignalSpy loaded(view, &QWebEngineView::loadFinished);
        // Waits up to 20 s for the first load of the newly made view.
        QVERIFY(loaded.count() > 0 || loaded.wait(20000));
        QString text;
        // The text arrives through a callback, so QTRY polls until it matches.
        view->page()->toPlainText([&text](const QString& t) { text = t; });
        QTRY_COMPARE_WITH_TIMEOUT(text, QStringLiteral("按钮1"), 10000);

        // Compiled again as a standard page (UTF-8, saying so): previewed
        // again, the file is read afresh and as it says.
        QVERIFY(page.open(QIODevice::WriteOnly | QIODevice::Truncate));
        page.write(QStringLiteral("<!DOCTYPE html><meta charset=\"utf-8\"><body>登录</body>").toUtf8());
        page.close();
        // Clearing the spy means the wait below needs a fresh load, the one caused by the second
        // preview.
        loaded.clear();
        pressUpper(*window, 9);
        QVERIFY(loaded.wait(20000));
        text.clear();
        view->page()->toPlainText([&text](const QString& t) { text = t; });
        QTRY_COMPARE_WITH_TIMEOUT(text, QStringLiteral("登录"), 10000);
    }

    // Run hands the compiled page to the desktop's handler for file addresses.
    void runOpensTheCompiledPageInTheSystemBrowser() {
        QTemporaryDir dir;
        QFile page(dir.filePath(QStringLiteral("网页.html")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.close();
        window->setLastCompiledPagePath(dir.filePath(QStringLiteral("网页.汀HTML")));
        UrlCatcher catcher;
        // Routing file URLs to the catcher keeps the desktop browser closed. The handler is
        // removed straight after the run so later tests are unaffected.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        startPage(*window, Language::Html);
        // Upper button 3 runs the page.
        pressUpper(*window, 3);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        // Exactly one address is handed over: the compiled .html file.
        QCOMPARE(catcher.opened, QList<QUrl>{QUrl::fromLocalFile(page.fileName())});
    }

    // Before any compile there is no page: the user is asked for one, and a
    // cancelled choice leaves everything as it was.
    void previewWithoutACompiledPageAsksForOne() {
        startPage(*window, Language::Html);
        bool asked = false;
        // The handler fires only for a QFileDialog, and rejects it as a cancelled choice would.
        qingwu::test::whenModalOpens(
            [&asked](QWidget* modal) {
                asked = true;
                qobject_cast<QDialog*>(modal)->reject();
            },
            [](QWidget* modal) { return modal->inherits("QFileDialog"); });
        pressUpper(*window, 9);
        QVERIFY(asked);
        // After the cancel, the information tabs stay on page 0 and the browser has no address.
        QCOMPARE(window->controls().infoTabs->currentIndex(), 0);
        QVERIFY(window->controls().browser->address().isEmpty());
    }

    void helpAndChangeLogWindows() {
        // Upper button 11 opens 帮助 as a window that is not modal, and its text starts with the
        // program's name and number.
        pressUpper(*window, 11);
        TextWindow* help = window->helpWindow();
        QVERIFY(help && help->isVisible());
        QCOMPARE(help->windowTitle(), QStringLiteral("帮助"));
        QVERIFY(!help->isModal());
        QVERIFY(help->text().startsWith(QStringLiteral("青梧2.2")));
        // The help walks through the work, with a picture for each step,
        // and every picture is there.
        for (const char* step : {"放组件", "设属性", "看代码", "编译", "预览", "保存"})
            QVERIFY2(help->text().contains(QString::fromUtf8(step)), step);
        auto* page = help->findChild<QTextBrowser*>();
        QVERIFY(page);
        const QStringList pictures = {u"place"_qs, u"set"_qs, u"code"_qs, u"compile"_qs, u"preview"_qs, u"save"_qs};
        for (const QString& picture : pictures) {
            const QUrl url(QStringLiteral("qrc:/qingwu/help/%1.png").arg(picture));
            // Each picture is pulled from the help document's resources. A width over 100 shows
            // that a real image loaded, not an empty one.
            const QImage image = page->document()->resource(QTextDocument::ImageResource, url).value<QImage>();
            QVERIFY2(image.width() > 100, qPrintable(picture));
        }

        // Upper button 12 opens 升级报告. Its text holds "1.1" and "2.2" each on a line of its own.
        pressUpper(*window, 12);
        TextWindow* log = window->changeLogWindow();
        QVERIFY(log && log->isVisible());
        QCOMPARE(log->windowTitle(), QStringLiteral("升级报告"));
        QVERIFY(log->text().contains(QStringLiteral("\n1.1\n")));
        QVERIFY(log->text().contains(QStringLiteral("\n2.2\n")));

        pressUpper(*window, 11);
        QCOMPARE(window->helpWindow(), help);  // one window, shown again
    }

    void menusHoldTheirItems() {
        const Menus& m = window->menus();
        QStringList program;
        for (QAction* action : m.program->actions()) program << action->text();
        // Separators in the program menu show up as empty strings between the commands.
        QCOMPARE(program, (QStringList{u"新建\tCtrl+N"_qs, QString(), u"打开\tCtrl+O"_qs, QString(), u"保存\tCtrl+S"_qs,
                                       QString(), u"另存为\tCtrl+Shift+S"_qs, QString(), u"退出"_qs}));
        QStringList open;
        for (QAction* action : m.open->actions()) open << action->text();
        QCOMPARE(open, (QStringList{u"打开.汀HTML"_qs, u"打开.汀CSS"_qs, u"打开.汀Javascript"_qs, u"打开.汀ASP"_qs,
                                    u"打开.汀VBscript"_qs, u"打开.汀PHP"_qs, QString(), u"打开网页(.html)"_qs}));
        QStringList compile;
        for (QAction* action : m.compile->actions()) compile << action->text();
        QCOMPARE(compile,
                 (QStringList{u"测试编译"_qs, u"完全编译"_qs, u"检查网页\tF7"_qs, u"发布网站…"_qs, QString(),
                              u"输出标准网页"_qs}));
        // 输出标准网页 is a checkable item in the compile menu.
        QVERIFY(m.standardOutput->isCheckable());
        // The find menu's first item is 查找文本.
        QCOMPARE(m.find->actions().first()->text(), QStringLiteral("查找文本"));
    }

    // Squeezed by a small window the design window shrinks; given room again
    // it takes back its size, and a size the user gave it with its grip.
    void designWindowGrowsBackToItsSize() {
        startPage(*window, Language::Html);
        DesignWindow* design = window->controls().designWindow;
        QCOMPARE(design->size(), QSize(550, 415));
        window->resize(700, 500);
        // Layout settles through events, so QTRY waits for the squeeze to show.
        QTRY_VERIFY(design->width() < 550);
        window->resize(1400, 900);
        QTRY_COMPARE(design->size(), QSize(550, 415));

        // A size set this way becomes the new size the design window returns to, replacing
        // 550x415.
        design->resize(600, 420);  // as the resize grip does
        QCOMPARE(design->size(), QSize(600, 420));
        design->resize(5000, 420);  // not over the component box
        QVERIFY(!placeIn(design, window.get()).intersects(placeIn(window->controls().componentBox, window.get())));
        design->resize(600, 420);
        window->resize(700, 500);
        QTRY_VERIFY(design->width() < 600);
        window->resize(1400, 900);
        // After another squeeze and regrowth, the design window comes back to 600x420.
        QTRY_COMPARE(design->size(), QSize(600, 420));
    }

    void menuNewStartsAPageAndExitCloses() {
        // The menu's New shows the start page, and 退出 then hides the window.
        window->menus().newPage->trigger();
        QVERIFY(window->isStartPageShown());
        window->menus().exit->trigger();
        QVERIFY(!window->isVisible());
    }

    // The panes keep their arrangement on any size and splitter position:
    // function tabs beside project area, information tabs below, none
    // overlapping, all inside the window.
    void layoutHoldsOnResizeAndSplit_data() {
        // upperHeight is the splitter's requested top share; the 10000 beside it gives the rest to
        // the lower pane. For example, the "splitter high" row asks for only 230 pixels on top.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("upperHeight");
        QTest::newRow("1024x768") << QSize(1024, 768) << 490;
        QTest::newRow("wide") << QSize(1600, 900) << 600;
        QTest::newRow("splitter high") << QSize(1024, 768) << 230;
        QTest::newRow("small") << QSize(820, 600) << 300;
    }

    void layoutHoldsOnResizeAndSplit() {
        QFETCH(QSize, size);
        QFETCH(int, upperHeight);
        startPage(*window, Language::Html);
        window->resize(size);
        const auto& c = window->controls();
        c.splitter->setSizes({upperHeight, 10000});
        // Processing events applies the resize and splitter sizes before any measuring.
        QApplication::processEvents();

        const QWidget* top = window->centralWidget();
        const QRect functionTabs = placeIn(c.functionTabs, top);
        const QRect projectTabs = placeIn(c.projectTabs, top);
        const QRect infoTabs = placeIn(c.infoTabs, top);
        const QRect banner = placeIn(c.banner, top);
        const QRect lowerBar = placeIn(c.lowerToolbar, top);
        const QRect box = placeIn(c.componentBox, top);
        const QRect design = placeIn(c.designWindow, top);
        // The design window is left out of this loop; it is checked against the centre area
        // instead.
        for (const QRect& r : {functionTabs, projectTabs, infoTabs, banner, lowerBar, box}) {
            QVERIFY(top->rect().contains(r));
            QVERIFY(r.width() > 0 && r.height() > 0);
        }
        QVERIFY(!functionTabs.intersects(projectTabs));
        QVERIFY(!functionTabs.intersects(infoTabs));
        QVERIFY(!projectTabs.intersects(infoTabs));
        QVERIFY(!lowerBar.intersects(banner));
        QVERIFY(!lowerBar.intersects(functionTabs));
        // The function tabs and project tabs share a top edge and a height, and the function tabs
        // stay exactly 205 wide.
        QCOMPARE(functionTabs.top(), projectTabs.top());
        QCOMPARE(functionTabs.height(), projectTabs.height());
        QCOMPARE(functionTabs.width(), 205);
        // The component box lies inside the project area, within 10 pixels of its right edge.
        QVERIFY(projectTabs.right() - box.right() < 10);  // the box keeps to the right edge
        QVERIFY(projectTabs.contains(box));
        QVERIFY(placeIn(c.centre, top).contains(design));
        QVERIFY(!design.intersects(box));
        // Where there is room the design window keeps its size.
        const bool roomy = projectTabs.width() > 700 && projectTabs.height() > 470;
        if (roomy) QCOMPARE(c.designWindow->size(), QSize(550, 415));
        QVERIFY(infoTabs.top() > projectTabs.bottom());
        // The information tabs start below the project area and reach the bottom of the central
        // widget.
        QCOMPARE(infoTabs.bottom(), top->rect().bottom());
    }
};

// runTests drives the QtTest slots of this object with the command-line arguments.
int main(int argc, char** argv) {
    MainWindowTest test;
    return qingwu::test::runTests(&test, argc, argv);
}

#include "main_window_test.moc"
