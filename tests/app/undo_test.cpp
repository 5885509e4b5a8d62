// Undo and redo of the design: every design action is one step, undo shows
// exactly the page before it and redo the page after it (compared as the
// layout text a save would write), the widgets follow, and runs of nudges,
// drag moves and typing are one step each. On the main window: the two
// toolbar buttons, the grid's edits and the unsaved-work question.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <functional>

#include "app_test_support.h"
#include "designer/design_actions.h"
#include "designer/design_window.h"
#include "designer/selection_handles.h"
#include "designer_test_support.h"
#include "document/page_document.h"
#include "platform/code_editor.h"
#include "project/layout_text.h"
#include "commands/page_road.h"
#include "commands/unsaved_work.h"
#include "shell/commands.h"
#include "shell/main_window.h"

using namespace qingwu;
using namespace qingwu::app;
using qingwu::test::SurfaceFixture;
using K = ComponentKind;

namespace {

// The page as a save writes it, and what the design window shows besides:
// locks and ticks.
std::string pageText(const PageModel& model) {
    const LayoutText text = buildLayoutText(model, Mode::Chinese);
    std::string out = text.layout + "\n--\n" + text.contents + "\n--\n";
    for (K kind : allKinds())
        for (const Component& c : model.components(kind))
            out += c.key() + (c.locked ? " locked" : "") + (c.checked ? " ticked" : "") + "\n";
    return out;
}

// Every widget stands where its component is.
bool widgetsFollow(SurfaceFixture& f) {
    for (K kind : allKinds()) {
        for (const Component& c : f.model.components(kind)) {
            QWidget* widget = f.surface->widgetOf(c.handle);
            if (!widget || widget->geometry() != QRect(c.left, c.top, c.width, c.height)) return false;
        }
    }
    return true;
}

struct Action {
    const char* name;
    std::function<void(SurfaceFixture&)> run;
};

// A page with a button, an edit box, a table and a check box, the button
// selected.
void startingPage(SurfaceFixture& f) {
    f.place(K::Button, QRect(20, 20, 80, 30));
    f.place(K::EditBox, QRect(20, 80, 120, 40));
    f.place(K::Table, QRect(200, 20, 200, 90));
    f.place(K::CheckBox, QRect(200, 150, 90, 22));
    f.click({25, 25});
}

ControlRef first(SurfaceFixture& f, K kind) { return f.model.components(kind).front().handle; }

const Action kActions[] = {
    {"place", [](SurfaceFixture& f) { f.place(K::Label, QRect(300, 200, 80, 25)); }},
    {"delete", [](SurfaceFixture& f) { f.surface->actions().onDeleteComponent(); }},
    {"paste",
     [](SurfaceFixture& f) {
         f.surface->actions().onCopyComponent();
         f.surface->actions().onPasteComponent();
     }},
    {"drag", [](SurfaceFixture& f) { f.dragFrom({25, 25}, {95, 125}); }},
    {"resize",
     [](SurfaceFixture& f) {
         const QPoint at = f.surface->handles().handle(5)->pos() + QPoint(2, 2);
         f.press(at);
         f.moveTo(at + QPoint(20, 10));
         f.moveTo(at + QPoint(40, 15));
         f.release(at + QPoint(40, 15));
     }},
    {"nudges", [](SurfaceFixture& f) {
         for (int i = 0; i < 10; ++i) QTest::keyClick(f.surface->widgetOf(first(f, K::Button)), Qt::Key_Right);
     }},
    {"lock", [](SurfaceFixture& f) { f.surface->actions().onLockComponent(); }},
    {"typing", [](SurfaceFixture& f) {
         const ControlRef ref = first(f, K::EditBox);
         f.surface->beginEditing(ref);
         QTest::keyClicks(f.surface->widgetOf(ref), QStringLiteral("hello"));
     }},
    {"table cell", [](SurfaceFixture& f) {
         auto* table = qobject_cast<QTableWidget*>(f.surface->widgetOf(first(f, K::Table)));
         table->setItem(1, 1, new QTableWidgetItem(QStringLiteral("格")));
     }},
    {"tick", [](SurfaceFixture& f) {
         qobject_cast<QCheckBox*>(f.surface->widgetOf(first(f, K::CheckBox)))->click();
     }},
};

class UndoTest : public QObject {
    Q_OBJECT

private slots:
    void eachActionIsOneStep_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kActions)); ++i) QTest::newRow(kActions[i].name) << i;
    }
    void eachActionIsOneStep() {
        QFETCH(int, index);
        SurfaceFixture f;
        startingPage(f);
        QUndoStack& history = f.document.undoStack();
        const int stepsBefore = history.count();
        const std::string before = pageText(f.model);

        kActions[index].run(f);
        const std::string after = pageText(f.model);
        QVERIFY2(after != before, "the action changed nothing");
        QCOMPARE(history.count(), stepsBefore + 1);

        history.undo();
        QCOMPARE(pageText(f.model), before);
        QVERIFY(widgetsFollow(f));
        history.redo();
        QCOMPARE(pageText(f.model), after);
        QVERIFY(widgetsFollow(f));
        // And back once more: undo and redo can be repeated.
        history.undo();
        QCOMPARE(pageText(f.model), before);
    }

    // Undo of everything, one step at a time, ends at the empty page; redo
    // of everything gives the finished page again.
    void undoAllAndRedoAll() {
        SurfaceFixture f;
        const std::string empty = pageText(f.model);
        startingPage(f);
        for (const Action& action : kActions) action.run(f);
        const std::string finished = pageText(f.model);
        QUndoStack& history = f.document.undoStack();
        while (history.canUndo()) history.undo();
        QCOMPARE(pageText(f.model), empty);
        QCOMPARE(f.model.componentCount(), size_t(0));
        while (history.canRedo()) history.redo();
        QCOMPARE(pageText(f.model), finished);
        QVERIFY(widgetsFollow(f));
        // The next component placed takes the next number, as without undo.
        history.undo();  // the last action
        const ControlRef next = f.place(K::Label, QRect(300, 300, 60, 20));
        QCOMPARE(f.component(next).tag, std::string("2"));
    }

    // The design window stacks components in the page order: the label
    // placed over a button lies on top, and a deleted button brought back
    // by an undo goes back under it.
    void anUndoneDeletionGoesBackUnderWhatLayAboveIt() {
        SurfaceFixture f;
        const ControlRef button = f.place(K::Button, QRect(20, 20, 120, 40));
        // Placed beside it, then dragged over it.
        const ControlRef label = f.place(K::Label, QRect(240, 230, 120, 20));
        f.press({245, 235});
        f.moveTo({145, 135});
        f.moveTo({45, 35});
        f.release({45, 35});
        QCOMPARE(f.placeOf(label), QRect(40, 30, 120, 20));
        QWidget* surface = f.surfaceWidget();
        QCOMPARE(surface->childAt(50, 38), f.surface->widgetOf(label));
        f.click({25, 25});
        QCOMPARE(f.document.current(), button);
        f.surface->actions().onDeleteComponent();
        QVERIFY(!f.model.component(button));
        f.document.undoStack().undo();
        QVERIFY(f.surface->widgetOf(button));
        QCOMPARE(f.model.pageOrder(), (std::vector<ControlRef>{button, label}));
        QCOMPARE(surface->childAt(50, 38), f.surface->widgetOf(label));
        QCOMPARE(surface->childAt(25, 55), f.surface->widgetOf(button));
    }

    // An undone placement gives its number back.
    void undonePlacementGivesItsNumberBack() {
        SurfaceFixture f;
        f.place(K::Button, QRect(20, 20, 80, 30));
        f.document.undoStack().undo();
        const ControlRef again = f.place(K::Button, QRect(20, 20, 80, 30));
        QCOMPARE(f.component(again).tag, std::string("1"));
    }

    // Runs of one kind of change on one component are one step; a change
    // of another component starts a new step.
    void runsMerge() {
        SurfaceFixture f;
        startingPage(f);
        QUndoStack& history = f.document.undoStack();
        const int start = history.count();
        QWidget* button = f.surface->widgetOf(first(f, K::Button));
        for (int i = 0; i < 10; ++i) QTest::keyClick(button, Qt::Key_Down);
        QCOMPARE(history.count(), start + 1);
        f.dragFrom({25, 35}, {60, 70});
        QCOMPARE(history.count(), start + 2);
        f.click({25, 85});
        QWidget* edit = f.surface->widgetOf(first(f, K::EditBox));
        for (int i = 0; i < 3; ++i) QTest::keyClick(edit, Qt::Key_Right);
        QCOMPARE(history.count(), start + 3);
        history.undo();
        QCOMPARE(f.component(first(f, K::EditBox)).left, 20);
        history.undo();
        history.undo();
        QCOMPARE(f.placeOf(first(f, K::Button)), QRect(20, 20, 80, 30));
    }

    // A press and release without a move, and a selection, record nothing.
    void clicksRecordNothing() {
        SurfaceFixture f;
        startingPage(f);
        const int steps = f.document.undoStack().count();
        f.click({25, 25});
        f.click({205, 155});
        f.click({500, 400});
        QCOMPARE(f.document.undoStack().count(), steps);
    }

    // A drag or a resize is one step however many moves it makes; the next
    // one, on the same component right after, is a step of its own; one
    // that ends where it began is none.
    void eachGestureIsOneStep() {
        SurfaceFixture f;
        f.modifiers = Qt::AltModifier;  // where the mouse says, without snapping
        const ControlRef button = f.place(K::Button, QRect(20, 20, 80, 30));
        QUndoStack& history = f.document.undoStack();
        const int start = history.count();

        f.press({25, 25});
        for (int i = 1; i <= 20; ++i) f.moveTo({25 + 3 * i, 25 + i});
        f.release({85, 45});
        QCOMPARE(f.placeOf(button), QRect(80, 40, 80, 30));
        QCOMPARE(history.count(), start + 1);
        f.dragFrom({85, 45}, {185, 145});
        QCOMPARE(f.placeOf(button), QRect(180, 140, 80, 30));
        QCOMPARE(history.count(), start + 2);
        f.dragFrom({185, 145}, {250, 200});
        f.dragFrom({250, 200}, {185, 145});
        QCOMPARE(history.count(), start + 4);
        f.press({185, 145});
        f.moveTo({300, 300});
        f.moveTo({185, 145});
        f.release({185, 145});
        QCOMPARE(history.count(), start + 4);

        auto resize = [&f](QPoint by) {
            const QPoint at = f.surface->handles().handle(5)->pos() + QPoint(2, 2);
            f.press(at);
            for (int i = 1; i <= 10; ++i) f.moveTo(at + by * i / 10);
            f.release(at + by);
        };
        resize({20, 10});
        QCOMPARE(f.placeOf(button), QRect(180, 140, 100, 40));
        QCOMPARE(history.count(), start + 5);
        resize({10, 10});
        QCOMPARE(f.placeOf(button), QRect(180, 140, 110, 50));
        QCOMPARE(history.count(), start + 6);

        history.undo();
        QCOMPARE(f.placeOf(button), QRect(180, 140, 100, 40));
        history.undo();
        QCOMPARE(f.placeOf(button), QRect(180, 140, 80, 30));
        for (int i = 0; i < 3; ++i) history.undo();
        QCOMPARE(f.placeOf(button), QRect(80, 40, 80, 30));
        QVERIFY(widgetsFollow(f));
        history.undo();
        QCOMPARE(f.placeOf(button), QRect(20, 20, 80, 30));
        QVERIFY(widgetsFollow(f));
    }

    // The push is the change: the model holds it at once and the document
    // says so once; a push that changes nothing is no step and no signal.
    void aPushMakesItsChangeAndSaysSoOnce() {
        PageDocument document;
        PageModel& model = document.model();
        QSignalSpy added(&document, &PageDocument::componentAdded);
        QSignalSpy changed(&document, &PageDocument::componentChanged);
        QSignalSpy removed(&document, &PageDocument::componentRemoved);
        QSignalSpy settings(&document, &PageDocument::settingsChanged);
        QUndoStack& history = document.undoStack();

        const ControlRef ref = document.placeComponent(K::Button, 10, 10, 80, 30, "单行输入", QStringLiteral("放置组件"));
        QVERIFY(model.component(ref));
        QCOMPARE(model.counter(K::Button), 1);
        QCOMPARE(added.count(), 1);
        QCOMPARE(added.at(0).at(0).toLongLong(), ref);

        ComponentSnapshot after = *model.snapshot(ref);
        after.component.caption = "好";
        document.changeComponent(after, QStringLiteral("修改属性"));
        QCOMPARE(model.component(ref)->caption, std::string("好"));
        QCOMPARE(changed.count(), 1);
        document.changeComponent(after, QStringLiteral("修改属性"));
        QCOMPARE(changed.count(), 1);

        PageSettings title = model.settings;
        title.title = "首页";
        document.changeSettings(title, QStringLiteral("修改窗口属性"));
        QCOMPARE(model.settings.title, std::string("首页"));
        QCOMPARE(settings.count(), 1);
        document.changeSettings(title, QStringLiteral("修改窗口属性"));
        QCOMPARE(settings.count(), 1);

        document.removeComponents({ref}, QStringLiteral("删除组件"));
        QVERIFY(!model.component(ref));
        QCOMPARE(removed.count(), 1);

        QCOMPARE(history.count(), 4);
        QCOMPARE(added.count() + changed.count(), 2);
    }

    // A Step makes the pushes while it is held one undo step, nested Steps
    // included; a Step in which nothing changed is no step.
    void aStepMakesSeveralChangesOneStep() {
        PageDocument document;
        PageModel& model = document.model();
        const ControlRef a = document.placeComponent(K::Button, 0, 0, 80, 30, "单行输入", QStringLiteral("放置组件"));
        const ControlRef b = document.placeComponent(K::Label, 0, 40, 80, 30, "单行输入", QStringLiteral("放置组件"));
        QUndoStack& history = document.undoStack();
        const int start = history.count();
        auto movedRight = [&model](ControlRef ref) {
            ComponentSnapshot s = *model.snapshot(ref);
            s.component.left += 50;
            return s;
        };
        {
            const PageDocument::Step step(document, QStringLiteral("对齐"));
            document.changeComponent(movedRight(a), QStringLiteral("移动组件"));
            {
                const PageDocument::Step inner(document, QStringLiteral("里面"));
                document.changeComponent(movedRight(b), QStringLiteral("移动组件"));
                PageSettings settings = model.settings;
                settings.title = "页";
                document.changeSettings(settings, QStringLiteral("修改窗口属性"));
            }
            document.changeComponent(movedRight(a), QStringLiteral("移动组件"));
        }
        QCOMPARE(history.count(), start + 1);
        QCOMPARE(history.text(start), QStringLiteral("对齐"));
        QCOMPARE(model.component(a)->left, 100);
        history.undo();
        QCOMPARE(model.component(a)->left, 0);
        QCOMPARE(model.component(b)->left, 0);
        QCOMPARE(model.settings.title, std::string());
        history.redo();
        QCOMPARE(model.component(a)->left, 100);
        QCOMPARE(model.component(b)->left, 50);
        QCOMPARE(model.settings.title, std::string("页"));

        {
            const PageDocument::Step step(document, QStringLiteral("什么也不做"));
            document.changeComponent(*model.snapshot(a), QStringLiteral("移动组件"));
        }
        QCOMPARE(history.count(), start + 1);
        // Once the Step is let go, each push is its own step again.
        document.changeComponents({movedRight(a), movedRight(b)}, QStringLiteral("移动组件"));
        document.changeComponent(movedRight(a), QStringLiteral("移动组件"));
        QCOMPARE(history.count(), start + 3);
        history.undo();
        history.undo();
        QCOMPARE(model.component(a)->left, 100);
        QCOMPARE(model.component(b)->left, 50);
    }

    // Removing several components is one step; its undo puts each back in
    // its place in the page order and in its kind's list, widgets included,
    // whatever the order of the list they were removed in.
    void removingSeveralIsOneStep_data() {
        QTest::addColumn<QList<int>>("removed");  // 0 to 3: the first button, the label, the second, the third
        QTest::newRow("back to front") << QList<int>{0, 1, 2, 3};
        QTest::newRow("front to back") << QList<int>{3, 2, 1, 0};
        QTest::newRow("mixed") << QList<int>{2, 1, 3, 0};
    }
    void removingSeveralIsOneStep() {
        QFETCH(QList<int>, removed);
        SurfaceFixture f;
        // Placed through the document: the buttons overlap, and a frame
        // drawn over a component would press it instead.
        auto place = [&f](K kind, QRect r) {
            return f.document.placeComponent(kind, r.x(), r.y(), r.width(), r.height(), "单行输入",
                                             QStringLiteral("放置组件"));
        };
        const ControlRef first = place(K::Button, QRect(20, 20, 80, 30));
        const ControlRef label = place(K::Label, QRect(20, 80, 80, 20));
        const ControlRef second = place(K::Button, QRect(40, 30, 80, 30));
        const ControlRef kept = place(K::EditBox, QRect(200, 20, 120, 40));
        const ControlRef third = place(K::Button, QRect(60, 40, 80, 30));
        const ControlRef candidates[] = {first, label, second, third};
        const std::vector<ControlRef> order = f.model.pageOrder();
        const std::vector<Component> buttons = f.model.components(K::Button);
        const std::string before = pageText(f.model);
        QUndoStack& history = f.document.undoStack();
        const int start = history.count();

        QList<ControlRef> refs;
        for (int i : removed) refs << candidates[i];
        f.document.removeComponents(refs, QStringLiteral("删除组件"));
        QCOMPARE(history.count(), start + 1);
        QCOMPARE(f.model.pageOrder(), std::vector<ControlRef>{kept});
        for (ControlRef gone : candidates) QVERIFY(!f.surface->widgetOf(gone));

        history.undo();
        QCOMPARE(f.model.pageOrder(), order);
        QCOMPARE(f.model.components(K::Button), buttons);
        QCOMPARE(pageText(f.model), before);
        QVERIFY(widgetsFollow(f));
        // The window stacks them as the page does: the third button lies on
        // the second, which lies on the first.
        QWidget* surface = f.surfaceWidget();
        QCOMPARE(surface->childAt(65, 45), f.surface->widgetOf(third));
        QCOMPARE(surface->childAt(45, 35), f.surface->widgetOf(second));
        history.redo();
        QCOMPARE(f.model.pageOrder(), std::vector<ControlRef>{kept});
    }

    // The page holds the design window's size: a resize by the user (every
    // size the grip passes through) is one step, and undo gives the window
    // back its size.
    void resizingTheDesignWindowIsOneStep() {
        MainWindow window;
        window.resize(1200, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.startLanguage(Language::Html);
        DesignWindow* design = window.controls().designWindow;
        const PageSettings before = window.model().settings;
        QCOMPARE(QSize(before.width, before.height), design->wantedSize());
        const int steps = window.document().undoStack().count();
        for (int grow = 1; grow <= 5; ++grow) design->resize(before.width - 100 + grow * 10, before.height - 50);
        QCOMPARE(window.model().settings.width, before.width - 50);
        QCOMPARE(window.model().settings.height, before.height - 50);
        QCOMPARE(window.document().undoStack().count(), steps + 1);
        window.document().undoStack().undo();
        QCOMPARE(window.model().settings.width, before.width);
        QCOMPARE(design->wantedSize(), QSize(before.width, before.height));
        window.document().undoStack().redo();
        QCOMPARE(design->wantedSize(), QSize(before.width - 50, before.height - 50));
    }

    // On the main window: the buttons, a grid edit, the window's own
    // settings, and what counts as unsaved.
    void onTheMainWindow() {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.startLanguage(Language::Html);
        const QList<QAction*> lower = window.lowerActions();
        QAction* undo = lower[lower::kUndo];
        QAction* redo = lower[lower::kRedo];
        QVERIFY(!undo->isEnabled() && !redo->isEnabled());

        PageModel& model = window.model();
        const ControlRef ref =
            window.document().placeComponent(K::Label, 40, 40, 80, 25, "单行输入", QStringLiteral("放置组件"));
        QVERIFY(undo->isEnabled() && !redo->isEnabled());
        QVERIFY(window.road().unsaved().designChanged());

        // A caption edited in the grid is one step; undo shows the old
        // caption on the component and in the grid.
        window.designSurface()->selectComponent(K::Label, ref, Qt::LeftButton);
        QTableWidget* grid = window.controls().propertyGrid;
        QVERIFY(qingwu::test::editGridCell(grid, 6, QStringLiteral("欢迎")));
        auto* label = qobject_cast<QLabel*>(window.designSurface()->widgetOf(ref));
        QCOMPARE(label->text(), QStringLiteral("欢迎"));
        undo->trigger();
        QCOMPARE(label->text(), QStringLiteral("标签1"));
        QCOMPARE(grid->item(6, 1)->text(), QStringLiteral("标签1"));
        redo->trigger();
        QCOMPARE(model.component(ref)->caption, std::string("欢迎"));

        // Saving marks the page saved; undo makes it unsaved again.
        window.road().unsaved().markSaved(Language::Html);
        QVERIFY(!window.road().unsaved().designChanged());
        undo->trigger();
        QVERIFY(window.road().unsaved().designChanged());
        QVERIFY(redo->isEnabled());
        redo->trigger();
        QVERIFY(!window.road().unsaved().designChanged());

        // In a code editor the keys walk the same one history: the code
        // written there first, then the code generated when it was shown,
        // then the design's steps.
        window.showHtmlCode();
        CodeEditor* html = window.editor(Language::Html);
        const QString generated = html->editorText();
        QVERIFY(generated.contains(QStringLiteral("欢迎")));
        html->editorSetText(QStringLiteral("甲"));
        const int steps = window.document().undoStack().index();
        QTest::keyClick(html, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(html->editorText(), generated);
        QCOMPARE(window.document().undoStack().index(), steps - 1);
        QCOMPARE(model.component(ref)->caption, std::string("欢迎"));
        QTest::keyClick(html, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(html->isEmpty());
        QTest::keyClick(html, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(model.component(ref)->caption, std::string("标签1"));
        QTest::keyClick(html, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(model.component(ref)->caption, std::string("欢迎"));

        // The button undoes the design even while the editor has the focus;
        // all the way: no component, and the buttons say so.
        for (int i = 0; i < 10 && undo->isEnabled(); ++i) undo->trigger();
        QVERIFY(!undo->isEnabled());
        QCOMPARE(model.componentCount(), size_t(0));
        QVERIFY(redo->isEnabled());
    }
};

}  // namespace

int main(int argc, char** argv) {
    UndoTest test;
    return qingwu::test::runTests(&test, argc, argv);
}

#include "undo_test.moc"
