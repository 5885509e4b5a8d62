// The property grid's views of the document: the rows each view writes for the
// design window and for every kind of component (defaults, and record values
// when a record is found), the view following the document's selection and
// changes (undo and redo included), which overlays each view shows, where the
// overlays lie when the grid scrolls or resizes, and what the overlays report
// when used.

#include "properties/property_grid.h"

#include <QColorDialog>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

#include "app_test_support.h"
#include "designer/design_window.h"
#include "document/page_document.h"
#include "model/page_model.h"
#include "properties/overlay_editors.h"
#include "properties/property_views.h"
#include "shell/main_window.h"

using namespace qingwu;
using namespace qingwu::app;
using Overlay = PropertyGrid::Overlay;

namespace {

// A grid as the main window makes it, with its own document.
struct GridFixture {
    // The layout made in the constructor puts the table inside host, so host owns it; the fixture
    // keeps only a raw pointer to the table.
    QWidget host;
    QTableWidget* table;
    PageDocument document;
    // Members are initialised in declaration order, so document exists before model is bound to
    // it; declaring model above document would bind it to an unconstructed object.
    PageModel& model = document.model();
    // Declared last so it is destroyed first, before the document and table it was built on.
    std::unique_ptr<PropertyGrid> grid;

    // The table starts with no rows and two columns; overlaysCarryTheirNamesAndChoices checks that
    // the grid itself grows it to kRowCount, with row 0 as the heading.
    GridFixture() : table(new QTableWidget(0, 2)) {
        table->setObjectName(QStringLiteral("高级表格1"));
        table->horizontalHeader()->setStretchLastSection(true);
        table->horizontalHeader()->hide();
        table->verticalHeader()->hide();
        (new QVBoxLayout(&host))->addWidget(table);
        // The grid is built only after the table is named, has its headers set and is laid out, so
        // it starts from a table already configured.
        grid = std::make_unique<PropertyGrid>(table, document);
    }

    // Every placed component gets left 10, top 20, width 100 and height 30, which are the geometry
    // rows "2 左边=10" to "5 高度=30" that componentView and groupView expect.
    ControlRef place(ComponentKind kind) { return model.placeComponent(kind, 10, 20, 100, 30); }
    // Places a component of the kind and selects it.
    ControlRef show(ComponentKind kind) {
        const ControlRef ref = place(kind);
        // Selecting through the document is enough to switch the grid to this component; no
        // refresh call is made.
        document.select(ref);
        return ref;
    }
};

// Rows 1 to 16 that hold anything, as "row name=value".
// The rows a view shows, "row name=value", down to the styles' heading
// (or, with `styles`, from it on).
QStringList rowsOf(const QTableWidget* table, bool styles = false) {
    QStringList rows;
    bool inStyles = false;
    // Row 0 is the heading row ("属性" / "属性值"), so reading starts at row 1.
    for (int row = 1; row < table->rowCount(); ++row) {
        // A row without an item reads as empty, so unfilled cells are skipped rather than
        // dereferenced.
        const QString name = table->item(row, 0) ? table->item(row, 0)->text() : QString();
        // Once a row named "样式" that spans both columns is met, inStyles stays true for every
        // later row; the heading row itself counts as a style row, so it opens the `styles` list
        // and is absent from the default one.
        inStyles = inStyles || (name == QStringLiteral("样式") && table->columnSpan(row, 0) == 2);
        // With styles false only rows before the heading are kept; with styles true only the
        // heading and the rows after it.
        if (inStyles != styles) continue;
        const QString value = table->item(row, 1) ? table->item(row, 1)->text() : QString();
        // Row numbers lead each entry so every property is pinned to its row; rows with neither
        // name nor value are dropped, so gaps do not show.
        if (!name.isEmpty() || !value.isEmpty()) rows << QStringLiteral("%1 %2=%3").arg(row).arg(name, value);
    }
    return rows;
}

// The overlays not hidden, in overlay order: a combo box with its text, a
// colour picker with its colour value, a label by its name alone.
QStringList shownOverlays(const PropertyGrid& grid) {
    QStringList shown;
    // Walks overlayTable(), so the order is the table's order, not the overlays' places on screen.
    for (const OverlayInfo& info : overlayTable()) {
        QWidget* widget = grid.overlay(info.overlay);
        // isHidden reads the widget's own hidden flag, unlike isVisible, which is false whenever
        // the host was never shown, as it is in most tests here.
        if (widget->isHidden()) continue;
        QString entry = widget->objectName();
        if (auto* combo = qobject_cast<QComboBox*>(widget)) entry += u'=' + combo->currentText();
        // The picker's colour is written in decimal, e.g. 16711680 for the colour whose row text
        // is #0000FF.
        if (auto* picker = qobject_cast<ColourPicker*>(widget)) entry += u'=' + QString::number(picker->colour());
        shown << entry;
    }
    return shown;
}

}  // namespace

// QtTest runs each private slot as a test; a slot ending in _data fills the rows for the slot of
// the same name, which then runs once per row.
class PropertyGridTest : public QObject {
    Q_OBJECT
private slots:
    void overlaysCarryTheirNamesAndChoices();
    void windowView_data();
    void windowView();
    void componentView_data();
    void componentView();
    void styleRowsShowTheStyles();
    void eachViewHidesTheOthersOverlays();
    void groupView_data();
    void groupView();
    void theViewFollowsChangesUndoAndRedo();
    void overlaysStayOverTheirCells();
    void coloursChosenInTheDialogAreReported();
    void labelsAndCombosReportTheUser();
    void mainWindowShowsTheWindowViewAtStart();
};

void PropertyGridTest::overlaysCarryTheirNamesAndChoices() {
    GridFixture f;
    // The grid grows the empty table to kRowCount rows when it is constructed.
    QCOMPARE(f.table->rowCount(), PropertyGrid::kRowCount);
    QCOMPARE(f.table->item(0, 0)->text(), QStringLiteral("属性"));
    QCOMPARE(f.table->item(0, 1)->text(), QStringLiteral("属性值"));

    // Nothing is selected: the design window's view, with its own two.
    QCOMPARE(static_cast<int>(overlayTable().size()), PropertyGrid::kOverlayCount);
    // Each overlay is looked up by its name among the viewport's children, so this also checks
    // that every overlay is parented on the viewport.
    for (const OverlayInfo& info : overlayTable()) {
        QWidget* widget = f.table->viewport()->findChild<QWidget*>(QString::fromUtf8(info.name));
        QVERIFY2(widget == f.grid->overlay(info.overlay), info.name);
        // With nothing selected, only the two window overlays may be shown; every other overlay
        // must start hidden.
        const bool windows = info.overlay == Overlay::WindowColour || info.overlay == Overlay::WindowPicture;
        QVERIFY2(widget->isHidden() != windows, info.name);
    }
    QComboBox* media = f.grid->comboOverlay(Overlay::MediaStyle);
    QStringList items;
    for (int i = 0; i < media->count(); ++i) items << media->itemText(i);
    QCOMPARE(items, QStringList({QStringLiteral("正常面板"), QStringLiteral("较小面板"), QStringLiteral("播放按钮"),
                                 QStringLiteral("暂停按钮"), QStringLiteral("停止按钮"), QStringLiteral("音量按钮")}));
    QCOMPARE(f.grid->comboOverlay(Overlay::ButtonType)->currentText(), QStringLiteral("普通按钮"));
    // The font-size combo holds 8 entries.
    QCOMPARE(f.grid->comboOverlay(Overlay::FontSize)->count(), 8);
    // Read through the QObject property system, so the check does not depend on the class of the
    // widget behind ComboItems.
    QCOMPARE(f.grid->overlay(Overlay::ComboItems)->property("text").toString(), QStringLiteral("添加"));
    QCOMPARE(f.grid->overlay(Overlay::TextColour)->accessibleName(), QStringLiteral("文本颜色选择器"));
}

// Each row pairs a stored colour number with the text the grid must show; the text lists the
// number's low byte first, so 0x050A0F gives #0F0A05 and 0xFF0000 gives #0000FF, while "channels
// below 16" checks two-digit padding.
void PropertyGridTest::windowView_data() {
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<QString>("colourText");
    QTest::newRow("white") << quint32(0xFFFFFF) << QStringLiteral("#FFFFFF");
    QTest::newRow("black") << quint32(0) << QStringLiteral("#000000");
    QTest::newRow("channels below 16") << quint32(0x050A0F) << QStringLiteral("#0F0A05");
    QTest::newRow("blue") << quint32(0xFF0000) << QStringLiteral("#0000FF");
}

void PropertyGridTest::windowView() {
    QFETCH(quint32, colour);
    QFETCH(QString, colourText);
    GridFixture f;
    qingwu::PageSettings& s = f.model.settings;
    s.backgroundPicturePath = "背景/山水.jpg";
    // The stored value is the hex text followed by the decimal number, e.g. "#FFFFFF16777215"; the
    // row shows the text part and the picker takes the number.
    s.windowColourValue = colourText.toStdString() + std::to_string(colour);
    s.left = 214;
    s.top = 96;
    s.width = 547;
    s.height = 397;
    s.title = "我的网页";
    // Copied before refresh, so the comparison after it proves the view only reads the settings.
    const qingwu::PageSettings before = f.model.settings;
    // The spy is made before refresh, so the single emission from that one call is what gets
    // counted.
    QSignalSpy hideHandles(f.grid.get(), &PropertyGrid::hideHandlesRequested);

    // The settings were written straight into the model, so refresh is called to rebuild the
    // window view from them.
    f.grid->refresh();

    QCOMPARE(rowsOf(f.table), QStringList({QStringLiteral("1 名称=窗口"), QStringLiteral("2 左边=214"),
                                           QStringLiteral("3 上边=96"), QStringLiteral("4 宽度=547"),
                                           QStringLiteral("5 高度=397"), QStringLiteral("6 标题=我的网页"),
                                           QStringLiteral("7 可视=真"), QStringLiteral("8 背景颜色=") + colourText,
                                           QStringLiteral("9 背景图片=背景/山水.jpg"),
                                           QStringLiteral("10 窗口类名=窗口")}));
    // A view shows the page; it never changes it.
    QVERIFY(f.model.settings == before);
    // One refresh of the window view asks exactly once for the selection handles to be hidden.
    QCOMPARE(hideHandles.count(), 1);
    QCOMPARE(shownOverlays(*f.grid), QStringList({QStringLiteral("底色颜色选择器=%1").arg(colour),
                                                  QStringLiteral("添加背景通标签")}));
    QCOMPARE(f.grid->view(), PropertyGrid::View::Window);
}

void PropertyGridTest::componentView_data() {
    QTest::addColumn<int>("kind");
    // "none": no record is found; "placed": the record placing writes; else the record's text.
    QTest::addColumn<QString>("record");
    QTest::addColumn<QStringList>("rows");  // below the geometry rows 2 to 5
    QTest::addColumn<QStringList>("overlays");
    // Kinds travel through the data table as int and are cast back to ComponentKind in
    // componentView.
    auto kind = [](ComponentKind k) { return static_cast<int>(k); };
    const QString none = QStringLiteral("none");
    using L = QStringList;
    auto s = [](const char* text) { return QString::fromUtf8(text); };

    // With "none", records are cleared after placing, so the view falls back to its defaults, e.g.
    // "XXX" for the label's url.
    QTest::newRow("label, placed") << kind(ComponentKind::Label) << none
                                   << L{s("1 名称=标签"), s("6 标题=标签1"), s("7 可视=真"), s("8 url地址=XXX")}
                                   << L{s("标签链接组合框=XXX")};
    QTest::newRow("label, loaded with a page name")
        << kind(ComponentKind::Label) << s("标签1|7|标签|10|20|100|30|欢迎|真|首页.html")
        << L{s("1 名称=标签"), s("6 标题=欢迎"), s("7 可视=真"), s("8 url地址=首页.html")}
        << L{s("标签链接组合框=首页.html")};
    // A record with only three fields still shows every row, with the placed defaults in the
    // fields it lacks, such as caption "标签1".
    QTest::newRow("label, record cut short keeps the defaults")
        << kind(ComponentKind::Label) << s("标签1|7|标签")
        << L{s("1 名称=标签"), s("6 标题=标签1"), s("7 可视=真"), s("8 url地址=XXX")} << L{s("标签链接组合框=XXX")};
    // The button type row keeps an empty value; the type is shown only in the combo overlay above
    // that cell.
    QTest::newRow("button, placed") << kind(ComponentKind::Button) << none
                                    << L{s("1 名称=按钮"), s("6 标题=按钮1"), s("7 可视=真"), s("8 按钮类型=")}
                                    << L{s("按钮方式组合框=普通按钮")};
    QTest::newRow("button, submit") << kind(ComponentKind::Button) << s("按钮1|7|按钮|10|20|100|30|按钮1|真|提交按钮")
                                    << L{s("1 名称=按钮"), s("6 标题=按钮1"), s("7 可视=真"), s("8 按钮类型=")}
                                    << L{s("按钮方式组合框=提交按钮")};
    // Unlike the label and button records, this record has no third text field: the geometry
    // follows straight after the second field.
    QTest::newRow("edit box, placed")
        << kind(ComponentKind::EditBox) << none
        << L{s("1 名称=编辑框1"), s("6 可视=真"), s("7 方式=单行输入"), s("8 行数=1"), s("9 列数=10")}
        << L{s("输入方式组合框=单行输入")};
    QTest::newRow("edit box, password")
        << kind(ComponentKind::EditBox) << s("编辑框1|7|10|20|100|30|真|密码方式|5|20")
        << L{s("1 名称=编辑框1"), s("6 可视=真"), s("7 方式=密码方式"), s("8 行数=5"), s("9 列数=20")}
        << L{s("输入方式组合框=密码方式")};
    QTest::newRow("picture box, placed")
        << kind(ComponentKind::PictureBox) << none
        << L{s("1 名称=图片框1"), s("6 可视=真"), s("7 说明=XXX"), s("8 路劲=XXX"), s("9 url地址=XXX")}
        << L{s("添加图片标签"), s("图片链接组合框=XXX")};
    QTest::newRow("picture box, loaded")
        << kind(ComponentKind::PictureBox) << s("图片框1|7|10|20|100|30|假|山水|图/山.png|链接.html")
        << L{s("1 名称=图片框1"), s("6 可视=真"), s("7 说明=山水"), s("8 路劲=图/山.png"), s("9 url地址=链接.html")}
        << L{s("添加图片标签"), s("图片链接组合框=链接.html")};
    // The table's own rows run from 6 to 16, the most of any kind.
    const L tableDefaults{s("1 名称=表格1"),       s("6 行高=18"),          s("7 列宽=64"),
                          s("8 行数=3"),           s("9 列数=3"),           s("10 边框=1"),
                          s("11 间距=1"),          s("12 边距=1"),          s("13 边框颜色=#000000"),
                          s("14 左上颜色=#000000"), s("15 右下颜色=#000000"), s("16 背景颜色=#000000")};
    // Every picker shows 0 because each default colour text is "#000000" with no number after it.
    const L blackPickers{s("边框颜色选择器=0"), s("亮面颜色选择器=0"), s("暗面颜色选择器=0"), s("背景颜色选择器=0")};
    QTest::newRow("table, placed") << kind(ComponentKind::Table) << none << tableDefaults << blackPickers;
    // "placed" keeps the record written when placing, which must give the same rows as having no
    // record at all.
    QTest::newRow("table, placed with its record")
        << kind(ComponentKind::Table) << s("placed") << tableDefaults << blackPickers;
    // Worked: "#0F0A05330255" shows "#0F0A05" in row 15 and sets the picker to 330255, which is
    // 0x050A0F; the last field "#000000" has no number, so its picker reads 0.
    QTest::newRow("table, coloured")
        << kind(ComponentKind::Table)
        << s("表格1|7|10|20|100|30|20|80|5|4|2|3|4|#0000FF16711680|#FFFFFF16777215|#0F0A05330255|#000000")
        << L{s("1 名称=表格1"),       s("6 行高=20"),          s("7 列宽=80"),
             s("8 行数=5"),           s("9 列数=4"),           s("10 边框=2"),
             s("11 间距=3"),          s("12 边距=4"),          s("13 边框颜色=#0000FF"),
             s("14 左上颜色=#FFFFFF"), s("15 右下颜色=#0F0A05"), s("16 背景颜色=#000000")}
        << L{s("边框颜色选择器=16711680"), s("亮面颜色选择器=16777215"), s("暗面颜色选择器=330255"),
             s("背景颜色选择器=0")};
    // Radio buttons and check boxes have no overlays, so the list is empty.
    QTest::newRow("radio button") << kind(ComponentKind::RadioButton) << s("placed")
                                  << L{s("1 名称=单选框"), s("6 标题=单选框1"), s("7 可视=真")} << L{};
    QTest::newRow("check box") << kind(ComponentKind::CheckBox) << none
                               << L{s("1 名称=选择框"), s("6 标题=选择框1"), s("7 可视=真")} << L{};
    QTest::newRow("combo box, placed") << kind(ComponentKind::ComboBox) << none
                                       << L{s("1 名称=组合框1"), s("6 可视=真"), s("7 项目=第一项")}
                                       << L{s("添加组合框项目标签")};
    QTest::newRow("combo box, loaded") << kind(ComponentKind::ComboBox) << s("组合框1|7|10|20|100|30|真|北京")
                                       << L{s("1 名称=组合框1"), s("6 可视=真"), s("7 项目=北京")}
                                       << L{s("添加组合框项目标签")};
    // Rows 10 to 13 show only names; their values appear in the combo overlays above them.
    const L mediaNames{s("10 风格="), s("11 播放="), s("12 循环播放="), s("13 隐藏画面=")};
    QTest::newRow("media player, placed")
        << kind(ComponentKind::MediaPlayer) << none
        << (L{s("1 名称=播放器1"), s("6 可视=真"), s("7 路径：=媒体地址"), s("8 开始时间=1"), s("9 音量=20")} +
            mediaNames)
        << L{s("影片地址标签"), s("样式组合框=正常面板"), s("自动播放组合框=真"), s("重复播放组合框=假"),
             s("隐藏画面组合框=假")};
    // The record's last three fields 假|真|真 set the autoplay, repeat and hide-picture combos in
    // that order, against the defaults 真, 假, 假.
    QTest::newRow("media player, loaded")
        << kind(ComponentKind::MediaPlayer) << s("播放器1|7|10|20|100|30|真|电影/片.mp4|5|80|播放按钮|假|真|真")
        << (L{s("1 名称=播放器1"), s("6 可视=真"), s("7 路径：=电影/片.mp4"), s("8 开始时间=5"), s("9 音量=80")} +
            mediaNames)
        << L{s("影片地址标签"), s("样式组合框=播放按钮"), s("自动播放组合框=假"), s("重复播放组合框=真"),
             s("隐藏画面组合框=真")};
    // Font and size rows stay empty; a placed text box's font and size combos show "默认".
    QTest::newRow("text box, placed")
        << kind(ComponentKind::TextBox) << none
        << L{s("1 名称=文本框1"), s("6 可视=真"), s("7 颜色=#000000"), s("8 字体="), s("9 大小=")}
        << L{s("文本颜色选择器=0"), s("字体组合框=默认"), s("文字型号组合框=默认")};
    // "#FF0000255" shows #FF0000 in the row and 255, which is 0x0000FF, in the picker.
    QTest::newRow("text box, red")
        << kind(ComponentKind::TextBox) << s("文本框1|7|10|20|100|30|真|#FF0000255|楷体|5")
        << L{s("1 名称=文本框1"), s("6 可视=真"), s("7 颜色=#FF0000"), s("8 字体="), s("9 大小=")}
        << L{s("文本颜色选择器=255"), s("字体组合框=楷体"), s("文字型号组合框=5")};
}

void PropertyGridTest::componentView() {
    QFETCH(int, kind);
    QFETCH(QString, record);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, overlays);
    const auto k = static_cast<ComponentKind>(kind);
    GridFixture f;
    const ControlRef ref = f.place(k);
    // "none" clears every record after placing, "placed" leaves the record placing wrote, and any
    // other text replaces that record before the component is selected.
    if (record == QStringLiteral("none")) {
        f.model.clearRecords();
    } else if (record != QStringLiteral("placed")) {
        f.model.replaceRecord(k, ref, ComponentRecord{record.toStdString()});
    }
    // The window view before shows rows and overlays the component's must replace.
    QCOMPARE(f.grid->view(), PropertyGrid::View::Window);

    f.document.select(ref);

    const QStringList geometry{QStringLiteral("2 左边=10"), QStringLiteral("3 上边=20"), QStringLiteral("4 宽度=100"),
                               QStringLiteral("5 高度=30")};
    // The expected list holds the name row first and then the kind's own rows, so the geometry
    // rows 2 to 5 are spliced in after the first entry.
    QCOMPARE(rowsOf(f.table), rows.mid(0, 1) + geometry + rows.mid(1));
    QCOMPARE(shownOverlays(*f.grid), overlays);
    QCOMPARE(f.grid->view(), PropertyGrid::View::Component);
    QCOMPARE(f.grid->shownKind(), k);
    // The styles follow the last own row, none of them set.
    const int last = rows.isEmpty() ? 5 : rows.last().section(QLatin1Char(' '), 0, 0).toInt();
    // Taking the maximum with 5 keeps the heading below the geometry even when a kind has only its
    // name row.
    const int heading = std::max(last, 5) + 1;
    QCOMPARE(f.grid->styleHeadingRow(), heading);
    QStringList styles{QStringLiteral("%1 样式=").arg(heading)};
    int row = heading;
    // Thirteen style rows follow the heading in this order, each with an empty value because a
    // placed component has no styles set.
    for (const char* name : {"字体", "字号", "文字颜色", "背景颜色", "边框宽度", "边框颜色", "边框样式", "圆角", "内边距",
                             "阴影", "文字对齐", "粗体", "斜体"})
        styles << QStringLiteral("%1 %2=").arg(++row).arg(QString::fromUtf8(name));
    QCOMPARE(rowsOf(f.table, true), styles);
}

// Set styles show in their rows and editors; a group shows what its members
// share and nothing where they differ, its combo boxes on no choice.
void PropertyGridTest::styleRowsShowTheStyles() {
    GridFixture f;
    const ControlRef one = f.place(ComponentKind::Label);
    const ControlRef two = f.place(ComponentKind::Button);
    // Both components get the same four styles; afterwards two's fontSize and borderStyle are
    // changed so they differ from one's.
    for (ControlRef ref : {one, two}) {
        Component& c = *f.model.component(ref);
        c.styles["fontSize"] = "24";
        c.styles["color"] = "#FF0000";
        c.styles["borderStyle"] = "dashed";
        c.styles["fontFamily"] = "黑体";
    }
    f.model.component(two)->styles["fontSize"] = "18";
    f.model.component(two)->styles["borderStyle"] = "dotted";
    f.document.select(one);
    // styleRow maps a style id to its table row; column 1 holds the shown value.
    const auto cell = [&](const char* id) { return f.table->item(f.grid->styleRow(id), 1)->text(); };
    const auto combo = [&](const char* id) { return qobject_cast<QComboBox*>(f.grid->styleOverlay(id)); };
    QCOMPARE(cell("fontSize"), QStringLiteral("24"));
    QCOMPARE(cell("color"), QStringLiteral("#FF0000"));
    // The border style's cell is left empty; its value shows only in the combo, where "dashed"
    // appears as "虚线".
    QCOMPARE(cell("borderStyle"), QString());
    QCOMPARE(combo("borderStyle")->currentText(), QStringLiteral("虚线"));
    QCOMPARE(combo("fontFamily")->currentText(), QStringLiteral("黑体"));
    // An unset style leaves its combo on "默认".
    QCOMPARE(combo("textAlign")->currentText(), QStringLiteral("默认"));
    QCOMPARE(f.grid->colourOverlay(Overlay::TextColour)->isVisible(), false);
    // "#FF0000" gives the picker 0x0000FF, the same low-byte-first order as the window colour.
    QCOMPARE(qobject_cast<ColourPicker*>(f.grid->styleOverlay("color"))->colour(), 0x0000FFu);

    // A group with one as the anchor: fontSize (24 and 18) and borderStyle (dashed and dotted)
    // differ, so the cell is empty and the combo is on index -1, while color and fontFamily are
    // shared and still shown.
    f.document.setSelection({one, two}, one);
    QCOMPARE(cell("fontSize"), QString());
    QCOMPARE(cell("color"), QStringLiteral("#FF0000"));
    QCOMPARE(combo("borderStyle")->currentIndex(), -1);
    QCOMPARE(combo("fontFamily")->currentText(), QStringLiteral("黑体"));
}

void PropertyGridTest::eachViewHidesTheOthersOverlays() {
    GridFixture f;
    const ControlRef picture = f.place(ComponentKind::PictureBox);
    const ControlRef text = f.place(ComponentKind::TextBox);
    const ControlRef label = f.place(ComponentKind::Label);
    const ControlRef player = f.place(ComponentKind::MediaPlayer);

    // Each select replaces the previous view's overlays; every list below must carry nothing over
    // from the view before it.
    f.document.select(picture);
    QCOMPARE(shownOverlays(*f.grid), QStringList({QStringLiteral("添加图片标签"), QStringLiteral("图片链接组合框=XXX")}));
    f.document.select(text);
    QCOMPARE(shownOverlays(*f.grid), QStringList({QStringLiteral("文本颜色选择器=0"), QStringLiteral("字体组合框=默认"),
                                                  QStringLiteral("文字型号组合框=默认")}));
    f.document.select(label);
    QCOMPARE(shownOverlays(*f.grid), QStringList{QStringLiteral("标签链接组合框=XXX")});
    f.document.select(player);
    // The media player shows its five overlays, as componentView_data lists them.
    QCOMPARE(shownOverlays(*f.grid).size(), 5);
    // Nothing selected: the design window's view.
    f.model.settings.windowColourValue = "#0000000";
    f.document.clearSelection();
    QCOMPARE(shownOverlays(*f.grid), QStringList({QStringLiteral("底色颜色选择器=0"), QStringLiteral("添加背景通标签")}));
    QCOMPARE(f.grid->view(), PropertyGrid::View::Window);
    QCOMPARE(f.table->item(1, 1)->text(), QStringLiteral("窗口"));
}

void PropertyGridTest::groupView_data() {
    QTest::addColumn<QList<int>>("kinds");      // the first is the shown one
    QTest::addColumn<QStringList>("records");   // empty: the record placing writes
    QTest::addColumn<int>("secondLeft");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("overlays");
    using L = QStringList;
    using K = ComponentKind;
    auto s = [](const char* text) { return QString::fromUtf8(text); };
    // In a group the name row is empty, and a geometry value shows only when every member has the
    // same one.
    const L geometry{s("1 名称="), s("2 左边=10"), s("3 上边=20"), s("4 宽度=100"), s("5 高度=30")};
    // Used when the second member's left is set to 50: the 左边 row goes empty while the rest still
    // match.
    const L apart{s("1 名称="), s("2 左边="), s("3 上边=20"), s("4 宽度=100"), s("5 高度=30")};

    // Placed labels get different default captions, so the caption row is empty.
    QTest::newRow("labels alike but their captions")
        << QList<int>{int(K::Label), int(K::Label)} << L{} << 10
        << geometry + L{s("6 标题="), s("7 可视=真"), s("8 url地址=XXX")} << L{s("标签链接组合框=XXX")};
    // The second record's caption equals the first label's default "标签1", so the caption shows,
    // while its left is then set to 50 and differs.
    QTest::newRow("labels apart, one caption")
        << QList<int>{int(K::Label), int(K::Label)} << L{QString(), s("标签2|1|标签|10|20|100|30|标签1|真|XXX")} << 50
        << apart + L{s("6 标题=标签1"), s("7 可视=真"), s("8 url地址=XXX")} << L{s("标签链接组合框=XXX")};
    // A row some kind lacks is empty, and so is the overlay over it hidden.
    QTest::newRow("label and button, the label shown")
        << QList<int>{int(K::Label), int(K::Button)} << L{} << 10
        << geometry + L{s("6 标题="), s("7 可视=真"), s("8 url地址=")} << L{};
    QTest::newRow("button and label, the button shown")
        << QList<int>{int(K::Button), int(K::Label)} << L{} << 10
        << geometry + L{s("6 标题="), s("7 可视=真"), s("8 按钮类型=")} << L{};
    // The two types differ, so the type combo is shown with no text.
    QTest::newRow("buttons of two types")
        << QList<int>{int(K::Button), int(K::Button)} << L{QString(), s("按钮2|1|按钮|10|20|100|30|按钮2|真|提交按钮")}
        << 10 << geometry + L{s("6 标题="), s("7 可视=真"), s("8 按钮类型=")} << L{s("按钮方式组合框=")};
    QTest::newRow("buttons of one type")
        << QList<int>{int(K::Button), int(K::Button)}
        << L{s("按钮1|1|按钮|10|20|100|30|按钮1|真|提交按钮"), s("按钮2|1|按钮|10|20|100|30|按钮2|真|提交按钮")} << 10
        << geometry + L{s("6 标题="), s("7 可视=真"), s("8 按钮类型=")} << L{s("按钮方式组合框=提交按钮")};
    // The input-mode chooser is a chooser like the others: the mode a new
    // edit box takes is the document's, not its text.
    QTest::newRow("edit boxes of two modes")
        << QList<int>{int(K::EditBox), int(K::EditBox)} << L{QString(), s("编辑框2|1|10|20|100|30|真|密码方式|1|10")}
        << 10 << geometry + L{s("6 可视=真"), s("7 方式="), s("8 行数=1"), s("9 列数=10")}
        << L{s("输入方式组合框=")};
    // The border colours differ, so row 13 is empty; its picker still shows 0.
    QTest::newRow("tables, one with a border colour")
        << QList<int>{int(K::Table), int(K::Table)}
        << L{QString(), s("表格2|1|10|20|100|30|18|64|3|3|1|1|1|#0000FF16711680|#000000|#000000|#000000")} << 10
        << geometry + L{s("6 行高=18"),         s("7 列宽=64"),          s("8 行数=3"),
                        s("9 列数=3"),          s("10 边框=1"),          s("11 间距=1"),
                        s("12 边距=1"),         s("13 边框颜色="),       s("14 左上颜色=#000000"),
                        s("15 右下颜色=#000000"), s("16 背景颜色=#000000")}
        << L{s("边框颜色选择器=0"), s("亮面颜色选择器=0"), s("暗面颜色选择器=0"), s("背景颜色选择器=0")};
    // Kinds keep a property on rows of their own: the id matches them.
    QTest::newRow("picture box and media player")
        << QList<int>{int(K::PictureBox), int(K::MediaPlayer)} << L{} << 10
        << geometry + L{s("6 可视=真"), s("7 说明="), s("8 路劲="), s("9 url地址=")} << L{s("添加图片标签")};
}

void PropertyGridTest::groupView() {
    QFETCH(QList<int>, kinds);
    QFETCH(QStringList, records);
    QFETCH(int, secondLeft);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, overlays);
    GridFixture f;
    QList<ControlRef> refs;
    for (int i = 0; i < kinds.size(); ++i) {
        const auto kind = static_cast<ComponentKind>(kinds[i]);
        refs << f.place(kind);
        // value(i) gives an empty string past the end of the list, so an empty records list keeps
        // every record written by placing.
        if (!records.value(i).isEmpty()) f.model.replaceRecord(kind, refs.last(), ComponentRecord{records[i].toStdString()});
    }
    // Set after the records, so secondLeft overrides the left a record wrote.
    f.model.component(refs[1])->left = secondLeft;

    // The selection lists refs[1] first but names refs[0] as the anchor; shownGroup and shownKind
    // must follow the anchor, not the list order.
    f.document.setSelection({refs[1], refs[0]}, refs[0]);

    QCOMPARE(rowsOf(f.table), rows);
    QCOMPARE(shownOverlays(*f.grid), overlays);
    QVERIFY(f.grid->showsGroup());
    QCOMPARE(f.grid->shownGroup(), QList<ControlRef>({refs[0], refs[1]}));
    QCOMPARE(f.grid->shownKind(), static_cast<ComponentKind>(kinds[0]));

    // One selected: the grid shows that one.
    f.document.select(refs[0]);
    QVERIFY(!f.grid->showsGroup());
    // Back to one component, the name row holds that component's name again.
    QVERIFY(!f.table->item(1, 1)->text().isEmpty());
}

// The grid shows what the document holds after every step, an undo and a
// redo too, and a change of a component it does not show leaves it be.
void PropertyGridTest::theViewFollowsChangesUndoAndRedo() {
    GridFixture f;
    const ControlRef shown = f.place(ComponentKind::Button);
    const ControlRef other = f.place(ComponentKind::Button);
    f.document.select(shown);
    const QStringList before = rowsOf(f.table);
    // The spy starts after the first select, so only later view changes are counted.
    QSignalSpy views(f.grid.get(), &PropertyGrid::viewShown);

    // Changing the component that is not shown must leave both the rows and the viewShown count
    // untouched.
    ComponentSnapshot moved = *f.model.snapshot(other);
    moved.component.left = 300;
    f.document.changeComponent(moved, QStringLiteral("移动"));
    QCOMPARE(rowsOf(f.table), before);
    QCOMPARE(views.count(), 0);

    moved = *f.model.snapshot(shown);
    moved.component.left = 44;
    moved.component.height = 77;
    f.document.changeComponent(moved, QStringLiteral("移动"));
    // Entries index rows from row 1, so indexes 1, 4 and 5 are rows 2, 5 and 6.
    QStringList after = before;
    after[1] = QStringLiteral("2 左边=44");
    after[4] = QStringLiteral("5 高度=77");
    QCOMPARE(rowsOf(f.table), after);
    QVERIFY(f.document.setProperty({shown}, "caption", "确定"));
    after[5] = QStringLiteral("6 标题=确定");
    QCOMPARE(rowsOf(f.table), after);
    QVERIFY(f.document.setProperty({shown}, "buttonType", "提交按钮"));
    QCOMPARE(f.grid->comboOverlay(Overlay::ButtonType)->currentText(), QStringLiteral("提交按钮"));

    // Four commands are on the stack: other's move, shown's move, the caption and the button type;
    // the three undos take back the last three, and other's move stays but is not shown.
    f.document.undoStack().undo();
    QCOMPARE(f.grid->comboOverlay(Overlay::ButtonType)->currentText(), QStringLiteral("普通按钮"));
    f.document.undoStack().undo();
    f.document.undoStack().undo();
    QCOMPARE(rowsOf(f.table), before);
    f.document.undoStack().redo();
    // The two redos restore the move and the caption, which is all `after` holds; the type row
    // shows no value either way.
    f.document.undoStack().redo();
    QCOMPARE(rowsOf(f.table), after);

    // The page's own properties, by name, with nothing selected.
    f.document.clearSelection();
    // With nothing selected, page properties are set by name and fill rows 6 and 8 of the window
    // view.
    QVERIFY(f.document.setPageProperty("caption", "我的网页"));
    QVERIFY(f.document.setPageProperty("background", "#0000FF"));
    QCOMPARE(f.table->item(6, 1)->text(), QStringLiteral("我的网页"));
    QCOMPARE(f.table->item(8, 1)->text(), QStringLiteral("#0000FF"));
    // "#0000FF" gives the window picker 0xFF0000.
    QCOMPARE(f.grid->colourOverlay(Overlay::WindowColour)->colour(), 0xFF0000u);
    // Undo takes back only the background, restoring the starting #FFFFFF in both the row and the
    // picker.
    f.document.undoStack().undo();
    QCOMPARE(f.table->item(8, 1)->text(), QStringLiteral("#FFFFFF"));
    QCOMPARE(f.grid->colourOverlay(Overlay::WindowColour)->colour(), 0xFFFFFFu);
}

void PropertyGridTest::overlaysStayOverTheirCells() {
    GridFixture f;
    // A small, shown host is needed: the rows must overflow to give the table a scroll range, and
    // real geometry is needed to place the overlays.
    f.host.resize(220, 160);
    f.host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.host));
    f.show(ComponentKind::Table);

    // The overlay must lie inside the cell's visual rect, share its right edge and match its
    // height; its left edge may fall inside the cell.
    auto check = [&f](Overlay which, int row) {
        const QRect cell = f.table->visualRect(f.table->model()->index(row, 1));
        const QRect place = f.grid->overlay(which)->geometry();
        QVERIFY2(cell.contains(place), qPrintable(QStringLiteral("row %1").arg(row)));
        QCOMPARE(place.right(), cell.right());
        QCOMPARE(place.height(), cell.height());
    };
    QVERIFY(f.table->verticalScrollBar()->maximum() > 0);
    // At the bottom of the scroll range rows 13 and 16 are in view at new places, so the overlays
    // must have moved with them.
    f.table->verticalScrollBar()->setValue(f.table->verticalScrollBar()->maximum());
    check(Overlay::TableBackground, 16);
    check(Overlay::BorderColour, 13);

    f.host.resize(320, 200);
    // Resizing changes the stretched last column; QTRY waits for the layout to settle, and the
    // expected width takes the left margin twice, on both sides.
    QTRY_COMPARE(f.table->width(), 320 - 2 * f.host.layout()->contentsMargins().left());
    check(Overlay::TableBackground, 16);

    f.table->setColumnWidth(0, 150);
    f.table->verticalScrollBar()->setValue(0);
    // After widening column 0 and scrolling back to the top, the media style overlay must cover
    // row 10's cell exactly.
    f.show(ComponentKind::MediaPlayer);
    const QRect cell = f.table->visualRect(f.table->model()->index(10, 1));
    QCOMPARE(f.grid->overlay(Overlay::MediaStyle)->geometry(), cell);
}

void PropertyGridTest::coloursChosenInTheDialogAreReported() {
    GridFixture f;
    f.host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.host));
    f.show(ComponentKind::Table);
    QSignalSpy chosen(f.grid.get(), &PropertyGrid::colourChosen);
    ColourPicker* picker = f.grid->colourOverlay(Overlay::BorderColour);

    auto openDialog = [&]() -> QColorDialog* {
        QTest::mouseClick(picker, Qt::LeftButton);
        // The dialog is looked up as a child of the host, so it must be gone again before the next
        // open finds it.
        return f.host.findChild<QColorDialog*>();
    };

    QColorDialog* dialog = openDialog();
    QVERIFY(dialog);
    // The dialog opens on the picker's current colour, black for the default 0.
    QCOMPARE(dialog->currentColor(), QColor(Qt::black));
    dialog->reject();
    QCOMPARE(chosen.count(), 0);
    QCOMPARE(picker->colour(), 0u);
    // QTRY waits until the rejected dialog is deleted, so the next findChild cannot return the old
    // dialog.
    QTRY_VERIFY(!f.host.findChild<QColorDialog*>());

    dialog = openDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    dialog->setCurrentColor(QColor(0, 0, 255));
    dialog->accept();
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).value<Overlay>(), Overlay::BorderColour);
    // Choosing (0, 0, 255) reports 16711680, which is 0xFF0000, together with the overlay that was
    // used.
    QCOMPARE(chosen.at(0).at(1).value<std::uint32_t>(), 16711680u);
    QCOMPARE(picker->colour(), 16711680u);
    QTRY_VERIFY(!f.host.findChild<QColorDialog*>());
}

void PropertyGridTest::labelsAndCombosReportTheUser() {
    GridFixture f;
    f.host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.host));
    const ControlRef ref = f.place(ComponentKind::Button);
    // The record sets the button's type to "撤销按钮", which the combo must show once the button is
    // selected.
    f.model.replaceRecord(ComponentKind::Button, ref, ComponentRecord{"按钮1|1|按钮|10|20|100|30|按钮1|真|撤销按钮"});
    const ControlRef picture = f.place(ComponentKind::PictureBox);
    QSignalSpy clicked(f.grid.get(), &PropertyGrid::addLabelClicked);
    QSignalSpy combo(f.grid.get(), &PropertyGrid::comboTextChosen);

    f.document.select(picture);
    QWidget* label = f.grid->overlay(Overlay::Picture);
    // A right click emits nothing; a left click and the Space key each emit once, which gives the
    // count of 2.
    QTest::mouseClick(label, Qt::RightButton);
    QCOMPARE(clicked.count(), 0);
    QTest::mouseClick(label, Qt::LeftButton);
    label->setFocus();
    QTest::keyClick(label, Qt::Key_Space);
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(clicked.at(1).at(0).value<Overlay>(), Overlay::Picture);

    // Setting a combo box from a record is not the user's choice.
    f.document.select(ref);
    QComboBox* type = f.grid->comboOverlay(Overlay::ButtonType);
    QCOMPARE(type->currentText(), QStringLiteral("撤销按钮"));
    // Setting the combo from the record does not emit comboTextChosen.
    QCOMPARE(combo.count(), 0);
    type->setFocus();
    // The Down key moves the combo from "撤销按钮" to "提交按钮", and that change is reported with its
    // overlay and text.
    QTest::keyClick(type, Qt::Key_Down);
    QCOMPARE(combo.count(), 1);
    QCOMPARE(combo.at(0).at(0).value<Overlay>(), Overlay::ButtonType);
    QCOMPARE(combo.at(0).at(1).toString(), QStringLiteral("提交按钮"));
}

void PropertyGridTest::mainWindowShowsTheWindowViewAtStart() {
    MainWindow window;
    PropertyGrid* grid = window.propertyGridView();
    QVERIFY(grid);
    // The grid works on the main window's own table, not on a copy.
    QCOMPARE(grid->grid(), window.controls().propertyGrid);
    QCOMPARE(grid->view(), PropertyGrid::View::Window);
    const QTableWidget* table = window.controls().propertyGrid;
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("窗口"));
    // Row 10 holds the last property of the window view.
    QCOMPARE(table->item(10, 0)->text(), QStringLiteral("窗口类名"));
    // The title row follows the design window's own title.
    QCOMPARE(table->item(6, 1)->text(), window.controls().designWindow->title());
    QVERIFY(!grid->overlay(Overlay::WindowColour)->isHidden());
    // Before any page the design window already has its page size, not a
    // widget's default one.
    QCOMPARE(table->item(4, 1)->text(), QStringLiteral("550"));
    QCOMPARE(table->item(5, 1)->text(), QStringLiteral("415"));

    // Beginning a page shows the design window where it now stands, with
    // the page's own size (the window may be shown smaller for lack of room).
    window.startLanguage(Language::Html);
    const QRect placed = window.controls().designWindow->geometry();
    // After startLanguage, left follows the design window's new geometry, while the width row
    // takes wantedSize rather than the width shown.
    QCOMPARE(table->item(2, 1)->text(), QString::number(placed.left()));
    QCOMPARE(table->item(4, 1)->text(), QString::number(window.controls().designWindow->wantedSize().width()));
    QCOMPARE(table->item(7, 1)->text(), QStringLiteral("真"));
}

int main(int argc, char** argv) {
    PropertyGridTest test;
    return qingwu::test::runTests(&test, argc, argv);
}

#include "property_grid_test.moc"
