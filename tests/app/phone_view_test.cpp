// The phone view of the design window (查看 → 手机布局) on the main window:
// ticked the first time it makes the phone layout as one step, shows the
// page a phone wide with every component at its phone place, and every
// design tool there moves phone places only; desktop changes reflow the
// unrefined ones in the same step; and after every step, undo and redo
// included, the page's code carries the model's phone block.

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableWidget>
#include <QUndoStack>

#include "app_test_support.h"
#include "designer/design_actions.h"
#include "designer/design_surface.h"
#include "designer/design_window.h"
#include "designer/selection_overlay.h"
#include "document/page_document.h"
#include "document/project_document.h"
#include "page/page_generator.h"
#include "page/phone_layout.h"
#include "shell/main_window.h"
#include "shell/menus.h"

using namespace qingwu;
using namespace qingwu::app;
using K = ComponentKind;

namespace {

// With Alt held: a drag does not snap, so it moves exactly as far as the mouse.
void mouse(QWidget* receiver, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(receiver->mapToGlobal(at)), button, buttons, Qt::AltModifier);
    QApplication::sendEvent(receiver, &event);
}

void dragOn(QWidget* receiver, QPoint from, QPoint to) {
    mouse(receiver, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    mouse(receiver, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    mouse(receiver, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

QRect desktopOf(const Component& c) { return {c.left, c.top, c.width, c.height}; }
QRect phoneOf(const Component& c) { return {c.phone.left, c.phone.top, c.phone.width, c.phone.height}; }

QString cell(const QTableWidget* grid, int row) {
    const QTableWidgetItem* item = grid->item(row, 1);
    return item ? item->text() : QString();
}

// A page with code, a label, a button and a picture on the desktop.
struct Page {
    Page() {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) qFatal("the main window was not shown");
        window.startLanguage(Language::Html);
        PageDocument& d = window.document();
        label = d.placeComponent(K::Label, 40, 40, 200, 25, "单行输入", QStringLiteral("放置组件"));
        button = d.placeComponent(K::Button, 300, 40, 100, 30, "单行输入", QStringLiteral("放置组件"));
        picture = d.placeComponent(K::PictureBox, 40, 200, 160, 120, "单行输入", QStringLiteral("放置组件"));
        window.showHtmlCode();
        window.showDesignWindow();
    }

    PageDocument& document() { return window.document(); }
    PageModel& model() { return window.model(); }
    const Component& component(ControlRef ref) { return *model().component(ref); }
    QWidget* widgetOf(ControlRef ref) { return window.designSurface()->widgetOf(ref); }
    QWidget* surface() { return window.controls().designWindow->surface(); }
    QAction* phoneLayout() { return window.menus().phoneLayout; }
    int steps() { return document().undoStack().index(); }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        window.designSurface()->onSurfaceKey(&event);
    }
    void undo() { document().undoStack().undo(); }
    void redo() { document().undoStack().redo(); }

    // The page's code holds the model's phone block, once (none without a
    // phone layout).
    bool codeFollowsPhoneLayout() {
        const std::string& code = window.project().text(Language::Html);
        const std::string block = phoneLayoutBlock(model(), document().mode(), model().settings);
        const size_t at = code.find(std::string(kPhoneStyleId));
        if (!hasPhoneLayout(model())) return at == std::string::npos;
        if (code.find(block) == std::string::npos) {
            qWarning("the code's phone block is not the model's");
            return false;
        }
        return at != std::string::npos && code.find(std::string(kPhoneStyleId), at + 1) == std::string::npos;
    }
    // Every widget stands where the view says.
    bool widgetsAtShownPlaces() {
        for (ControlRef ref : model().pageOrder()) {
            const Component& c = component(ref);
            const QRect want = document().phoneView() ? phoneOf(c) : desktopOf(c);
            if (widgetOf(ref)->geometry() != want) return false;
        }
        return true;
    }

    MainWindow window;
    ControlRef label = kNoControl, button = kNoControl, picture = kNoControl;
};

}  // namespace

class PhoneViewTest : public QObject {
    Q_OBJECT

private slots:
    // Ticked: the layout made as one step with its code; the surface a phone
    // wide; the tools move phone places only, which undo takes back;
    // unticked, the desktop design as it was.
    void thePhoneViewEditsPhonePlacesOnly() {
        Page page;
        QVERIFY(!page.window.project().text(Language::Html).empty());
        QVERIFY(page.codeFollowsPhoneLayout());
        const QRect buttonDesktop = desktopOf(page.component(page.button));
        const int before = page.steps();

        page.phoneLayout()->trigger();
        QVERIFY(page.document().phoneView());
        QVERIFY(page.phoneLayout()->isChecked());
        QVERIFY(hasPhoneLayout(page.model()));
        QCOMPARE(page.steps(), before + 1);
        QVERIFY(page.codeFollowsPhoneLayout());
        QCOMPARE(page.surface()->width(), kPhoneWidth);
        QVERIFY(page.widgetsAtShownPlaces());
        const QRect buttonPhone = phoneOf(page.component(page.button));
        QVERIFY(buttonPhone.right() < kPhoneWidth);
        QVERIFY(!page.component(page.button).phone.refined);

        // A drag moves the phone place, refined; the desktop stays.
        dragOn(page.widgetOf(page.button), {5, 5}, {25, 45});
        QCOMPARE(phoneOf(page.component(page.button)), buttonPhone.translated(20, 40));
        QVERIFY(page.component(page.button).phone.refined);
        QCOMPARE(desktopOf(page.component(page.button)), buttonDesktop);
        QCOMPARE(page.steps(), before + 2);
        QVERIFY(page.widgetsAtShownPlaces());
        QVERIFY(page.codeFollowsPhoneLayout());

        // A drag taken back with Esc leaves no step and nothing refined.
        mouse(page.widgetOf(page.label), QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
        mouse(page.widgetOf(page.label), QEvent::MouseMove, {45, 65}, Qt::NoButton, Qt::LeftButton);
        QVERIFY(page.component(page.label).phone.refined);
        page.key(Qt::Key_Escape);
        mouse(page.widgetOf(page.label), QEvent::MouseButtonRelease, {45, 65}, Qt::LeftButton, Qt::NoButton);
        QVERIFY(!page.component(page.label).phone.refined);
        QCOMPARE(page.steps(), before + 2);
        page.document().select(page.button);

        // Arrows nudge it there: a run is one step.
        page.key(Qt::Key_Right);
        page.key(Qt::Key_Right);
        page.key(Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(phoneOf(page.component(page.button)), buttonPhone.translated(22, 50));
        QCOMPARE(desktopOf(page.component(page.button)), buttonDesktop);
        QCOMPARE(page.steps(), before + 3);
        QVERIFY(page.codeFollowsPhoneLayout());

        // The grid shows the phone place and sets it.
        const QTableWidget* grid = page.window.controls().propertyGrid;
        QCOMPARE(cell(grid, 2), QString::number(buttonPhone.left() + 22));
        QVERIFY(qingwu::test::editGridCell(page.window.controls().propertyGrid, 3, QStringLiteral("300")));
        QCOMPARE(page.component(page.button).phone.top, 300);
        QCOMPARE(desktopOf(page.component(page.button)), buttonDesktop);
        QVERIFY(page.codeFollowsPhoneLayout());

        // Undo walks back through the phone steps, the code with them.
        page.undo();
        QCOMPARE(phoneOf(page.component(page.button)), buttonPhone.translated(22, 50));
        page.undo();
        QCOMPARE(phoneOf(page.component(page.button)), buttonPhone.translated(20, 40));
        QVERIFY(page.widgetsAtShownPlaces());
        QVERIFY(page.codeFollowsPhoneLayout());
        page.undo();
        QCOMPARE(phoneOf(page.component(page.button)), buttonPhone);
        QVERIFY(!page.component(page.button).phone.refined);
        QVERIFY(page.codeFollowsPhoneLayout());
        page.redo();
        QVERIFY(page.component(page.button).phone.refined);
        QVERIFY(page.codeFollowsPhoneLayout());

        // Unticked: the desktop places, untouched.
        page.phoneLayout()->trigger();
        QVERIFY(!page.document().phoneView());
        QVERIFY(page.widgetsAtShownPlaces());
        QCOMPARE(page.widgetOf(page.button)->geometry(), buttonDesktop);
        QVERIFY(page.surface()->width() > kPhoneWidth);
        QCOMPARE(cell(grid, 2), QString::number(buttonDesktop.left()));

        // Undoing the layout's own step leaves no layout, no block, and a
        // phone view ticked then goes back to the desktop.
        page.phoneLayout()->trigger();
        while (hasPhoneLayout(page.model())) page.undo();
        QVERIFY(!page.document().phoneView());
        QVERIFY(!page.phoneLayout()->isChecked());
        QVERIFY(page.codeFollowsPhoneLayout());
    }

    // After the phone layout was refined a desktop change leaves refined
    // places alone and reflows the others in the same step; a new component
    // goes to the end of the column; a deletion closes it up.
    void desktopChangesKeepThePhoneLayoutCurrent() {
        Page page;
        page.phoneLayout()->trigger();
        dragOn(page.widgetOf(page.button), {5, 5}, {45, 25});
        const QRect buttonPhone = phoneOf(page.component(page.button));
        page.phoneLayout()->trigger();
        QVERIFY(!page.document().phoneView());

        // The button dragged on the desktop: its phone place stays.
        page.document().select(page.button);
        dragOn(page.widgetOf(page.button), {5, 5}, {105, 305});
        QCOMPARE(phoneOf(page.component(page.button)), buttonPhone);
        QVERIFY(page.codeFollowsPhoneLayout());

        // The picture made larger on the desktop: its phone place grows and
        // the column reflows, in that one step.
        const QRect picturePhone = phoneOf(page.component(page.picture));
        const int before = page.steps();
        page.document().select(page.picture);
        QVERIFY(qingwu::test::editGridCell(page.window.controls().propertyGrid, 5, QStringLiteral("240")));
        QCOMPARE(page.steps(), before + 1);
        QVERIFY(phoneOf(page.component(page.picture)) != picturePhone);
        QVERIFY(page.codeFollowsPhoneLayout());
        page.undo();
        QCOMPARE(phoneOf(page.component(page.picture)), picturePhone);
        QVERIFY(page.codeFollowsPhoneLayout());
        page.redo();
        QVERIFY(phoneOf(page.component(page.picture)) != picturePhone);
        QVERIFY(page.codeFollowsPhoneLayout());

        // A new component on the desktop: at the end of the phone column.
        int bottom = 0;
        for (ControlRef ref : page.model().pageOrder()) {
            if (!page.component(ref).phone.refined) bottom = std::max(bottom, phoneOf(page.component(ref)).bottom());
        }
        const ControlRef box = page.document().placeComponent(K::EditBox, 500, 20, 120, 24, "单行输入",
                                                              QStringLiteral("放置组件"));
        const Component& added = page.component(box);
        QVERIFY(added.phone.placed);
        QVERIFY(added.phone.top > bottom);
        QVERIFY(page.codeFollowsPhoneLayout());
        page.undo();
        QVERIFY(!page.model().component(box));
        QVERIFY(page.codeFollowsPhoneLayout());
        page.redo();
        QVERIFY(page.model().component(box));

        // Deleted: the column closes up; undone, it comes back.
        const QRect labelPhone = phoneOf(page.component(page.label));
        page.document().select(page.label);
        page.key(Qt::Key_Delete);
        QVERIFY(!page.model().component(page.label));
        QVERIFY(page.codeFollowsPhoneLayout());
        page.undo();
        QCOMPARE(phoneOf(page.component(page.label)), labelPhone);
        QVERIFY(page.codeFollowsPhoneLayout());
    }

    // Hidden on phones from the component menu; on the phone a veil shows
    // it; copy, paste and delete there; a component placed there lies at
    // the same spot on the desktop.
    void hidingPastingAndPlacingOnThePhone() {
        Page page;
        page.phoneLayout()->trigger();
        DesignWindow* designWindow = page.window.controls().designWindow;
        auto* overlay = dynamic_cast<SelectionOverlay*>(designWindow->surface()->findChild<QWidget*>(QStringLiteral("选择层")));
        QVERIFY(overlay);
        QVERIFY(overlay->veils().empty());

        page.document().select(page.picture);
        designWindow->hideOnPhoneAction()->trigger();
        QVERIFY(page.component(page.picture).phone.hidden);
        QCOMPARE(overlay->veils().size(), size_t(1));
        QVERIFY(page.codeFollowsPhoneLayout());
        page.undo();
        QVERIFY(!page.component(page.picture).phone.hidden);
        QVERIFY(overlay->veils().empty());

        // Copied and pasted: beside the original on the phone and on the
        // desktop, one step.
        page.document().select(page.label);
        const Component original = page.component(page.label);
        const int before = page.steps();
        page.key(Qt::Key_C, Qt::ControlModifier);
        page.key(Qt::Key_V, Qt::ControlModifier);
        const ControlRef pasted = page.document().current();
        QVERIFY(pasted != page.label);
        QCOMPARE(page.steps(), before + 1);
        QCOMPARE(phoneOf(page.component(pasted)).topLeft(), phoneOf(original).topLeft() + QPoint(10, 10));
        QCOMPARE(desktopOf(page.component(pasted)).topLeft(), desktopOf(original).topLeft() + QPoint(10, 10));
        QVERIFY(page.widgetsAtShownPlaces());
        QVERIFY(page.codeFollowsPhoneLayout());
        // Cut: gone from the page.
        page.key(Qt::Key_X, Qt::ControlModifier);
        QVERIFY(!page.model().component(pasted));
        QVERIFY(page.codeFollowsPhoneLayout());

        // Placed with the mouse on the phone: the same spot on both.
        page.window.designSurface()->onBoxLabelPressed(K::Button);
        dragOn(page.surface(), {200, 400}, {300, 430});
        const ControlRef placed = page.document().current();
        QVERIFY(placed != kNoControl && placed != page.button);
        QCOMPARE(phoneOf(page.component(placed)), QRect(200, 400, 100, 30));
        QCOMPARE(desktopOf(page.component(placed)), QRect(200, 400, 100, 30));
        QVERIFY(page.component(placed).phone.refined);
        QVERIFY(page.widgetsAtShownPlaces());
        QVERIFY(page.codeFollowsPhoneLayout());
    }
};

int main(int argc, char** argv) {
    PhoneViewTest test;
    return qingwu::test::runTests(&test, argc, argv);
}

#include "phone_view_test.moc"
