// The design surface inside the main window, as a new user meets it: begin
// an HTML page, pick a kind in the component box, drag its frame, and see the
// component and its properties; a press on the background shows the page's
// own properties and hides the handles.

#include <QClipboard>
#include <QGroupBox>
#include <QMimeData>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTabWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>

#include "app_test_support.h"
#include "designer/design_surface.h"
#include "designer/design_window.h"
#include "document/page_document.h"
#include "designer/selection_handles.h"
#include "platform/code_editor.h"
#include "shell/main_window.h"
#include "designer/start_page.h"

using namespace qingwu;
using namespace qingwu::app;

namespace {

void mouse(QWidget* receiver, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(receiver->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(receiver, &event);
}

void dragOn(QWidget* receiver, QPoint from, QPoint to) {
    mouse(receiver, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    mouse(receiver, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    mouse(receiver, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

QString cell(const QTableWidget* grid, int row) {
    const QTableWidgetItem* item = grid->item(row, 1);
    return item ? item->text() : QString();
}

}  // namespace

class DesignerMainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void placeSelectAndLeaveAComponent() {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto& c = window.controls();
        DesignSurface* surface = window.designSurface();
        QVERIFY(surface);

        // Before a page is begun the box's labels are there but picking does nothing.
        auto* buttonLabel = c.componentBox->findChild<QLabel*>(QStringLiteral("系统伪标签2"));
        QVERIFY(buttonLabel);
        QCOMPARE(buttonLabel->text(), QStringLiteral(" 按钮"));
        QTest::mouseClick(buttonLabel, Qt::LeftButton);
        QCOMPARE(buttonLabel->frameShadow(), QFrame::Raised);

        window.startLanguage(Language::Html);
        QVERIFY(c.designWindow->isVisible());
        QTest::mouseClick(buttonLabel, Qt::LeftButton);
        QCOMPARE(buttonLabel->frameShadow(), QFrame::Sunken);
        dragOn(c.designWindow->surface(), {30, 40}, {130, 70});

        const ControlRef ref = window.model().current(ComponentKind::Button);
        QVERIFY(ref != kNoControl);
        auto* widget = c.designWindow->surface()->findChild<QWidget*>(QStringLiteral("按钮1"));
        QVERIFY(widget);
        QVERIFY(widget->isVisible());
        QCOMPARE(widget->geometry(), QRect(30, 40, 100, 30));
        QCOMPARE(cell(c.propertyGrid, 1), QStringLiteral("按钮"));
        QCOMPARE(cell(c.propertyGrid, 2), QStringLiteral("30"));
        QCOMPARE(cell(c.propertyGrid, 6), QStringLiteral("按钮1"));

        // Dragging it rewrites the grid's place rows as it goes.
        dragOn(widget, {5, 5}, {45, 25});
        QCOMPARE(widget->geometry(), QRect(70, 60, 100, 30));
        QCOMPARE(cell(c.propertyGrid, 2), QStringLiteral("70"));
        QCOMPARE(cell(c.propertyGrid, 3), QStringLiteral("60"));
        QVERIFY(surface->handles().isShown());

        // The background shows the page's own properties and hides the handles.
        c.functionTabs->setCurrentIndex(0);
        mouse(c.designWindow->surface(), QEvent::MouseButtonPress, {400, 300}, Qt::LeftButton, Qt::LeftButton);
        mouse(c.designWindow->surface(), QEvent::MouseButtonRelease, {400, 300}, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(cell(c.propertyGrid, 1), QStringLiteral("窗口"));
        QCOMPARE(c.functionTabs->currentIndex(), 3);
        QVERIFY(!surface->handles().isShown());

        // New shows the start page over the design, never the design over it.
        window.newPage();
        const QPoint middle = widget->mapTo(c.designWindow, widget->rect().center());
        QWidget* seen = c.designWindow->childAt(middle);
        QVERIFY(seen);
        QVERIFY(seen == c.designWindow->startPage() || c.designWindow->startPage()->isAncestorOf(seen));

        // A new HTML page begins empty (the unsaved design is not saved).
        qingwu::test::answerMessageBox(QMessageBox::No);
        window.startLanguage(Language::Html);
        QCOMPARE(window.model().componentCount(), size_t(0));
        QVERIFY(!c.designWindow->surface()->findChild<QWidget*>(QStringLiteral("按钮1")));
    }

    // In the whole window, with the keys going where the focus is: a click
    // on an edit box selects it and Ctrl+V, Ctrl+C and Delete act on the
    // design, whatever the clipboard holds (an empty clipboard once crashed
    // the edit box's own paste); a double click types into it, and a paste
    // there takes the clipboard's text or nothing.
    void keysOnAnEditBoxInTheWindow() {
        MainWindow window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.startLanguage(Language::Html);
        const ControlRef ref = window.document().placeComponent(ComponentKind::EditBox, 30, 40, 120, 40, "单行输入",
                                                                QStringLiteral("放置组件"));
        QWidget* box = window.designSurface()->widgetOf(ref);
        QWidget* inner = box->childAt(5, 5);
        QVERIFY(inner);
        for (const bool withText : {false, true}) {
            auto* data = new QMimeData;
            if (withText) data->setText(QStringLiteral("<b>x</b>"));
            QGuiApplication::clipboard()->setMimeData(data);
            mouse(inner, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
            mouse(inner, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
            QCOMPARE(window.document().current(), ref);
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus && !box->isAncestorOf(focus) && focus != box);  // the keys go to the design
            QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(window.model().componentCount(), size_t(1));  // nothing copied yet
            QVERIFY(window.model().component(ref)->content.empty());

            mouse(inner, QEvent::MouseButtonDblClick, {5, 5}, Qt::LeftButton, Qt::LeftButton);
            mouse(inner, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
            QVERIFY(window.designSurface()->isEditing(ref));
            focus = QApplication::focusWidget();
            QVERIFY(focus == box || box->isAncestorOf(focus));
            QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(window.model().component(ref)->content, std::string(withText ? "<b>x</b>" : ""));
            QTest::keyClick(focus, Qt::Key_Escape);
            QVERIFY(!window.designSurface()->isEditing(ref));
            // The code editors take the same clipboards.
            CodeEditor* css = window.editor(Language::Css);
            css->paste();
            QCOMPARE(css->editorText(), withText ? QStringLiteral("<b>x</b>") : QString());
            css->editorClear();
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(window.model().componentCount(), size_t(2));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QCOMPARE(window.model().componentCount(), size_t(1));
    }

    // On a small screen the design window is shown smaller than its page;
    // the part beyond scrolls into view, so every component can be reached.
    void theDesignAreaScrollsOnASmallScreen() {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.setGeometry(0, 0, 1024, 768);
        window.startLanguage(Language::Html);
        const auto& c = window.controls();
        PageSettings large = window.model().settings;
        large.width = 1400;
        large.height = 1000;
        window.document().changeSettings(large, QStringLiteral("修改窗口属性"));
        QCoreApplication::processEvents();
        QVERIFY(c.designWindow->width() < 1400);  // fitted into the room there is
        const ControlRef far =
            window.document().placeComponent(ComponentKind::Button, 1250, 880, 80, 25, "单行输入", QStringLiteral("放置组件"));
        QWidget* button = window.designSurface()->widgetOf(far);
        auto* scroll = c.designWindow->findChild<QScrollArea*>();
        QVERIFY(scroll);
        QVERIFY(scroll->horizontalScrollBar()->maximum() > 0 && scroll->verticalScrollBar()->maximum() > 0);
        const QRect viewport = scroll->viewport()->rect();
        QVERIFY(!viewport.contains(button->mapTo(scroll->viewport(), QPoint(0, 0))));
        scroll->ensureWidgetVisible(button);
        QVERIFY(viewport.contains(QRect(button->mapTo(scroll->viewport(), QPoint(0, 0)), button->size())));
        // The page keeps its size: the window only shows less of it.
        QCOMPARE(window.model().settings.width, 1400);
        QCOMPARE(c.designWindow->surface()->width() + (c.designWindow->width() - scroll->width()), 1400);
    }
};

int main(int argc, char** argv) {
    DesignerMainWindowTest test;
    return qingwu::test::runTests(&test, argc, argv);
}

#include "designer_main_window_test.moc"
