// The design window against the browser: a page with every kind and its
// colours set is drawn on the design window and rendered by the program's
// own browser engine at the same size; both pictures agree on where each
// component's ink lies and on the colour of each component's main area.

#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <map>

#include "app_test_support.h"
#include "designer_test_support.h"
#include "page/page_generator.h"
#include "project/compile_writer.h"
#include "text/codec.h"
#include "text/file_io.h"

using qingwu::Component;
using qingwu::ControlRef;
using qingwu::Mode;
using qingwu::PageModel;
using K = qingwu::ComponentKind;

namespace {

// Both pictures are taken at this size: the design surface and the browser view are resized to it,
// and browserPicture keeps grabbing until it gets an image of exactly this size.
constexpr QSize kPage(640, 480);
// Matches the #F0F8FF background the test sets on the page, so any pixel close to it counts as
// empty window and not as a component's ink.
const QColor kWindow(0xF0, 0xF8, 0xFF);

// One placed component, with what the checks need: its reference into the model, the box it was
// placed with (the same rectangle is looked at in both pictures), and a name for failure messages.
struct Placed {
    ControlRef ref;
    QRect box;
    QString what;
    bool comparePlace = true;
};

// The colour most of the box's inside has, in steps of 16 per channel so
// anti-aliasing and gradients do not split it.
QColor mainColour(const QImage& image, QRect box) {
    std::map<QRgb, int> counts;
    // Shrinking by 3 px on each side keeps borders and edge pixels out of the vote; intersecting
    // with the image keeps pixelColor inside it. A 200x40 box counts its inner 194x34 pixels.
    const QRect inside = box.adjusted(3, 3, -3, -3).intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Masking with 0xF0 drops each channel's low four bits, so 0xE3 and 0xEF both vote as
            // 0xE0 and near shades add up instead of splitting the count.
            ++counts[qRgb(c.red() & 0xF0, c.green() & 0xF0, c.blue() & 0xF0)];
        }
    // If the box lies wholly outside the image, nothing is counted and the result is black.
    QRgb best = 0;
    int most = -1;
    // std::map walks its keys in ascending order and only a strictly larger count replaces the
    // best, so on a tie the smaller RGB value wins.
    for (const auto& [rgb, n] : counts)
        if (n > most) most = n, best = rgb;
    return QColor(best);
}

// Each channel is compared on its own. With a tolerance of 40, (0xE0,0x20,0x20) and
// (0xC0,0x30,0x30) are near: the differences are 32, 16 and 16.
bool near(const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Where a component's ink lies: the pixels around its box that are not the
// window's colour.
QRect inkOf(const QImage& image, QRect box) {
    // The 6 px margin lets ink that reaches past the placed box, such as an outline or longer
    // text, still be found; it matches the 6 px the test allows between the two pictures.
    const QRect around = box.adjusted(-6, -6, 6, 6).intersected(image.rect());
    // The first pixel that differs from the window sets all four edges. If none is found, left
    // stays INT_MAX and a null rectangle comes back.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x) {
            // The tolerance of 24 per channel lets faint anti-aliased pixels next to the
            // background count as background.
            if (near(image.pixelColor(x, y), kWindow, 24)) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    return left == INT_MAX ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Builds a page in a model shown on a design surface, generates its HTML and loads it in a
// QWebEngineView, then compares the two grabs component by component. The temporary directory
// holds the picture file, the generated page and both screenshots.
class DesignInBrowserTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Every call writes to the same file name, so each picture box in a run points at one file
    // holding a 64x48 solid image.
    QString picture() {
        const QString path = dir.filePath(QStringLiteral("图.png"));
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(QColor(0x00, 0x80, 0x80));
        image.save(path);
        return path;
    }

    // The caption is written only when one is given, so kinds placed without one keep what
    // placeComponent gave them.
    static ControlRef place(PageModel& m, K kind, QRect box, std::string_view caption = {}) {
        const ControlRef ref = m.placeComponent(kind, box.x(), box.y(), box.width(), box.height());
        if (!caption.empty()) m.component(ref)->caption = caption;
        return ref;
    }

    // Every kind, colours set where a kind has them.
    std::vector<Placed> designPage(PageModel& m) {
        std::vector<Placed> placed;
        // Returns the reference, so a caller can set more fields on the new component in the same
        // expression, as the lines below do.
        auto add = [&](K kind, QRect box, const char* what, std::string_view caption = {}) {
            placed.push_back({place(m, kind, box, caption), box, QString::fromLatin1(what)});
            return placed.back().ref;
        };
        // The text is long for a 200x40 box, so it has to wrap; the ink check then needs both
        // pictures to wrap it to within 6 px.
        add(K::Label, {20, 10, 200, 40}, "label", "欢迎光临本站，这是一段要换行的较长的说明文字。");
        m.setRecordField(add(K::Label, {240, 10, 80, 20}, "link", "首页"), 10, "index.html");
        add(K::Button, {20, 60, 90, 28}, "button", "登录");
        m.component(add(K::EditBox, {130, 60, 150, 24}, "edit box"))->content = "hello";
        add(K::RadioButton, {20, 100, 90, 20}, "radio button", "男");
        m.component(add(K::CheckBox, {120, 100, 90, 20}, "check box", "已读"))->checked = true;
        m.setRecordField(add(K::ComboBox, {230, 100, 120, 24}, "combo box"), 8, "北京,上海");
        const ControlRef text = add(K::TextBox, {20, 140, 200, 60}, "text box");
        m.component(text)->content = "红色的文字\r\n第二行";
        m.setRecordField(text, 8, "#FF000016777215");  // red, as the picker stores it
        m.setRecordField(add(K::PictureBox, {240, 140, 64, 48}, "picture box"), 9, picture().toStdString());
        const ControlRef table = add(K::Table, {20, 220, 300, 120}, "table");
        Component* t = m.component(table);
        t->rowCount = 3;
        t->columnCount = 3;
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) t->setCell(r, k, "格" + std::to_string(r) + std::to_string(k));
        m.setRecordField(table, 11, "2");                // border
        m.setRecordField(table, 12, "3");                // spacing
        m.setRecordField(table, 14, "#3050A010506480");  // border colour
        m.setRecordField(table, 17, "#FFE0A010543615");  // background
        return placed;
    }

    // Every kind but the player (a browser without its plug-in draws a
    // placeholder there) with styles from the style panel: colours,
    // borders, round corners, padding, larger and bold letters.
    std::vector<Placed> styledPage(PageModel& m) {
        std::vector<Placed> placed;
        auto add = [&](K kind, QRect box, const char* what, std::map<std::string, std::string> styles,
                       std::string_view caption = {}) {
            placed.push_back({place(m, kind, box, caption), box, QString::fromLatin1(what)});
            Component* c = m.component(placed.back().ref);
            // These style ids are the keys the corner check later looks up, "borderRadius" among
            // them.
            for (auto& [id, value] : styles) c->styles[id] = value;
            return placed.back().ref;
        };
        add(K::Button, {20, 10, 160, 50}, "button",
            {{"backgroundColor", "#E02020"}, {"borderRadius", "8"}, {"borderWidth", "2"}, {"borderColor", "#2020C0"},
             {"fontSize", "24"}, {"color", "#FFFFFF"}},
            "登录");
        add(K::Label, {200, 10, 220, 60}, "label",
            {{"backgroundColor", "#FFE080"}, {"borderWidth", "3"}, {"borderStyle", "dashed"}, {"borderColor", "#208020"},
             {"padding", "6"}, {"fontSize", "24"}, {"bold", "bold"}, {"textAlign", "center"}},
            "大标题");
        m.component(add(K::EditBox, {20, 80, 160, 30}, "edit box",
                        {{"backgroundColor", "#C0E0FF"}, {"borderWidth", "2"}, {"borderColor", "#000080"}}))
            ->content = "hello";
        add(K::RadioButton, {200, 80, 100, 24}, "radio button", {{"backgroundColor", "#E0FFE0"}}, "男");
        add(K::CheckBox, {320, 80, 100, 24}, "check box", {{"backgroundColor", "#FFE0E0"}, {"italic", "italic"}}, "已读");
        const ControlRef text = add(K::TextBox, {20, 130, 200, 60}, "text box",
                                    {{"backgroundColor", "#F0E0FF"}, {"fontSize", "20"}, {"color", "#800000"}});
        m.component(text)->content = "文字";
        m.setRecordField(add(K::PictureBox, {240, 130, 64, 48}, "picture box",
                             {{"borderWidth", "4"}, {"borderColor", "#C00000"}}),
                         9, picture().toStdString());
        const ControlRef table = add(K::Table, {20, 210, 300, 100}, "table",
                                     {{"backgroundColor", "#E0F0E0"}, {"borderRadius", "10"}, {"borderWidth", "2"},
                                      {"borderColor", "#006000"}});
        m.component(table)->rowCount = 2;
        m.component(table)->columnCount = 2;
        add(K::ComboBox, {340, 130, 150, 28}, "combo box", {{"backgroundColor", "#FFD0FF"}, {"borderRadius", "6"},
                                                            {"borderWidth", "1"}, {"fontSize", "16"}});
        return placed;
    }

    // Blocks the test while qWaitFor spins the event loop, until the script's result arrives. Both
    // a 10 s timeout and a result that is not true give false.
    static bool evaluate(QWebEngineView& view, const QString& script) {
        bool done = false, result = false;
        view.page()->runJavaScript(script, [&](const QVariant& value) {
            result = value.toBool();
            done = true;
        });
        if (!QTest::qWaitFor([&] { return done; }, 10000)) return false;
        return result;
    }

    QImage browserPicture(const PageModel& m, QWebEngineView& view) {
        // The settings were changed through the document before this call, so the generated page
        // carries the same background colour as the design.
        const std::string page = qingwu::generatePageCode(m, Mode::English, m.settings);

        const QString path = dir.filePath(QStringLiteral("对照.html"));
        // QVERIFY returns from the function it is written in. Wrapping it in a void lambda lets it
        // fail the test from inside a function that returns a QImage.
        [&] { QVERIFY(qingwu::writeFileAtomically(path.toStdString(), qingwu::encodeFileText(page).bytes).ok); }();
        QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
        view.load(QUrl::fromLocalFile(path));
        // If loading does not finish within 20 s, an empty image comes back, which the caller
        // reports as "the browser drew nothing".
        if (!loaded.wait(20000)) return {};
        // Two animation frames after the load, the page and its picture have
        // been drawn; then the view's picture holds them.
        view.page()->runJavaScript(QStringLiteral(
            "requestAnimationFrame(() => requestAnimationFrame(() => { window.qingwuDrawn = true; }))"));
        // The flag is set asynchronously in the page, so it is polled with repeated evaluate
        // calls.
        if (!QTest::qWaitFor([&] { return evaluate(view, QStringLiteral("window.qingwuDrawn === true")); }, 20000)) return {};
        QImage shot;
        // Even after those frames the grab is retried until it has the page's size and some ink
        // besides the window colour; an earlier grab may come back blank.
        const bool drawn = QTest::qWaitFor(
            [&] {
                shot = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
                return shot.size() == kPage && !inkOf(shot, QRect(QPoint(0, 0), kPage)).isNull();
            },
            20000);
        return drawn ? shot : QImage();
    }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    // Two rows run the same test: one on designPage, one on styledPage.
    void designWindowDrawsWhatTheBrowserShows_data() {
        QTest::addColumn<bool>("styled");
        QTest::newRow("every kind, its colours") << false;
        QTest::newRow("styles from the style panel") << true;
    }

    void designWindowDrawsWhatTheBrowserShows() {
        QFETCH(bool, styled);
        qingwu::test::SurfaceFixture f;
        const std::vector<Placed> placed = styled ? styledPage(f.model) : designPage(f.model);
        f.surface->showModel();
        qingwu::PageSettings coloured = f.model.settings;
        coloured.title = "对照";
        // The ink and corner checks rely on kWindow matching the #F0F8FF set here, both as the
        // window colour value and as the background attribute.
        coloured.windowColourValue = "#F0F8FF16775408";
        coloured.backgroundColourAttribute = " 背景颜色=#F0F8FF";
        f.document.changeSettings(coloured, QStringLiteral("颜色"));
        // The surface is resized to the browser view's size before the grab, so a component's box
        // falls on the same pixels in both pictures.
        f.window->surface()->resize(kPage);
        const QImage design = f.window->surface()->grab(QRect(QPoint(0, 0), kPage)).toImage().convertToFormat(
            QImage::Format_RGB32);

        QWebEngineView view;
        view.resize(kPage);
        view.show();
        const QImage browser = browserPicture(f.model, view);
        QVERIFY2(!browser.isNull() && browser.size() == kPage, "the browser drew nothing");
        const QString name = styled ? QStringLiteral("styled") : QStringLiteral("coloured");
        // Both pictures are saved on every run; on failure the directory is kept, so they can be
        // compared by eye.
        design.save(dir.filePath(name + QStringLiteral("-design.png")));
        browser.save(dir.filePath(name + QStringLiteral("-browser.png")));

        QStringList wrong;
        for (const Placed& p : placed) {
            const QColor inDesign = mainColour(design, p.box), inBrowser = mainColour(browser, p.box);
            if (!near(inDesign, inBrowser, 40))
                wrong << QStringLiteral("%1: main colour %2 on the design, %3 in the browser")
                             .arg(p.what, inDesign.name(), inBrowser.name());
            const QRect inkDesign = inkOf(design, p.box), inkBrowser = inkOf(browser, p.box);
            // off is the largest difference over the four edges. If the design's ink starts at
            // left 20 and the browser's at 23, with the other edges equal, off is 3 and passes; 7
            // would fail.
            const int off = std::max({std::abs(inkDesign.left() - inkBrowser.left()),
                                      std::abs(inkDesign.top() - inkBrowser.top()),
                                      std::abs(inkDesign.right() - inkBrowser.right()),
                                      std::abs(inkDesign.bottom() - inkBrowser.bottom())});
            // Ink in one picture and none in the other is always wrong. When both are null, off is
            // 0 and the component passes.
            if (inkDesign.isNull() != inkBrowser.isNull() || off > 6)
                wrong << QStringLiteral("%1: ink at (%2,%3 %4x%5) on the design, (%6,%7 %8x%9) in the browser")
                             .arg(p.what)
                             .arg(inkDesign.x()).arg(inkDesign.y()).arg(inkDesign.width()).arg(inkDesign.height())
                             .arg(inkBrowser.x()).arg(inkBrowser.y()).arg(inkBrowser.width()).arg(inkBrowser.height());
        }
        // A round corner is round in both: its very corner shows the window.
        for (const Placed& p : placed) {
            // Only the styled row is checked, and only components with a borderRadius style: the
            // button, the table and the combo box.
            if (!styled || !f.model.component(p.ref)->styles.contains("borderRadius")) continue;
            for (const QImage* picture : {&design, &browser}) {
                // The box's top-left pixel must show the window in both pictures; a square corner
                // would show the component's fill or border there.
                if (!near(picture->pixelColor(p.box.topLeft()), kWindow, 24))
                    wrong << QStringLiteral("%1: corner %2 on the %3").arg(p.what, picture->pixelColor(p.box.topLeft()).name(),
                                                                       picture == &design ? QStringLiteral("design")
                                                                                          : QStringLiteral("browser"));
            }
        }
        // All mismatches are gathered first, so one failing run reports every component that
        // differs, together with where the pictures were kept.
        if (!wrong.isEmpty()) {
            dir.setAutoRemove(false);
            QFAIL(qPrintable(wrong.join(u'\n') + QStringLiteral("\npictures in ") + dir.path()));
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    DesignInBrowserTest test;
    return qingwu::test::runTests(&test, argc, argv);
}
#include "design_in_browser_test.moc"
