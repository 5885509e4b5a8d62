// The design surface driven with the mouse and the keyboard: placement of
// every kind, the handles, dragging, the arrow keys, the edit box's Enter,
// typing into components, and the six commands of the component menu.

#include <QAccessible>
#include <QAction>
#include <QKeyEvent>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTableWidget>

#include "app_test_support.h"
#include "designer/component_widgets.h"
#include "designer/design_actions.h"
#include "designer/design_window.h"
#include "designer/focus_frame.h"
#include "page/page_generator.h"
#include "designer/place_tool.h"
#include "designer/select_tool.h"
#include "designer/selection_handles.h"
#include "designer_test_support.h"

using namespace qingwu;
using namespace qingwu::app;
using qingwu::test::SurfaceFixture;

Q_DECLARE_METATYPE(qingwu::ComponentKind)

namespace {

QString key(const Component& c) { return QString::fromStdString(c.key()); }

void addEveryKind() {
    QTest::addColumn<ComponentKind>("kind");
    for (ComponentKind kind : allKinds()) {
        const std::string_view word = kindInfo(kind).word;
        QTest::newRow(std::string(word).c_str()) << kind;
    }
}

void closeMenu(DesignWindow* window) { window->operationsMenu()->close(); }

// A key as the keyboard sends it: the shortcut question first, then the press.
void pressKey(QWidget* widget, QKeySequence::StandardKey key) {
    const QKeyCombination keys = QKeySequence(key)[0];
    QKeyEvent override(QEvent::ShortcutOverride, keys.key(), keys.keyboardModifiers());
    QApplication::sendEvent(widget, &override);
    QKeyEvent press(QEvent::KeyPress, keys.key(), keys.keyboardModifiers());
    const QPointer<QWidget> alive(widget);
    QApplication::sendEvent(widget, &press);
    if (!alive) return;  // a cut or a deletion took the component's widget
    QKeyEvent release(QEvent::KeyRelease, keys.key(), keys.keyboardModifiers());
    QApplication::sendEvent(widget, &release);
}

// A double click where the toolkit sends it: the press, the release, the
// double click and its release, to the widget under the pointer.
void doubleClick(SurfaceFixture& f, QPoint at) {
    f.click(at);
    QWidget* target = f.surfaceWidget()->childAt(at);
    QVERIFY(target);
    const QPoint local = target->mapFrom(f.surfaceWidget(), at);
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(local), QPointF(target->mapToGlobal(local)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &twice);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(local), QPointF(target->mapToGlobal(local)), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &up);
}

}  // namespace

class DesignerSurfaceTest : public QObject {
    Q_OBJECT

private slots:
    void placesEveryKind_data() { addEveryKind(); }
    void placesEveryKind() {
        QFETCH(ComponentKind, kind);
        SurfaceFixture f;
        f.pick(kind);
        QCOMPARE(f.box->chosenKind(), std::optional(kind));
        QCOMPARE(f.surfaceWidget()->cursor().shape(), Qt::CrossCursor);

        f.dragFrom({100, 80}, {180, 110});
        const ControlRef ref = f.model.current(kind);
        QVERIFY(ref != kNoControl);
        const Component& c = f.component(ref);
        const QString word = QString::fromUtf8(kindInfo(kind).word.data(), qsizetype(kindInfo(kind).word.size()));
        QCOMPARE(key(c), word + u'1');
        QCOMPARE(f.placeOf(ref), QRect(100, 80, 80, 30));
        const bool captioned = kind == ComponentKind::Label || kind == ComponentKind::Button ||
                               kind == ComponentKind::RadioButton || kind == ComponentKind::CheckBox;
        QCOMPARE(QString::fromStdString(c.caption), captioned ? word + u'1' : QString());

        const ComponentRecord* record = f.model.findRecord(kind, ref);
        QVERIFY(record);
        QCOMPARE(QString::fromStdString(std::string(record->key())), word + u'1');
        QCOMPARE(std::string(record->field(2)), std::to_string(ref));

        // The widget follows the model and carries the key.
        QWidget* widget = f.surface->widgetOf(ref);
        QVERIFY(widget);
        QCOMPARE(widget->accessibleName(), word + u'1');
        QCOMPARE(widget->geometry(), QRect(100, 80, 80, 30));
        QVERIFY(widget->isVisible());

        // It is selected: the grid shows it and the handles stand around it;
        // the pick is used up.
        QCOMPARE(f.grid.componentViews.back(), ref);
        QCOMPARE(f.surface->document().current(), ref);
        QVERIFY(f.surface->handles().isShown());
        QCOMPARE(f.box->chosenKind(), std::nullopt);
        QCOMPARE(f.surfaceWidget()->cursor().shape(), Qt::ArrowCursor);

        // A second frame without a second pick places nothing.
        f.dragFrom({300, 200}, {350, 240});
        QCOMPARE(f.model.components(kind).size(), size_t(1));
    }

    void labelRecordAndEditBoxInputMode() {
        SurfaceFixture f;
        const ControlRef label = f.place(ComponentKind::Label, QRect(10, 20, 60, 20));
        QCOMPARE(QString::fromStdString(f.model.findRecord(ComponentKind::Label, label)->text),
                 QStringLiteral("标签1|%1|标签|10|20|60|20|标签1|真|XXX").arg(label));
        // A new edit box takes the mode of the edit box last current.
        const ControlRef first = f.place(ComponentKind::EditBox, QRect(10, 60, 100, 24));
        QCOMPARE(std::string(f.model.findRecord(ComponentKind::EditBox, first)->field(8)), std::string("单行输入"));
        QVERIFY(f.document.setProperty({first}, "inputMode", "密码方式"));
        const ControlRef edit = f.place(ComponentKind::EditBox, QRect(10, 100, 100, 24));
        QCOMPARE(std::string(f.model.findRecord(ComponentKind::EditBox, edit)->field(8)), std::string("密码方式"));
        QVERIFY(f.component(edit).multiLine);
    }

    void pickingNeedsTheDesignWindowAndMovesTheChoice() {
        SurfaceFixture f;
        f.window->hide();
        f.pick(ComponentKind::Button);
        QCOMPARE(f.box->chosenKind(), std::nullopt);
        QCOMPARE(f.surfaceWidget()->cursor().shape(), Qt::ArrowCursor);

        f.window->show();
        f.pick(ComponentKind::Button);
        f.pick(ComponentKind::Label);
        QCOMPARE(f.box->chosenKind(), std::optional(ComponentKind::Label));
        for (ComponentKind kind : allKinds()) {
            QCOMPARE(f.box->label(kind)->frameShadow() == QFrame::Sunken, kind == ComponentKind::Label);
        }
        f.dragFrom({20, 20}, {90, 40});
        QCOMPARE(f.model.components(ComponentKind::Label).size(), size_t(1));
        QCOMPARE(f.model.components(ComponentKind::Button).size(), size_t(0));
    }

    void placementNeverMakesAnUnusableComponent_data() {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("click gives the usual size") << QPoint(100, 80) << QPoint(100, 80) << QRect(100, 80, 75, 25);
        QTest::newRow("up and left: the frame drawn") << QPoint(100, 80) << QPoint(60, 50) << QRect(60, 50, 40, 30);
        QTest::newRow("thin frame: the minimum") << QPoint(100, 80) << QPoint(160, 82) << QRect(100, 80, 60, 8);
    }
    void placementNeverMakesAnUnusableComponent() {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QRect, expected);
        SurfaceFixture f;
        f.pick(ComponentKind::Button);
        f.dragFrom(from, to);
        const ControlRef ref = f.model.current(ComponentKind::Button);
        QCOMPARE(f.placeOf(ref), expected);
        QCOMPARE(f.component(ref).tag, std::string("1"));
    }

    void theFrameFollowsTheMouseWhileArmed() {
        SurfaceFixture f;
        auto* frame = f.surfaceWidget()->findChild<app::FocusFrame*>(QStringLiteral("窗口_焦点框"));
        QVERIFY(frame);
        f.press({50, 50});
        f.moveTo({90, 90});
        QVERIFY(frame->isVisible());  // nothing picked: the rubber band
        QCOMPARE(frame->frame(), QRect(QPoint(50, 50), QPoint(90, 90)));
        f.release({90, 90});
        QVERIFY(frame->frame().isNull());
        f.pick(ComponentKind::Label);
        f.press({50, 50});
        f.modifiers = Qt::AltModifier;  // where the mouse is, without snapping
        f.moveTo({120, 100});
        QCOMPARE(frame->frame(), QRect(QPoint(50, 50), QPoint(120, 100)));
        f.release({120, 100});
        QVERIFY(frame->frame().isNull());
    }

    void handlesStandAroundTheComponent_data() {
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QList<QPoint>>("expected");
        QTest::newRow("even") << QRect(100, 50, 80, 20)
                              << QList<QPoint>{{92, 42}, {136, 42}, {180, 42}, {180, 56},
                                               {180, 70}, {136, 70}, {92, 70},  {92, 56}};
        QTest::newRow("odd width truncates") << QRect(100, 50, 81, 20)
                                             << QList<QPoint>{{92, 42}, {136, 42}, {181, 42}, {181, 56},
                                                              {181, 70}, {136, 70}, {92, 70},  {92, 56}};
        QTest::newRow("toward zero") << QRect(2, 50, 1, 20)
                                     << QList<QPoint>{{-6, 42}, {-1, 42}, {3, 42}, {3, 56},
                                                      {3, 70},  {-1, 70}, {-6, 70}, {-6, 56}};
    }
    void handlesStandAroundTheComponent() {
        QFETCH(QRect, place);
        QFETCH(QList<QPoint>, expected);
        SurfaceFixture f;
        const ControlRef ref = f.model.placeComponent(ComponentKind::Label, place.x(), place.y(), place.width(),
                                                      place.height());
        f.surface->showModel();
        f.surface->selectComponent(ComponentKind::Label, ref, Qt::LeftButton);
        for (int number = 1; number <= 8; ++number) {
            QFrame* handle = f.surface->handles().handle(number);
            QVERIFY(handle->isVisible());
            QCOMPARE(handle->objectName(), QStringLiteral("画板%1").arg(number));
            QCOMPARE(handle->pos(), expected[number - 1]);
        }
    }

    void eachHandleResizes_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QPoint>("by");
        QTest::addColumn<QRect>("expected");
        // The component is at (100, 50) and 80 x 40.
        QTest::newRow("1") << 1 << QPoint(10, 5) << QRect(110, 55, 70, 35);
        QTest::newRow("2") << 2 << QPoint(10, 5) << QRect(100, 55, 80, 35);
        QTest::newRow("3") << 3 << QPoint(10, 5) << QRect(100, 55, 90, 35);
        QTest::newRow("4") << 4 << QPoint(10, 5) << QRect(100, 50, 90, 40);
        QTest::newRow("5") << 5 << QPoint(10, 5) << QRect(100, 50, 90, 45);
        QTest::newRow("6") << 6 << QPoint(10, 5) << QRect(100, 50, 80, 45);
        QTest::newRow("7") << 7 << QPoint(10, 5) << QRect(110, 50, 70, 45);
        QTest::newRow("8") << 8 << QPoint(10, 5) << QRect(110, 50, 70, 40);
        QTest::newRow("8 past the right edge") << 8 << QPoint(100, 0) << QRect(172, 50, 8, 40);
        QTest::newRow("1 past both edges") << 1 << QPoint(200, 200) << QRect(172, 82, 8, 8);
        QTest::newRow("5 past both edges") << 5 << QPoint(-200, -200) << QRect(100, 50, 8, 8);
        for (int number = 1; number <= 8; ++number) {
            QTest::addRow("%d pressed without a move", number) << number << QPoint(0, 0) << QRect(100, 50, 80, 40);
        }
    }
    void eachHandleResizes() {
        QFETCH(int, number);
        QFETCH(QPoint, by);
        QFETCH(QRect, expected);
        SurfaceFixture f;
        const ControlRef ref = f.place(ComponentKind::Button, QRect(100, 50, 80, 40));
        f.click({110, 60});
        const QPoint grip(3, 4);
        const QPoint at = f.surface->handles().handle(number)->pos() + grip;
        f.press(at);
        f.moveTo(at + by);
        f.release(at + by);
        QCOMPARE(f.placeOf(ref), expected);
        QCOMPARE(f.surface->widgetOf(ref)->geometry(), expected);
        if (by != QPoint(0, 0)) QCOMPARE(f.grid.geometries.back(), expected);
        QCOMPARE(f.surface->handles().handle(1)->pos(), expected.topLeft() - QPoint(8, 8));
        QVERIFY(f.surface->selectTool().state() == SelectTool::State::Idle);
    }

    void handlesActOnNothingWithoutASelection() {
        SurfaceFixture f;
        const ControlRef ref = f.place(ComponentKind::Label, QRect(100, 50, 80, 40));
        f.surface->document().clearSelection();
        f.surface->layoutHandles(ref);  // shown, but nothing is selected
        const QPoint at = f.surface->handles().handle(5)->pos() + QPoint(2, 2);
        f.press(at);
        f.moveTo(at + QPoint(30, 30));
        f.release(at + QPoint(30, 30));
        QCOMPARE(f.placeOf(ref), QRect(100, 50, 80, 40));
    }

    void dragsEveryKind_data() { addEveryKind(); }
    void dragsEveryKind() {
        QFETCH(ComponentKind, kind);
        SurfaceFixture f;
        f.modifiers = Qt::AltModifier;  // where the mouse says, without snapping
        const ControlRef ref = f.place(kind, QRect(40, 30, 120, 60));
        // Pressed and released without a move, it stays exactly in place.
        f.press({45, 35});
        f.moveTo({45, 35});
        f.release({45, 35});
        QCOMPARE(f.placeOf(ref), QRect(40, 30, 120, 60));
        QCOMPARE(f.surface->document().current(), ref);
        QCOMPARE(f.grid.componentViews.back(), ref);

        // Pressed at (5, 5) inside it and moved to (200, 100): its corner is at (195, 95).
        f.press({45, 35});
        f.moveTo({120, 60});
        f.moveTo({200, 100});
        QVERIFY(f.surface->selectTool().state() == SelectTool::State::Moving);
        f.release({200, 100});
        QVERIFY(f.surface->selectTool().state() == SelectTool::State::Idle);
        QCOMPARE(f.placeOf(ref), QRect(195, 95, 120, 60));
        QCOMPARE(f.surface->widgetOf(ref)->geometry(), QRect(195, 95, 120, 60));
        QCOMPARE(f.grid.geometries.back(), QRect(195, 95, 120, 60));
        QCOMPARE(f.surface->handles().handle(1)->pos(), QPoint(187, 87));
    }

    // A lock locks: no drag, no nudge, no resize by a handle; unlocked, all
    // three work again.
    void lockRefusesTheDragTheKeysAndTheHandles() {
        SurfaceFixture f;
        const ControlRef ref = f.place(ComponentKind::Button, QRect(40, 30, 80, 30));
        f.click({50, 40});
        f.surface->actions().onLockComponent();
        QVERIFY(f.component(ref).locked);
        QCOMPARE(f.surface->widgetOf(ref)->cursor().shape(), Qt::ForbiddenCursor);
        f.dragFrom({50, 40}, {150, 140});
        QCOMPARE(f.placeOf(ref), QRect(40, 30, 80, 30));
        QTest::keyClick(f.surface->widgetOf(ref), Qt::Key_Right);
        QCOMPARE(f.placeOf(ref), QRect(40, 30, 80, 30));
        const QPoint grip = f.surface->handles().handle(5)->pos() + QPoint(3, 3);
        f.press(grip);
        f.moveTo(grip + QPoint(30, 20));
        f.release(grip + QPoint(30, 20));
        QCOMPARE(f.placeOf(ref), QRect(40, 30, 80, 30));

        f.surface->actions().onUnlockComponent();
        QCOMPARE(f.surface->widgetOf(ref)->cursor().shape(), Qt::ArrowCursor);
        QTest::keyClick(f.surface->widgetOf(ref), Qt::Key_Right);
        QCOMPARE(f.placeOf(ref), QRect(41, 30, 80, 30));
        f.dragFrom({51, 40}, {151, 140});
        QCOMPARE(f.placeOf(ref), QRect(141, 130, 80, 30));
    }

    void arrowKeysPerKind_data() {
        QTest::addColumn<ComponentKind>("kind");
        QTest::addColumn<int>("onPress");     // pixels moved by a press and two repeats
        QTest::addColumn<int>("onRelease");   // and then by the release
        // A label and a picture box take no keys themselves: the design
        // window, which the click gave the focus, moves them on the press.
        QTest::newRow("label") << ComponentKind::Label << 3 << 0;
        QTest::newRow("picture box") << ComponentKind::PictureBox << 3 << 0;
        QTest::newRow("button") << ComponentKind::Button << 3 << 0;
        QTest::newRow("edit box") << ComponentKind::EditBox << 3 << 0;
        QTest::newRow("table") << ComponentKind::Table << 3 << 0;
        QTest::newRow("check box") << ComponentKind::CheckBox << 3 << 0;
        QTest::newRow("combo box") << ComponentKind::ComboBox << 3 << 0;
        QTest::newRow("text box") << ComponentKind::TextBox << 3 << 0;
        QTest::newRow("radio button") << ComponentKind::RadioButton << 0 << 1;
        QTest::newRow("media player") << ComponentKind::MediaPlayer << 0 << 1;
    }
    void arrowKeysPerKind() {
        QFETCH(ComponentKind, kind);
        QFETCH(int, onPress);
        QFETCH(int, onRelease);
        SurfaceFixture f;
        const ControlRef ref = f.place(kind, QRect(40, 30, 120, 60));
        f.click({45, 35});
        QWidget* widget = f.surface->widgetOf(ref);
        if (widget->focusPolicy() == Qt::NoFocus) widget = f.surfaceWidget();
        // Holding the right arrow: a press, two repeats (each a release and a
        // press marked as repeats), then the real release.
        QTest::sendKeyEvent(QTest::KeyAction::Press, widget, Qt::Key_Right, QString(), Qt::NoModifier);
        for (int i = 0; i < 2; ++i) {
            QKeyEvent up(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(widget, &up);
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(widget, &down);
        }
        QCOMPARE(f.component(ref).left, 40 + onPress);
        QTest::sendKeyEvent(QTest::KeyAction::Release, widget, Qt::Key_Right, QString(), Qt::NoModifier);
        QCOMPARE(f.component(ref).left, 40 + onPress + onRelease);
        QCOMPARE(f.surface->widgetOf(ref)->x(), f.component(ref).left);
        QCOMPARE(f.component(ref).top, 30);
    }

    void theFourArrows() {
        SurfaceFixture f;
        const ControlRef ref = f.place(ComponentKind::Button, QRect(40, 30, 80, 30));
        f.click({45, 35});
        QWidget* widget = f.surface->widgetOf(ref);
        for (Qt::Key k : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Up, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down})
            QTest::keyClick(widget, k);
        QCOMPARE(f.placeOf(ref), QRect(42, 29, 80, 30));
        QCOMPARE(f.surface->handles().handle(1)->pos(), QPoint(34, 21));
    }

    void enterInAnEditBox() {
        SurfaceFixture f;
        const ControlRef ref = f.place(ComponentKind::EditBox, QRect(40, 30, 120, 60));
        f.click({45, 35});
        auto* edit = qobject_cast<QPlainTextEdit*>(f.surface->widgetOf(ref));
        QVERIFY(edit);
        QTest::keyClicks(edit, QStringLiteral("x"));  // selected, not typed into yet
        QCOMPARE(f.component(ref).content, std::string());
        QTest::keyClick(edit, Qt::Key_Return);  // Enter begins typing
        QVERIFY(f.surface->isEditing(ref));
        QTest::keyClicks(edit, QStringLiteral("A"));
        QVERIFY(f.document.setProperty({ref}, "inputMode", "多行输入"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, QStringLiteral("B"));
        QCOMPARE(f.component(ref).content, std::string("A\r\nB"));  // typed text reaches the model at once

        QVERIFY(f.document.setProperty({ref}, "inputMode", "单行输入"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(f.component(ref).content, std::string("AB"));
        QVERIFY(!f.component(ref).multiLine);
        QCOMPARE(edit->toPlainText(), QStringLiteral("AB"));

        QTest::keyClick(edit, Qt::Key_Escape);  // Esc leaves the typing
        QVERIFY(!f.surface->isEditing(ref));
        f.click({45, 35});  // a left press makes it multi-line again
        QVERIFY(f.component(ref).multiLine);
        QCOMPARE(f.component(ref).content, std::string("AB"));
    }

    void typingIntoATableCellReachesTheModel() {
        SurfaceFixture f;
        const ControlRef ref = f.place(ComponentKind::Table, QRect(40, 30, 200, 60));
        auto* table = qobject_cast<QTableWidget*>(f.surface->widgetOf(ref));
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 3);  // a new table's rows
        // A double click on a cell opens it for typing.
        const QPoint cellAt = table->viewport()->mapTo(f.surfaceWidget(), table->visualItemRect(table->item(1, 2)).center());
        f.click(cellAt);
        f.press(cellAt);
        QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(table->viewport()->mapFrom(f.surfaceWidget(), cellAt)),
                          QPointF(f.surfaceWidget()->mapToGlobal(cellAt)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(table->viewport(), &twice);
        f.release(cellAt);
        auto* editor = table->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(table->currentItem(), table->item(1, 2));
        table->item(1, 2)->setText(QStringLiteral("格子"));
        QCOMPARE(f.component(ref).cell(1, 2), std::string("格子"));
    }

    // A copy keeps every property of what was copied and lands beside it;
    // pasted again, beside the first copy. Each paste is one undo step.
    void copyAndPasteKeepEveryPropertyBesideTheOriginal() {
        SurfaceFixture f;
        f.surface->actions().onPasteComponent();  // nothing copied yet
        QCOMPARE(f.model.componentCount(), size_t(0));

        const ControlRef first = f.place(ComponentKind::Button, QRect(200, 100, 75, 25));
        f.component(first).caption = "确定";
        f.model.setRecordField(first, 10, "提交按钮");
        f.click({210, 110}, Qt::RightButton);
        closeMenu(f.window);
        QCOMPARE(f.surface->document().current(), first);
        f.surface->actions().onCopyComponent();
        const int steps = f.document.undoStack().count();
        f.surface->actions().onPasteComponent();
        f.surface->actions().onPasteComponent();
        QCOMPARE(f.document.undoStack().count(), steps + 2);

        const auto& buttons = f.model.components(ComponentKind::Button);
        QCOMPARE(buttons.size(), size_t(3));
        for (int i = 1; i <= 2; ++i) {
            const Component& pasted = buttons[size_t(i)];
            QCOMPARE(key(pasted), QStringLiteral("按钮%1").arg(i + 1));
            QCOMPARE(QString::fromStdString(pasted.caption), QStringLiteral("确定"));
            QCOMPARE(f.placeOf(pasted.handle), QRect(200 + 10 * i, 100 + 10 * i, 75, 25));
            const ComponentRecord* record = f.model.findRecord(ComponentKind::Button, pasted.handle);
            QCOMPARE(std::string(record->field(1)), key(pasted).toStdString());
            QCOMPARE(std::string(record->field(10)), std::string("提交按钮"));
            QVERIFY(f.surface->widgetOf(pasted.handle)->isVisible());
        }
        // The last pasted one is selected.
        QCOMPARE(f.surface->document().current(), buttons[2].handle);
    }

    void pasteTakesTheNextNumberOfItsKind() {
        SurfaceFixture f;
        const ControlRef radio = f.place(ComponentKind::RadioButton, QRect(20, 20, 90, 22));
        f.place(ComponentKind::RadioButton, QRect(20, 60, 90, 22));
        f.click({25, 25});
        QVERIFY(f.surface->document().current() == radio);
        f.surface->actions().onCopyComponent();
        f.surface->actions().onPasteComponent();
        const Component& pasted = f.model.components(ComponentKind::RadioButton).back();
        QCOMPARE(key(pasted), QStringLiteral("单选框3"));
        QCOMPARE(QString::fromStdString(pasted.caption), QStringLiteral("单选框3"));
        QVERIFY(f.model.findRecord(ComponentKind::RadioButton, pasted.handle));
    }

    void deleteRemovesTheSelectedComponentOnce() {
        SurfaceFixture f;
        f.place(ComponentKind::EditBox, QRect(20, 20, 100, 24));
        const ControlRef second = f.place(ComponentKind::EditBox, QRect(20, 80, 100, 24));
        f.click({25, 85});
        // A property edit puts its record first.
        ComponentRecord edited = *f.model.findRecord(ComponentKind::EditBox, second);
        f.model.replaceRecord(ComponentKind::EditBox, second, edited);
        QPointer<QWidget> widget = f.surface->widgetOf(second);
        const int windowViews = f.grid.windowViews;

        f.surface->actions().onDeleteComponent();
        QVERIFY(widget.isNull());
        QVERIFY(!f.model.component(second));
        QCOMPARE(f.model.records(ComponentKind::EditBox).size(), size_t(1));
        QCOMPARE(std::string(f.model.records(ComponentKind::EditBox)[0].key()), std::string("编辑框1"));
        QVERIFY(!f.surface->handles().isShown());
        QCOMPARE(f.grid.windowViews, windowViews + 1);

        f.surface->actions().onDeleteComponent();
        QCOMPARE(f.model.components(ComponentKind::EditBox).size(), size_t(1));
        QCOMPARE(f.grid.windowViews, windowViews + 1);

        const ControlRef third = f.place(ComponentKind::EditBox, QRect(20, 140, 100, 24));
        QCOMPARE(f.component(third).tag, std::string("3"));
    }

    // One selection: a paste selects what it pasted, so the handles, the
    // grid and the commands all act on the pasted component.
    void commandsActOnThePastedComponentAfterAPaste() {
        SurfaceFixture f;
        const ControlRef chosen = f.place(ComponentKind::TextBox, QRect(100, 100, 120, 60));
        f.click({105, 105});
        f.surface->actions().onCopyComponent();
        f.surface->actions().onPasteComponent();
        const ControlRef pasted = f.surface->document().current();
        QVERIFY(pasted != chosen && f.model.component(pasted));
        QCOMPARE(f.grid.componentViews.back(), pasted);

        const QPoint at = f.surface->handles().handle(5)->pos() + QPoint(2, 2);
        f.press(at);
        f.moveTo(at + QPoint(10, 10));
        f.release(at + QPoint(10, 10));
        QCOMPARE(f.placeOf(pasted), QRect(110, 110, 130, 70));  // pasted beside it, then resized
        QCOMPARE(f.placeOf(chosen), QRect(100, 100, 120, 60));

        f.surface->actions().onDeleteComponent();
        QVERIFY(!f.model.component(pasted));
        QVERIFY(f.model.component(chosen));
        QCOMPARE(f.surface->document().current(), kNoControl);
        QVERIFY(!f.surface->handles().isShown());
    }

    // A screen reader announces a placed combo box by its key, not by its
    // item, and reads a placed label's caption as its text.
    void placedComponentsReadByTheirKeys() {
        SurfaceFixture f;
        const ControlRef combo = f.place(ComponentKind::ComboBox, QRect(20, 20, 100, 24));
        const ControlRef label = f.place(ComponentKind::Label, QRect(20, 80, 100, 24));
        f.component(label).caption = "欢迎光临";
        f.surface->showComponent(label);

        QAccessibleInterface* comboReader = QAccessible::queryAccessibleInterface(f.surface->widgetOf(combo));
        QVERIFY(comboReader);
        QCOMPARE(comboReader->role(), QAccessible::ComboBox);
        QCOMPARE(comboReader->text(QAccessible::Name), QStringLiteral("组合框1"));
        QCOMPARE(comboReader->text(QAccessible::Value), QStringLiteral("项目1"));

        QAccessibleInterface* labelReader = QAccessible::queryAccessibleInterface(f.surface->widgetOf(label));
        QVERIFY(labelReader && labelReader->textInterface());
        QCOMPARE(labelReader->text(QAccessible::Name), QStringLiteral("标签1"));
        QAccessibleTextInterface* text = labelReader->textInterface();
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("欢迎光临"));
    }

    void pasteOuterTextOnlyIntoTextTakers() {
        SurfaceFixture f;
        QGuiApplication::clipboard()->setText(QStringLiteral("外面\n的字"));
        const ControlRef button = f.place(ComponentKind::Button, QRect(20, 20, 75, 25));
        const ControlRef text = f.place(ComponentKind::TextBox, QRect(20, 80, 120, 60));
        f.click({25, 25});
        f.surface->actions().onPasteOuterText();
        QCOMPARE(QString::fromStdString(f.component(button).caption), QStringLiteral("按钮1"));

        f.click({25, 85});
        f.click({400, 300}, Qt::RightButton);  // the background keeps the selection
        closeMenu(f.window);
        QCOMPARE(f.surface->document().current(), text);
        f.surface->actions().onPasteOuterText();
        QCOMPARE(f.component(text).content, std::string("外面\r\n的字"));
        QCOMPARE(qobject_cast<QPlainTextEdit*>(f.surface->widgetOf(text))->toPlainText(), QStringLiteral("外面\n的字"));
    }

    void rightPressesOpenTheComponentMenu() {
        SurfaceFixture f;
        QMenu* menu = f.window->operationsMenu();
        QCOMPARE(menu->objectName(), QStringLiteral("组件操作"));
        QStringList captions;
        for (QAction* action : menu->actions()) captions << action->text();
        QCOMPARE(captions, (QStringList{QStringLiteral("复制组件"), QStringLiteral("粘贴组件"), QStringLiteral("删除组件"),
                                        QStringLiteral("锁住组件"), QStringLiteral("解锁组件"),
                                        QStringLiteral("粘贴外部文本"), QString(), QStringLiteral("排列"), QString(),
                                        QStringLiteral("隐藏于手机")}));

        const ControlRef label = f.place(ComponentKind::Label, QRect(20, 20, 60, 20));
        f.place(ComponentKind::CheckBox, QRect(20, 80, 90, 22));
        f.click({25, 25}, Qt::RightButton);
        QVERIFY(menu->isVisible());
        QCOMPARE(f.surface->document().current(), label);
        QVERIFY(f.surface->handles().isShown());
        closeMenu(f.window);

        f.click({300, 300}, Qt::RightButton);
        QVERIFY(menu->isVisible());
        QCOMPARE(f.surface->document().current(), label);
        QVERIFY(!f.surface->handles().isShown());
        closeMenu(f.window);
    }

    void clearingEmptiesThePage() {
        SurfaceFixture f;
        const ControlRef ref = f.place(ComponentKind::Label, QRect(20, 20, 60, 20));
        f.click({25, 25});
        QPointer<QWidget> widget = f.surface->widgetOf(ref);
        f.surface->clearComponents();
        QVERIFY(widget.isNull());
        QCOMPARE(f.model.componentCount(), size_t(0));
        QVERIFY(!f.surface->handles().isShown());
        // A page loaded into the model gets its widgets.
        const ControlRef loaded = f.model.placeComponent(ComponentKind::Button, 5, 6, 70, 20);
        f.surface->showModel();
        QCOMPARE(f.surface->widgetOf(loaded)->geometry(), QRect(5, 6, 70, 20));
    }

    void theDesignWindowRefusesToClose() {
        SurfaceFixture f;
        QVERIFY(!f.window->close());
        QVERIFY(f.window->isVisible());
    }

    // Several at once: Shift+click adds and takes out, a rubber band selects
    // what it touches, Ctrl+A all, Esc none.
    void selectingSeveral() {
        SurfaceFixture f;
        const ControlRef a = f.place(ComponentKind::Button, QRect(20, 20, 80, 30));
        const ControlRef b = f.place(ComponentKind::Button, QRect(200, 20, 80, 30));
        const ControlRef c = f.place(ComponentKind::Label, QRect(20, 200, 80, 30));
        f.click({30, 30});
        f.modifiers = Qt::ShiftModifier;
        f.click({210, 30});
        QCOMPARE(f.document.selection(), (QList<ControlRef>{a, b}));
        QCOMPARE(f.document.current(), b);
        f.click({30, 30});
        QCOMPARE(f.document.selection(), (QList<ControlRef>{b}));
        f.modifiers = Qt::NoModifier;

        // A band from empty space over a and c (touching c's corner only).
        f.dragFrom({10, 10}, {25, 205});
        QCOMPARE(f.document.selection(), (QList<ControlRef>{a, c}));
        QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
        QApplication::sendEvent(f.surfaceWidget(), &selectAll);
        QCOMPARE(f.document.selection().size(), 3);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(f.surfaceWidget(), &escape);
        QVERIFY(f.document.selection().isEmpty());
    }

    // A click selects a component of any kind and the keys then act on the
    // design, also when they land in the component's own widget: Ctrl+C and
    // Ctrl+V copy and paste it, Delete removes the copy, an arrow nudges it,
    // a letter types nothing, Ctrl+X cuts it and Ctrl+Z brings it back.
    void editingKeysOnTheDesign_data() { addEveryKind(); }
    void editingKeysOnTheDesign() {
        QFETCH(ComponentKind, kind);
        SurfaceFixture f;
        const ControlRef ref = f.place(kind, QRect(20, 20, 120, 40));
        f.click({30, 30});
        QCOMPARE(f.document.current(), ref);
        const PageModel before = f.model;
        QWidget* widget = f.surface->widgetOf(ref);

        pressKey(widget, QKeySequence::Copy);
        pressKey(widget, QKeySequence::Paste);
        const ControlRef pasted = f.document.current();
        QVERIFY(pasted != ref);
        QCOMPARE(f.component(pasted).kind, kind);
        QCOMPARE(f.placeOf(pasted), QRect(30, 30, 120, 40));
        QTest::keyClick(f.surface->widgetOf(pasted), Qt::Key_Delete);
        QVERIFY(!f.model.component(pasted));

        f.click({25, 25});
        QTest::keyClicks(widget, QStringLiteral("ab"));
        QCOMPARE(f.component(ref).content, before.component(ref)->content);
        QCOMPARE(f.component(ref).cells, before.component(ref)->cells);
        QTest::keyClick(widget, Qt::Key_Right);
        QCOMPARE(f.component(ref).left, 21);

        pressKey(widget, QKeySequence::Cut);
        QVERIFY(!f.model.component(ref));
        f.document.undoStack().undo();
        QCOMPARE(f.placeOf(ref), QRect(21, 20, 120, 40));
    }

    // Typing into a component is a mode entered on purpose: a double click,
    // Enter or F2. Then the keys are the widget's own; Esc leaves the mode
    // and Delete acts on the design again.
    void typingIsAModeEnteredOnPurpose_data() {
        QTest::addColumn<ComponentKind>("kind");
        QTest::addColumn<QString>("way");
        for (ComponentKind kind : {ComponentKind::EditBox, ComponentKind::TextBox, ComponentKind::Table, ComponentKind::ComboBox}) {
            for (const char* way : {"double click", "Enter", "F2"})
                QTest::addRow("%s, %s", std::string(kindInfo(kind).word).c_str(), way) << kind << QString::fromLatin1(way);
        }
    }
    void typingIsAModeEnteredOnPurpose() {
        QFETCH(ComponentKind, kind);
        QFETCH(QString, way);
        SurfaceFixture f;
        const ControlRef ref = f.place(kind, QRect(20, 20, 160, 60));
        const ControlRef other = f.place(ComponentKind::Button, QRect(20, 200, 80, 30));
        f.click({25, 25});
        QWidget* widget = f.surface->widgetOf(ref);
        QVERIFY(!f.surface->isEditing(ref));
        if (way == QStringLiteral("double click")) doubleClick(f, {25, 25});
        else QTest::keyClick(widget, way == QStringLiteral("F2") ? Qt::Key_F2 : Qt::Key_Return);
        QVERIFY(f.surface->isEditing(ref));
        QVERIFY(widget->focusPolicy() != Qt::NoFocus);

        if (auto* table = qobject_cast<QTableWidget*>(widget)) {
            auto* cellEditor = table->viewport()->findChild<QLineEdit*>();
            QVERIFY(cellEditor && cellEditor->isVisible());
            cellEditor->setText(QStringLiteral("格"));
            QTest::keyClick(cellEditor, Qt::Key_Return);
            QCoreApplication::processEvents();  // the cell takes what was typed once the key is handled
            QCOMPARE(f.component(ref).cell(0, 0), std::string("格"));
        } else if (qobject_cast<QPlainTextEdit*>(widget)) {
            QTest::keyClicks(widget, QStringLiteral("ab"));
            QCOMPARE(f.component(ref).content, std::string("ab"));
            QTest::keyClick(widget, Qt::Key_Delete);  // a key of the text now
            QVERIFY(f.model.component(ref));
        }
        QTest::keyClick(widget, Qt::Key_Escape);
        QVERIFY(!f.surface->isEditing(ref));
        QCOMPARE(widget->focusPolicy(), Qt::NoFocus);

        // A press elsewhere leaves the mode too.
        f.surface->beginEditing(ref);
        QVERIFY(f.surface->isEditing(ref));
        f.click({25, 205});
        QCOMPARE(f.document.current(), other);
        QVERIFY(!f.surface->isEditing(ref));

        f.click({25, 25});
        QTest::keyClick(widget, Qt::Key_Delete);
        QVERIFY(!f.model.component(ref));
    }

    // Whatever the clipboard holds, Ctrl+V neither crashes nor brings in
    // more than text: on a selected component it pastes components (none
    // copied: nothing happens), in an edit box or a text box being typed
    // into it inserts the clipboard's text and nothing else.
    void theClipboardNeverCrashes_data() {
        QTest::addColumn<int>("content");
        QTest::addColumn<QString>("text");  // what a paste into text brings
        QTest::newRow("cleared") << 0 << QString();
        QTest::newRow("empty") << 1 << QString();
        QTest::newRow("text") << 2 << QStringLiteral("a<b>&c");
        QTest::newRow("lines") << 3 << QStringLiteral("1\r\n2\n3");
        QTest::newRow("html") << 4 << QStringLiteral("粗");
        QTest::newRow("html only") << 5 << QString();
        QTest::newRow("image") << 6 << QString();
        QTest::newRow("our own components") << 7 << QString();
        QTest::newRow("huge") << 8 << QString(300000, u'字');
    }
    void theClipboardNeverCrashes() {
        QFETCH(int, content);
        QFETCH(QString, text);
        auto* data = new QMimeData;
        switch (content) {
            case 2: case 3: case 8: data->setText(text); break;
            case 4: data->setHtml(QStringLiteral("<b>粗</b><img src=\"x.png\">")); data->setText(text); break;
            case 5: data->setHtml(QStringLiteral("<table><tr><td>1</td></tr></table>")); break;
            case 6: data->setImageData(QImage(8, 8, QImage::Format_RGB32)); break;
            case 7: data->setData(QStringLiteral("application/x-qingwu-components"), QByteArray("\0\xff|标签1|", 9)); break;
            default: break;
        }
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (content == 0) {
            delete data;
            clipboard->clear();
        } else {
            clipboard->setMimeData(data);
        }

        SurfaceFixture f;
        std::vector<ControlRef> placed;
        for (ComponentKind kind : allKinds()) placed.push_back(f.place(kind, QRect(10 + 60 * int(placed.size()), 10, 50, 40)));
        for (ControlRef ref : placed) {
            f.click(f.surface->widgetOf(ref)->geometry().topLeft() + QPoint(3, 3));
            pressKey(f.surface->widgetOf(ref), QKeySequence::Paste);
            f.surface->actions().onPasteOuterText();
        }
        QCOMPARE(f.model.componentCount(), placed.size());
        for (ComponentKind kind : {ComponentKind::EditBox, ComponentKind::TextBox}) {
            const ControlRef ref = placed[size_t(kindIndex(kind))];
            f.surface->beginEditing(ref);
            auto* edit = qobject_cast<QPlainTextEdit*>(f.surface->widgetOf(ref));
            edit->clear();
            pressKey(edit, QKeySequence::Paste);
            QString expected = text;
            expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            QCOMPARE(edit->toPlainText(), expected);
            QCOMPARE(f.component(ref).content, contentForModel(expected));
            QTest::keyClick(edit, Qt::Key_Escape);
        }
        const ControlRef table = placed[size_t(kindIndex(ComponentKind::Table))];
        f.surface->beginEditing(table);
        auto* cellEditor = f.surface->widgetOf(table)->findChild<QLineEdit*>();
        QVERIFY(cellEditor);
        pressKey(cellEditor, QKeySequence::Paste);
    }

    // A group drags together and snaps: a's left edge comes within 5 px of
    // the label's, lands on it, and a guide shows until the release. One
    // undo step takes both back.
    void aGroupDragSnapsToAnEdge() {
        SurfaceFixture f;
        const ControlRef a = f.place(ComponentKind::Button, QRect(100, 100, 80, 30));
        const ControlRef b = f.place(ComponentKind::Button, QRect(200, 100, 80, 30));
        f.place(ComponentKind::Label, QRect(53, 300, 80, 30));
        f.document.setSelection({a, b}, a);
        const int steps = f.document.undoStack().count();
        f.press({110, 110});
        f.moveTo({70, 160});
        f.moveTo({61, 150});  // a's left at 51: within 5 px of 53
        QCOMPARE(f.placeOf(a), QRect(53, 140, 80, 30));
        QCOMPARE(f.placeOf(b), QRect(153, 140, 80, 30));
        QVERIFY(!f.surface->guides().empty());
        QCOMPARE(f.surface->guides().front().position, 53);
        f.release({61, 150});
        QVERIFY(f.surface->guides().empty());
        QCOMPARE(f.document.undoStack().count(), steps + 1);
        f.document.undoStack().undo();
        QCOMPARE(f.placeOf(a), QRect(100, 100, 80, 30));
        QCOMPARE(f.placeOf(b), QRect(200, 100, 80, 30));
    }

    // A new component's frame and a resized edge snap too; Alt turns it off.
    void placingAndResizingSnap() {
        SurfaceFixture f;
        const ControlRef a = f.place(ComponentKind::Button, QRect(100, 100, 80, 30));
        f.pick(ComponentKind::Button);
        // The frame's bottom, 3 px above a's bottom (130), lands on it.
        f.dragFrom({300, 40}, {403, 127});
        const ControlRef b = f.document.current();
        QCOMPARE(f.placeOf(b), QRect(300, 40, 103, 90));

        // b's left handle dragged to 3 px from a's right edge (180): it lands there.
        const QPoint handle = f.surface->handles().handle(8)->pos() + QPoint(2, 2);
        f.press(handle);
        f.moveTo(handle + QPoint(-117, 0));
        QVERIFY(!f.surface->guides().empty());
        f.release(handle + QPoint(-117, 0));
        QCOMPARE(f.placeOf(b).left(), 180);
        QVERIFY(f.surface->guides().empty());

        f.modifiers = Qt::AltModifier;
        f.pick(ComponentKind::Button);
        f.dragFrom({300, 200}, {403, 297});
        QCOMPARE(f.placeOf(f.document.current()), QRect(300, 200, 103, 97));
        (void)a;
    }

    // Snapping and the arrangements take the page's size from its settings,
    // not from the widget that shows it: here the page is 100 px wider
    // than the surface. A right edge dragged near the page's edge lands on
    // it; near the widget's edge it stays where the mouse put it; one
    // component aligned right goes to the page's edge.
    void snappingTakesThePagesSize() {
        SurfaceFixture f;
        const int shown = f.surfaceWidget()->width();
        f.model.settings.width = f.window->width() + 100;
        f.model.settings.height = f.window->height();
        QCOMPARE(f.surface->snapping().page().width, shown + 100);
        QCOMPARE(f.surface->snapping().page().height, f.surfaceWidget()->height());

        f.modifiers = Qt::AltModifier;
        const ControlRef ref = f.place(ComponentKind::Button, QRect(100, 300, 80, 30));
        f.modifiers = Qt::NoModifier;
        // Right edge 3 px short of the widget's edge: no line there.
        f.dragFrom({110, 310}, {110 + (shown - 3 - 180), 310});
        QCOMPARE(f.placeOf(ref), QRect(shown - 3 - 80, 300, 80, 30));
        // Right edge 3 px short of the page's edge (the pointer past the
        // widget, as when the window is shown smaller than the page).
        f.dragFrom({shown - 70, 310}, {shown - 70 + 100, 310});
        QCOMPARE(f.placeOf(ref), QRect(shown + 100 - 80, 300, 80, 30));

        f.window->arrangeAction(app::DesignWindow::Arrange::AlignLeft)->trigger();
        QCOMPARE(f.component(ref).left, 0);
        f.window->arrangeAction(app::DesignWindow::Arrange::AlignRight)->trigger();
        QCOMPARE(f.component(ref).left + f.component(ref).width, shown + 100);
    }

    // Esc during a gesture takes it back and leaves its tool waiting for
    // the next press: a drag and a resize put the component back (no undo
    // step is left), a band selects nothing, a placement's frame goes and
    // the pick stays until a second Esc. What the mouse does until its
    // release changes nothing.
    void escTakesBackAGestureUnderWay() {
        SurfaceFixture f;
        f.modifiers = Qt::AltModifier;  // where the mouse says
        const ControlRef ref = f.place(ComponentKind::Button, QRect(40, 30, 80, 30));
        f.click({45, 35});
        const int steps = f.document.undoStack().count();
        auto escape = [](QWidget* to) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(to, &key);
        };

        // A drag, with Esc on the component's own widget.
        f.press({45, 35});
        f.moveTo({145, 135});
        QCOMPARE(f.placeOf(ref), QRect(140, 130, 80, 30));
        escape(f.surface->widgetOf(ref));
        QVERIFY(f.surface->selectTool().state() == SelectTool::State::Idle);
        QCOMPARE(f.placeOf(ref), QRect(40, 30, 80, 30));
        QCOMPARE(f.surface->widgetOf(ref)->geometry(), QRect(40, 30, 80, 30));
        QVERIFY(!f.document.inGesture());
        f.moveTo({200, 200});
        f.release({200, 200});
        QCOMPARE(f.placeOf(ref), QRect(40, 30, 80, 30));
        QCOMPARE(f.document.undoStack().count(), steps);
        QCOMPARE(f.document.selection(), QList<ControlRef>{ref});  // Esc took back the drag, not the selection

        // A resize by handle 5.
        const QPoint at = f.surface->handles().handle(5)->pos() + QPoint(2, 2);
        f.press(at);
        f.moveTo(at + QPoint(30, 20));
        QVERIFY(f.surface->selectTool().state() == SelectTool::State::Resizing);
        QCOMPARE(f.surface->selectTool().handle(), 5);
        QCOMPARE(f.placeOf(ref), QRect(40, 30, 110, 50));
        escape(f.surfaceWidget());
        QVERIFY(f.surface->selectTool().state() == SelectTool::State::Idle);
        QCOMPARE(f.surface->selectTool().handle(), 0);
        f.moveTo(at + QPoint(60, 60));
        f.release(at + QPoint(60, 60));
        QCOMPARE(f.placeOf(ref), QRect(40, 30, 80, 30));
        QCOMPARE(f.surface->handles().handle(1)->pos(), QPoint(32, 22));
        QCOMPARE(f.document.undoStack().count(), steps);

        // A band over the component.
        auto* frame = f.surfaceWidget()->findChild<app::FocusFrame*>(QStringLiteral("窗口_焦点框"));
        f.press({300, 300});
        f.moveTo({20, 20});
        QVERIFY(f.surface->selectTool().state() == SelectTool::State::BandSelecting);
        escape(f.surfaceWidget());
        QVERIFY(frame->frame().isNull());
        f.release({20, 20});
        QVERIFY(f.document.selection().isEmpty());

        // A placement: the frame goes, the pick stays; a second Esc drops it.
        f.pick(ComponentKind::Label);
        QCOMPARE(&f.surface->currentTool(), static_cast<DesignTool*>(&f.surface->placeTool()));
        f.press({300, 300});
        f.moveTo({380, 340});
        QVERIFY(f.surface->placeTool().state() == PlaceTool::State::Framing);
        escape(f.surfaceWidget());
        QVERIFY(f.surface->placeTool().state() == PlaceTool::State::Armed);
        QVERIFY(frame->frame().isNull());
        f.release({380, 340});
        QCOMPARE(f.model.components(ComponentKind::Label).size(), size_t(0));
        QCOMPARE(f.box->chosenKind(), std::optional(ComponentKind::Label));
        escape(f.surfaceWidget());
        QCOMPARE(f.box->chosenKind(), std::nullopt);
        QCOMPARE(f.surfaceWidget()->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(&f.surface->currentTool(), static_cast<DesignTool*>(&f.surface->selectTool()));
        f.dragFrom({300, 300}, {380, 340});
        QCOMPARE(f.model.components(ComponentKind::Label).size(), size_t(0));
    }

    // With a kind picked, a frame begun on a component places the new one
    // there too: the component under the press keeps the mouse until the
    // release, and the place tool still gets it.
    void aFrameBegunOnAComponentPlaces() {
        SurfaceFixture f;
        f.modifiers = Qt::AltModifier;
        const ControlRef button = f.place(ComponentKind::Button, QRect(40, 30, 120, 60));
        f.pick(ComponentKind::Label);
        f.dragFrom({60, 50}, {240, 150});
        const ControlRef label = f.model.current(ComponentKind::Label);
        QVERIFY(label != kNoControl);
        QCOMPARE(f.placeOf(label), QRect(60, 50, 180, 100));
        QCOMPARE(f.placeOf(button), QRect(40, 30, 120, 60));
        QCOMPARE(f.document.current(), label);
        QCOMPARE(f.box->chosenKind(), std::nullopt);
    }

    // With a grid, a new component starts on it and a drag far from any
    // other component's line lands on it.
    void theGridTakesPlacesAndDrags() {
        SurfaceFixture f;
        f.surface->setGrid(8);
        f.pick(ComponentKind::Button);
        f.click({83, 77});
        const ControlRef ref = f.document.current();
        QCOMPARE(f.placeOf(ref).topLeft(), QPoint(80, 80));
        f.press({90, 90});
        f.moveTo({203, 251});  // the corner at (193, 241): the grid point (192, 240)
        f.release({203, 251});
        QCOMPARE(f.placeOf(ref).topLeft(), QPoint(192, 240));
    }

    // Each arranging action can be found by name, reached by a key and
    // explained by its tooltip, which names the key.
    void everyArrangingActionHasANameAKeyAndATooltip() {
        SurfaceFixture f;
        QSet<QKeySequence> keys;
        for (int i = 0; i < app::DesignWindow::kArrangeCount; ++i) {
            const QAction* action = f.window->arrangeAction(static_cast<app::DesignWindow::Arrange>(i));
            QVERIFY(!action->text().isEmpty());
            QVERIFY2(!action->shortcut().isEmpty(), qPrintable(action->text()));
            QVERIFY(action->toolTip().contains(action->shortcut().toString(QKeySequence::NativeText)));
            keys.insert(action->shortcut());
        }
        QCOMPARE(keys.size(), app::DesignWindow::kArrangeCount);
    }

    // Align, delete and stacking act on the selection, one step each; a
    // locked component stays where it is.
    void arrangingTheSelection() {
        SurfaceFixture f;
        const ControlRef a = f.place(ComponentKind::Button, QRect(40, 20, 80, 30));
        const ControlRef b = f.place(ComponentKind::Button, QRect(90, 80, 80, 30));
        const ControlRef c = f.place(ComponentKind::Button, QRect(150, 140, 80, 30));
        f.component(c).locked = true;
        f.document.setSelection({a, b, c}, b);
        const int steps = f.document.undoStack().count();
        f.window->arrangeAction(app::DesignWindow::Arrange::AlignLeft)->trigger();
        QCOMPARE(f.component(a).left, 90);
        QCOMPARE(f.component(b).left, 90);
        QCOMPARE(f.component(c).left, 150);
        QCOMPARE(f.document.undoStack().count(), steps + 1);

        f.document.setSelection({a}, a);
        f.window->arrangeAction(app::DesignWindow::Arrange::ToFront)->trigger();
        QCOMPARE(f.model.pageOrder().back(), a);
        // The design window stacks it on top, and the page gives it the top layer.
        QWidget* top = f.surfaceWidget()->childAt(100, 30);
        QCOMPARE(app::handleOfWidget(top), a);
        const std::string page = generatePageCode(f.model, Mode::English, f.model.settings);
        QVERIFY2(page.find("#" + f.component(a).key() + " {") != std::string::npos, page.c_str());
        QVERIFY2(page.find("z-index:3") != std::string::npos, page.c_str());
        f.document.undoStack().undo();
        QCOMPARE(f.model.pageOrder().front(), a);

        f.document.setSelection({a, b}, b);
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(f.surfaceWidget(), &del);
        QCOMPARE(f.model.componentCount(), size_t(1));
        f.document.undoStack().undo();
        QCOMPARE(f.model.componentCount(), size_t(3));
    }
};

int main(int argc, char** argv) {
    DesignerSurfaceTest test;
    return qingwu::test::runTests(&test, argc, argv);
}

#include "designer_surface_test.moc"
