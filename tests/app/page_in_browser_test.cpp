// Compiled pages judged by a real browser engine (the program's own
// QtWebEngine): a page with every kind, several of each, lands on its design
// boxes in the legacy page and in the standard page; the legacy page's
// encoding is the declared one; values with spaces survive; the radio
// buttons form one group. The standard page also passes html5lib and tidy.

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "app_test_support.h"
#include "designer/component_widgets.h"
#include "platform/browser_pane.h"
#include "model/property_table.h"
#include "project/compile_writer.h"
#include "page/page_generator.h"
#include "project/project_loader.h"
#include "text/codec.h"
#include "text/file_io.h"

using qingwu::Component;
using qingwu::ComponentKind;
using qingwu::ControlRef;
using qingwu::Mode;
using qingwu::PageModel;
using K = ComponentKind;

namespace {

// Forwards to the model so a record field can be set on the component placed by a nested place()
// call in one line; the fields are chosen by number, as the model numbers them.
void setField(PageModel& m, ControlRef ref, int field, std::string_view value) { m.setRecordField(ref, field, value); }

// Places a component of the given kind on the design box left, top, width, height and returns its
// reference, so a caller can set fields or contents on it next.
ControlRef place(PageModel& m, K kind, int left, int top, int width, int height, std::string_view caption = {}) {
    const ControlRef ref = m.placeComponent(kind, left, top, width, height);
    // An empty caption leaves whatever caption placeComponent gave the component, so a test that
    // wants no caption must clear it afterwards, as emptyValuesStayEmpty and
    // choiceCaptionsStayInTheirBlock do.
    if (!caption.empty()) m.component(ref)->caption = caption;
    return ref;
}

// Every kind, several of each, with Chinese captions, links and a 5 x 4 table.
PageModel everyKindPage(const QString& picture) {
    // The components total 2 labels, 4 buttons, 3 edit boxes, 3 radio buttons, 2 check boxes, 2
    // combo boxes, 2 text boxes, 2 picture boxes, 2 media players and 1 table, 23 in all, which is
    // checkBoxes' default count.
    PageModel m;
    m.settings.title = "每一种组件";
    // checkValuesAndGroup expects this colour on the body as rgb(240, 248, 255), the same colour
    // written in decimal.
    m.settings.backgroundColourAttribute = " 背景颜色=#F0F8FF";
    place(m, K::Label, 40, 10, 120, 25, "欢迎光临");
    setField(m, place(m, K::Label, 200, 10, 80, 25, "首页"), 10, "index.html");
    place(m, K::Button, 40, 50, 80, 28, "登录");
    // A caption with a space, checked later as the value of 按钮2's input.
    place(m, K::Button, 140, 50, 90, 28, "OK Go");
    // This third button gets field 10 set, and checkValuesAndGroup expects 按钮3's input to be of
    // type reset.
    setField(m, place(m, K::Button, 250, 50, 80, 28, "重来"), 10, "撤销按钮");
    setField(m, place(m, K::Button, 350, 50, 80, 28, "提交"), 10, "提交按钮");
    // The first edit box keeps the space in its content; the form must send it as 编辑框1=hello
    // world.
    m.component(place(m, K::EditBox, 40, 100, 160, 24))->content = "hello world";
    const ControlRef lines = place(m, K::EditBox, 220, 100, 200, 60);
    setField(m, lines, 8, "多行输入");
    // A CR LF break in the content; the browser must hold it as one line break with none after the
    // last line.
    m.component(lines)->content = "第一行\r\n第二行";
    // The third edit box has no content, so the form sends it with an empty value (编辑框3=).
    setField(m, place(m, K::EditBox, 440, 100, 120, 24), 8, "密码方式");
    place(m, K::RadioButton, 40, 180, 80, 20, "男");
    // Only the second radio button starts checked; the test reads the three as false, true, false
    // before a click changes them.
    m.component(place(m, K::RadioButton, 130, 180, 80, 20, "女"))->checked = true;
    place(m, K::RadioButton, 220, 180, 80, 20, "保密");
    // Only this first check box is ticked, so it alone appears in the form data, sent under its
    // caption.
    m.component(place(m, K::CheckBox, 40, 210, 90, 20, "已读"))->checked = true;
    place(m, K::CheckBox, 140, 210, 90, 20, "记住我");
    // One combo item with a space in it; the page must keep the space in both the option text and
    // its value.
    setField(m, place(m, K::ComboBox, 40, 240, 120, 24), 8, "项目 一");
    // A comma-separated list; its first item is the one the form sends for 组合框2.
    setField(m, place(m, K::ComboBox, 180, 240, 100, 24), 8, "北京,上海,广州");
    m.component(place(m, K::TextBox, 40, 280, 150, 50))->content = "你好\r\n世界";
    m.component(place(m, K::TextBox, 210, 280, 150, 50))->content = "第二个文本框";
    // Both picture boxes point field 9 at the same generated 64 x 48 picture; the second also gets
    // field 10 set.
    setField(m, place(m, K::PictureBox, 40, 350, 64, 48), 9, picture.toStdString());
    const ControlRef linked = place(m, K::PictureBox, 120, 350, 64, 48);
    setField(m, linked, 9, picture.toStdString());
    setField(m, linked, 10, "b.html");
    place(m, K::MediaPlayer, 200, 350, 200, 120);
    place(m, K::MediaPlayer, 420, 350, 160, 90);
    const ControlRef table = place(m, K::Table, 40, 500, 320, 160);
    Component* t = m.component(table);
    t->rowCount = 5;
    t->columnCount = 4;
    // Fills all 5 x 4 cells, each with its row and column digits, e.g. row 2 column 3 gets 格23.
    for (int r = 0; r < 5; ++r)
        for (int k = 0; k < 4; ++k) t->setCell(r, k, "格" + std::to_string(r) + std::to_string(k));
    return m;
}

// Which element stands for a component's box: the control itself where
// the page sizes the control, the positioned block where it sizes that.
QString boxSelector(K kind) {
    // An empty selector makes the check script measure the block itself as the control, e.g. for
    // labels, radio buttons and check boxes.
    switch (kind) {
        // A single-line edit box becomes an input and a multi-line one a textarea, so either
        // element is accepted.
        case K::EditBox: return QStringLiteral("input,textarea");
        case K::Button: return QStringLiteral("input");
        case K::ComboBox: return QStringLiteral("select");
        case K::PictureBox: return QStringLiteral("img");
        case K::MediaPlayer: return QStringLiteral("embed,video");
        case K::Table: return QStringLiteral("table");
        default: return {};  // the block itself
    }
}

QString elementId(const Component& c) {
    // Tables are looked up by the id tableElementId builds from their tag; every other kind by its
    // key, such as 编辑框1.
    return QString::fromStdString(c.kind == K::Table ? qingwu::tableElementId(c.tag) : c.key());
}

class PageInBrowserTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // One view, made in initTestCase, loads every page; phoneViewShowsTheWholeDesign swaps in the
    // pane's own view for a while and puts this one back.
    QWebEngineView* view = nullptr;

    // Makes the 64 x 48 picture only the first time in the temporary folder and returns its path
    // every time after.
    QString picture() {
        const QString path = dir.filePath(QStringLiteral("图.png"));
        if (!QFile::exists(path)) {
            QImage image(64, 48, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            image.save(path);
        }
        return path;
    }

    void writePage(const QString& name, const std::string& page, bool standard) {
        // The standard page is written as it comes; the legacy page is first run through
        // encodeFileText, and the browser then expects GB18030 for it instead of UTF-8.
        const std::string bytes = standard ? page : qingwu::encodeFileText(page).bytes;
        QVERIFY(qingwu::writeFileAtomically(dir.filePath(name).toStdString(), bytes).ok);
    }

    // Loads the file by its local URL and fails the test if loadPage reports failure.
    void load(const QString& name) { QVERIFY(qingwu::test::loadPage(view, QUrl::fromLocalFile(dir.filePath(name)))); }

    // Runs the script in the current page and returns its result as JSON, which is how each check
    // reads the page.
    QJsonValue evaluate(const QString& script) { return qingwu::test::evaluateInPage(view->page(), script); }

    // The box of every component, as the browser lays it out: its block and
    // the control in it each cover the designed box within 1 px, and the
    // text inside fits (nothing spills over the block's edges).
    void checkBoxes(const PageModel& m, int expected = 23) {
        // Mismatches are gathered for every component so one failure lists them all instead of
        // stopping at the first.
        QStringList wrong;
        int checked = 0;
        for (K kind : qingwu::allKinds()) {
            for (const Component& c : m.components(kind)) {
                // The script returns null when the block or its control is missing; otherwise it
                // returns the block's box, the control's box, and how far the content overflows
                // the block in width and height.
                const QString script = QStringLiteral(
                    "(() => { let d = document.getElementById('%1'); if (!d) return null;"
                    " let e = '%2' ? d.querySelector('%2') : d; if (!e) return null;"
                    " let box = x => { let r = x.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; };"
                    " return [box(d), box(e), [d.scrollWidth - d.clientWidth, d.scrollHeight - d.clientHeight]]; })()")
                                           .arg(elementId(c), boxSelector(kind));
                const QJsonArray boxes = evaluate(script).toArray();
                const QString what = elementId(c);
                // A null result has no array, so size 0 lands here and the component is reported,
                // not measured.
                if (boxes.size() != 3) {
                    wrong << what + QStringLiteral(" has no element");
                    continue;
                }
                // The design box in the same order the script reports a box: left, top, width,
                // height.
                const double design[] = {double(c.left), double(c.top), double(c.width), double(c.height)};
                const char* parts[] = {"block", "control"};
                for (int b = 0; b < 2; ++b) {
                    const QJsonArray box = boxes.at(b).toArray();
                    for (int i = 0; i < 4; ++i) {
                        // Allows 1 px either way; a block at 40.5 against a designed 40 passes,
                        // one at 41.5 fails.
                        if (std::abs(box.at(i).toDouble() - design[i]) <= 1.0) continue;
                        wrong << QStringLiteral("%1 %2: %3 in the browser, [%4,%5,%6,%7] designed")
                                     .arg(what, QLatin1String(parts[b]),
                                          QString::fromUtf8(QJsonDocument(box).toJson(QJsonDocument::Compact)))
                                     .arg(c.left)
                                     .arg(c.top)
                                     .arg(c.width)
                                     .arg(c.height);
                        // Stops at the first wrong coordinate, so each block or control is
                        // reported at most once with its whole box.
                        break;
                    }
                }
                const QJsonArray spill = boxes.at(2).toArray();
                // Overflow of more than 1 px in either direction counts as text spilling out of
                // the block.
                if (spill.at(0).toDouble() > 1 || spill.at(1).toDouble() > 1)
                    wrong << QStringLiteral("%1: its content spills %2 x %3 px over its block")
                                 .arg(what)
                                 .arg(spill.at(0).toDouble())
                                 .arg(spill.at(1).toDouble());
                // Counts components that were measured, found or not wrong, so a component missing
                // from the model or the page shows in the final count.
                ++checked;
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        // The count ensures every component of the model was found; a page missing one would fail
        // even with no mismatch reported.
        QCOMPARE(checked, expected);
    }

    // What the user designed and typed reaches the page.
    void checkValuesAndGroup() {
        // These ids are those of everyKindPage, so this check only holds after that page is
        // loaded.
        QCOMPARE(evaluate(QStringLiteral("document.querySelector('#编辑框1 input').value")).toString(),
                 QStringLiteral("hello world"));
        QCOMPARE(evaluate(QStringLiteral("document.querySelector('#按钮2 input').value")).toString(),
                 QStringLiteral("OK Go"));
        // A multi-line box holds its lines and no line break after them.
        QCOMPARE(evaluate(QStringLiteral("document.querySelector('#编辑框2 textarea').value")).toString(),
                 QStringLiteral("第一行\n第二行"));
        QCOMPARE(evaluate(QStringLiteral("document.querySelector('#按钮3 input').type")).toString(),
                 QStringLiteral("reset"));
        // Each option as trimmed text, a bar, then its value; the single item must have the same
        // text and value, space kept.
        QCOMPARE(evaluate(QStringLiteral("[...document.querySelectorAll('#组合框1 option')].map(o => o.text.trim() + '|' + o.value)"))
                     .toArray()
                     .toVariantList(),
                 QVariantList{QStringLiteral("项目 一|项目 一")});
        // Every radio button must share the one name 单选组, with only the second checked, as
        // designed.
        QCOMPARE(evaluate(QStringLiteral("[...document.querySelectorAll('input[type=radio]')].map(r => r.name + r.checked)"))
                     .toArray()
                     .toVariantList(),
                 (QVariantList{QStringLiteral("单选组false"), QStringLiteral("单选组true"), QStringLiteral("单选组false")}));
        // A click on a caption ticks its box and, in one group, clears the others.
        evaluate(QStringLiteral("document.querySelector('#单选框3 label').click()"));
        QCOMPARE(evaluate(QStringLiteral("[...document.querySelectorAll('input[type=radio]')].map(r => r.checked)"))
                     .toArray()
                     .toVariantList(),
                 (QVariantList{false, false, true}));
        QCOMPARE(evaluate(QStringLiteral("document.querySelector('#选择框2 label').textContent")).toString(),
                 QStringLiteral("记住我"));
        // The body's computed colour proves the page applied the designed background colour.
        QCOMPARE(evaluate(QStringLiteral("getComputedStyle(document.body).backgroundColor")).toString(),
                 QStringLiteral("rgb(240, 248, 255)"));
        // One form holds every control, so the submit button sends what the
        // user typed and chose, each under its component's name.
        QCOMPARE(evaluate(QStringLiteral("document.forms.length")).toInt(), 1);
        QVERIFY(evaluate(QStringLiteral("document.forms[0].contains(document.querySelector('input[type=submit]'))")).toBool());
        // Sorted name=value pairs of what the form would send, line breaks shown as a bar; after
        // the click the radio group sends 保密, and buttons, text boxes and the unticked check box
        // send nothing.
        QCOMPARE(evaluate(QStringLiteral("[...new FormData(document.forms[0]).entries()]"
                                         ".map(e => e[0] + '=' + e[1].replace(/\\r?\\n/g, '|')).sort()"))
                     .toArray()
                     .toVariantList(),
                 (QVariantList{QStringLiteral("单选组=保密"), QStringLiteral("组合框1=项目 一"), QStringLiteral("组合框2=北京"),
                               QStringLiteral("编辑框1=hello world"), QStringLiteral("编辑框2=第一行|第二行"),
                               QStringLiteral("编辑框3="), QStringLiteral("选择框1=已读")}));
    }

    // Both modes, legacy and standard.
    static void addModeAndOutputRows() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<bool>("standard");
        // Each row combines mode (Chinese or English) with output (legacy or standard), so four
        // rows cover every pair.
        QTest::newRow("中文模式") << true << false;
        QTest::newRow("英文模式") << false << false;
        QTest::newRow("中文模式, standard") << true << true;
        QTest::newRow("英文模式, standard") << false << true;
    }

    // Runs a checker program on the standard page; its complaints, if any.
    QString complaintsOf(const QString& program, const QStringList& arguments) {
        QProcess process;
        // The checker's output and errors are its complaints; an empty, trimmed result means it
        // found nothing.
        process.start(program, arguments);
        // Waits up to 60 seconds; a checker that hangs or fails to start yields this message,
        // which fails the comparison with an empty string.
        if (!process.waitForFinished(60000)) return program + QStringLiteral(" did not finish");
        return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError()).trimmed();
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        // Shown at 900 x 700 so the pages are laid out at a real size before boxes are measured.
        view = new QWebEngineView;
        view->resize(900, 700);
        view->show();
    }

    // The pane's view, used in one test, is never deleted here: that test restores this view
    // first.
    void cleanupTestCase() { delete view; }

    // The page of every kind in both modes, legacy and standard.
    void everyKindLandsOnTheDesign_data() {
        addModeAndOutputRows();
    }

    void everyKindLandsOnTheDesign() {
        QFETCH(bool, chinese);
        QFETCH(bool, standard);
        // The same page of every kind for each row, compiled in the row's mode and output.
        const PageModel m = everyKindPage(picture());
        const Mode mode = chinese ? Mode::Chinese : Mode::English;
        const std::string code = qingwu::generatePageCode(m, mode, m.settings);
        // The standard page with its viewport line (the design's width).
        const std::string page = qingwu::compiledPage(mode, code, standard, 600);
        // The 0/1 flags of mode and output name the file, e.g. 每种11.html for Chinese standard, so
        // rows never share a file.
        const QString name = QStringLiteral("每种%1%2.html").arg(int(chinese)).arg(int(standard));
        writePage(name, page, standard);
        load(name);
        // The legacy page must be read as GB18030 and the standard one as UTF-8, each the encoding
        // it was written in.
        QCOMPARE(evaluate(QStringLiteral("document.characterSet")).toString(),
                 standard ? QStringLiteral("UTF-8") : QStringLiteral("GB18030"));
        if (standard) {
            // The design width 600 passed to compiledPage must appear as the page's viewport
            // width.
            QVERIFY(page.find("<meta name=\"viewport\" content=\"width=600\">") != std::string::npos);
            // CSS1Compat means the browser laid out the standard page in standards mode, not
            // quirks mode.
            QCOMPARE(evaluate(QStringLiteral("document.compatMode")).toString(), QStringLiteral("CSS1Compat"));
        }
        // Boxes are checked before checkValuesAndGroup, whose click changes the radio buttons.
        checkBoxes(m);
        checkValuesAndGroup();
        if (!standard) return;

        const QString file = dir.filePath(name);
        // With strict=False html5lib collects parse errors instead of raising; the script prints
        // one per line, and any printed line fails the test.
        QCOMPARE(complaintsOf(QStringLiteral("/usr/bin/python3"),
                              {QStringLiteral("-c"),
                               QStringLiteral("import html5lib, sys\n"
                                              "p = html5lib.HTMLParser(strict=False)\n"
                                              "p.parse(open(sys.argv[1], 'rb').read())\n"
                                              "for pos, code, data in p.errors: print(pos, code, data)\n"),
                               file}),
                 QString());
        // tidy with -e reports only errors and warnings and -q drops its summary, so a clean page
        // prints nothing.
        QCOMPARE(complaintsOf(QStringLiteral("tidy"), {QStringLiteral("-e"), QStringLiteral("-q"), file}), QString());
    }

    // Every shipped example in both modes, legacy and standard: each
    // component where its design puts it.
    void examplesLandOnTheirDesign_data() {
        QTest::addColumn<QString>("example");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<bool>("standard");
        const QDir examples(QStringLiteral(QINGWU_EXAMPLES_DIR));
        // Each example file gets four rows: bit 1 of the combination picks Chinese mode, bit 2 the
        // standard output, e.g. 3 is Chinese standard.
        for (const QString& name : examples.entryList({QStringLiteral("*.汀HTML")}, QDir::Files, QDir::Name))
            for (int combination = 0; combination < 4; ++combination)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2%3").arg(name).arg(QString::fromUtf8(combination & 1 ? "中文" : "英文"), QString::fromUtf8(combination & 2 ? " standard" : ""))))
                    << examples.filePath(name) << bool(combination & 1) << bool(combination & 2);
    }

    void examplesLandOnTheirDesign() {
        QFETCH(QString, example);
        QFETCH(bool, chinese);
        QFETCH(bool, standard);
        // The pictures and sounds the examples name, beside the page.
        for (const char* folder : {"图片", "声音"}) {
            const QString from = QFileInfo(example).dir().filePath(QString::fromUtf8(folder));
            QDir().mkpath(dir.filePath(QString::fromUtf8(folder)));
            for (const QString& file : QDir(from).entryList(QDir::Files))
                QFile::copy(QDir(from).filePath(file), dir.filePath(QString::fromUtf8(folder) + u'/' + file));
        }
        PageModel m;
        const qingwu::LoadResult loaded = qingwu::loadProjectFile(m, example.toStdString());
        // A project that fails to load stops the row with the loader's own error text.
        QVERIFY2(loaded.ok, loaded.error.c_str());
        const Mode mode = chinese ? Mode::Chinese : Mode::English;
        const std::string page =
            qingwu::compiledPage(mode, qingwu::generatePageCode(m, mode, m.settings), standard, m.settings.width);
        writePage(QStringLiteral("例程.html"), page, standard);
        load(QStringLiteral("例程.html"));
        // Every component of the example must be found and measured, so the expected count is the
        // model's component count.
        checkBoxes(m, int(m.componentCount()));
        // Every radio button and check box says what it stands for: it
        // sends the caption it shows.
        const QJsonArray choices = evaluate(QStringLiteral(
            "[...document.querySelectorAll('input[type=radio],input[type=checkbox]')]"
            ".map(i => [i.value, i.closest('label').textContent.trim()])")).toArray();
        for (const QJsonValue& choice : choices) {
            const QString value = choice.toArray().at(0).toString();
            // A choice's value must be non-empty and equal its label's trimmed text; a failure
            // prints the value and caption pair.
            QVERIFY2(!value.isEmpty() && value == choice.toArray().at(1).toString(),
                     qPrintable(QString::fromUtf8(QJsonDocument(choice.toArray()).toJson(QJsonDocument::Compact))));
        }

        // With a submit button, the form sends every edit box, combo box and
        // ticked check box under its key (the sign-up example's fields).
        if (evaluate(QStringLiteral("document.forms.length")).toInt() == 0) return;
        const QStringList sent =
            evaluate(QStringLiteral("[...new FormData(document.forms[0]).keys()]")).toVariant().toStringList();
        for (K kind : {K::EditBox, K::ComboBox, K::CheckBox}) {
            for (const Component& c : m.components(kind)) {
                // An unticked check box is left out because a browser never sends one.
                if (kind == K::CheckBox && !c.checked) continue;
                QVERIFY2(sent.contains(QString::fromStdString(c.key())),
                         qPrintable(QString::fromStdString(c.key()) + QStringLiteral(" is not sent: ") + sent.join(u',')));
            }
        }
    }

    // The browser pane's phone view shows the standard page as a phone
    // does: 390 px wide, laid out at the design's width (its viewport
    // line), so the whole design shows scaled and nothing scrolls sideways;
    // a page without a viewport line is laid out 980 px wide.
    void phoneViewShowsTheWholeDesign() {
        const PageModel m = everyKindPage(picture());
        // Design width 600; the phone view must zoom it to 390 / 600 = 0.65 so the whole width
        // shows.
        const int designWidth = 600;
        const std::string page = qingwu::compiledPage(
            Mode::Chinese, qingwu::generatePageCode(m, Mode::Chinese, m.settings), true, designWidth);
        qingwu::app::BrowserPane pane;
        pane.resize(900, 700);
        pane.show();
        pane.setPhoneView(true);
        QVERIFY(pane.view());
        // Other tests use the member view, so the desktop view is kept here and put back at the
        // end of the test.
        QWebEngineView* desktop = view;
        view = pane.view();
        auto showAndWait = [&](const QByteArray& bytes) {
            // The spy is made before showPage so a load that finishes quickly is not missed; each
            // show must finish within 20 seconds.
            QSignalSpy loaded(view, &QWebEngineView::loadFinished);
            QVERIFY(pane.showPage(bytes, QUrl::fromLocalFile(dir.filePath(QStringLiteral("手机.html")))));
            QVERIFY(loaded.wait(20000));
        };
        showAndWait(QByteArray::fromStdString(page));
        // The zoom may be applied after loading, so this polls up to 10 seconds until it is within
        // 0.01 of 0.65.
        QVERIFY(QTest::qWaitFor([&] { return std::abs(view->zoomFactor() - 390.0 / designWidth) < 0.01; }, 10000));
        QCOMPARE(view->width(), qingwu::app::BrowserPane::kPhoneWidth);
        const int layoutWidth = evaluate(QStringLiteral("document.documentElement.clientWidth")).toInt();
        const int scrollWidth = evaluate(QStringLiteral("document.documentElement.scrollWidth")).toInt();
        // The right edge of the rightmost element with an id, the element farthest to the right,
        // which must lie within the layout width.
        const int rightmost = evaluate(QStringLiteral("Math.max(...[...document.querySelectorAll('body [id]')]"
                                                      ".map(e => e.getBoundingClientRect().right))"))
                                  .toInt();
        // The page must be laid out at the design's 600 px, within 1 px, not at the phone's width.
        QVERIFY2(std::abs(layoutWidth - designWidth) <= 1, qPrintable(QString::number(layoutWidth)));
        QVERIFY2(scrollWidth <= layoutWidth, qPrintable(QStringLiteral("%1 for %2").arg(scrollWidth).arg(layoutWidth)));
        QVERIFY2(rightmost <= layoutWidth, qPrintable(QString::number(rightmost)));

        // With no viewport line the layout width is 980, so the expected zoom is 390 / 980, about
        // 0.398.
        showAndWait(QByteArrayLiteral("<p>no viewport</p>"));
        QVERIFY(QTest::qWaitFor([&] { return std::abs(view->zoomFactor() - 390.0 / 980) < 0.01; }, 10000));

        // Leaving phone view must reset the zoom to exactly 1 and widen the view again; the width
        // may change after an event, hence QTRY_VERIFY.
        pane.setPhoneView(false);
        QCOMPARE(view->zoomFactor(), 1.0);
        QTRY_VERIFY(view->width() > qingwu::app::BrowserPane::kPhoneWidth);
        // Restored before the pane, and its view with it, goes out of scope.
        view = desktop;
    }

    // What was placed last lies on top, in the browser as on the design
    // window, whatever the kinds: a label over a button, a button over a
    // label, in both modes and outputs.
    void laterComponentsLieOnTop_data() { addModeAndOutputRows(); }
    void laterComponentsLieOnTop() {
        QFETCH(bool, chinese);
        QFETCH(bool, standard);
        PageModel m;
        // The first button (20, 20, 120 x 40) is overlapped by the label placed next; the point
        // (50, 38) lies in both.
        place(m, K::Button, 20, 20, 120, 40, "下面的按钮");
        place(m, K::Label, 40, 30, 120, 20, "上面的标签");
        // Here the label comes first and the button at (240, 30) lies on it; the point (250, 38)
        // lies in both.
        place(m, K::Label, 220, 20, 120, 40, "下面的标签");
        place(m, K::Button, 240, 30, 120, 20, "上面的按钮");
        const Mode mode = chinese ? Mode::Chinese : Mode::English;
        const std::string page = qingwu::compiledPage(mode, qingwu::generatePageCode(m, mode, m.settings), standard);
        const QString name = QStringLiteral("层次%1%2.html").arg(int(chinese)).arg(int(standard));
        writePage(name, page, standard);
        load(name);
        // closest('[id]') climbs from the hit element to its component's block, so the id names
        // the component on top.
        QCOMPARE(evaluate(QStringLiteral("document.elementFromPoint(50, 38).closest('[id]').id")).toString(),
                 QStringLiteral("标签1"));
        QCOMPARE(evaluate(QStringLiteral("document.elementFromPoint(250, 38).closest('[id]').id")).toString(),
                 QStringLiteral("按钮2"));
    }

    // Captions the translator once rewrote: full-width punctuation, text
    // shaped like a style rule, "<", value words, quotes and "&". Each shows
    // as typed on a button and on a label, in both modes, legacy and
    // standard.
    void trickyCaptionsShowAsTyped_data() {
        addModeAndOutputRows();
    }

    void trickyCaptionsShowAsTyped() {
        QFETCH(bool, chinese);
        QFETCH(bool, standard);
        // 22 captions, each placed on a button and a label 30 px lower than the one before, so the
        // last row starts at 640.
        const char* captions[] = {"你好，世界！", "价格：￥100", "★☆", "“确定”", "价格：100元；数量：2件",
                                  "Note: one; two", "1 < 2", "x <= y", "x > y", "普通按钮", "提交按钮",
                                  "撤销按钮", "真", "假", "是", "否", "宽度", "左边", "say \"hi\"", "a & b",
                                  "OK Go", "项目 一"};
        PageModel m;
        int top = 10;
        for (const char* caption : captions) {
            place(m, K::Button, 10, top, 200, 24, caption);
            place(m, K::Label, 230, top, 300, 24, caption);
            top += 30;
        }
        const Mode mode = chinese ? Mode::Chinese : Mode::English;
        const std::string page = qingwu::compiledPage(mode, qingwu::generatePageCode(m, mode, m.settings), standard);
        const QString name = QStringLiteral("难题%1%2.html").arg(int(chinese)).arg(int(standard));
        // Written with pageFileBytes instead of writePage, so the bytes and encoding are whatever
        // that function picks for the page.
        QVERIFY(qingwu::writeFileAtomically(dir.filePath(name).toStdString(), qingwu::pageFileBytes(page)).ok);
        load(name);
        // Components are numbered in placing order, so caption i is on 按钮(i+1) and 标签(i+1).
        for (size_t i = 0; i < std::size(captions); ++i) {
            const QString n = QString::number(i + 1);
            const QString typed = QString::fromUtf8(captions[i]);
            QCOMPARE(evaluate(QStringLiteral("document.querySelector('#按钮%1 input').value").arg(n)).toString(), typed);
            QCOMPARE(evaluate(QStringLiteral("document.getElementById('标签%1').textContent.trim()").arg(n)).toString(),
                     typed);
        }
    }

    // What a user types in the grid reaches the browser as typed, whatever
    // it holds: each value in every place that takes one, in both modes,
    // legacy and standard. Nothing becomes markup: the page has as many
    // elements as the same page with a plain value, and no script.
    void typedValuesShowAsTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<bool>("standard");
        // Each value runs in all four mode and output combinations, named by the value and the
        // combination, as in the examples' rows.
        const char* values[] = {"x<y", "<表格>", "&amp;", "<script>alert(1)</script>", "＜表格＞", "a\"b", "1 & 2",
                                "＜／标签＞<b>", "&#65308;"};
        for (const char* value : values)
            for (int combination = 0; combination < 4; ++combination)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2%3")
                                             .arg(QString::fromUtf8(value), QString::fromUtf8(combination & 1 ? "中文" : "英文"),
                                                  QString::fromUtf8(combination & 2 ? " standard" : ""))))
                    << QString::fromUtf8(value) << bool(combination & 1) << bool(combination & 2);
    }

    void typedValuesShowAsTyped() {
        QFETCH(QString, typed);
        QFETCH(bool, chinese);
        QFETCH(bool, standard);
        const Mode mode = chinese ? Mode::Chinese : Mode::English;
        // Every place that takes a typed value, each holding `value`.
        auto pageHolding = [&](const std::string& value) {
            PageModel m;
            m.settings.title = value;
            place(m, K::Label, 10, 10, 200, 24, value);
            place(m, K::Button, 10, 40, 200, 24, value);
            place(m, K::RadioButton, 10, 70, 200, 20, value);
            place(m, K::CheckBox, 10, 100, 200, 20, value);
            m.component(place(m, K::EditBox, 10, 130, 200, 24))->content = value;
            m.component(place(m, K::TextBox, 10, 160, 200, 40))->content = value;
            setField(m, place(m, K::ComboBox, 10, 210, 200, 24), 8, value);
            setField(m, place(m, K::PictureBox, 10, 240, 64, 48), 8, value);
            const ControlRef table = place(m, K::Table, 10, 300, 200, 40);
            m.component(table)->rowCount = 1;
            m.component(table)->columnCount = 1;
            m.component(table)->setCell(0, 0, value);
            return qingwu::compiledPage(mode, qingwu::generatePageCode(m, mode, m.settings), standard);
        };
        const QString plainName = QStringLiteral("平常%1%2.html").arg(int(chinese)).arg(int(standard));
        QVERIFY(qingwu::writeFileAtomically(dir.filePath(plainName).toStdString(),
                                            qingwu::pageFileBytes(pageHolding("plain"))).ok);
        load(plainName);
        // The element count of the page holding plain; a typed value that turned into markup would
        // change this count.
        const int plainElements = evaluate(QStringLiteral("document.querySelectorAll('*').length")).toInt();

        const QString name = QStringLiteral("键入%1%2.html").arg(int(chinese)).arg(int(standard));
        QVERIFY(qingwu::writeFileAtomically(dir.filePath(name).toStdString(),
                                            qingwu::pageFileBytes(pageHolding(typed.toStdString()))).ok);
        load(name);
        // Same element count and no script element: no value became a tag, not even the script
        // value.
        QCOMPARE(evaluate(QStringLiteral("document.querySelectorAll('*').length")).toInt(), plainElements);
        QCOMPARE(evaluate(QStringLiteral("document.scripts.length")).toInt(), 0);
        // Each place a typed value shows, with the script reading it back as the browser decoded
        // it; every one must equal typed.
        const std::pair<const char*, const char*> places[] = {
            {"title", "document.title"},
            {"label", "document.getElementById('标签1').textContent.trim()"},
            {"button", "document.querySelector('#按钮1 input').value"},
            {"radio caption", "document.querySelector('#单选框1 label').textContent"},
            {"radio value", "document.querySelector('#单选框1 input').value"},
            {"check box value", "document.querySelector('#选择框1 input').value"},
            {"edit box", "document.querySelector('#编辑框1 input').value"},
            {"text box", "document.getElementById('文本框1').textContent.trim()"},
            {"combo item", "document.querySelector('#组合框1 option').textContent.trim()"},
            {"combo value", "document.querySelector('#组合框1 option').value"},
            {"picture alt", "document.querySelector('#图片框1 img').alt"},
            {"table cell", "document.querySelector('#高级表格1 td').textContent"},
        };
        QStringList wrong;
        for (const auto& [where, script] : places) {
            const QString shown = evaluate(QString::fromUtf8(script)).toString();
            // All places are read before failing, so a failure lists every place that shows the
            // value wrongly.
            if (shown != typed) wrong << QStringLiteral("%1 shows %2").arg(QString::fromUtf8(where), shown);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // An empty caption, value or alt text is one empty value: the button
    // keeps its size and the picture its source.
    void emptyValuesStayEmpty_data() { addModeAndOutputRows(); }
    void emptyValuesStayEmpty() {
        QFETCH(bool, chinese);
        QFETCH(bool, standard);
        PageModel m;
        // The button's caption is cleared after placing, since place() leaves an empty caption
        // untouched.
        m.component(place(m, K::Button, 10, 10, 120, 30))->caption.clear();
        const ControlRef pictureBox = place(m, K::PictureBox, 10, 60, 64, 48);
        setField(m, pictureBox, 8, "");
        setField(m, pictureBox, 9, picture().toStdString());
        const Mode mode = chinese ? Mode::Chinese : Mode::English;
        const std::string page = qingwu::compiledPage(mode, qingwu::generatePageCode(m, mode, m.settings), standard);
        const QString name = QStringLiteral("空%1%2.html").arg(int(chinese)).arg(int(standard));
        writePage(name, page, standard);
        load(name);
        QCOMPARE(evaluate(QStringLiteral("document.querySelector('#按钮1 input').value")).toString(), QString());
        // An empty caption must not shrink the button: its input stays the designed 120 px wide.
        QCOMPARE(evaluate(QStringLiteral("document.querySelector('#按钮1 input').getBoundingClientRect().width")).toInt(), 120);
        QCOMPARE(evaluate(QStringLiteral("document.querySelector('#图片框1 img').alt")).toString(), QString());
        QVERIFY(evaluate(QStringLiteral("document.querySelector('#图片框1 img').src")).toString().endsWith(QStringLiteral(".png")));
        // A natural width of 64 proves the picture actually loaded, not just that its source ends
        // in .png.
        QCOMPARE(evaluate(QStringLiteral("document.querySelector('#图片框1 img').naturalWidth")).toInt(), 64);
    }

    // A table's rows and columns keep the sizes the design window draws,
    // empty or not: each cell's box, from the table's corner, in the page
    // and on the design window's own table widget. A line break typed in a
    // cell is one in the page.
    void tableCellsKeepTheirDesignedSizes_data() { addModeAndOutputRows(); }
    void tableCellsKeepTheirDesignedSizes() {
        QFETCH(bool, chinese);
        QFETCH(bool, standard);
        struct Shape {
            int width, height, rows, columns, border, spacing;
        };
        // Width, height, rows, columns, border and spacing per table, including a zero border and
        // spacing and a height of 61 that three or two rows divide unevenly.
        const Shape shapes[] = {{300, 100, 3, 3, 1, 1}, {250, 130, 4, 2, 3, 4}, {120, 61, 2, 5, 0, 0}, {200, 90, 1, 2, 1, 1}};
        PageModel m;
        int top = 10;
        for (const Shape& shape : shapes) {
            const ControlRef ref = place(m, K::Table, 10, top, shape.width, shape.height);
            Component* t = m.component(ref);
            t->rowCount = shape.rows;
            t->columnCount = shape.columns;
            for (int k = 0; k < shape.columns; ++k) t->setCell(0, k, "格" + std::to_string(k));
            setField(m, ref, 11, std::to_string(shape.border));
            setField(m, ref, 12, std::to_string(shape.spacing));
            // Each table goes 20 px below the one before, so no two overlap.
            top += shape.height + 20;
        }
        // The last table (200 x 90, one row of two) gets a CR LF break in its second cell.
        const Component& broken = m.components(K::Table).back();
        m.component(broken.handle)->setCell(0, 1, "上\r\n下");
        const Mode mode = chinese ? Mode::Chinese : Mode::English;
        const std::string page = qingwu::compiledPage(mode, qingwu::generatePageCode(m, mode, m.settings), standard);
        const QString name = QStringLiteral("表格%1%2.html").arg(int(chinese)).arg(int(standard));
        writePage(name, page, standard);
        load(name);
        // innerText of the second cell must show the break as one line break.
        QCOMPARE(evaluate(QStringLiteral("document.querySelector('#%1 td:nth-child(2)').innerText").arg(elementId(broken)))
                     .toString(),
                 QStringLiteral("上\n下"));

        QWidget surface;
        surface.resize(600, 600);
        QStringList wrong;
        for (const Component& c : m.components(K::Table)) {
            // Builds the design window's own widget for each table, with its geometry and
            // contents, to compare cell by cell against the browser.
            QWidget* widget = qingwu::app::createComponentWidget(c, &surface);
            qingwu::app::showGeometry(widget, c);
            qingwu::app::showContents(widget, c, m.findRecord(K::Table, c.handle));
            surface.show();
            widget->ensurePolished();
            auto* design = qobject_cast<QTableWidget*>(widget);
            QVERIFY(design);
            // Lets the widget lay out before its item rectangles are read.
            QCoreApplication::processEvents();
            // Each cell's box relative to the table's top-left corner, in row-major order, so cell
            // r, k sits at index r * columns + k.
            const QJsonArray cells =
                evaluate(QStringLiteral("(() => { let t = document.querySelector('#%1 table').getBoundingClientRect();"
                                        " return [...document.querySelectorAll('#%1 td')].map(d => { let r ="
                                        " d.getBoundingClientRect(); return [r.left - t.left, r.top - t.top, r.width,"
                                        " r.height]; }); })()")
                             .arg(elementId(c)))
                    .toArray();
            QCOMPARE(cells.size(), c.rowCount * c.columnCount);
            // The spacing is read back from the table's record to know how much of each drawn
            // section lies before the cell.
            const int spacing = std::stoi(std::string(qingwu::recordValue(m.findRecord(K::Table, c.handle), K::Table, "spacing")));
            for (int r = 0; r < c.rowCount; ++r) {
                for (int k = 0; k < c.columnCount; ++k) {
                    // The item's section less the spacing before the cell.
                    QRect drawn = design->visualItemRect(design->item(r, k)).adjusted(spacing, spacing, 0, 0);
                    // Item rectangles are in viewport coordinates; moving them by the viewport's
                    // offset in the widget makes them relative to the widget's corner, like the
                    // browser's table corner.
                    drawn.translate(design->viewport()->mapTo(design, QPoint(0, 0)));
                    const QJsonArray box = cells.at(r * c.columnCount + k).toArray();
                    const double expected[] = {double(drawn.x()), double(drawn.y()), double(drawn.width()),
                                               double(drawn.height())};
                    for (int i = 0; i < 4; ++i) {
                        // The same 1 px tolerance as checkBoxes, reporting each cell at most once.
                        if (std::abs(box.at(i).toDouble() - expected[i]) <= 1.0) continue;
                        wrong << QStringLiteral("%1 cell %2,%3: %4 in the browser, [%5,%6,%7,%8] designed")
                                     .arg(elementId(c))
                                     .arg(r)
                                     .arg(k)
                                     .arg(QString::fromUtf8(QJsonDocument(box).toJson(QJsonDocument::Compact)))
                                     .arg(drawn.x())
                                     .arg(drawn.y())
                                     .arg(drawn.width())
                                     .arg(drawn.height());
                        break;
                    }
                }
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // A radio button's or check box's caption stays on its one line inside
    // its block, cut off at the edge as the design window draws it, and a
    // box without a caption sends its key.
    void choiceCaptionsStayInTheirBlock_data() { addModeAndOutputRows(); }
    void choiceCaptionsStayInTheirBlock() {
        QFETCH(bool, chinese);
        QFETCH(bool, standard);
        PageModel m;
        // A caption far wider than its 60 px block, which must be cut off and stay on one line.
        place(m, K::RadioButton, 10, 10, 60, 22, "一个很长很长很长的单选框标题");
        place(m, K::RadioButton, 10, 40, 22, 22);
        // The caption is cleared after placing, so this radio button has none and must send its
        // key 单选框2.
        m.component(m.components(K::RadioButton).back().handle)->caption.clear();
        m.component(place(m, K::CheckBox, 10, 70, 60, 22, "一个很长很长很长的选择框标题"))->checked = true;
        m.component(place(m, K::CheckBox, 10, 100, 22, 22))->caption.clear();
        const Mode mode = chinese ? Mode::Chinese : Mode::English;
        const std::string page = qingwu::compiledPage(mode, qingwu::generatePageCode(m, mode, m.settings), standard);
        const QString name = QStringLiteral("选择%1%2.html").arg(int(chinese)).arg(int(standard));
        writePage(name, page, standard);
        load(name);
        // Only four components; checkBoxes also proves no caption spills out of its block.
        checkBoxes(m, 4);
        // The caption's line sits inside the block, from top to bottom.
        for (const char* id : {"单选框1", "选择框1"}) {
            // Measures the caption text's range, not the label element, and returns its distances
            // from the block's top and bottom, both of which must be at least 0.
            const QJsonArray inside = evaluate(QStringLiteral("(() => { let b = document.getElementById('%1')"
                                                              ".getBoundingClientRect(); let r = document.createRange();"
                                                              " r.selectNodeContents(document.querySelector('#%1 label'));"
                                                              " let t = r.getBoundingClientRect(); return [t.top - b.top,"
                                                              " b.bottom - t.bottom]; })()")
                                              .arg(QString::fromUtf8(id)))
                                          .toArray();
            QVERIFY2(inside.at(0).toDouble() >= 0 && inside.at(1).toDouble() >= 0,
                     qPrintable(QString::fromUtf8(QJsonDocument(inside).toJson(QJsonDocument::Compact))));
        }
        // In placing order: captioned boxes send their caption, those without a caption send their
        // key.
        QCOMPARE(evaluate(QStringLiteral("[...document.querySelectorAll('input')].map(i => i.value)")).toArray().toVariantList(),
                 (QVariantList{QStringLiteral("一个很长很长很长的单选框标题"), QStringLiteral("单选框2"),
                               QStringLiteral("一个很长很长很长的选择框标题"), QStringLiteral("选择框2")}));
    }

    // A short page with one button captioned 登录: the browser must not
    // guess another encoding (it did, without the declaration).
    void oneButtonPageKeepsItsEncoding() {
        PageModel m;
        place(m, K::Button, 10, 10, 80, 28, "登录");
        const std::string code = qingwu::generatePageCode(m, Mode::Chinese, m.settings);
        // The legacy page written in its own encoding; the declaration it carries must keep the
        // browser at GB18030 even for this little text.
        writePage(QStringLiteral("登录.html"), qingwu::compiledPage(Mode::Chinese, code, false), false);
        load(QStringLiteral("登录.html"));
        QCOMPARE(evaluate(QStringLiteral("document.characterSet")).toString(), QStringLiteral("GB18030"));
        QCOMPARE(evaluate(QStringLiteral("document.getElementById('按钮1').querySelector('input').value")).toString(),
                 QStringLiteral("登录"));
    }
};

}  // namespace

int main(int argc, char** argv) {
    PageInBrowserTest test;
    // Runs the test object's slots with the command-line arguments and returns the test result as
    // the exit status.
    return qingwu::test::runTests(&test, argc, argv);
}

#include "page_in_browser_test.moc"
