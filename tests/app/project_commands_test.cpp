// The road of a page in the window: the event chooser, project save and
// open, and the questions before work is lost; every dialog is answered from
// a script.

#include <sys/stat.h>
#include <QPlainTextEdit>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QPixmap>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QMenu>
#include <memory>

#include "app_test_support.h"
#include "text/text.h"
#include "designer/design_surface.h"
#include "designer/design_window.h"
#include "model/component_record.h"
#include "platform/code_editor.h"
#include "project/layout_text.h"
#include "shell/design_window_info.h"
#include "properties/overlay_editors.h"
#include "properties/property_grid.h"
#include "commands/page_road.h"
#include "project/project_writer.h"
#include "road_test_support.h"
#include "platform/languages.h"
#include "platform/design_grid_choice.h"
#include "designer/design_surface.h"
#include "shell/main_window.h"
#include "shell/welcome_pane.h"
#include "designer/start_page.h"
#include "text/codec.h"
#include "text/file_io.h"

using namespace qingwu::app;
using qingwu::ComponentKind;
using qingwu::test::ScriptedDialogs;

namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The upper toolbar's enabled states, "1" on and "0" off.
QString upperState(const MainWindow& window) {
    QString state;
    for (QAction* action : window.upperActions()) state += action->isEnabled() ? u'1' : u'0';
    return state;
}

}  // namespace

class ProjectCommandsTest : public QObject, qingwu::test::RoadFixture {
    Q_OBJECT

    ProjectCommands& projects() { return window->road().projects(); }
    CodeEditor* html() { return window->editor(Language::Html); }
    std::string layout() { return qingwu::buildLayoutText(window->model(), window->mode()).layout; }
    // The layout without the handles, which are numbers of one run.
    QString layoutWithoutHandles() {
        return QString::fromStdString(layout()).replace(QRegularExpression(QStringLiteral("句柄=\\d+")), QString());
    }

    void startHtml() {
        window->newPage();
        window->startLanguage(Language::Html);
    }

    qingwu::ControlRef place(ComponentKind kind, int left, int top) {
        return placeComponent(kind, left, top);
    }

    // A caption edited as the property grid does: the control, then its record.
    void setCaption(ComponentKind kind, qingwu::ControlRef ref, const std::string& caption) {
        qingwu::Component* component = window->model().component(ref);
        component->caption = caption;
        window->model().replaceRecord(kind, ref, qingwu::defaultRecord(*component));
        window->designSurface()->showModel();
    }

    // A project written by the core, as another run of the program would.
    QString writeProject(const QString& name, qingwu::PageModel& model, qingwu::Mode mode) {
        const QString file = path(name);
        const auto saved = qingwu::saveProjectFiles(file.toStdString(), qingwu::buildProjectFiles(model, mode, "<开头>"));
        return saved.project.ok ? file : QString();
    }

private slots:
    void init() { openWindow(); }

    void cleanup() { closeWindow(); }

    // New HTML page, a button with its caption changed, the page generated
    // in Chinese mode, test compiled, saved, and opened again: the same
    // components, records, mode and code, and the same compiled page.
    void roadOfAPage() {
        startHtml();
        const auto button = place(ComponentKind::Button, 10, 20);
        setCaption(ComponentKind::Button, button, "确定");
        chooseEvent(QStringLiteral("项目创建完毕"));
        QVERIFY(html()->editorText().contains(QStringLiteral("<定义元素 身份=按钮1>")));
        QVERIFY(html()->editorText().contains(QStringLiteral("标题=\"确定\"")));
        QVERIFY(html()->editorText().contains(QStringLiteral("<标题>窗口</标题>")));  // the design window's caption
        window->menus().testCompile->trigger();
        const QString compiled = dir->filePath(QStringLiteral("测试程序/无标题.html"));
        const QByteArray page = bytesOf(compiled);
        const std::string pageText = qingwu::decodeFileText(page.toStdString()).text;
        QVERIFY(QString::fromStdString(pageText).contains(QStringLiteral("<DIV id=按钮1>")));

        dialogs->choose({path(QStringLiteral("无标题.汀HTML"))});
        window->menus().saveProject->trigger();
        QVERIFY(QFile::exists(path(QStringLiteral("无标题.汀HTML"))));
        QVERIFY(QFile::exists(path(QStringLiteral("无标题.JM"))));
        const QString savedLayout = layoutWithoutHandles();
        const QString savedCode = html()->editorText();

        // A fresh page: the saved design goes without a question, the
        // editor's text only on Yes.
        dialogs->answer({Answer::Yes});
        startHtml();
        QCOMPARE(window->model().componentCount(), size_t(0));
        QVERIFY(html()->isEmpty());

        // Opened from the start page of New, where most buttons are off.
        window->newPage();
        dialogs->choose({path(QStringLiteral("无标题.汀HTML"))});
        window->menus().openProject->trigger();
        QVERIFY(window->controls().designWindow->startPage()->isHidden());
        QCOMPARE(layoutWithoutHandles(), savedLayout);
        QCOMPARE(html()->editorText(), savedCode);
        QVERIFY(window->isChineseMode());
        QCOMPARE(window->controls().designWindow->title(), QStringLiteral("窗口"));
        QCOMPARE(window->project().fileName(Language::Html), QStringLiteral("无标题.汀HTML"));
        QCOMPARE(projects().currentProjectPath(), path(QStringLiteral("无标题")));
        QVERIFY(window->designSurface()->widgetOf(window->model().components(ComponentKind::Button).front().handle));
        QCOMPARE(upperState(*window).left(13), QStringLiteral("1111111111111"));

        QFile::remove(compiled);
        window->menus().testCompile->trigger();
        QCOMPARE(bytesOf(compiled), page);
        QCOMPARE(dialogs->unexpected, 0);
    }

    // Save asks for a folder once; after an open it writes into the opened
    // project's folder; save as writes a copy under a new name and the next
    // save goes back to the project's own name.
    void savePlaces() {
        startHtml();
        place(ComponentKind::Label, 5, 5);
        dialogs->choose({path(QStringLiteral("无标题.汀HTML"))});
        QVERIFY(projects().saveProject());
        QVERIFY(projects().saveProject());
        QCOMPARE(dialogs->dialogKinds, QList<FileDialogKind>{FileDialogKind::Save});

        QDir(dir->path()).mkdir(QStringLiteral("F"));
        QFile::copy(path(QStringLiteral("无标题.汀HTML")), path(QStringLiteral("F/页.汀HTML")));
        QFile::copy(path(QStringLiteral("无标题.JM")), path(QStringLiteral("F/页.JM")));
        dialogs->choose({path(QStringLiteral("F/页.汀HTML"))});
        projects().openProject();
        place(ComponentKind::Button, 50, 5);
        QVERIFY(projects().saveProject());
        QVERIFY(bytesOf(path(QStringLiteral("F/页.汀HTML"))) != bytesOf(path(QStringLiteral("无标题.汀HTML"))));

        dialogs->choose({path(QStringLiteral("F/新"))});  // typed without the extension
        projects().saveProjectAs();
        QCOMPARE(dialogs->messages.last(), QStringLiteral("保存成功！"));
        QVERIFY(QFile::exists(path(QStringLiteral("F/新.汀HTML"))));
        QVERIFY(QFile::exists(path(QStringLiteral("F/新.JM"))));
        place(ComponentKind::Button, 90, 5);
        QVERIFY(projects().saveProject());
        QVERIFY(bytesOf(path(QStringLiteral("F/页.汀HTML"))) != bytesOf(path(QStringLiteral("F/新.汀HTML"))));
        QCOMPARE(window->project().fileName(Language::Html), QStringLiteral("页.汀HTML"));
    }

    // 显示网格 and a grid size in 查看: the design window's drags snap to it
    // and the choice is kept in qingwu.ini for the next start.
    void theGridChoiceIsFollowedAndKept() {
        startHtml();
        const Menus& m = window->menus();
        const QString ini = path(QStringLiteral("qingwu.ini"));
        m.showGrid->trigger();
        QCOMPARE(window->designSurface()->snapping().grid(), kDefaultGridSize);
        for (QAction* item : m.gridSize->actions())
            if (item->data().toInt() == 16) item->trigger();
        QCOMPARE(window->designSurface()->snapping().grid(), 16);
        QCOMPARE(designGridChoice(ini).shown, true);
        QCOMPARE(designGridChoice(ini).size, 16);
        m.showGrid->trigger();
        QCOMPARE(window->designSurface()->snapping().grid(), 0);
        QCOMPARE(designGridChoice(ini).shown, false);
        QCOMPARE(designGridChoice(ini).size, 16);
    }

    // With no page open the project area welcomes: a new page, opening, the
    // examples, and the projects last saved, newest first; choosing one
    // opens it.
    void theWelcomeAreaOffersTheProjectsLastSaved() {
        auto& c = window->controls();
        startHtml();
        QVERIFY(c.welcome->isHidden());
        place(ComponentKind::Label, 5, 5);
        dialogs->choose({path(QStringLiteral("甲.汀HTML"))});
        QVERIFY(projects().saveProject());
        dialogs->choose({path(QStringLiteral("乙"))});
        projects().saveProjectAs();
        QVERIFY(projects().saveProject());  // 甲 saved again: first, and listed once

        c.designWindow->hide();
        c.projectTabs->hide();
        QVERIFY(!c.welcome->isHidden());
        QListWidget* recent = c.welcome->recentList();
        QCOMPARE(recent->count(), 2);
        QVERIFY(recent->item(0)->text().contains(QStringLiteral("甲.汀HTML")));
        QVERIFY(recent->item(1)->text().contains(QStringLiteral("乙.汀HTML")));

        emit recent->itemActivated(recent->item(1));
        QVERIFY(c.welcome->isHidden());
        QCOMPARE(c.projectTabs->tabText(0), QStringLiteral("乙.汀HTML"));
        QCOMPARE(window->model().componentCount(), size_t(1));
        // An opened page has its components at hand.
        QVERIFY(c.componentBox->isVisibleTo(c.centre));
    }

    // Cancelled dialogs write nothing at all, and never into the root folder.
    void cancelledSavesWriteNothing() {
        startHtml();
        place(ComponentKind::Label, 5, 5);
        dialogs->choose({QString(), QString()});
        projects().saveProjectAs();
        QCOMPARE(dialogs->messages.last(), QStringLiteral("你已经取消了保存文件！"));
        QVERIFY(!projects().saveProject());
        QVERIFY(projects().currentProjectPath().isEmpty());
        QVERIFY(!QFile::exists(QStringLiteral("/无标题.汀HTML")));
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList());
    }

    // A failed save shows one message with the file and the reason.
    void failedSaveIsExplained() {
        startHtml();
        place(ComponentKind::Label, 5, 5);
        const QString target = path(QStringLiteral("没有的文件夹/页.汀HTML"));
        dialogs->choose({target});
        projects().saveProjectAs();
        // One message: the file that failed, why, and that neither was written.
        QCOMPARE(dialogs->messages.size(), 1);
        QVERIFY(dialogs->messages[0].startsWith(QStringLiteral("保存失败！\n") + target + QStringLiteral("：")));
        QVERIFY(dialogs->messages[0].size() > QStringLiteral("保存失败！\n").size() + target.size() + 1);
        QVERIFY(dialogs->messages[0].endsWith(QStringLiteral("两个文件都没有写出：页.汀HTML 和 页.JM 保持原样。")));
    }

    // After a failed save the folder is forgotten: the next save asks again.
    void aFailedSaveAsksForAFolderNextTime() {
        startHtml();
        place(ComponentKind::Label, 5, 5);
        dialogs->choose({path(QStringLiteral("没有的文件夹/无标题.汀HTML"))});
        QVERIFY(!projects().saveProject());
        QCOMPARE(dialogs->dialogTitles.size(), 1);
        QVERIFY(QDir().mkpath(path(QStringLiteral("有的文件夹"))));
        dialogs->choose({path(QStringLiteral("有的文件夹/无标题.汀HTML"))});
        QVERIFY(projects().saveProject());
        QCOMPARE(dialogs->dialogTitles.size(), 2);
        QVERIFY(QFile::exists(path(QStringLiteral("有的文件夹/无标题.汀HTML"))));
        QCOMPARE(dialogs->unexpected, 0);
    }

    // The first save of a page asks for its name; a second new page saved
    // into the same folder under the same name asks before it replaces the
    // first project, and No keeps the first whole.
    void aSecondNewPageNeverReplacesTheFirstUnasked() {
        startHtml();
        place(ComponentKind::Label, 5, 5);
        place(ComponentKind::Button, 5, 40);
        dialogs->choose({path(QStringLiteral("无标题.汀HTML"))});
        QVERIFY(projects().saveProject());
        const QByteArray first = bytesOf(path(QStringLiteral("无标题.汀HTML")));
        const QByteArray firstContents = bytesOf(path(QStringLiteral("无标题.JM")));

        dialogs->answer({Answer::No});  // nothing to save on the saved page; the editor's text is cleared
        startHtml();
        place(ComponentKind::Label, 50, 50);
        dialogs->choose({path(QStringLiteral("无标题.汀HTML"))});
        dialogs->answer({Answer::No});
        QVERIFY2(!projects().saveProject(), qPrintable(dialogs->messages.join(QStringLiteral(" / "))));
        QVERIFY(dialogs->messages.at(dialogs->messages.size() - 2).contains(path(QStringLiteral("无标题.汀HTML"))));
        QCOMPARE(bytesOf(path(QStringLiteral("无标题.汀HTML"))), first);
        QCOMPARE(bytesOf(path(QStringLiteral("无标题.JM"))), firstContents);

        // Another name is a new project beside the first; Yes replaces.
        dialogs->choose({path(QStringLiteral("第二页"))});
        QVERIFY(projects().saveProject());
        QVERIFY(QFile::exists(path(QStringLiteral("第二页.汀HTML"))));
        QCOMPARE(window->project().fileName(Language::Html), QStringLiteral("第二页.汀HTML"));
        QCOMPARE(bytesOf(path(QStringLiteral("无标题.汀HTML"))), first);
    }

    // A page larger than the main window keeps its own size when saved.
    void aPageLargerThanTheWindowKeepsItsSize() {
        startHtml();
        place(ComponentKind::Label, 5, 5);
        DesignWindow* design = window->controls().designWindow;
        design->setPlacement(QRect(0, 0, 1049, 612));
        window->resize(640, 480);
        QCoreApplication::processEvents();
        QVERIFY(design->width() < 1049);  // shown clipped
        dialogs->choose({path(QStringLiteral("大.汀HTML"))});
        QVERIFY(projects().saveProject());
        QCOMPARE(window->model().settings.width, 1049);
        QCOMPARE(window->model().settings.height, 612);
    }

    // 新建 after another page starts clean: default title and background,
    // numbering from 1, a new edit box as a new page has it, no project file.
    void aNewPageStartsClean() {
        qingwu::PageModel source;
        for (int n = 0; n < 13; ++n) source.placeComponent(ComponentKind::Label, 5, 5 + n * 20, 60, 18);
        source.placeComponent(ComponentKind::EditBox, 100, 5, 60, 18, "密码方式");
        source.settings.title = "旧的页面";
        source.settings.backgroundColourAttribute = " 背景颜色=#FF0000";
        source.settings.windowColourValue = "#FF0000255";
        dialogs->choose({writeProject(QStringLiteral("旧.汀HTML"), source, qingwu::Mode::Chinese)});
        projects().openProject();
        QCOMPARE(window->controls().designWindow->title(), QStringLiteral("旧的页面"));
        // An edit box selected tells the mode a new one would take.
        window->document().select(window->model().components(ComponentKind::EditBox).front().handle);
        QCOMPARE(window->document().newEditBoxMode(), std::string("密码方式"));

        dialogs->answer({Answer::Yes});  // the opened code may go
        startHtml();
        QCOMPARE(window->controls().designWindow->title(), QStringLiteral("窗口"));
        const qingwu::PageSettings& settings = window->model().settings;
        // The page holds the title its window shows from the start.
        QCOMPARE(settings.title, std::string("窗口"));
        QVERIFY(settings.backgroundColourAttribute.empty());
        // The layout keeps the colour the window shows: its text and value.
        const QColor shown = window->controls().designWindow->backgroundColour();
        const auto value = static_cast<std::uint32_t>(shown.red() | shown.green() << 8 | shown.blue() << 16);
        QCOMPARE(settings.windowColourValue, qingwu::colourText(value) + std::to_string(value));
        QVERIFY(settings.backgroundPictureAttribute.empty() && settings.backgroundPicturePath.empty());
        QVERIFY(window->controls().designWindow->backgroundColour() != QColor(Qt::red));
        QCOMPARE(window->project().fileName(Language::Html), QStringLiteral("无标题.汀HTML"));
        QVERIFY(projects().currentProjectPath().isEmpty());
        const auto label = place(ComponentKind::Label, 5, 5);
        QCOMPARE(window->model().component(label)->key(), std::string("标签1"));
        QCOMPARE(window->document().newEditBoxMode(), std::string("单行输入"));
    }

    // The page's tab marks unsaved work with "*" and the title names the
    // project: a change marks it, a save clears it, an undo back to the
    // saved page clears it too, a change of the code marks it.
    void theTabMarksUnsavedWork() {
        startHtml();
        const QTabWidget* tabs = window->controls().projectTabs;
        QCOMPARE(tabs->tabText(0), QStringLiteral("无标题.汀HTML"));
        QCOMPARE(window->windowTitle(), QStringLiteral("青梧2.2"));
        place(ComponentKind::Label, 5, 5);
        QCOMPARE(tabs->tabText(0), QStringLiteral("无标题.汀HTML*"));
        QCOMPARE(window->windowTitle(), QStringLiteral("青梧2.2 - 无标题.汀HTML*"));
        dialogs->choose({path(QStringLiteral("标记.汀HTML"))});
        QVERIFY(window->road().projects().saveProject());
        QCOMPARE(tabs->tabText(0), QStringLiteral("标记.汀HTML"));
        QCOMPARE(window->windowTitle(), QStringLiteral("青梧2.2 - 标记.汀HTML"));
        place(ComponentKind::Button, 50, 50);
        QCOMPARE(tabs->tabText(0), QStringLiteral("标记.汀HTML*"));
        window->undoDesign();
        QCOMPARE(tabs->tabText(0), QStringLiteral("标记.汀HTML"));
        window->editor(Language::Html)->editorSetText(QStringLiteral("<段落>手写</段落>"));
        QCOMPARE(tabs->tabText(0), QStringLiteral("标记.汀HTML*"));
        QVERIFY(window->road().projects().saveProject());
        QCOMPARE(tabs->tabText(0), QStringLiteral("标记.汀HTML"));
    }

    // The keys users expect: Ctrl+S saves and Ctrl+Shift+S saves as what is
    // in front, Ctrl+O opens, Ctrl+X on a selected component cuts it (one
    // undo step), Ctrl+N never leaves unsaved work without asking.
    void keysAsUsersExpect() {
        startHtml();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        const auto label = place(ComponentKind::Label, 5, 5);
        QWidget* focus = window->controls().functionTabs->tabBar();
        focus->setFocus();

        dialogs->choose({path(QStringLiteral("键.汀HTML"))});
        QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(QFile::exists(path(QStringLiteral("键.汀HTML"))));
        dialogs->choose({path(QStringLiteral("副本.汀HTML"))});
        QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(QFile::exists(path(QStringLiteral("副本.汀HTML"))));
        dialogs->choose({QString()});
        QTest::keyClick(focus, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(dialogs->dialogKinds.last(), FileDialogKind::Open);

        // Ctrl+X with the label selected cuts it; undo brings it back.
        QTest::mouseClick(window->designSurface()->widgetOf(label), Qt::LeftButton, {}, QPoint(3, 3));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::ControlModifier);
        QVERIFY(!window->isStartPageShown());
        QCOMPARE(window->model().componentCount(), 0u);
        window->undoDesign();
        QCOMPARE(window->model().componentCount(), 1u);

        // The page changed since its save: Ctrl+N asks; Cancel stays.
        place(ComponentKind::Button, 50, 50);
        dialogs->answer({Answer::Cancel});
        QTest::keyClick(focus, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(dialogs->messages.last().contains(QStringLiteral("已修改，还没有保存")));
        QVERIFY(!window->isStartPageShown());
        dialogs->answer({Answer::No});
        QTest::keyClick(focus, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(window->isStartPageShown());
        QCOMPARE(dialogs->unexpected, 0);
    }

    // A project opened without "新建" first puts its window where it was saved.
    void openPlacesTheWindowWhereItWasSaved() {
        qingwu::PageModel source;
        qingwu::Component label;
        label.kind = ComponentKind::Label;
        label.tag = "1";
        label.width = 60;
        label.height = 20;
        source.addComponent(label, qingwu::defaultRecord(label));
        source.settings.left = 120;
        source.settings.top = 70;
        source.settings.width = 400;
        source.settings.height = 300;
        const QString file = writeProject(QStringLiteral("放好.汀HTML"), source, qingwu::Mode::Chinese);
        dialogs->choose({file});
        projects().openProject();
        QCOMPARE(window->controls().designWindow->geometry(), QRect(120, 70, 400, 300));
    }

    // An opened page starts from its file, not from where the design window
    // stood before: a window line without a size takes a new page's place
    // and size, and the colour stays as the file writes it (a text and a
    // value that disagree are not made to agree), so a save writes it again.
    void openedPageStartsFromItsFile() {
        qingwu::PageModel placed;
        placed.settings.left = 120;
        placed.settings.top = 70;
        placed.settings.width = 400;
        placed.settings.height = 300;
        QVERIFY(projects().openProjectFile(writeProject(QStringLiteral("放好.汀HTML"), placed, qingwu::Mode::Chinese)));
        DesignWindow* design = window->controls().designWindow;
        QCOMPARE(design->geometry(), QRect(120, 70, 400, 300));

        qingwu::PageModel source;
        source.settings.windowColourValue = "#00FF00255";
        dialogs->answer({Answer::Yes});  // the opened code may go
        QVERIFY(projects().openProjectFile(writeProject(QStringLiteral("无尺寸.汀HTML"), source, qingwu::Mode::Chinese)));
        const qingwu::PageSettings& s = window->model().settings;
        QCOMPARE(QRect(s.left, s.top, s.width, s.height), QRect(7, 30, 550, 415));
        QCOMPARE(design->pos(), QPoint(7, 30));
        QCOMPARE(design->wantedSize(), QSize(550, 415));
        QCOMPARE(s.windowColourValue, std::string("#00FF00255"));
    }

    // A project saved with markup typed into a caption, a cell or the title
    // opens as it was (the design shows the text as typed, and so does the
    // page now); the information pane names where the markup is.
    void openNamesTypedMarkup() {
        qingwu::PageModel source;
        for (const char* caption : {"<b>粗</b>", "平常的字", "a &amp; b"}) {
            qingwu::Component label;
            label.kind = ComponentKind::Label;
            label.tag = std::to_string(source.components(ComponentKind::Label).size() + 1);
            label.width = 60;
            label.height = 20;
            label.caption = caption;
            qingwu::ComponentRecord record = qingwu::defaultRecord(label);
            source.addComponent(label, record);
        }
        source.settings.title = "＜表格＞";
        const QString file = writeProject(QStringLiteral("标记.汀HTML"), source, qingwu::Mode::Chinese);
        dialogs->choose({file});
        window->controls().infoPane->clear();
        projects().openProject();
        QCOMPARE(window->model().components(ComponentKind::Label).front().caption, std::string("<b>粗</b>"));
        const QString info = window->controls().infoPane->toPlainText();
        QVERIFY2(info.contains(QStringLiteral("网页标题、标签1、标签3。")), qPrintable(info));

        // A project without any says nothing.
        source.settings.title = "x < y & z";
        source.component(source.components(ComponentKind::Label).front().handle)->caption = "1 < 2";
        source.component(source.components(ComponentKind::Label).back().handle)->caption = "R&D";
        const QString plain = writeProject(QStringLiteral("平常.汀HTML"), source, qingwu::Mode::Chinese);
        window->road().unsaved().markSaved(Language::Html);
        dialogs->choose({plain});
        window->controls().infoPane->clear();
        projects().openProject();
        QCOMPARE(window->controls().infoPane->toPlainText(), QString());
    }

    // Counters continue from the highest loaded tag; a kind without lines
    // starts again at 0; the mode line sets only the two boxes.
    void openRestoresCountersAndMode() {
        qingwu::PageModel source;
        for (int tag : {1, 2, 5}) {
            qingwu::Component button;
            button.kind = ComponentKind::Button;
            button.tag = std::to_string(tag);
            button.width = 60;
            button.height = 20;
            qingwu::ComponentRecord record = qingwu::defaultRecord(button);
            source.addComponent(button, record);
        }
        source.settings.windowColourValue = "#FF0000255";  // red
        source.settings.title = "我的网页";
        QPixmap picture(4, 4);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(path(QStringLiteral("底图.png"))));
        source.settings.backgroundPicturePath = path(QStringLiteral("底图.png")).toStdString();
        const QString file = writeProject(QStringLiteral("三个.汀HTML"), source, qingwu::Mode::English);
        QVERIFY(!file.isEmpty());
        startHtml();
        place(ComponentKind::Table, 5, 5);
        window->road().unsaved().markSaved(Language::Html);

        dialogs->choose({file});
        projects().openProject();
        QCOMPARE(window->model().counter(ComponentKind::Button), 5);
        QCOMPARE(window->model().counter(ComponentKind::Table), 0);
        QCOMPARE(window->model().components(ComponentKind::Table).size(), size_t(0));
        QVERIFY(window->controls().englishMode->isChecked());
        QVERIFY(!window->controls().chineseMode->isChecked());
        QCOMPARE(html()->editorText(), QStringLiteral("<开头>"));
        QCOMPARE(window->controls().designWindow->title(), QStringLiteral("我的网页"));
        // The picture shows over the page's colour, which stays readable.
        QCOMPARE(windowInfoOf(*window->controls().designWindow).backgroundColour, 255u);
        const QWidget* surface = window->controls().designWindow->surface();
        QVERIFY(!surface->palette().brush(surface->backgroundRole()).texture().isNull());
        QCOMPARE(window->model().settings.windowColourValue, std::string("#FF0000255"));
    }

    // No, or a file that does not decipher, leaves the page as it was; the
    // broken file is named.
    void refusedOpenChangesNothing_data() {
        QTest::addColumn<bool>("brokenFile");
        QTest::addColumn<bool>("contentsFifo");
        QTest::newRow("answered no") << false << false;
        QTest::newRow("undecipherable") << true << false;
        QTest::newRow("contents file is a FIFO") << true << true;
    }
    void refusedOpenChangesNothing() {
        QFETCH(bool, brokenFile);
        QFETCH(bool, contentsFifo);
        qingwu::PageModel other;
        QString file = writeProject(QStringLiteral("别的.汀HTML"), other, qingwu::Mode::Chinese);
        if (contentsFifo) {
            // Reading it would wait for a writer for ever.
            const QString contents = path(QStringLiteral("别的.JM"));
            QVERIFY(QFile::remove(contents));
            QCOMPARE(::mkfifo(QFile::encodeName(contents).constData(), 0600), 0);
        } else if (brokenFile) {
            file = path(QStringLiteral("坏.汀HTML"));
            QFile bad(file);
            QVERIFY(bad.open(QIODevice::WriteOnly));
            bad.write("plain bytes, not a project");
        }
        startHtml();
        place(ComponentKind::Label, 5, 5);
        html()->editorSetText(QStringLiteral("<内容>"));
        window->road().unsaved().markSaved(Language::Html);
        const std::string before = layout();

        dialogs->choose({file});
        if (!brokenFile) dialogs->answer({Answer::No});
        projects().openProject();
        QCOMPARE(layout(), before);
        QCOMPARE(html()->editorText(), QStringLiteral("<内容>"));
        QCOMPARE(window->project().fileName(Language::Html), QStringLiteral("无标题.汀HTML"));
        QVERIFY(window->document().projectPath().isEmpty());
        if (brokenFile) QVERIFY(dialogs->messages.last().contains(contentsFifo ? path(QStringLiteral("别的.JM")) : file));
        QCOMPARE(dialogs->unexpected, 0);
    }

    // Changed work is offered for saving before it is lost: Cancel goes
    // back, Yes saves first, No discards.
    void unsavedWorkIsOfferedForSaving() {
        startHtml();
        place(ComponentKind::Button, 5, 5);
        dialogs->answer({Answer::Cancel});
        startHtml();
        QCOMPARE(window->model().componentCount(), size_t(1));

        dialogs->answer({Answer::Yes});
        dialogs->choose({path(QStringLiteral("无标题.汀HTML"))});
        startHtml();
        QVERIFY(QFile::exists(path(QStringLiteral("无标题.汀HTML"))));
        QCOMPARE(window->model().componentCount(), size_t(0));

        // Quitting with a changed style sheet.
        window->newPage();
        qingwu::test::answerInputBox(QStringLiteral("样式"));
        window->startLanguage(Language::Css);
        window->editor(Language::Css)->editorSetText(QStringLiteral("颜色:红色;"));
        dialogs->answer({Answer::Cancel});
        window->menus().exit->trigger();
        QVERIFY(window->isVisible());
        QVERIFY(dialogs->messages.last().startsWith(QStringLiteral("样式.汀CSS：")));
        dialogs->answer({Answer::No});
        window->menus().exit->trigger();
        QVERIFY(!window->isVisible());
        QCOMPARE(dialogs->unexpected, 0);
    }

    // The event chooser records every item; it refuses before a page
    // exists, puts the skeleton of the mode, and asks before overwriting.
    void eventChooser() {
        QListWidget* events = window->controls().eventsList;
        chooseEvent(QStringLiteral("窗口创建完毕"));
        QCOMPARE(dialogs->messages, QStringList{QStringLiteral("你还没有创建项目，请创建！")});
        QVERIFY(html()->isEmpty());

        startHtml();
        window->onEnglishModeClicked();
        chooseEvent(QStringLiteral("窗口创建完毕"));
        QVERIFY(html()->editorText().startsWith(QStringLiteral("<HTML> \r\n<HEAD> \r\n")));
        QVERIFY(window->controls().designWindow->isHidden());

        place(ComponentKind::Label, 10, 20);
        dialogs->answer({Answer::No});
        chooseEvent(QStringLiteral("项目创建完毕"));
        QVERIFY(html()->editorText().startsWith(QStringLiteral("<HTML> \r\n")));
        dialogs->answer({Answer::Yes});
        chooseEvent(QStringLiteral("项目创建完毕"));
        QVERIFY(html()->editorText().contains(QStringLiteral("<DIV id=标签1>")));
        QCOMPARE(dialogs->messages.last(), QStringLiteral("当前编辑区 ：已有内容！，要将其覆盖吗？"));

        // The skeleton does not silently replace a written page either.
        const QString generated = html()->editorText();
        dialogs->answer({Answer::No});
        chooseEvent(QStringLiteral("窗口创建完毕"));
        QCOMPARE(html()->editorText(), generated);
        chooseEvent(QStringLiteral("窗口即将关闭"));
        QCOMPARE(html()->editorText(), generated);
        QCOMPARE(events->count(), 6);
        QCOMPARE(events->item(5)->text(), QStringLiteral("窗口即将关闭"));
        QCOMPARE(dialogs->unexpected, 0);
    }
};

int main(int argc, char** argv) {
    ProjectCommandsTest test;
    return qingwu::test::runTests(&test, argc, argv);
}

#include "project_commands_test.moc"
