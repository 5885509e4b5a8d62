// Pages with a phone layout judged by the browser engine: at a phone's width
// (390 px) nothing scrolls sideways, every component shown lies inside the
// screen where its phone place puts it, none overlaps another it does not
// overlap on the desktop, and text keeps its designed size; at 1280 px
// every box is where the design puts it, as before. A style set in the
// style panel is the element's computed style, in both modes and both
// outputs.

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "app_test_support.h"
#include "model/component_style.h"
#include "page/page_generator.h"
#include "page/phone_layout.h"
#include "project/compile_writer.h"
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

// The caption is set only when one is given, so captionless kinds such as edit boxes keep what
// placeComponent gave them.
ControlRef place(PageModel& m, K kind, int left, int top, int width, int height, std::string_view caption = {}) {
    const ControlRef ref = m.placeComponent(kind, left, top, width, height);
    if (!caption.empty()) m.component(ref)->caption = caption;
    return ref;
}

// The id must name a known style rule, because the result of styleRule is dereferenced directly.
void setStyle(PageModel& m, ControlRef ref, std::string_view id, std::string_view value) {
    qingwu::setStyleValue(*m.component(ref), *qingwu::styleRule(id), value);
}

// The style the checks look for, set on a label and on a button.
void styleIt(PageModel& m, ControlRef ref) {
    setStyle(m, ref, "fontSize", "24");
    setStyle(m, ref, "borderRadius", "8");
    setStyle(m, ref, "color", "#FF0000");
    setStyle(m, ref, "backgroundColor", "#00FF00");
    setStyle(m, ref, "borderWidth", "2");
    setStyle(m, ref, "borderColor", "#0000FF");
}

// A page of every kind laid out side by side on an 800 px design, with a
// long text, a wide picture and a wide table, and its phone layout.
PageModel everyKindPage(const QString& picture) {
    PageModel m;
    m.settings.title = "手机上的每一种组件";
    m.settings.width = 800;
    m.settings.height = 700;
    styleIt(m, place(m, K::Label, 20, 10, 360, 40, "欢迎光临"));
    place(m, K::Label, 400, 10, 380, 40,
          "这是一段很长的文字，在手机上要换成好几行才能放得下，and some English words as well to fill the line");
    styleIt(m, place(m, K::Button, 20, 60, 100, 36, "登录"));
    place(m, K::Button, 140, 60, 500, 28, "一个很宽的按钮");
    m.component(place(m, K::EditBox, 20, 110, 200, 24))->content = "hello";
    const ControlRef lines = place(m, K::EditBox, 240, 110, 300, 60);
    m.setRecordField(lines, 8, "多行输入");
    place(m, K::RadioButton, 20, 180, 80, 20, "男");
    place(m, K::CheckBox, 120, 180, 90, 20, "已读");
    m.setRecordField(place(m, K::ComboBox, 240, 180, 120, 24), 8, "北京,上海");
    m.component(place(m, K::TextBox, 20, 220, 600, 50))->content = "你好\r\n世界，这个文本框很宽";
    const ControlRef framed = place(m, K::PictureBox, 20, 290, 640, 240);
    m.setRecordField(framed, 9, picture.toStdString());
    styleIt(m, framed);
    place(m, K::MediaPlayer, 680, 290, 100, 60);
    const ControlRef table = place(m, K::Table, 20, 550, 700, 100);
    m.component(table)->rowCount = 3;
    m.component(table)->columnCount = 5;
    m.component(table)->setCell(0, 0, "格");
    setStyle(m, table, "fontSize", "24");
    setStyle(m, table, "color", "#FF0000");
    // The phone layout is made after every component is placed, so each of them gets a phone
    // place.
    qingwu::makePhoneLayout(m);
    return m;
}

// The id must match the one the generated page writes, since every browser query finds blocks with
// getElementById. Tables use tableElementId of their tag, and all other kinds use key().
QString elementId(const Component& c) {
    return QString::fromStdString(c.kind == K::Table ? qingwu::tableElementId(c.tag) : c.key());
}

// The element that shows a style: the control where it draws its own box.
QString styledSelector(K kind) {
    switch (kind) {
        case K::Button:
        case K::EditBox: return QStringLiteral("input,textarea");
        case K::ComboBox: return QStringLiteral("select");
        case K::PictureBox: return QStringLiteral("img");
        default: return {};
    }
}

// overlaps allows 1 px. With a.right() at 100 and b.left at 99.5, the test 99.5 < 99 fails, so
// boxes that only touch or share less than a pixel do not count.
struct Rect {
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    bool overlaps(const Rect& o) const {
        return left < o.right() - 1 && o.left < right() - 1 && top < o.bottom() - 1 && o.top < bottom() - 1;
    }
};

class PhoneInBrowserTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // The view is created in initTestCase, reused by every row, and deleted in cleanupTestCase.
    QWebEngineView* view = nullptr;

    // The 64×24 image is written only once per temporary folder, and later rows reuse the file.
    QString picture() {
        const QString path = dir.filePath(QStringLiteral("图.png"));
        if (!QFile::exists(path)) {
            QImage image(64, 24, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            image.save(path);
        }
        return path;
    }

    QJsonValue evaluate(const QString& script) { return qingwu::test::evaluateInPage(view->page(), script); }

    // The page in one output, loaded into a view of the given size.
    void show(const PageModel& m, bool chinese, bool standard, int width, int height) {
        const Mode mode = chinese ? Mode::Chinese : Mode::English;
        const std::string page =
            qingwu::compiledPage(mode, qingwu::generatePageCode(m, mode, m.settings), standard, m.settings.width);
        // The standard output is written as the compiled text. The other output is written as the
        // bytes that encodeFileText returns.
        const std::string bytes = standard ? page : qingwu::encodeFileText(page).bytes;
        // The name carries both flags, for example 手机10.html for Chinese mode with the
        // non-standard output, so each combination gets its own file.
        const QString name = QStringLiteral("手机%1%2.html").arg(int(chinese)).arg(int(standard));
        QVERIFY(qingwu::writeFileAtomically(dir.filePath(name).toStdString(), bytes).ok);
        view->resize(width, height);
        QVERIFY(qingwu::test::loadPage(view, QUrl::fromLocalFile(dir.filePath(name))));
        // Measuring waits until the page reports the requested width, because the resize may reach
        // the page after loading.
        QTRY_COMPARE(evaluate(QStringLiteral("window.innerWidth")).toInt(), width);
    }

    Rect blockOf(const Component& c) {
        // Adding scrollX and scrollY gives document coordinates. A missing element yields an empty
        // array and so the rect {-1, -1, 0, 0}.
        const QJsonArray r = evaluate(QStringLiteral("(() => { let d = document.getElementById('%1'); if (!d) return [];"
                                                     " let r = d.getBoundingClientRect();"
                                                     " return [r.left + scrollX, r.top + scrollY, r.width, r.height]; })()")
                                          .arg(elementId(c)))
                                 .toArray();
        if (r.size() != 4) return {-1, -1, 0, 0};
        return {r.at(0).toDouble(), r.at(1).toDouble(), r.at(2).toDouble(), r.at(3).toDouble()};
    }

    // At a phone's width: no sideways scrolling, every component shown on
    // its phone place inside the screen, no overlap the desktop lacks, the
    // text at its designed size.
    void checkPhone(const PageModel& m, int width) {
        // With an 800 px design the query is max-width: 799px. It must match at phone width, which
        // shows the phone rules are active; checkDesktop expects it not to match at 1280.
        QVERIFY(evaluate(QStringLiteral("matchMedia('(max-width: %1px)').matches").arg(m.settings.width - 1)).toBool());
        QVERIFY2(evaluate(QStringLiteral("document.documentElement.scrollWidth")).toInt() <= width,
                 qPrintable(QString::number(evaluate(QStringLiteral("document.documentElement.scrollWidth")).toInt())));
        QStringList wrong;
        std::vector<std::pair<const Component*, Rect>> shown;
        for (K kind : qingwu::allKinds()) {
            for (const Component& c : m.components(kind)) {
                const Rect r = blockOf(c);
                const QString what = elementId(c);
                // A hidden component must have zero size. It is kept out of shown, so it never
                // takes part in the overlap check.
                if (c.phone.hidden) {
                    if (r.width != 0 || r.height != 0) wrong << what + QStringLiteral(" is shown though hidden on phones");
                    continue;
                }
                // The left edge may not be negative, and the right edge may pass the screen width
                // by at most half a pixel.
                if (r.left < 0 || r.right() > width + 0.5)
                    wrong << QStringLiteral("%1 leaves the screen: %2 to %3").arg(what).arg(r.left).arg(r.right());
                const double phone[] = {double(c.phone.left), double(c.phone.top), double(c.phone.width), double(c.phone.height)};
                const double got[] = {r.left, r.top, r.width, r.height};
                // Each of the four values may differ by at most 1 px. The loop stops at the first
                // mismatch, so each component adds at most one line.
                for (int i = 0; i < 4; ++i) {
                    if (std::abs(got[i] - phone[i]) > 1.0) {
                        wrong << QStringLiteral("%1: [%2,%3,%4,%5] in the browser, [%6,%7,%8,%9] on the phone")
                                     .arg(what).arg(r.left).arg(r.top).arg(r.width).arg(r.height)
                                     .arg(c.phone.left).arg(c.phone.top).arg(c.phone.width).arg(c.phone.height);
                        break;
                    }
                }
                // What sizes itself inside the block stays inside it.
                const double inner = evaluate(QStringLiteral("(() => { let d = document.getElementById('%1');"
                                                             " return Math.max(0, ...[...d.querySelectorAll('*')].map("
                                                             "e => e.getBoundingClientRect().right)) - d.getBoundingClientRect().right; })()")
                                                  .arg(what))
                                         .toDouble();
                if (inner > 1 && c.kind != K::Table) wrong << QStringLiteral("%1: its content reaches %2 px past it").arg(what).arg(inner);
                shown.emplace_back(&c, r);
            }
        }
        // Each unordered pair is checked once. A phone overlap counts only when the two design
        // boxes do not overlap, so components already overlapping on the desktop may overlap on
        // the phone too.
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const Component& a = *shown[i].first;
                const Component& b = *shown[j].first;
                const Rect da{double(a.left), double(a.top), double(a.width), double(a.height)};
                const Rect db{double(b.left), double(b.top), double(b.width), double(b.height)};
                if (shown[i].second.overlaps(shown[j].second) && !da.overlaps(db))
                    wrong << elementId(a) + QStringLiteral(" overlaps ") + elementId(b);
            }
        // All problems are collected first and reported together in one failure message.
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // At a desktop's width every block is on its design box, as before.
    void checkDesktop(const PageModel& m) {
        QVERIFY(!evaluate(QStringLiteral("matchMedia('(max-width: %1px)').matches").arg(m.settings.width - 1)).toBool());
        QStringList wrong;
        for (K kind : qingwu::allKinds()) {
            for (const Component& c : m.components(kind)) {
                const Rect r = blockOf(c);
                // Only the position is compared here, within 1 px. Widths are checked just for the
                // kinds below.
                if (std::abs(r.left - c.left) > 1 || std::abs(r.top - c.top) > 1)
                    wrong << QStringLiteral("%1 at %2,%3, designed %4,%5").arg(elementId(c)).arg(r.left).arg(r.top).arg(c.left).arg(c.top);
                // The blocks the page sizes keep their size, and so do the
                // controls and pictures that size themselves, styled or not.
                const bool sized = kind == K::Label || kind == K::TextBox || kind == K::RadioButton || kind == K::CheckBox;
                if (sized && (std::abs(r.width - c.width) > 1 || std::abs(r.height - c.height) > 1))
                    wrong << QStringLiteral("%1 is %2 x %3, designed %4 x %5").arg(elementId(c)).arg(r.width).arg(r.height).arg(c.width).arg(c.height);
                const QString inner = styledSelector(kind);
                if (inner.isEmpty()) continue;
                // :is() accepts the comma list, such as input,textarea. The first matching
                // descendant of the block is measured.
                const QJsonArray box = evaluate(QStringLiteral("(() => { let r = document.querySelector('#%1 :is(%2)').getBoundingClientRect();"
                                                               " return [r.width, r.height]; })()")
                                                    .arg(elementId(c), inner))
                                           .toArray();
                if (std::abs(box.at(0).toDouble() - c.width) > 1 || std::abs(box.at(1).toDouble() - c.height) > 1)
                    wrong << QStringLiteral("%1's control is %2 x %3, designed %4 x %5").arg(elementId(c)).arg(box.at(0).toDouble()).arg(box.at(1).toDouble()).arg(c.width).arg(c.height);
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // The style set on the first label and the first button is what the
    // browser computes for them; other text keeps the page's 12 px.
    void checkStyles(const PageModel& m) {
        for (K kind : {K::Label, K::Button, K::PictureBox}) {
            const Component& c = m.components(kind).front();
            const QString selector = styledSelector(kind);
            // An empty selector string is falsy in the script, so for a label the block itself is
            // read.
            const QJsonArray style =
                evaluate(QStringLiteral("(() => { let d = document.getElementById('%1'); let e = '%2' ? d.querySelector('%2') : d;"
                                        " let s = getComputedStyle(e); return [s.fontSize, s.borderTopLeftRadius, s.color,"
                                        " s.backgroundColor, s.borderTopWidth, s.borderTopStyle, s.borderTopColor]; })()")
                             .arg(elementId(c), selector))
                    .toArray();
            // A solid top border is expected even though styleIt sets only a width and a colour.
            QCOMPARE(style.toVariantList(),
                     (QVariantList{QStringLiteral("24px"), QStringLiteral("8px"), QStringLiteral("rgb(255, 0, 0)"),
                                   QStringLiteral("rgb(0, 255, 0)"), QStringLiteral("2px"), QStringLiteral("solid"),
                                   QStringLiteral("rgb(0, 0, 255)")}));
        }
        // A table's cells take the letters' styles.
        const Component& table = m.components(K::Table).front();
        // The table was given only a font size and a colour, so only those two are compared.
        QCOMPARE(evaluate(QStringLiteral("(() => { let s = getComputedStyle(document.querySelector('#%1 td'));"
                                         " return [s.fontSize, s.color]; })()").arg(elementId(table)))
                     .toArray()
                     .toVariantList(),
                 (QVariantList{QStringLiteral("24px"), QStringLiteral("rgb(255, 0, 0)")}));
        // The second label has no style of its own and must show the page's 12 px.
        const Component& plain = m.components(K::Label)[1];
        QCOMPARE(evaluate(QStringLiteral("getComputedStyle(document.getElementById('%1')).fontSize").arg(elementId(plain))).toString(),
                 QStringLiteral("12px"));
    }

    // There are four rows, covering Chinese and English mode, each with the non-standard and the
    // standard output.
    static void addModeAndOutputRows() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<bool>("standard");
        QTest::newRow("中文模式") << true << false;
        QTest::newRow("英文模式") << false << false;
        QTest::newRow("中文模式, standard") << true << true;
        QTest::newRow("英文模式, standard") << false << true;
    }

private slots:
    // The view is shown so that it lays pages out and reports a real window size.
    void initTestCase() {
        QVERIFY(dir.isValid());
        view = new QWebEngineView;
        view->show();
    }

    void cleanupTestCase() { delete view; }

    void everyKindOnAPhoneAndADesktop_data() { addModeAndOutputRows(); }

    void everyKindOnAPhoneAndADesktop() {
        QFETCH(bool, chinese);
        QFETCH(bool, standard);
        PageModel m = everyKindPage(picture());
        // One hidden on phones: it takes no room and is not shown.
        m.component(m.components(K::MediaPlayer).front().handle)->phone.hidden = true;
        // The layout is updated after hiding the player, so the remaining components reflow
        // without it.
        qingwu::updatePhoneLayout(m);
        show(m, chinese, standard, qingwu::kPhoneWidth, 844);
        // A failed QVERIFY inside a helper returns only from that helper. Each step therefore
        // checks for failure before going on with a page that may not have loaded.
        if (QTest::currentTestFailed()) return;
        checkPhone(m, qingwu::kPhoneWidth);
        if (QTest::currentTestFailed()) return;
        checkStyles(m);
        if (QTest::currentTestFailed()) return;
        // 1280 is wider than the 800 px design, so the phone media rule must not apply.
        show(m, chinese, standard, 1280, 800);
        if (QTest::currentTestFailed()) return;
        checkDesktop(m);
        if (QTest::currentTestFailed()) return;
        checkStyles(m);
    }

    // Every shipped example, given its phone layout, reads on a phone.
    void examplesOnAPhone_data() {
        QTest::addColumn<QString>("example");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<bool>("standard");
        // The folder comes from the QINGWU_EXAMPLES_DIR macro. Only files matching *.汀HTML are
        // used, sorted by name.
        const QDir examples(QStringLiteral(QINGWU_EXAMPLES_DIR));
        for (const QString& name : examples.entryList({QStringLiteral("*.汀HTML")}, QDir::Files, QDir::Name))
            for (int combination = 0; combination < 4; ++combination)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2%3").arg(name, QString::fromUtf8(combination & 1 ? "中文" : "英文"),
                                                                       QString::fromUtf8(combination & 2 ? " standard" : ""))))
                    << examples.filePath(name) << bool(combination & 1) << bool(combination & 2);
    }

    void examplesOnAPhone() {
        QFETCH(QString, example);
        QFETCH(bool, chinese);
        QFETCH(bool, standard);
        PageModel m;
        const qingwu::LoadResult loaded = qingwu::loadProjectFile(m, example.toStdString());
        QVERIFY2(loaded.ok, loaded.error.c_str());
        qingwu::makePhoneLayout(m);
        show(m, chinese, standard, qingwu::kPhoneWidth, 844);
        if (QTest::currentTestFailed()) return;
        checkPhone(m, qingwu::kPhoneWidth);
        if (QTest::currentTestFailed()) return;
        show(m, chinese, standard, 1280, 800);
        if (QTest::currentTestFailed()) return;
        checkDesktop(m);
    }
};

}  // namespace

// runTests receives the test object and the command line.
int main(int argc, char** argv) {
    PhoneInBrowserTest test;
    return qingwu::test::runTests(&test, argc, argv);
}

#include "phone_in_browser_test.moc"
