// The tool windows as a user drives them: the settings window "设置" and
// the colours it puts on the main window and into the settings file, the
// colour tool "青梧配色工具", and the find window "查找窗口"; and what a
// screen reader makes of the three.

#include <QAccessible>
#include <QCheckBox>
#include <QColorDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>

#include "app_test_support.h"
#include "designer/design_window.h"
#include "platform/code_editor.h"
#include "platform/colour_picker.h"
#include "project/ini_file.h"
#include "road_test_support.h"
#include "shell/banner.h"
#include "shell/main_window.h"
#include "text/codec.h"
#include "tools/colour_tool.h"
#include "tools/find_window.h"
#include "tools/interface_colour_file.h"
#include "tools/settings_window.h"

using namespace qingwu::app;
using qingwu::IniFile;

namespace {

QColor colourAt(QWidget* widget, QPoint point) { return widget->grab().toImage().pixelColor(point); }

const QColor kRed(255, 0, 0);
const QColor kDefaultGrey(236, 236, 236);

}  // namespace

class ToolsTest : public QObject, qingwu::test::RoadFixture {
    Q_OBJECT

    QString colourPath() { return path(QStringLiteral("界面颜色.ini")); }

    SettingsWindow* openSettings() {
        window->showSettingsWindow();
        SettingsWindow* settings = window->settingsWindow();
        if (settings && !QTest::qWaitForWindowExposed(settings)) return nullptr;
        return settings;
    }

    QCheckBox* box(SettingsWindow* settings, const char* kind, int item) {
        return settings->findChild<QCheckBox*>(QStringLiteral("选择框") + QString::fromLatin1(kind) + QString::number(item));
    }
    QColor swatch(SettingsWindow* settings, int item) {
        return settings->findChild<QLabel*>(QStringLiteral("标签ys") + QString::number(item))->palette().color(QPalette::Window);
    }
    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(6, widget->height() / 2)); }

    // Picks a colour with the real colour dialog of "颜色选择器1".
    void pick(SettingsWindow* settings, const QColor& colour) {
        ColourPicker* picker = settings->picker();
        QTest::mouseClick(picker, Qt::LeftButton);
        QColorDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = settings->findChild<QColorDialog*>()) != nullptr);
        dialog->setCurrentColor(colour);
        dialog->accept();
    }

    IniFile savedFile() { return qingwu::readIniFile(colourPath().toStdString()); }

    // A tool window by its object name, opened as its toolbar button opens it.
    QWidget* showTool(const QString& name) {
        if (name == QStringLiteral("设置")) {
            window->showSettingsWindow();
            return window->settingsWindow();
        }
        if (name == QStringLiteral("青梧配色工具")) {
            window->showColourTool();
            return window->colourTool();
        }
        window->showFindWindow();
        return window->findWindow();
    }

    void eachToolWindow() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("controls");
        QTest::addColumn<QString>("inside");  // a control that keys reach the window through
        QTest::newRow("设置") << QStringLiteral("设置") << QStringLiteral("设置") << 43 << QStringLiteral("选择框sz3");
        QTest::newRow("青梧配色工具") << QStringLiteral("青梧配色工具") << QStringLiteral("青梧配色工具") << 13
                                     << QStringLiteral("滑块条2");
        QTest::newRow("查找窗口") << QStringLiteral("查找窗口") << QStringLiteral("查找") << 3 << QStringLiteral("编辑框1");
    }

private slots:
    void init() {
        openWindow();
        window->setInterfaceColourFile(InterfaceColourFile(colourPath(), QString()));
    }
    void cleanup() { closeWindow(); }

    // Without a settings file the window starts in the defaults, not black.
    void aMissingFileGivesTheDefaults() {
        window->applyInterfaceColours();
        const auto& c = window->controls();
        QCOMPARE(c.upperToolbar->palette().color(QPalette::Window), kDefaultGrey);
        QCOMPARE(c.infoPane->palette().color(QPalette::Base), kDefaultGrey);
        QCOMPARE(c.infoPane->palette().color(QPalette::Text), QColor(Qt::black));
        SettingsWindow* settings = openSettings();
        QVERIFY(settings);
        QCOMPARE(settings->size(), QSize(535, 419));
        QCOMPARE(swatch(settings, 1), kDefaultGrey);
        QCOMPARE(swatch(settings, 3), QColor(Qt::black));
        for (int n = 1; n <= 20; ++n) {
            QVERIFY(!box(settings, "sz", n)->isChecked());
            QVERIFY(box(settings, "qx", n)->isChecked());
        }
    }

    // "设置" of item 3, red from the picker: the mode boxes and the banner
    // show red text at once, and the confirm stores 255 and "真".
    void aPickedColourShowsAtOnceAndIsStored() {
        SettingsWindow* settings = openSettings();
        pick(settings, QColor(0, 128, 0));  // before any "设置" box: nothing changes
        QCOMPARE(swatch(settings, 3), QColor(Qt::black));
        click(box(settings, "sz", 3));
        QCOMPARE(settings->currentItem(), 3);
        pick(settings, kRed);
        const auto& c = window->controls();
        for (QWidget* part : {static_cast<QWidget*>(c.chineseMode), static_cast<QWidget*>(c.englishMode),
                              static_cast<QWidget*>(c.banner)}) {
            QCOMPARE(part->palette().color(QPalette::WindowText), kRed);
        }
        QVERIFY(box(settings, "sz", 3)->isChecked());
        dialogs->answer({});
        QPushButton* confirm = settings->findChild<QPushButton*>(QStringLiteral("确定所有设置"));
        QTest::mouseClick(confirm, Qt::LeftButton);
        QCOMPARE(dialogs->messages, QStringList{QStringLiteral("设置完成！")});
        QTRY_VERIFY(window->settingsWindow() == nullptr);
        const IniFile saved = savedFile();
        QCOMPARE(saved.value("工具条1的文本颜色", "标题颜色"), std::optional<std::string>("255"));
        QCOMPARE(saved.value("sz工具条1的文本颜色", "选择框sz3"), std::optional<std::string>("真"));
        QCOMPARE(saved.value("sz工具条2的颜色", "选择框sz1"), std::optional<std::string>("假"));

        // At the next start the colour comes back.
        MainWindow next;
        next.setInterfaceColourFile(InterfaceColourFile(colourPath(), QString()));
        next.applyInterfaceColours();
        QCOMPARE(next.controls().banner->palette().color(QPalette::WindowText), kRed);
        next.showSettingsWindow();
        SettingsWindow* again = next.settingsWindow();
        QVERIFY(box(again, "sz", 3)->isChecked());
        QVERIFY(!box(again, "qx", 3)->isChecked());
        QCOMPARE(swatch(again, 3), kRed);
    }

    // Every item reaches its parts of the main window, drawn on screen.
    void everyItemColoursItsParts() {
        SettingsWindow* settings = openSettings();
        const auto& c = window->controls();
        const QColor blue(0, 0, 255);
        const auto paint = [&](int item) {
            click(box(settings, "sz", item));
            pick(settings, blue);
        };
        paint(1);
        QCOMPARE(colourAt(c.upperToolbar, QPoint(c.upperToolbar->width() - 3, 3)), blue);
        paint(2);
        QCOMPARE(colourAt(c.lowerToolbar, QPoint(c.lowerToolbar->width() - 3, 3)), blue);
        QCOMPARE(colourAt(c.banner, QPoint(2, 2)), blue);
        paint(4);
        QCOMPARE(colourAt(c.infoPane->viewport(), QPoint(5, c.infoPane->viewport()->height() - 5)), blue);
        paint(8);
        QCOMPARE(c.propertyGrid->palette().color(QPalette::Base), blue);
        paint(10);
        QCOMPARE(c.propertyGrid->item(0, 0)->background().color(), blue);
        paint(11);
        QVERIFY(c.splitter->styleSheet().contains(QStringLiteral("#0000ff")));
        paint(14);
        QCOMPARE(colourAt(c.examplesList->viewport(), QPoint(5, c.examplesList->viewport()->height() - 5)), blue);
        paint(18);
        QCOMPARE(colourAt(c.referenceTree->viewport(), QPoint(5, c.referenceTree->viewport()->height() - 5)), blue);
        paint(20);
        QCOMPARE(window->palette().color(QPalette::Window), blue);
        QCOMPARE(c.projectTabs->palette().color(QPalette::Window), blue);
    }

    // "取消" of item 2 gives back the default on the lower toolbar, the mode
    // boxes and the banner; a "设置" box with a changed colour stays ticked.
    void cancelOneAndTheSetBoxRule() {
        SettingsWindow* settings = openSettings();
        click(box(settings, "sz", 2));
        pick(settings, kRed);
        click(box(settings, "sz", 2));  // a changed colour keeps its box ticked
        QVERIFY(box(settings, "sz", 2)->isChecked());
        QVERIFY(!box(settings, "qx", 2)->isChecked());
        click(box(settings, "qx", 2));
        QVERIFY(!box(settings, "sz", 2)->isChecked());
        QCOMPARE(swatch(settings, 2), kDefaultGrey);
        const auto& c = window->controls();
        QCOMPARE(c.lowerToolbar->palette().color(QPalette::Window), kDefaultGrey);
        QCOMPARE(c.chineseMode->palette().color(QPalette::Window), kDefaultGrey);
        QCOMPARE(c.banner->palette().color(QPalette::Window), kDefaultGrey);
        // With the default colour back, the box may be unticked again.
        click(box(settings, "sz", 2));
        click(box(settings, "sz", 2));
        QVERIFY(!box(settings, "sz", 2)->isChecked());
    }

    // Cancel all, then confirm all: the defaults and "假" for all twenty,
    // keeping the file's other lines.
    void cancelAllThenConfirmAllStoresTheDefaults() {
        {
            QFile file(colourPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(qingwu::encodeFileText("; 用户自己的注释\r\n[工具条2的颜色]\r\n背景颜色=255\r\n[别的]\r\n键=值\r\n").bytes.c_str());
        }
        SettingsWindow* settings = openSettings();
        QCOMPARE(swatch(settings, 1), kRed);
        QTest::mouseClick(settings->findChild<QPushButton*>(QStringLiteral("取消所有设置")), Qt::LeftButton);
        QCOMPARE(window->controls().upperToolbar->palette().color(QPalette::Window), kDefaultGrey);
        for (int n = 1; n <= 20; ++n) QVERIFY(!box(settings, "sz", n)->isChecked() && !box(settings, "qx", n)->isChecked());
        QTest::mouseClick(settings->findChild<QPushButton*>(QStringLiteral("确定所有设置")), Qt::LeftButton);
        const IniFile saved = savedFile();
        for (const qingwu::InterfaceColourItem& item : qingwu::interfaceColourItems()) {
            QCOMPARE(saved.value(item.section, item.key), std::optional<std::string>(std::to_string(item.defaultColour)));
            QCOMPARE(saved.value("sz" + std::string(item.section), "选择框sz" + std::to_string(item.number)),
                     std::optional<std::string>("假"));
        }
        QCOMPARE(saved.value("别的", "键"), std::optional<std::string>("值"));
        QVERIFY(QString::fromUtf8(qingwu::decodeFileText(saved.bytes()).text).startsWith(QStringLiteral("; 用户自己的注释")));
    }

    // A file that cannot be written is told in "信息提示"; "设置完成！" is not shown.
    void aFailedWriteIsReported() {
        window->setInterfaceColourFile(InterfaceColourFile(path(QStringLiteral("无此文件夹/x/界面颜色.ini")), QString()));
        QFile blocker(path(QStringLiteral("无此文件夹")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
        blocker.close();
        SettingsWindow* settings = openSettings();
        QTest::mouseClick(settings->findChild<QPushButton*>(QStringLiteral("确定所有设置")), Qt::LeftButton);
        QCOMPARE(dialogs->messages, QStringList{});
        QVERIFY(window->controls().infoPane->toPlainText().contains(QStringLiteral("界面颜色没有保存")));
        QVERIFY(window->settingsWindow() != nullptr);
    }

    // A screen reader meets each tool window as a modeless dialog named by
    // its title, and can tell every button, box and slider in it apart by
    // name: twenty boxes all read as "设置" would leave it guessing.
    void toolWindowsReadAsNamedDialogs_data() { eachToolWindow(); }
    void toolWindowsReadAsNamedDialogs() {
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(int, controls);
        QWidget* tool = showTool(name);
        QVERIFY(tool);
        QCOMPARE(tool->objectName(), name);
        QVERIFY(!tool->isModal());
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(tool);
        QCOMPARE(face->role(), QAccessible::Dialog);
        QCOMPARE(face->text(QAccessible::Name), title);
        QStringList names;
        for (QWidget* control : tool->findChildren<QWidget*>()) {
            const bool operable = qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control) ||
                                  qobject_cast<QAbstractSlider*>(control);
            if (!operable || !control->isVisibleTo(tool)) continue;
            const QString read = QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
            QVERIFY2(!read.isEmpty(), qPrintable(control->objectName()));
            QVERIFY2(!names.contains(read), qPrintable(read));
            names << read;
        }
        QCOMPARE(names.size(), controls);
    }

    // Escape closes a tool window as it closes any dialog, from whichever
    // control has the keys; the toolbar opens it again.
    void escapeClosesAToolWindow_data() { eachToolWindow(); }
    void escapeClosesAToolWindow() {
        QFETCH(QString, name);
        QFETCH(QString, inside);
        QPointer<QWidget> tool = showTool(name);
        QVERIFY(QTest::qWaitForWindowExposed(tool));
        auto* control = tool->findChild<QWidget*>(inside);
        QVERIFY(control);
        control->setFocus();
        const bool deletedOnClose = tool->testAttribute(Qt::WA_DeleteOnClose);
        QTest::keyClick(control, Qt::Key_Escape);
        QVERIFY(!tool || tool->isHidden());
        if (deletedOnClose) QTRY_VERIFY(!tool);
        QVERIFY(showTool(name)->isVisible());
    }

    // The settings window has no default button: Enter on a box neither
    // stores the colours nor gives the defaults back.
    void enterInTheSettingsWindowPressesNoButton() {
        SettingsWindow* settings = openSettings();
        click(box(settings, "sz", 3));
        pick(settings, kRed);
        QTest::keyClick(box(settings, "sz", 3), Qt::Key_Return);
        QCOMPARE(dialogs->messages, QStringList{});
        QVERIFY(!QFile::exists(colourPath()));
        QCOMPARE(swatch(settings, 3), kRed);
    }

    // The find window keeps what was typed into it when Escape closes it.
    void escapeKeepsTheWordToFind() {
        window->showFindWindow();
        FindWindow* find = window->findWindow();
        QTest::keyClicks(find->textBox(), QStringLiteral("border"));
        QTest::keyClick(find->textBox(), Qt::Key_Escape);
        QVERIFY(find->isHidden());
        window->showFindWindow();
        QCOMPARE(window->findWindow()->textBox()->text(), QStringLiteral("border"));
    }

    // The sliders' texts and numbers.
    void colourToolMixesWithTheSliders_data() {
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("number");
        QTest::newRow("orange") << 255 << 128 << 0 << QStringLiteral("#FF8000") << QStringLiteral("33023");
        QTest::newRow("small values") << 5 << 10 << 15 << QStringLiteral("#050A0F") << QStringLiteral("985605");
        QTest::newRow("black") << 0 << 0 << 0 << QStringLiteral("#000000") << QStringLiteral("0");
        QTest::newRow("white") << 255 << 255 << 255 << QStringLiteral("#FFFFFF") << QStringLiteral("16777215");
    }
    void colourToolMixesWithTheSliders() {
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        QFETCH(QString, text);
        QFETCH(QString, number);
        window->showColourTool();
        ColourTool* tool = window->colourTool();
        QCOMPARE(tool->size(), QSize(448, 305));
        // Keys move a slider as a user would; the other two are set directly.
        tool->slider(1)->setValue(red == 0 ? 1 : red - 1);
        tool->slider(1)->setFocus();
        QTest::keyClick(tool->slider(1), red == 0 ? Qt::Key_Left : Qt::Key_Right);
        tool->slider(2)->setValue(green);
        tool->slider(3)->setValue(blue);
        QCOMPARE(tool->box(9)->text(), text);
        QCOMPARE(tool->box(10)->text(), number);
        QCOMPARE(tool->valueLabel(15)->text(), QString::number(red));
        QCOMPARE(tool->valueLabel(16)->text(), QString::number(green));
        QCOMPARE(tool->valueLabel(17)->text(), QString::number(blue));
        QCOMPARE(tool->preview()->palette().color(QPalette::Window), QColor(red, green, blue));
    }

    // A press on the chart reads the chart's own pixel.
    void colourToolPicksFromItsChart() {
        window->showColourTool();
        ColourTool* tool = window->colourTool();
        const QImage chart = colourChart(QSize(247, 152));
        const auto find = [&chart](QColor wanted) {
            for (int y = 0; y < chart.height(); ++y)
                for (int x = 0; x < chart.width(); ++x)
                    if (chart.pixelColor(x, y) == wanted) return QPoint(x, y);
            return QPoint(-1, -1);
        };
        for (const QColor wanted : {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), QColor(Qt::white), QColor(Qt::black)}) {
            QVERIFY2(find(wanted).x() >= 0, qPrintable(wanted.name()));
        }
        QTest::mouseClick(tool->chart(), Qt::LeftButton, {}, find(QColor(0, 0, 255)));
        QCOMPARE(tool->box(1)->text(), QStringLiteral("00"));
        QCOMPARE(tool->box(2)->text(), QStringLiteral("00"));
        QCOMPARE(tool->box(3)->text(), QStringLiteral("FF"));
        QCOMPARE(tool->box(4)->text(), QStringLiteral("0"));
        QCOMPARE(tool->box(5)->text(), QStringLiteral("0"));
        QCOMPARE(tool->box(6)->text(), QStringLiteral("255"));
        QCOMPARE(tool->box(7)->text(), QStringLiteral("#0000FF"));
        QCOMPARE(tool->box(8)->text(), QStringLiteral("16711680"));
    }

    // Whole words in the HTML code, from the selection on and round to the
    // start, also while another page is in front; not found is told.
    void findSelectsEachWholeWordInTurn() {
        window->newPage();
        window->startLanguage(Language::Html);
        CodeEditor* html = window->editor(Language::Html);
        html->editorSetText(QStringLiteral("<表格 边框=1>\r\n<表格标题>表格</表格标题>\r\n</表格>\r\n"));
        dialogs->answer({Answer::Yes});
        dialogs->choose({});
        window->showFindWindow();
        FindWindow* find = window->findWindow();
        QCOMPARE(find->size(), QSize(364, 184));
        find->textBox()->setText(QStringLiteral("表格"));
        const auto selected = [html] { return html->selectedText(); };
        const QString text = html->editorText();
        const int firstByte = text.left(text.indexOf(QStringLiteral("表格"))).toUtf8().size();
        QTest::mouseClick(find->findChild<QPushButton*>(QStringLiteral("按钮1")), Qt::LeftButton);
        QCOMPARE(selected(), QStringLiteral("表格"));
        QCOMPARE(html->editorSelectionEnd(), firstByte + 6);
        QVERIFY(window->controls().designWindow->isHidden());
        // The next match skips 表格标题 (part of a longer word).
        QTest::keyClick(find->textBox(), Qt::Key_Return);
        const int second = text.left(text.indexOf(QStringLiteral(">表格<")) + 1).toUtf8().size();
        QCOMPARE(html->editorSelectionEnd(), second + 6);
        QTest::keyClick(find->textBox(), Qt::Key_Return);
        QTest::keyClick(find->textBox(), Qt::Key_Return);  // round to the start
        QCOMPARE(html->editorSelectionEnd(), firstByte + 6);
        // From another language's page the HTML page comes to the front.
        window->showProjectPage(Language::Css);
        QTest::keyClick(find->textBox(), Qt::Key_Return);
        QCOMPARE(window->controls().projectTabs->currentIndex(), 0);
        QCOMPARE(window->currentLanguage(), QStringLiteral("HTML"));
        // Not found.
        find->textBox()->setText(QStringLiteral("表"));
        QTest::keyClick(find->textBox(), Qt::Key_Return);
        QVERIFY(window->controls().infoPane->toPlainText().contains(QStringLiteral("没有找到：表")));
    }
};

int main(int argc, char** argv) {
    ToolsTest test;
    return qingwu::test::runTests(&test, argc, argv);
}

#include "tools_test.moc"
