// Editing in the property grid of the main window, as a user does it: type
// into value cells, choose overlay items and colours, pick files, and see the
// component, its record, the saved layout and the generated page follow.

#include <QColorDialog>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "app_test_support.h"
#include "commands/page_road.h"
#include "designer/design_actions.h"
#include "designer/design_surface.h"
#include "designer/design_window.h"
#include "document/page_code.h"
#include "document/page_document.h"
#include "document/project_document.h"
#include "commands/page_road.h"
#include "model/component_style.h"
#include "page/page_generator.h"
#include "platform/dialogs.h"
#include "project/layout_text.h"
#include "properties/overlay_editors.h"
#include "properties/property_grid.h"
#include "project/site_pages.h"
#include "shell/main_window.h"

using namespace qingwu;
using namespace qingwu::app;
using K = ComponentKind;
using Overlay = PropertyGrid::Overlay;

namespace {

void mouse(QWidget* receiver, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(receiver->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(receiver, &event);
}

// Types as a keyboard or an input method does: one key event per character
// (QTest::keyClicks takes Latin-1 only).
void typeInto(QWidget* editor, const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(editor, &press);
    }
}

// A main window with an HTML page begun, and the grid's cells at hand.
struct Page {
    Page() {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) qWarning("main window not exposed");
        window.startLanguage(Language::Html);
        grid = window.controls().propertyGrid;
    }

    // Picks the kind in the component box and drags its frame.
    ControlRef place(K kind, QRect frame = {40, 40, 120, 60}) {
        const QString label = QStringLiteral("系统伪标签%1").arg(kindInfo(kind).number);
        QTest::mouseClick(window.controls().componentBox->findChild<QLabel*>(label), Qt::LeftButton);
        QWidget* surface = window.controls().designWindow->surface();
        mouse(surface, QEvent::MouseButtonPress, frame.topLeft(), Qt::LeftButton, Qt::LeftButton);
        mouse(surface, QEvent::MouseMove, frame.bottomRight(), Qt::NoButton, Qt::LeftButton);
        mouse(surface, QEvent::MouseButtonRelease, frame.bottomRight(), Qt::LeftButton, Qt::NoButton);
        return window.model().current(kind);
    }

    QString cell(int row) const {
        const QTableWidgetItem* item = grid->item(row, 1);
        return item ? item->text() : QString();
    }

    // F2 on the value cell, select all, type, Enter: a whole cell edit.
    // False when no editor opened (a read-only row).
    bool edit(int row, const QString& text) { return qingwu::test::editGridCell(grid, row, text); }

    const ComponentRecord& frontRecord(K kind) const { return window.model().records(kind).front(); }
    QString field(K kind, ControlRef ref, int n) const {
        const ComponentRecord* record = window.model().findRecord(kind, ref);
        return record ? QString::fromStdString(std::string(record->field(n))) : QStringLiteral("<none>");
    }
    QWidget* widgetOf(ControlRef ref) const { return window.designSurface()->widgetOf(ref); }
    PageDocument& document() { return window.designSurface()->document(); }
    // The record's fields from the third on (the key and handle stay).
    QStringList fields(K kind, ControlRef ref) const {
        QStringList out;
        const ComponentRecord* record = window.model().findRecord(kind, ref);
        for (int n = 3; record && n <= record->fieldCount(); ++n) out << field(kind, ref, n);
        return out;
    }
    QString info() const { return window.controls().infoPane->toPlainText(); }

    MainWindow window;
    QTableWidget* grid = nullptr;
};

// Answers the file dialogs with path and remembers their titles.
struct FileAnswers {
    explicit FileAnswers(QString path) {
        DialogAnswerers answerers;
        answerers.file = [this, path](FileDialogKind, const QString& title, const QString&) {
            titles << title;
            return path;
        };
        setDialogAnswerers(std::move(answerers));
    }
    ~FileAnswers() { setDialogAnswerers({}); }
    QStringList titles;
};

// Clicks the picker and takes the colour in its dialog.
void pickColour(PropertyGrid* grid, QWidget* picker, const QColor& colour) {
    QTest::mouseClick(picker, Qt::LeftButton);
    QColorDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = qApp->activeModalWidget() ? qobject_cast<QColorDialog*>(qApp->activeModalWidget())
                                                    : grid->grid()->window()->findChild<QColorDialog*>()));
    dialog->setCurrentColor(colour);
    dialog->accept();
}

void chooseColour(PropertyGrid* grid, Overlay which, const QColor& colour) {
    pickColour(grid, grid->colourOverlay(which), colour);
}

QString solidPicture(const QTemporaryDir& dir, const QColor& colour) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(QStringLiteral("底图.png"));
    image.save(path);
    return path;
}

// Answers every message box Yes (opening over a begun page asks) and every
// file dialog with the next of `paths`; keeps the messages.
struct SiteAnswers {
    explicit SiteAnswers(QStringList paths = {}) : m_paths(std::move(paths)) {
        DialogAnswerers answerers;
        answerers.message = [this](const QString& text, MessageFlags, const QString&) {
            messages << text;
            return Answer::Yes;
        };
        answerers.file = [this](FileDialogKind, const QString&, const QString&) {
            return m_paths.isEmpty() ? QString() : m_paths.takeFirst();
        };
        setDialogAnswerers(std::move(answerers));
    }
    ~SiteAnswers() { setDialogAnswerers({}); }
    void choose(const QString& path) { m_paths << path; }
    QStringList messages;

private:
    QStringList m_paths;
};

// A site folder `name` in dir with the pages given, blank.
QString siteWith(const QTemporaryDir& dir, const QString& name, const QStringList& pages) {
    const QString folder = dir.filePath(name);
    QDir().mkpath(folder);
    for (const QString& page : pages) {
        const SiteChange made = createSitePage(folder.toStdString(), page.toStdString());
        if (!made.ok) qWarning("%s", made.error.c_str());
    }
    return folder;
}

QColor centreOf(QWidget* widget) {
    const QImage shown = widget->grab().toImage();
    return shown.pixelColor(shown.rect().center());
}

QStringList itemsOf(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

// The style row's value cell as the grid shows it.
int styleRow(const Page& page, const char* id) { return page.window.propertyGridView()->styleRow(id); }

std::string styleOf(const Page& page, ControlRef ref, const char* id) {
    return styleValue(*page.window.model().component(ref), *styleRule(id));
}

// Rows of the picture holding a pixel near `colour`: how tall what is drawn
// in that colour stands.
int heightIn(const QImage& image, const QColor& colour) {
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (std::abs(p.red() - colour.red()) + std::abs(p.green() - colour.green()) +
                    std::abs(p.blue() - colour.blue()) < 60) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
        }
    }
    return top < 0 ? 0 : bottom - top + 1;
}

// The component's widget as its window shows it.
QImage pictureOf(QWidget* widget) {
    return widget->parentWidget()->grab(widget->geometry()).toImage();
}

bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 40;
}

}  // namespace

class PropertyEditingTest : public QObject {
    Q_OBJECT

private slots:
    // Every kind shows the styles below its own rows, under the heading
    // "样式", in the panel's order; numbers and colours are typed into their
    // cells, colours and choices have their editors over the rows. The
    // window view has none.
    void everyKindShowsItsStyleRows_data() {
        QTest::addColumn<int>("kind");
        for (ComponentKind kind : allKinds()) QTest::newRow(kindInfo(kind).word.data()) << int(kind);
    }
    void everyKindShowsItsStyleRows() {
        QFETCH(int, kind);
        Page page;
        page.place(K(kind), {40, 40, 120, 60});
        PropertyGrid* grid = page.window.propertyGridView();
        const int heading = grid->styleHeadingRow();
        QVERIFY(heading > 1);
        QCOMPARE(page.grid->item(heading, 0)->text(), QStringLiteral("样式"));
        QVERIFY(page.grid->item(heading - 1, 0) && !page.grid->item(heading - 1, 0)->text().isEmpty());
        int row = heading;
        for (const StyleRule& rule : styleRules()) {
            ++row;
            QCOMPARE(grid->styleRow(rule.id), row);
            QCOMPARE(page.grid->item(row, 0)->text(), QString::fromUtf8(rule.name.data(), qsizetype(rule.name.size())));
            const bool typed = rule.type == StyleType::Number || rule.type == StyleType::Colour;
            QCOMPARE(bool(page.grid->item(row, 1)->flags() & Qt::ItemIsEditable), typed);
            QWidget* editor = grid->styleOverlay(rule.id);
            QCOMPARE(editor != nullptr, rule.type != StyleType::Number);
            if (editor) {
                QVERIFY(editor->isVisible());
                QVERIFY(page.grid->visualRect(page.grid->model()->index(row, 1)).contains(editor->geometry().center()));
            }
        }
        QVERIFY(page.grid->rowCount() > row);

        page.document().clearSelection();
        QCOMPARE(grid->styleHeadingRow(), 0);
        QVERIFY(!grid->styleOverlay("backgroundColor")->isVisible());
    }

    // 字号 24, 圆角 8, 文字颜色, 背景颜色 and a border set in the grid with
    // the keyboard and the colour pickers: the component holds them, the
    // page's code carries them in the component's rule or its control's
    // style, each as one step, and the design window draws them: red inside,
    // the corner not red, the border blue, the text in its colour and taller.
    void stylesFromTheGridReachCodeAndPicture_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("按钮") << int(K::Button);
        QTest::newRow("标签") << int(K::Label);
    }
    void stylesFromTheGridReachCodeAndPicture() {
        QFETCH(int, kind);
        Page page;
        const ControlRef ref = page.place(K(kind), {40, 40, 160, 70});
        QVERIFY(page.window.road().pageCode().generateWhenEmpty());
        PageDocument& document = page.document();
        PropertyGrid* grid = page.window.propertyGridView();
        const QColor green(0x00, 0xA0, 0x00);
        const QColor red(0xFF, 0x00, 0x00);
        const int textBefore = heightIn(pictureOf(page.widgetOf(ref)), Qt::black);
        QVERIFY(textBefore > 0);

        const int steps = document.undoStack().index();
        QVERIFY(page.edit(styleRow(page, "fontSize"), QStringLiteral("24")));
        QVERIFY(page.edit(styleRow(page, "borderRadius"), QStringLiteral("8")));
        QVERIFY(page.edit(styleRow(page, "borderWidth"), QStringLiteral("2")));
        QVERIFY(page.edit(styleRow(page, "borderColor"), QStringLiteral("#0000FF")));
        pickColour(grid, grid->styleOverlay("color"), green);
        pickColour(grid, grid->styleOverlay("backgroundColor"), red);
        QCOMPARE(document.undoStack().index(), steps + 6);

        QCOMPARE(styleOf(page, ref, "fontSize"), std::string("24"));
        QCOMPARE(styleOf(page, ref, "borderRadius"), std::string("8"));
        QCOMPARE(styleOf(page, ref, "color"), std::string("#00A000"));
        QCOMPARE(styleOf(page, ref, "backgroundColor"), std::string("#FF0000"));
        QCOMPARE(page.cell(styleRow(page, "backgroundColor")), QStringLiteral("#FF0000"));
        QCOMPARE(page.cell(styleRow(page, "fontSize")), QStringLiteral("24"));

        const Component& c = *page.window.model().component(ref);
        const std::string english = styleDeclarations(c, Mode::English);
        const std::string chinese = styleDeclarations(c, Mode::Chinese);
        const auto carried = [&] {
            const std::string& code = page.window.project().text(Language::Html);
            return code.find(english) != std::string::npos || code.find(chinese) != std::string::npos;
        };
        QTRY_VERIFY2(carried(), page.window.project().text(Language::Html).c_str());

        // As the design window shows it, over the page's background (a
        // widget's own grab fills its corners with its background colour).
        const QImage shown = pictureOf(page.widgetOf(ref));
        QVERIFY(near(shown.pixelColor(shown.width() / 2, 5), red));
        QVERIFY(near(shown.pixelColor(5, shown.height() / 2), red));
        QVERIFY(!near(shown.pixelColor(0, 0), red));
        QVERIFY(near(shown.pixelColor(shown.width() / 2, 0), QColor(0, 0, 0xFF)));
        const int textAfter = heightIn(shown, green);
        QVERIFY2(textAfter > textBefore + 6, qPrintable(QStringLiteral("%1 -> %2").arg(textBefore).arg(textAfter)));

        // Each was one step, the code's rewrite with it: undone, the
        // component and its picture are the kind's own again.
        for (int i = 0; i < 6; ++i) document.undoStack().undo();
        QVERIFY(page.window.model().component(ref)->styles.empty());
        QCOMPARE(page.cell(styleRow(page, "fontSize")), QString());
        QVERIFY(!near(centreOf(page.widgetOf(ref)), red));
        QVERIFY2(!carried(), page.window.project().text(Language::Html).c_str());
        document.undoStack().redo();
        QCOMPARE(styleOf(page, ref, "fontSize"), std::string("24"));
    }

    // Several selected components take a style in one step, whatever their
    // kinds; a style they hold alike shows, one they differ in shows empty
    // (its combo box too), and emptying it clears it on all of them.
    void aStyleOnSeveralIsOneStep() {
        Page page;
        const ControlRef button = page.place(K::Button, {40, 40, 120, 40});
        const ControlRef label = page.place(K::Label, {200, 40, 120, 40});
        const ControlRef table = page.place(K::Table, {40, 120, 150, 80});
        PageDocument& document = page.document();
        PropertyGrid* grid = page.window.propertyGridView();
        document.setSelection({button, label, table}, label);
        const int steps = document.undoStack().index();
        QVERIFY(page.edit(styleRow(page, "borderRadius"), QStringLiteral("8")));
        QCOMPARE(document.undoStack().index(), steps + 1);
        for (ControlRef ref : {button, label, table}) QCOMPARE(styleOf(page, ref, "borderRadius"), std::string("8"));
        QCOMPARE(page.cell(styleRow(page, "borderRadius")), QStringLiteral("8"));

        // The border style by the keyboard: Down from "默认" is the first line.
        auto* lines = qobject_cast<QComboBox*>(grid->styleOverlay("borderStyle"));
        QCOMPARE(lines->currentText(), QStringLiteral("默认"));
        lines->setFocus();
        QTest::keyClick(lines, Qt::Key_Down);
        QCOMPARE(document.undoStack().index(), steps + 2);
        for (ControlRef ref : {button, label, table}) QCOMPARE(styleOf(page, ref, "borderStyle"), std::string("实线"));

        QVERIFY(document.setStyle({label}, "borderRadius", "3"));
        QVERIFY(document.setStyle({label}, "borderStyle", "虚线"));
        QCOMPARE(page.cell(styleRow(page, "borderRadius")), QString());
        QCOMPARE(lines->currentIndex(), -1);
        QVERIFY(page.edit(styleRow(page, "borderRadius"), QString()));
        for (ControlRef ref : {button, label, table}) QCOMPARE(styleOf(page, ref, "borderRadius"), std::string());

        for (int i = 0; i < 5; ++i) document.undoStack().undo();
        QCOMPARE(document.undoStack().index(), steps);
        for (ControlRef ref : {button, label, table}) QVERIFY(page.window.model().component(ref)->styles.empty());
    }

    // A value a style cannot hold keeps the one it had and says why; "默认"
    // and an emptied cell clear a style; a font is typed or chosen.
    void styleValuesRefusedAndCleared_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("says");
        QTest::newRow("not a number") << QStringLiteral("fontSize") << QStringLiteral("大") << QStringLiteral("不是数字");
        QTest::newRow("out of range") << QStringLiteral("fontSize") << QStringLiteral("999") << QStringLiteral("超出范围");
        QTest::newRow("not a colour") << QStringLiteral("color") << QStringLiteral("红") << QStringLiteral("不是颜色");
        QTest::newRow("font ending a rule") << QStringLiteral("fontFamily") << QStringLiteral("宋体}") << QStringLiteral("不能含有");
    }
    void styleValuesRefusedAndCleared() {
        QFETCH(QString, style);
        QFETCH(QString, value);
        QFETCH(QString, says);
        Page page;
        const ControlRef ref = page.place(K::Label);
        PageDocument& document = page.document();
        PropertyGrid* grid = page.window.propertyGridView();
        QVERIFY(document.setStyle({ref}, "fontSize", "20"));
        QVERIFY(document.setStyle({ref}, "color", "#123456"));
        QVERIFY(document.setStyle({ref}, "fontFamily", "黑体"));
        const std::string id = style.toStdString();
        const std::string before = styleOf(page, ref, id.c_str());
        const int steps = document.undoStack().index();
        if (auto* fonts = qobject_cast<QComboBox*>(grid->styleOverlay(id))) {
            QCOMPARE(fonts->currentText(), QStringLiteral("黑体"));
            fonts->setFocus();
            fonts->lineEdit()->selectAll();
            typeInto(fonts->lineEdit(), value);
            QTest::keyClick(fonts->lineEdit(), Qt::Key_Return);
            QCOMPARE(fonts->currentText(), QStringLiteral("黑体"));
        } else {
            QVERIFY(page.edit(styleRow(page, id.c_str()), value));
            QCOMPARE(page.cell(styleRow(page, id.c_str())), QString::fromStdString(before));
        }
        QVERIFY2(page.info().contains(says), qPrintable(page.info()));
        QCOMPARE(styleOf(page, ref, id.c_str()), before);
        QCOMPARE(document.undoStack().index(), steps);

        // Cleared: an emptied cell, or "默认" in the combo box.
        if (auto* fonts = qobject_cast<QComboBox*>(grid->styleOverlay(id))) {
            fonts->setFocus();
            fonts->lineEdit()->selectAll();
            typeInto(fonts->lineEdit(), QStringLiteral("Georgia"));
            QTest::keyClick(fonts->lineEdit(), Qt::Key_Return);
            QCOMPARE(styleOf(page, ref, "fontFamily"), std::string("Georgia"));
            fonts->lineEdit()->selectAll();
            typeInto(fonts->lineEdit(), QStringLiteral("默认"));
            QTest::keyClick(fonts->lineEdit(), Qt::Key_Return);
        } else {
            QVERIFY(page.edit(styleRow(page, id.c_str()), QString()));
        }
        QCOMPARE(styleOf(page, ref, id.c_str()), std::string());
    }

    // A caption edit sets the caption alone: a cell's text that no edit
    // committed is never read back, and the grid shows the page's value
    // again. Widget and record follow the edit.
    void aCellEditSetsItsOwnPropertyOnly() {
        Page page;
        const ControlRef ref = page.place(K::Label);
        page.grid->item(2, 1)->setText(QStringLiteral("75"));
        QVERIFY(page.edit(6, QStringLiteral("欢迎")));

        const Component& label = *page.window.model().component(ref);
        QCOMPARE(label.left, 40);
        QCOMPARE(page.cell(2), QStringLiteral("40"));
        QCOMPARE(label.caption, std::string("欢迎"));
        auto* widget = qobject_cast<QLabel*>(page.widgetOf(ref));
        QCOMPARE(widget->text(), QStringLiteral("欢迎"));
        QCOMPARE(widget->x(), 40);
        QCOMPARE(page.field(K::Label, ref, 4), QStringLiteral("40"));
        QCOMPARE(page.field(K::Label, ref, 8), QStringLiteral("欢迎"));

        // An edit that leaves the value as it is makes no step.
        const int steps = page.document().undoStack().index();
        QVERIFY(page.edit(6, QStringLiteral("欢迎")));
        QCOMPARE(page.document().undoStack().index(), steps);
    }

    // After a paste the pasted component is the selected one: the grid shows
    // it, and an edit of 左边 moves it alone, keeping its own 上边.
    void anEditAfterAPasteChangesThePastedComponent() {
        Page page;
        const ControlRef original = page.place(K::TextBox, {40, 60, 120, 60});
        DesignSurface* surface = page.window.designSurface();
        surface->actions().onCopyComponent();
        surface->actions().onPasteComponent();
        const ControlRef pasted = surface->document().current();
        QVERIFY(pasted != original);
        QCOMPARE(page.cell(1), QStringLiteral("文本框2"));
        QVERIFY(page.edit(2, QStringLiteral("200")));

        const Component& moved = *page.window.model().component(pasted);
        const Component& kept = *page.window.model().component(original);
        // Pasted 10 px beside the original, now moved to 200 across.
        QCOMPARE(QRect(moved.left, moved.top, moved.width, moved.height), QRect(200, 70, kept.width, kept.height));
        QCOMPARE(QPoint(kept.left, kept.top), QPoint(40, 60));
        QCOMPARE(page.widgetOf(pasted)->x(), 200);
    }

    void emptyAddressBecomesUnset() {
        Page page;
        const ControlRef ref = page.place(K::Label);
        QVERIFY(page.edit(8, QStringLiteral("index.html")));
        QCOMPARE(page.field(K::Label, ref, 10), QStringLiteral("index.html"));
        QVERIFY(page.edit(8, QString()));
        QCOMPARE(page.cell(8), QStringLiteral("XXX"));
        QCOMPARE(page.field(K::Label, ref, 10), QStringLiteral("XXX"));
    }

    // For every kind: a place edit moves the widget, and the rebuilt record
    // keeps the kind's key and is the one found, at the front of the list.
    void everyKindsEditIsFoundFirst_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("leftField");
        for (K kind : allKinds()) {
            const bool named = kind == K::Label || kind == K::Button;
            QTest::newRow(std::string(kindInfo(kind).word).c_str()) << static_cast<int>(kind) << (named ? 4 : 3);
        }
    }
    void everyKindsEditIsFoundFirst() {
        QFETCH(int, kind);
        QFETCH(int, leftField);
        const K k = static_cast<K>(kind);
        Page page;
        page.place(k, {10, 10, 90, 50});
        const ControlRef ref = page.place(k, {40, 80, 130, 140});
        QVERIFY(page.edit(2, QStringLiteral("66")));
        QCOMPARE(page.widgetOf(ref)->x(), 66);
        const ComponentRecord* found = page.window.model().findRecord(k, ref);
        QVERIFY(found);
        QCOMPARE(found, &page.frontRecord(k));
        QCOMPARE(found->key(), page.window.model().component(ref)->key());
        QCOMPARE(page.field(k, ref, leftField), QStringLiteral("66"));
        QCOMPARE(page.window.model().records(k).size(), size_t(2));
    }

    void comboBoxRowSevenIsItsItems() {
        Page page;
        const ControlRef ref = page.place(K::ComboBox);
        QVERIFY(page.edit(7, QStringLiteral("北京,上海")));
        QCOMPARE(page.field(K::ComboBox, ref, 1), QStringLiteral("组合框1"));
        QCOMPARE(page.field(K::ComboBox, ref, 8), QStringLiteral("北京,上海"));
    }

    // Each combo overlay, moved one item with the keyboard, lands in its field.
    void comboOverlaysLandInTheirFields_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("overlay");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("button type") << int(K::Button) << int(Overlay::ButtonType) << 10 << QStringLiteral("提交按钮");
        QTest::newRow("input mode") << int(K::EditBox) << int(Overlay::InputMode) << 8 << QStringLiteral("多行输入");
        QTest::newRow("style") << int(K::MediaPlayer) << int(Overlay::MediaStyle) << 11 << QStringLiteral("较小面板");
        QTest::newRow("autoplay") << int(K::MediaPlayer) << int(Overlay::AutoPlay) << 12 << QStringLiteral("假");
        QTest::newRow("repeat") << int(K::MediaPlayer) << int(Overlay::Repeat) << 13 << QStringLiteral("真");
        QTest::newRow("hide") << int(K::MediaPlayer) << int(Overlay::HidePicture) << 14 << QStringLiteral("真");
        QTest::newRow("font") << int(K::TextBox) << int(Overlay::Font) << 9 << QStringLiteral("宋体");
        QTest::newRow("size") << int(K::TextBox) << int(Overlay::FontSize) << 10 << QStringLiteral("1");
    }
    void comboOverlaysLandInTheirFields() {
        QFETCH(int, kind);
        QFETCH(int, overlay);
        QFETCH(int, field);
        QFETCH(QString, chosen);
        Page page;
        const K k = static_cast<K>(kind);
        const ControlRef ref = page.place(k);
        QComboBox* combo = page.window.propertyGridView()->comboOverlay(static_cast<Overlay>(overlay));
        combo->setFocus();
        const int index = combo->findText(chosen);
        const int step = index > combo->currentIndex() ? Qt::Key_Down : Qt::Key_Up;
        while (combo->currentIndex() != index) QTest::keyClick(combo, static_cast<Qt::Key>(step));
        QCOMPARE(page.field(k, ref, field), chosen);
        if (k == K::EditBox) QCOMPARE(page.cell(7), chosen);
    }

    void submitButtonIsSavedAsItsType() {
        Page page;
        const ControlRef ref = page.place(K::Button);
        QComboBox* type = page.window.propertyGridView()->comboOverlay(Overlay::ButtonType);
        type->setFocus();
        QTest::keyClick(type, Qt::Key_Up);  // 普通按钮 -> 提交按钮
        QCOMPARE(page.field(K::Button, ref, 10), QStringLiteral("提交按钮"));
        const std::string layout = buildLayoutText(page.window.model(), Mode::Chinese).layout;
        QVERIFY2(layout.find("按钮类型=提交按钮") != std::string::npos, layout.c_str());
    }

    void borderColourChangesRowThirteenOnly() {
        Page page;
        const ControlRef ref = page.place(K::Table);
        chooseColour(page.window.propertyGridView(), Overlay::BorderColour, QColor(255, 0, 0));
        QCOMPARE(page.cell(13), QStringLiteral("#FF0000"));
        for (int row : {14, 15, 16}) QCOMPARE(page.cell(row), QStringLiteral("#000000"));
        QCOMPARE(page.field(K::Table, ref, 14), QStringLiteral("#FF0000255"));
        // Colours nobody chose stay unchosen, and the page leaves them out
        // (a browser's own table look, not a black block).
        QCOMPARE(page.field(K::Table, ref, 15), QStringLiteral("#000000"));
        std::string code = qingwu::generatePageCode(page.window.model(), Mode::English, page.window.model().settings);
        QVERIFY2(code.find("bordercolor=#FF0000") != std::string::npos, code.c_str());
        QVERIFY2(code.find("bordercolorlight") == std::string::npos && code.find("bgcolor") == std::string::npos,
                 code.c_str());
        // Black picked on purpose is a chosen colour.
        chooseColour(page.window.propertyGridView(), Overlay::LightColour, QColor(0, 0, 0));
        QCOMPARE(page.field(K::Table, ref, 15), QStringLiteral("#0000000"));
        code = qingwu::generatePageCode(page.window.model(), Mode::English, page.window.model().settings);
        QVERIFY2(code.find("bordercolorlight=#000000") != std::string::npos, code.c_str());

        // A colour typed into a colour row moves its picker as well.
        QVERIFY(page.edit(16, QStringLiteral("#00FF00")));
        QCOMPARE(page.window.propertyGridView()->colourOverlay(Overlay::TableBackground)->colour(), 0x00FF00u);
        QCOMPARE(page.field(K::Table, ref, 17), QStringLiteral("#00FF0065280"));
    }

    void tableRowCountShowsAtOnce() {
        Page page;
        const ControlRef ref = page.place(K::Table);
        QVERIFY(page.edit(8, QStringLiteral("5")));
        QCOMPARE(qobject_cast<QTableWidget*>(page.widgetOf(ref))->rowCount(), 5);
        QCOMPARE(page.field(K::Table, ref, 9), QStringLiteral("5"));
    }

    // Separators and non-numbers are refused: the cell, the component and the
    // record keep their values and the information pane says why.
    void refusedValuesKeepThePreviousOne_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("said");
        QTest::newRow("bar") << 6 << QStringLiteral("甲|乙") << QStringLiteral("不能含有“|”");
        QTest::newRow("part separator") << 6 << QStringLiteral("甲$kvotrep&乙") << QStringLiteral("“$kvotrep&”");
        QTest::newRow("not a number") << 4 << QStringLiteral("12a") << QStringLiteral("不是数字");
        QTest::newRow("empty number") << 5 << QString() << QStringLiteral("不是数字");
        // Places and sizes stay where the mouse can reach them.
        QTest::newRow("left beyond 32 bits") << 2 << QStringLiteral("2147483648") << QStringLiteral("超出范围");
        QTest::newRow("left too far") << 2 << QStringLiteral("10001") << QStringLiteral("超出范围");
        QTest::newRow("top too far up") << 3 << QStringLiteral("-10001") << QStringLiteral("超出范围");
        QTest::newRow("negative width") << 4 << QStringLiteral("-50") << QStringLiteral("超出范围");
        QTest::newRow("height below the smallest size") << 5 << QStringLiteral("7") << QStringLiteral("超出范围");
    }
    void refusedValuesKeepThePreviousOne() {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, said);
        Page page;
        const ControlRef ref = page.place(K::Button);
        const QString before = page.cell(row);
        const QRect place = page.widgetOf(ref)->geometry();
        const std::string record = page.window.model().findRecord(K::Button, ref)->text;
        QVERIFY(page.edit(row, typed));
        QCOMPARE(page.cell(row), before);
        QCOMPARE(page.window.model().findRecord(K::Button, ref)->text, record);
        QCOMPARE(page.widgetOf(ref)->geometry(), place);
        QVERIFY2(page.info().contains(said) && page.info().contains(before), qPrintable(page.info()));
    }

    // Text typed into a combo overlay is held to the same rule.
    void refusedComboTextShowsTheRecordAgain() {
        Page page;
        const ControlRef ref = page.place(K::Button);
        QComboBox* type = page.window.propertyGridView()->comboOverlay(Overlay::ButtonType);
        type->lineEdit()->setFocus();
        type->lineEdit()->selectAll();
        typeInto(type->lineEdit(), QStringLiteral("甲|乙"));
        QTest::keyClick(type->lineEdit(), Qt::Key_Return);
        QCOMPARE(page.field(K::Button, ref, 10), QStringLiteral("普通按钮"));
        QCOMPARE(type->currentText(), QStringLiteral("普通按钮"));
        QVERIFY2(page.info().contains(QStringLiteral("“按钮类型”的值不能含有“|”")), qPrintable(page.info()));
    }

    // The rows a view never applies open no editor.
    void unappliedRowsAreReadOnly() {
        Page page;
        page.window.designSurface()->hideHandles();
        QCOMPARE(page.cell(10), QStringLiteral("窗口"));
        for (int row : {1, 7, 10}) QVERIFY2(!page.edit(row, QStringLiteral("x")), qPrintable(QString::number(row)));
        QCOMPARE(page.cell(1), QStringLiteral("窗口"));
        page.place(K::EditBox);
        for (int row : {1, 6, 7}) QVERIFY(!page.edit(row, QStringLiteral("x")));
        QVERIFY(page.edit(8, QStringLiteral("4")));
    }

    // The window's rows set its place and title and the page's attributes;
    // its colour picker colours the design window; the page shows both.
    void windowEditsReachThePage() {
        Page page;
        QCOMPARE(page.cell(1), QStringLiteral("窗口"));
        DesignWindow* design = page.window.controls().designWindow;
        QVERIFY(page.edit(6, QStringLiteral("我的主页")));
        QCOMPARE(design->title(), QStringLiteral("我的主页"));
        QVERIFY(page.edit(4, QStringLiteral("300")));
        QCOMPARE(design->width(), 300);

        chooseColour(page.window.propertyGridView(), Overlay::WindowColour, QColor(0, 0, 255));
        QCOMPARE(page.cell(8), QStringLiteral("#0000FF"));
        const PageSettings& s = page.window.model().settings;
        QCOMPARE(s.windowColourValue, std::string("#0000FF16711680"));
        QCOMPARE(design->surface()->palette().color(design->surface()->backgroundRole()), QColor(0, 0, 255));
        const std::string code = generatePageCode(page.window.model(), Mode::Chinese, s);
        QVERIFY2(code.find(" 背景颜色=#0000FF") != std::string::npos, code.c_str());

        // A colour typed into the row is drawn, kept, shown in the grid again
        // and written with the project.
        QVERIFY(page.edit(8, QStringLiteral("#FF8000")));
        QCOMPARE(design->surface()->palette().color(design->surface()->backgroundRole()), QColor(255, 128, 0));
        QCOMPARE(s.windowColourValue.substr(0, 7), std::string("#FF8000"));
        QCOMPARE(page.cell(8), QStringLiteral("#FF8000"));
        QCOMPARE(page.window.propertyGridView()->colourOverlay(Overlay::WindowColour)->colour(), 0x0080FFu);
        // A text that is no colour is refused.
        QVERIFY(page.edit(8, QStringLiteral("red")));
        QCOMPARE(page.cell(8), QStringLiteral("#FF8000"));
        QVERIFY2(page.info().contains(QStringLiteral("不是颜色")), qPrintable(page.info()));
        const std::string layout = buildLayoutText(page.window.model(), Mode::Chinese).layout;
        QVERIFY2(layout.find("#FF8000") != std::string::npos, layout.c_str());
        QVERIFY(generatePageCode(page.window.model(), Mode::Chinese, s).find(" 背景颜色=#FF8000") != std::string::npos);
    }

    // Three labels selected: a row they all show alike shows its value, the
    // others are empty. An edit of 上边 moves all three, the locked one too,
    // as one undo step, and every other row keeps each label's own value.
    void anEditOfAGroupSetsThatRowOnEveryMember() {
        Page page;
        const QList<ControlRef> labels{page.place(K::Label, {40, 40, 120, 60}), page.place(K::Label, {200, 40, 120, 60}),
                                       page.place(K::Label, {360, 100, 120, 60})};
        PageDocument& document = page.document();
        ComponentSnapshot locked = *page.window.model().snapshot(labels[2]);
        locked.component.locked = true;
        document.changeComponent(locked, QStringLiteral("锁定"));
        std::vector<Component> before;
        for (ControlRef ref : labels) before.push_back(*page.window.model().component(ref));
        QCOMPARE(before[0].top, before[1].top);
        QVERIFY(before[2].top != before[0].top);
        QCOMPARE(before[2].width, before[0].width);

        document.setSelection(labels, labels[1]);
        QCOMPARE(page.cell(1), QString());
        QCOMPARE(page.cell(2), QString());
        QCOMPARE(page.cell(3), QString());
        QCOMPARE(page.cell(4), QString::number(before[0].width));
        QCOMPARE(page.cell(6), QString());
        QCOMPARE(page.cell(8), QStringLiteral("XXX"));
        QVERIFY(!page.edit(1, QStringLiteral("名字")));

        const int steps = document.undoStack().index();
        QVERIFY(page.edit(3, QStringLiteral("120")));
        QCOMPARE(document.undoStack().index(), steps + 1);
        for (int i = 0; i < labels.size(); ++i) {
            const Component& label = *page.window.model().component(labels[i]);
            QCOMPARE(QPoint(label.left, label.top), QPoint(before[i].left, 120));
            QCOMPARE(label.caption, before[i].caption);
            QCOMPARE(page.widgetOf(labels[i])->y(), 120);
            QCOMPARE(page.field(K::Label, labels[i], 5), QStringLiteral("120"));
            QCOMPARE(page.field(K::Label, labels[i], 4), QString::number(before[i].left));
            QCOMPARE(page.field(K::Label, labels[i], 8), QString::fromStdString(before[i].caption));
        }
        QCOMPARE(page.cell(3), QStringLiteral("120"));
        QCOMPARE(page.cell(2), QString());
        const std::string code = generatePageCode(page.window.model(), Mode::English, page.window.model().settings);
        size_t moved = 0;
        for (size_t at = code.find("top:120px;"); at != std::string::npos; at = code.find("top:120px;", at + 1)) ++moved;
        QCOMPARE(moved, size_t(3));

        // A refused value leaves every member as it is, and no step.
        QVERIFY(page.edit(4, QStringLiteral("宽")));
        QCOMPARE(document.undoStack().index(), steps + 1);
        QCOMPARE(page.window.model().component(labels[2])->width, before[2].width);

        document.undoStack().undo();
        for (int i = 0; i < labels.size(); ++i) {
            QCOMPARE(page.window.model().component(labels[i])->top, before[i].top);
            QCOMPARE(page.field(K::Label, labels[i], 5), QString::number(before[i].top));
        }
        QCOMPARE(page.cell(3), QString());
    }

    // Kinds differ: the rows of the shown one's kind whose property every
    // kind has are set on all, found by the property, not by the row (a
    // picture box's row 8 is its path, where a label shows its address).
    // A row not every kind has cannot be edited.
    void mixedKindsShareRowsByProperty_data() {
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("other");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("field");  // the property's field, alike in both records
        QTest::addColumn<int>("notShared");
        QTest::newRow("caption, label shown") << int(K::Label) << int(K::Button) << 6 << 8 << 8;
        QTest::newRow("caption, button shown") << int(K::Button) << int(K::Label) << 6 << 8 << 1;
        QTest::newRow("address, label shown") << int(K::Label) << int(K::PictureBox) << 8 << 10 << 6;
        QTest::newRow("address, picture box shown") << int(K::PictureBox) << int(K::Label) << 9 << 10 << 8;
    }
    void mixedKindsShareRowsByProperty() {
        QFETCH(int, shown);
        QFETCH(int, other);
        QFETCH(int, row);
        QFETCH(int, field);
        QFETCH(int, notShared);
        const K shownKind = static_cast<K>(shown), otherKind = static_cast<K>(other);
        Page page;
        const ControlRef otherRef = page.place(otherKind, {40, 40, 120, 60});
        const ControlRef shownRef = page.place(shownKind, {200, 140, 120, 60});
        page.document().setSelection({otherRef, shownRef}, shownRef);
        const QStringList shownBefore = page.fields(shownKind, shownRef);
        const QStringList otherBefore = page.fields(otherKind, otherRef);

        QVERIFY(!page.edit(notShared, QStringLiteral("x")));
        QVERIFY(page.edit(row, QStringLiteral("甲.html")));

        QStringList shownAfter = shownBefore, otherAfter = otherBefore;
        shownAfter[field - 3] = otherAfter[field - 3] = QStringLiteral("甲.html");
        QCOMPARE(page.fields(shownKind, shownRef), shownAfter);
        QCOMPARE(page.fields(otherKind, otherRef), otherAfter);
        QCOMPARE(page.cell(row), QStringLiteral("甲.html"));
    }

    // The overlays of a group view set their property on every member, as
    // one step: a colour on two tables, a button type on two buttons whose
    // types differed (the chooser showed none).
    void overlaysSetEveryMember() {
        Page page;
        const ControlRef first = page.place(K::Table, {20, 20, 150, 100});
        const ControlRef second = page.place(K::Table, {200, 20, 150, 100});
        PageDocument& document = page.document();
        document.setSelection({first, second}, second);
        const int steps = document.undoStack().index();
        chooseColour(page.window.propertyGridView(), Overlay::BorderColour, QColor(255, 0, 0));
        QCOMPARE(document.undoStack().index(), steps + 1);
        for (ControlRef table : {first, second}) {
            QCOMPARE(page.field(K::Table, table, 14), QStringLiteral("#FF0000255"));
            QCOMPARE(page.field(K::Table, table, 15), QStringLiteral("#000000"));  // still unchosen
        }
        QCOMPARE(page.cell(13), QStringLiteral("#FF0000"));

        const ControlRef submit = page.place(K::Button, {20, 200, 100, 40});
        QComboBox* type = page.window.propertyGridView()->comboOverlay(Overlay::ButtonType);
        type->setFocus();
        QTest::keyClick(type, Qt::Key_Up);  // 普通按钮 -> 提交按钮
        const ControlRef plain = page.place(K::Button, {200, 200, 100, 40});
        document.setSelection({submit, plain}, plain);
        QCOMPARE(type->currentText(), QString());
        QCOMPARE(type->currentIndex(), type->findText(QStringLiteral("普通按钮")));
        type->setFocus();
        QTest::keyClick(type, Qt::Key_Up);
        for (ControlRef button : {submit, plain}) QCOMPARE(page.field(K::Button, button, 10), QStringLiteral("提交按钮"));
        QCOMPARE(type->currentText(), QStringLiteral("提交按钮"));
    }

    // Adding a component to the selection (a Shift+click toggles it) shows
    // the group; taking it out again shows the one left, whose edit applies
    // every row as before.
    void theGridFollowsTheSelection() {
        Page page;
        const ControlRef first = page.place(K::Label, {40, 40, 120, 60});
        const ControlRef second = page.place(K::Label, {200, 40, 120, 60});
        PageDocument& document = page.document();
        document.toggleSelected(first);
        QVERIFY(page.window.propertyGridView()->showsGroup());
        QCOMPARE(page.cell(6), QString());
        document.toggleSelected(second);
        QVERIFY(!page.window.propertyGridView()->showsGroup());
        QCOMPARE(page.cell(6), QStringLiteral("标签1"));

        QVERIFY(page.edit(2, QStringLiteral("75")));
        QVERIFY(page.edit(6, QStringLiteral("欢迎")));
        const Component& edited = *page.window.model().component(first);
        QCOMPARE(edited.left, 75);
        QCOMPARE(edited.caption, std::string("欢迎"));
        QCOMPARE(page.window.model().component(second)->caption, std::string("标签2"));
    }

    void filesFromTheAddLabels() {
        QTemporaryDir dir;
        const QString red = solidPicture(dir, Qt::red);
        Page page;
        {
            FileAnswers answers(red);
            QTest::mouseClick(page.window.propertyGridView()->overlay(Overlay::WindowPicture), Qt::LeftButton);
            QCOMPARE(answers.titles, QStringList{QStringLiteral("请选择背景图片的路劲")});
        }
        const PageSettings& s = page.window.model().settings;
        QCOMPARE(page.cell(9), red);
        // A page saved nowhere has no site: the full path is kept, and said.
        QVERIFY2(page.info().contains(QStringLiteral("网页还没有保存，文件按完整路径记下")), qPrintable(page.info()));
        QCOMPARE(QString::fromStdString(s.backgroundPicturePath), red);
        QCOMPARE(QString::fromStdString(s.backgroundPictureAttribute), QStringLiteral(" 背景图片=\"%1\"").arg(red));

        const ControlRef picture = page.place(K::PictureBox, {20, 20, 120, 100});
        {
            FileAnswers answers(red);
            QTest::mouseClick(page.window.propertyGridView()->overlay(Overlay::Picture), Qt::LeftButton);
            QCOMPARE(answers.titles, QStringList{QStringLiteral("请添加图片的地址")});
        }
        QCOMPARE(page.field(K::PictureBox, picture, 9), red);
        const QImage shown = page.widgetOf(picture)->grab().toImage();
        QCOMPARE(shown.pixelColor(shown.rect().center()), QColor(Qt::red));

        const ControlRef player = page.place(K::MediaPlayer, {150, 20, 250, 100});
        {
            FileAnswers cancelled{QString()};
            QTest::mouseClick(page.window.propertyGridView()->overlay(Overlay::MediaAddress), Qt::LeftButton);
            QCOMPARE(cancelled.titles, QStringList{QStringLiteral("请添加影片的地址")});
        }
        QCOMPARE(page.field(K::MediaPlayer, player, 8), QStringLiteral("媒体地址"));
        {
            FileAnswers answers(QStringLiteral("/影片/海.mp4"));
            QTest::mouseClick(page.window.propertyGridView()->overlay(Overlay::MediaAddress), Qt::LeftButton);
        }
        QCOMPARE(page.cell(7), QStringLiteral("/影片/海.mp4"));
        QCOMPARE(page.field(K::MediaPlayer, player, 8), QStringLiteral("/影片/海.mp4"));
        // The design window shows the background picture under its components.
        QWidget* surfaceWidget = page.window.controls().designWindow->surface();
        page.window.controls().designWindow->setPlacement(QRect(7, 30, 500, 400));
        const QImage surface = surfaceWidget->grab().toImage();
        QCOMPARE(surface.pixelColor(surface.width() - 5, surface.height() - 5), QColor(Qt::red));
    }

    // One item per line in the window; "确定" stores them, an item holding a
    // separator keeps the window open, "取消" changes nothing.
    void comboItemsWindowEditsTheItems() {
        Page page;
        const ControlRef ref = page.place(K::ComboBox);
        QWidget* add = page.window.propertyGridView()->overlay(Overlay::ComboItems);

        QString problem;
        test::whenModalOpens([&problem](QWidget* window) {
            auto* edit = window->findChild<QPlainTextEdit*>(QStringLiteral("项目_编辑框"));
            edit->setPlainText(QStringLiteral("北京\n甲|乙"));
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("确定_按钮")), Qt::LeftButton);
            problem = window->findChild<QLabel*>(QStringLiteral("项目_提示标签"))->text();
            edit->setPlainText(QStringLiteral("北京\n\n 上海 "));
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("确定_按钮")), Qt::LeftButton);
        });
        QTest::mouseClick(add, Qt::LeftButton);
        QVERIFY2(problem.contains(QStringLiteral("甲|乙")), qPrintable(problem));
        QCOMPARE(page.cell(7), QStringLiteral("北京,上海"));
        QCOMPARE(page.field(K::ComboBox, ref, 8), QStringLiteral("北京,上海"));
        auto* shown = qobject_cast<QComboBox*>(page.widgetOf(ref));
        QCOMPARE(shown->count(), 2);
        QCOMPARE(shown->itemText(1), QStringLiteral("上海"));

        test::whenModalOpens([](QWidget* window) {
            window->findChild<QPlainTextEdit*>(QStringLiteral("项目_编辑框"))->setPlainText(QStringLiteral("别的"));
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("取消_按钮")), Qt::LeftButton);
        });
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(page.field(K::ComboBox, ref, 8), QStringLiteral("北京,上海"));
    }

    // ---- Property commands over lists --------------------------------------

    // The pushes of one edit that set one property on the same components
    // merge into one step, undone to the records as they were, byte for
    // byte; another property, another list of components or a new edit
    // starts a new step.
    void aRunOnOnePropertyMerges_data() {
        QTest::addColumn<QString>("second");  // what the second push changes
        QTest::addColumn<int>("steps");
        QTest::newRow("same edit, property, components") << QStringLiteral("nothing") << 1;
        QTest::newRow("another property") << QStringLiteral("property") << 2;
        QTest::newRow("other components") << QStringLiteral("components") << 2;
        QTest::newRow("a new edit") << QStringLiteral("edit") << 2;
    }
    void aRunOnOnePropertyMerges() {
        QFETCH(QString, second);
        QFETCH(int, steps);
        Page page;
        const ControlRef a = page.place(K::Label, {40, 40, 120, 60});
        const ControlRef b = page.place(K::Label, {200, 40, 120, 60});
        PageDocument& document = page.document();
        const std::string before = buildLayoutText(page.window.model(), Mode::Chinese).layout;
        const int start = document.undoStack().index();

        const int edit = document.beginPropertyEdit();
        QVERIFY(document.setProperty({a, b}, "caption", "甲", edit));
        const bool otherEdit = second == QStringLiteral("edit");
        const QList<ControlRef> targets = second == QStringLiteral("components") ? QList<ControlRef>{a} : QList{a, b};
        const char* property = second == QStringLiteral("property") ? "address" : "caption";
        QVERIFY(document.setProperty(targets, property, "甲乙.html", otherEdit ? document.beginPropertyEdit() : edit));
        QCOMPARE(document.undoStack().index(), start + steps);
        // The grid shows the merged step's value (b is the one selected).
        if (targets.contains(b) && property == std::string_view("caption")) {
            QCOMPARE(page.cell(6), QStringLiteral("甲乙.html"));
        }
        QCOMPARE(page.field(K::Label, a, 8), std::string_view(property) == "caption" ? QStringLiteral("甲乙.html")
                                                                                     : QStringLiteral("甲"));

        while (document.undoStack().index() > start) document.undoStack().undo();
        QCOMPARE(buildLayoutText(page.window.model(), Mode::Chinese).layout, before);
        QCOMPARE(page.cell(6), QStringLiteral("标签2"));
    }

    // A run that ends where it began leaves no step.
    void aRunBackToTheStartIsNoStep() {
        Page page;
        const ControlRef a = page.place(K::Table);
        PageDocument& document = page.document();
        const int start = document.undoStack().index();
        const int edit = document.beginPropertyEdit();
        QVERIFY(document.setProperty({a}, "border", "5", edit));
        QVERIFY(document.setProperty({a}, "border", "1", edit));
        QCOMPARE(document.undoStack().index(), start);
        QVERIFY(!document.undoStack().canUndo() || document.undoStack().undoText() != QStringLiteral("修改属性"));
    }

    // A single edit in the grid and a group of one in the document are one
    // path: the same step, the same record.
    void aGroupOfOneIsASingleEdit() {
        Page page;
        const ControlRef byGrid = page.place(K::PictureBox, {20, 20, 100, 80});
        const ControlRef byList = page.place(K::PictureBox, {20, 20, 100, 80});
        PageDocument& document = page.document();
        document.select(byGrid);
        QVERIFY(page.edit(7, QStringLiteral("山水")));
        const int steps = document.undoStack().index();
        QVERIFY(document.setProperty({byList}, "description", "山水"));
        QCOMPARE(document.undoStack().index(), steps + 1);
        QCOMPARE(document.undoStack().undoText(), QStringLiteral("修改属性"));
        QStringList grid = page.fields(K::PictureBox, byGrid), list = page.fields(K::PictureBox, byList);
        QCOMPARE(list, grid);
        QCOMPARE(grid[5], QStringLiteral("山水"));
    }

    // Mixed kinds: those whose kind has the property take it, the others
    // keep every byte; a value one member's property refuses changes none;
    // a property no member has is refused.
    void mixedKindsTakeWhatTheyHave() {
        Page page;
        const ControlRef label = page.place(K::Label, {20, 20, 100, 40});
        const ControlRef box = page.place(K::EditBox, {20, 80, 100, 40});
        const ControlRef button = page.place(K::Button, {20, 140, 100, 40});
        PageDocument& document = page.document();
        const QStringList boxBefore = page.fields(K::EditBox, box);
        const int labelWidth = page.window.model().component(label)->width;
        const int start = document.undoStack().index();

        QVERIFY(document.setProperty({label, box, button}, "caption", "确定"));
        QCOMPARE(document.undoStack().index(), start + 1);
        QCOMPARE(page.field(K::Label, label, 8), QStringLiteral("确定"));
        QCOMPARE(page.field(K::Button, button, 8), QStringLiteral("确定"));
        QCOMPARE(page.fields(K::EditBox, box), boxBefore);

        QVERIFY(!document.setProperty({label, box}, "width", "7"));
        QVERIFY(!document.setProperty({label, button}, "rows", "3"));
        QCOMPARE(document.undoStack().index(), start + 1);
        QCOMPARE(page.window.model().component(label)->width, labelWidth);

        document.undoStack().undo();
        QCOMPARE(page.field(K::Label, label, 8), QStringLiteral("标签1"));
        QCOMPARE(page.field(K::Button, button, 8), QStringLiteral("按钮1"));
        document.undoStack().redo();
        QCOMPARE(page.window.model().component(button)->caption, std::string("确定"));
    }

    // Undo takes every record and the page's settings back byte for byte,
    // redo brings the edits back the same; the grid shows each state.
    void undoAndRedoAreExact() {
        Page page;
        const ControlRef table = page.place(K::Table, {20, 20, 150, 100});
        const ControlRef label = page.place(K::Label, {200, 20, 100, 40});
        PageDocument& document = page.document();
        const std::string before = buildLayoutText(page.window.model(), Mode::Chinese).layout;
        const PageSettings settingsBefore = page.window.model().settings;

        QVERIFY(document.setProperty({table}, "rowCount", "5"));
        QVERIFY(document.setProperty({table}, "borderColour", "#00FF00"));
        QVERIFY(document.setProperty({label, table}, "left", "66"));
        QVERIFY(document.setPageProperty("caption", "我的主页"));
        QVERIFY(document.setPageProperty("width", "320"));
        document.select(table);
        const std::string after = buildLayoutText(page.window.model(), Mode::Chinese).layout;
        const PageSettings settingsAfter = page.window.model().settings;
        QCOMPARE(page.cell(8), QStringLiteral("5"));
        QCOMPARE(page.cell(13), QStringLiteral("#00FF00"));
        QCOMPARE(qobject_cast<QTableWidget*>(page.widgetOf(table))->rowCount(), 5);

        for (int i = 0; i < 5; ++i) document.undoStack().undo();
        QCOMPARE(buildLayoutText(page.window.model(), Mode::Chinese).layout, before);
        QVERIFY(page.window.model().settings == settingsBefore);
        QCOMPARE(page.cell(8), QStringLiteral("3"));
        QCOMPARE(page.cell(13), QStringLiteral("#000000"));
        QCOMPARE(page.cell(2), QStringLiteral("20"));
        for (int i = 0; i < 5; ++i) document.undoStack().redo();
        QCOMPARE(buildLayoutText(page.window.model(), Mode::Chinese).layout, after);
        QVERIFY(page.window.model().settings == settingsAfter);
        QCOMPARE(page.cell(2), QStringLiteral("66"));
        QCOMPARE(page.window.controls().designWindow->title(), QStringLiteral("我的主页"));
    }

    // The mode a new edit box takes is the document's: that of the edit box
    // last current, chosen in the grid or set by a command; the chooser's
    // text alone decides nothing.
    void aNewEditBoxTakesTheDocumentsMode() {
        Page page;
        const ControlRef first = page.place(K::EditBox);
        QComboBox* chooser = page.window.propertyGridView()->comboOverlay(Overlay::InputMode);
        chooser->setFocus();
        QTest::keyClick(chooser, Qt::Key_Down);  // 单行输入 -> 多行输入
        QCOMPARE(page.field(K::EditBox, first, 8), QStringLiteral("多行输入"));
        QCOMPARE(page.document().newEditBoxMode(), std::string("多行输入"));
        page.place(K::Label);
        chooser->setCurrentText(QStringLiteral("密码方式"));  // shown nowhere, chosen by nobody
        const ControlRef second = page.place(K::EditBox, {40, 120, 120, 40});
        QCOMPARE(page.field(K::EditBox, second, 8), QStringLiteral("多行输入"));
        QCOMPARE(page.cell(7), QStringLiteral("多行输入"));
    }

    // The url地址 row of a page saved in a site offers the site's pages by
    // name, as they are on disk when the list opens; choosing one stores
    // its address in one step, and an address can still be typed. A page
    // saved nowhere has no site and offers none.
    void linkRowsOfferTheSitesPages() {
        QTemporaryDir dir;
        const QString site = siteWith(dir, QStringLiteral("网站"), {QStringLiteral("首页"), QStringLiteral("关于我们")});
        Page page;
        SiteAnswers answers;
        QVERIFY(page.window.road().projects().openProjectFile(site + QStringLiteral("/首页.汀HTML")));
        const ControlRef label = page.place(K::Label);
        QComboBox* links = page.window.propertyGridView()->comboOverlay(Overlay::LabelLink);
        QVERIFY(links->isVisible());
        QCOMPARE(itemsOf(links), QStringList({QStringLiteral("首页"), QStringLiteral("关于我们")}));
        QCOMPARE(links->currentText(), QStringLiteral("XXX"));

        const int steps = page.document().undoStack().index();
        links->showPopup();
        QAbstractItemView* list = links->view();
        QTRY_VERIFY(list->isVisible());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
        QCOMPARE(page.field(K::Label, label, 10), QStringLiteral("关于我们.html"));
        QCOMPARE(page.document().undoStack().index(), steps + 1);
        QCOMPARE(links->currentText(), QStringLiteral("关于我们.html"));
        page.document().undoStack().undo();
        QCOMPARE(page.field(K::Label, label, 10), QStringLiteral("XXX"));
        QCOMPARE(links->currentText(), QStringLiteral("XXX"));

        links->lineEdit()->selectAll();
        typeInto(links->lineEdit(), QStringLiteral("https://例子.cn/"));
        QTest::keyClick(links->lineEdit(), Qt::Key_Return);
        QCOMPARE(page.field(K::Label, label, 10), QStringLiteral("https://例子.cn/"));

        // A page made meanwhile is there the next time the list opens.
        QVERIFY(createSitePage(site.toStdString(), "联系我们").ok);
        links->showPopup();
        QCOMPARE(itemsOf(links).size(), 3);
        links->hidePopup();

        // A picture box's link row offers them too.
        page.place(K::PictureBox, {200, 40, 80, 80});
        QCOMPARE(itemsOf(page.window.propertyGridView()->comboOverlay(Overlay::PictureLink)).size(), 3);

        // A page saved nowhere offers no page, only a line saying why.
        Page unsaved;
        unsaved.place(K::Label);
        QComboBox* none = unsaved.window.propertyGridView()->comboOverlay(Overlay::LabelLink);
        QCOMPARE(none->count(), 1);
        QVERIFY(!none->itemData(0).isValid());
        QVERIFY(!(none->model()->flags(none->model()->index(0, 0)) & Qt::ItemIsEnabled));
        QCOMPARE(none->currentText(), QStringLiteral("XXX"));
    }

    // A file picked for a saved page is copied into the site's pictures
    // folder and stored relative (the same file twice is one copy), so the
    // design window shows it and still does when the site folder moves. A
    // first save gives the page its folder at once. A file that cannot be
    // copied is told and nothing is stored.
    void filesPickedForASavedPageAreKeptInTheSite() {
        QTemporaryDir dir;
        const QString red = solidPicture(dir, Qt::red);
        const QString site = dir.filePath(QStringLiteral("网站"));
        QVERIFY(QDir().mkpath(site));
        Page page;
        SiteAnswers answers({site + QStringLiteral("/首页.汀HTML")});
        QVERIFY(page.window.road().projects().saveProject());

        const ControlRef picture = page.place(K::PictureBox, {20, 20, 120, 100});
        answers.choose(red);
        QTest::mouseClick(page.window.propertyGridView()->overlay(Overlay::Picture), Qt::LeftButton);
        QCOMPARE(page.field(K::PictureBox, picture, 9), QStringLiteral("图片/底图.png"));
        QVERIFY(QFileInfo(site + QStringLiteral("/图片/底图.png")).isFile());
        QCOMPARE(centreOf(page.widgetOf(picture)), QColor(Qt::red));

        page.document().clearSelection();
        answers.choose(red);
        QTest::mouseClick(page.window.propertyGridView()->overlay(Overlay::WindowPicture), Qt::LeftButton);
        QCOMPARE(QString::fromStdString(page.window.model().settings.backgroundPicturePath), QStringLiteral("图片/底图.png"));
        QCOMPARE(QDir(site + QStringLiteral("/图片")).entryList(QDir::Files), QStringList{QStringLiteral("底图.png")});
        QVERIFY(page.window.road().projects().saveProject());

        const QString moved = dir.filePath(QStringLiteral("搬走的网站"));
        QVERIFY(QDir().rename(site, moved));
        QVERIFY(QFile::remove(red));
        Page reopened;
        SiteAnswers reopenAnswers;
        QVERIFY(reopened.window.road().projects().openProjectFile(moved + QStringLiteral("/首页.汀HTML")));
        const ControlRef shown = reopened.window.model().current(K::PictureBox);
        QCOMPARE(reopened.field(K::PictureBox, shown, 9), QStringLiteral("图片/底图.png"));
        QCOMPARE(centreOf(reopened.widgetOf(shown)), QColor(Qt::red));

        // Where the pictures folder cannot be made, the user is told why.
        const QString blocked = siteWith(dir, QStringLiteral("堵住"), {QStringLiteral("页")});
        QFile file(blocked + QStringLiteral("/图片"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString blue = QDir(dir.filePath(QStringLiteral("蓝"))).filePath(QStringLiteral("蓝.png"));
        QDir().mkpath(QFileInfo(blue).path());
        QImage(8, 8, QImage::Format_RGB32).save(blue);
        QVERIFY(reopened.window.road().projects().openProjectFile(blocked + QStringLiteral("/页.汀HTML")));
        const ControlRef other = reopened.place(K::PictureBox, {20, 20, 120, 100});
        SiteAnswers pick({blue});
        QTest::mouseClick(reopened.window.propertyGridView()->overlay(Overlay::Picture), Qt::LeftButton);
        QCOMPARE(pick.messages.size(), 1);
        QVERIFY2(pick.messages.first().contains(QStringLiteral("无法把文件放进网站的文件夹")), qPrintable(pick.messages.first()));
        QCOMPARE(reopened.field(K::PictureBox, other, 9), QStringLiteral("XXX"));
    }
};

int main(int argc, char** argv) {
    PropertyEditingTest test;
    return qingwu::test::runTests(&test, argc, argv);
}

#include "property_editing_test.moc"
