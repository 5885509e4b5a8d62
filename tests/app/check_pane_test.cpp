// 检查网页 in the main window, as a user meets it: the menu item, F7 and the
// toolbar button list the page's problems beside 信息提示; a double-click or
// Enter takes the user to the component and its row in the grid, or to the
// line of code; 修正 fixes a problem as one undo step; a test compile puts
// the summary in 信息提示 and refreshes the list without taking the front.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QUndoStack>

#include "app_test_support.h"
#include "commands/check_commands.h"
#include "commands/page_road.h"
#include "designer/design_window.h"
#include "document/page_code.h"
#include "document/page_document.h"
#include "document/project_document.h"
#include "model/property_table.h"
#include "platform/code_editor.h"
#include "road_test_support.h"
#include "shell/commands.h"
#include "shell/main_window.h"
#include "tools/check_pane.h"

using namespace qingwu;
using namespace qingwu::app;
using K = ComponentKind;

namespace {

constexpr int kCheckTab = 3;

// The rows of the list: "severity|component|problem".
QStringList rowsOf(const CheckPane* pane) {
    QStringList rows;
    const QTreeWidget* list = pane->list();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        rows << item->text(CheckPane::SeverityColumn) + u'|' + item->text(CheckPane::ComponentColumn) + u'|' +
                    item->text(CheckPane::ProblemColumn);
    }
    return rows;
}

// The first row whose component column is `component` and whose problem
// has `id` (by the checker's list, which the rows follow one for one).
int rowOf(MainWindow& window, const QString& component, const char* id) {
    const std::vector<PageProblem>& problems = window.road().checker().problems();
    const QTreeWidget* list = window.controls().checkPane->list();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(CheckPane::ComponentColumn) == component &&
            problems[static_cast<std::size_t>(i)].id == id)
            return i;
    }
    return -1;
}

int gridRow(ViewKind view, const char* property) { return qingwu::property(view, property)->row; }

}  // namespace

class CheckPaneTest : public QObject, qingwu::test::RoadFixture {
    Q_OBJECT

    CheckPane* pane() { return window->controls().checkPane; }
    QTreeWidget* list() { return pane()->list(); }
    PageDocument& document() { return window->document(); }

    // A new page with a picture box left without 说明 (its file not chosen
    // either) and a label reaching past the window's right edge.
    std::pair<ControlRef, ControlRef> seededPage() {
        window->newPage();
        window->startLanguage(Language::Html);
        const ControlRef picture = placeComponent(K::PictureBox, 20, 20, 120, 90);
        const ControlRef label = placeComponent(K::Label, 200, 40, 120, 24);
        document().setPageProperty("caption", "我的小站");
        document().setProperty({label}, "caption", "欢迎光临");
        document().setProperty({label}, "left", "500");
        window->road().pageCode().generateWhenEmpty();
        return {picture, label};
    }

    // A double click reaches the list as press, release, double click, release.
    void doubleClickRow(int row) {
        const QPoint centre = list()->visualItemRect(list()->topLevelItem(row)).center();
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseRelease(list()->viewport(), Qt::LeftButton, {}, centre);
    }

private slots:
    void init() {
        openWindow();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    void cleanup() { closeWindow(); }

    // The menu item lists each seeded problem with its component, in front
    // with the keyboard in the list; a double-click selects the component on
    // the design window and shows its property's row in the grid.
    void listsTheProblemsAndGoesToTheirComponents() {
        const auto [picture, label] = seededPage();
        window->menus().checkPage->trigger();

        const QStringList rows = rowsOf(pane());
        QVERIFY2(rowOf(*window, QStringLiteral("图片框1"), "img-alt") >= 0, qPrintable(rows.join(u'\n')));
        QVERIFY2(rowOf(*window, QStringLiteral("标签1"), "outside") >= 0, qPrintable(rows.join(u'\n')));
        QCOMPARE(list()->topLevelItem(rowOf(*window, QStringLiteral("图片框1"), "img-alt"))->text(0),
                 QStringLiteral("错误"));
        QCOMPARE(list()->topLevelItem(rowOf(*window, QStringLiteral("标签1"), "outside"))->text(0),
                 QStringLiteral("警告"));
        for (const QString& row : rows) QVERIFY2(!row.contains(QStringLiteral("网页|")), qPrintable(row));
        QVERIFY(pane()->summary()->text().startsWith(QStringLiteral("检查网页：")));
        QCOMPARE(window->controls().infoTabs->currentIndex(), kCheckTab);
        QCOMPARE(QApplication::focusWidget(), list());

        document().clearSelection();
        QSignalSpy asked(pane(), &CheckPane::goToRequested);
        doubleClickRow(rowOf(*window, QStringLiteral("图片框1"), "img-alt"));
        QCOMPARE(asked.count(), 1);  // once, not once per click
        QCOMPARE(document().selection(), QList<ControlRef>{picture});
        QTableWidget* grid = window->controls().propertyGrid;
        QCOMPARE(grid->currentRow(), gridRow(K::PictureBox, "description"));
        QCOMPARE(QApplication::focusWidget(), grid);
        QVERIFY(window->controls().designWindow->isVisible());

        // Enter on a row goes to it as well.
        list()->setFocus();
        list()->setCurrentItem(list()->topLevelItem(rowOf(*window, QStringLiteral("标签1"), "outside")));
        QTest::keyClick(list(), Qt::Key_Return);
        QCOMPARE(document().selection(), QList<ControlRef>{label});
        QCOMPARE(grid->currentRow(), gridRow(K::Label, "left"));
    }

    // 修正 moves the label inside the window as one undo step and checks the
    // page again; undone, the label and its problem come back.
    void fixIsOneUndoStep() {
        const auto [picture, label] = seededPage();
        window->menus().checkPage->trigger();
        const int outside = rowOf(*window, QStringLiteral("标签1"), "outside");
        list()->setCurrentItem(list()->topLevelItem(rowOf(*window, QStringLiteral("图片框1"), "img-alt")));
        QVERIFY(!pane()->fixButton()->isEnabled());  // a description needs the user's words
        list()->setCurrentItem(list()->topLevelItem(outside));
        QVERIFY(pane()->fixButton()->isEnabled());

        QUndoStack& history = document().undoStack();
        const int steps = history.count();
        QTest::mouseClick(pane()->fixButton(), Qt::LeftButton);
        const Component& fixed = *window->model().component(label);
        QVERIFY(fixed.left + fixed.width <= window->model().settings.width);
        QCOMPARE(history.count(), steps + 1);
        QCOMPARE(rowOf(*window, QStringLiteral("标签1"), "outside"), -1);
        QVERIFY(rowOf(*window, QStringLiteral("图片框1"), "img-alt") >= 0);

        history.undo();
        QCOMPARE(window->model().component(label)->left, 500);
        // The list follows the page after a short pause.
        QTRY_VERIFY(rowOf(*window, QStringLiteral("标签1"), "outside") >= 0);
    }

    // The context menu's 修正 is the button's: it fixes the page's title
    // once the page has a name (the page's own row, component 0).
    void contextMenuFixesThePagesTitle() {
        window->newPage();
        window->startLanguage(Language::Html);
        dialogs->choose({path(QStringLiteral("首页.汀HTML"))});
        QVERIFY(window->road().projects().saveProject());
        window->menus().checkPage->trigger();
        const int title = rowOf(*window, QStringLiteral("网页"), "title-default");
        QVERIFY(title >= 0);
        list()->setCurrentItem(list()->topLevelItem(title));
        QVERIFY(pane()->rowMenu()->actions().at(1)->isEnabled());
        pane()->rowMenu()->actions().at(1)->trigger();
        QCOMPARE(window->model().settings.title, std::string("首页"));
        QCOMPARE(rowOf(*window, QStringLiteral("网页"), "title-default"), -1);
        document().undoStack().undo();
        QCOMPARE(window->model().settings.title, std::string("窗口"));
    }

    // A problem in the code shows the HTML code at its line.
    void aCodeProblemShowsItsLine() {
        window->newPage();
        window->startLanguage(Language::Html);
        placeComponent(K::Label, 20, 20);
        window->road().pageCode().generateWhenEmpty();
        std::string code = window->project().text(Language::Html);
        code += "\r\n<!-- 没有结束的注释\r\n";
        window->project().replaceText(Language::Html, code, QStringLiteral("改代码"));
        QTest::keyClick(window.get(), Qt::Key_F7);
        const std::vector<PageProblem>& problems = window->road().checker().problems();
        int row = -1;
        for (std::size_t i = 0; i < problems.size(); ++i)
            if (problems[i].id == "code-comment") row = static_cast<int>(i);
        QVERIFY(row >= 0);
        const int line = problems[static_cast<std::size_t>(row)].line;
        QCOMPARE(list()->topLevelItem(row)->text(CheckPane::ComponentColumn), QStringLiteral("代码第 %1 行").arg(line));

        list()->setCurrentItem(list()->topLevelItem(row));
        QTest::mouseClick(pane()->goToButton(), Qt::LeftButton);
        CodeEditor* html = window->editor(Language::Html);
        QVERIFY(html->isVisible());
        QVERIFY(!window->controls().designWindow->isVisible());
        int lineFrom = 0, indexFrom = 0, lineTo = 0, indexTo = 0;
        html->getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
        QCOMPARE(lineFrom, line - 1);
        QCOMPARE(html->selectedText(), QStringLiteral("<!-- 没有结束的注释"));
        QCOMPARE(QApplication::focusWidget(), html);

        // From the code, the page's own problem brings the design back with
        // the window's row in the grid.
        list()->setCurrentItem(list()->topLevelItem(rowOf(*window, QStringLiteral("网页"), "title-default")));
        QTest::mouseClick(pane()->goToButton(), Qt::LeftButton);
        QVERIFY(window->controls().designWindow->isVisible());
        QVERIFY(document().selection().isEmpty());
        QCOMPARE(window->controls().propertyGrid->currentRow(), gridRow(kWindowView, "caption"));
    }

    // A test compile adds the summary to 信息提示, which stays in front with
    // the keyboard where it was; the list is refreshed behind it.
    void testCompileReportsTheSummary() {
        seededPage();
        window->controls().designWindow->surface()->setFocus();
        QWidget* focused = QApplication::focusWidget();
        window->menus().testCompile->trigger();
        const QString info = window->controls().infoPane->toPlainText();
        QVERIFY2(info.contains(QStringLiteral("检查网页：2 个错误，1 个警告（详见“检查网页”）")), qPrintable(info));
        QCOMPARE(window->controls().infoTabs->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), focused);
        QVERIFY(rowOf(*window, QStringLiteral("标签1"), "outside") >= 0);
    }

    // With no page open the check says so; the pane's controls have names
    // a screen reader says.
    void noPageAndNames() {
        window->lowerActions().at(lower::kCheckPage)->trigger();
        QCOMPARE(list()->topLevelItemCount(), 0);
        QVERIFY(pane()->summary()->text().contains(QStringLiteral("没有打开的网页")));
        QCOMPARE(window->controls().infoTabs->tabText(kCheckTab), QStringLiteral("检查网页"));
        QCOMPARE(list()->accessibleName(), QStringLiteral("检查网页_列表"));
        QCOMPARE(pane()->accessibleName(), QStringLiteral("检查网页"));
        for (QPushButton* button : {pane()->checkButton(), pane()->goToButton(), pane()->fixButton()}) {
            QVERIFY(!button->text().isEmpty());
            QVERIFY(!button->accessibleDescription().isEmpty());
        }
        QVERIFY(!pane()->fixButton()->isEnabled());
    }
};

QTEST_MAIN(CheckPaneTest)
#include "check_pane_test.moc"
