// A published site judged by a real browser engine: a site of three pages,
// with a picture from outside the site and links by page name, published
// and then moved somewhere else entirely (as an upload would). In the moved
// folder the home page shows its picture, a click on the link loads the
// other page, and no address the pages use leaves the folder. Both outputs:
// the standard page and the legacy one.

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "app_test_support.h"
#include "model/page_model.h"
#include "page/page_generator.h"
#include "project/project_writer.h"
#include "project/publish.h"
#include "project/site.h"
#include "project/site_pages.h"

using qingwu::ComponentKind;
using qingwu::ControlRef;
using qingwu::PageModel;

namespace {

// Record fields the grid writes: a picture box's path, a link's address.
constexpr int kPictureField = 9;
constexpr int kAddressField = 10;

class PublishedSiteInBrowserTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QWebEngineView* view = nullptr;

    QString at(const QString& relative) const { return dir.filePath(relative); }

    QJsonValue evaluate(const QString& script) { return qingwu::test::evaluateInPage(view->page(), script); }

    void savePage(const std::string& name, const PageModel& model) {
        const std::string code = qingwu::generatePageCode(model, model.settings.mode, model.settings);
        const auto files = qingwu::buildProjectFiles(model, model.settings.mode, code);
        const std::string path = at(QStringLiteral("网站/")).toStdString() + name + std::string(qingwu::kPageExtension);
        const auto saved = qingwu::saveProjectFiles(path, files);
        QVERIFY(saved.project.ok && saved.contents.ok);
    }

    static PageModel page(const std::string& title) {
        PageModel m;
        m.settings.title = title;
        m.settings.width = 640;
        m.settings.height = 480;
        return m;
    }

    static ControlRef link(PageModel& m, int top, const std::string& caption, const std::string& address) {
        const ControlRef ref = m.placeComponent(ComponentKind::Label, 20, top, 160, 24);
        m.component(ref)->caption = caption;
        m.setRecordField(ref, kAddressField, address);
        return ref;
    }

    // Three pages: the home page with a picture chosen from elsewhere and a
    // link to 关于我们; 关于我们 links back home and to 报名; 报名 has a
    // picture box whose description was never filled in.
    void makeSite() {
        QVERIFY(QDir().mkpath(at(QStringLiteral("网站"))));
        QVERIFY(QDir().mkpath(at(QStringLiteral("别处"))));
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(image.save(at(QStringLiteral("别处/小 猫.png"))));

        PageModel home = page("首页");
        const ControlRef picture = home.placeComponent(ComponentKind::PictureBox, 20, 60, 40, 30);
        home.setRecordField(picture, kPictureField, at(QStringLiteral("别处/小 猫.png")).toStdString());
        link(home, 20, "关于我们", qingwu::sitePageAddress("关于我们"));
        // Wider than a phone: on a phone it must be laid out again.
        const ControlRef welcome = home.placeComponent(ComponentKind::Label, 40, 120, 560, 24);
        home.component(welcome)->caption = "欢迎来到我们的小小网站，这里有我们的故事和报名表";
        savePage("首页", home);

        PageModel about = page("关于我们");
        link(about, 20, "回首页", qingwu::sitePageAddress("首页"));
        link(about, 60, "报名", qingwu::sitePageAddress("报名"));
        savePage("关于我们", about);

        PageModel form = page("报名");
        form.placeComponent(ComponentKind::PictureBox, 20, 20, 40, 30);
        savePage("报名", form);

        qingwu::SiteFile site;
        site.pages = {"首页", "关于我们", "报名"};
        site.home = "首页";
        QVERIFY(qingwu::writeSiteFile(at(QStringLiteral("网站")).toStdString(), site).ok);
    }

    // Publishes, then moves the published folder far from the site and the
    // picture's first place, so nothing can resolve through them.
    QString publishAndMove(bool legacy) {
        const QString out = at(legacy ? QStringLiteral("发布-旧") : QStringLiteral("发布"));
        const qingwu::PublishReport report =
            qingwu::publishSite(at(QStringLiteral("网站")).toStdString(), out.toStdString(), legacy);
        if (!report.written) qWarning("%s", report.error.c_str());
        if (!report.problems.empty()) qWarning("%s", qingwu::problemLine(report.problems.front()).c_str());
        const QString moved = at(QStringLiteral("上传/") + (legacy ? QStringLiteral("旧") : QStringLiteral("新")));
        QDir().mkpath(at(QStringLiteral("上传")));
        if (!report.written || !report.problems.empty() || !QDir().rename(out, moved)) return {};
        return moved;
    }

    // Every address of the loaded page stays inside `folder`.
    void checkAddressesInside(const QString& folder) {
        const QJsonArray addresses =
            evaluate(QStringLiteral("[...document.querySelectorAll('[src],[href],[background],[poster],[data]')]"
                                    ".flatMap(e => ['src','href','background','poster','data']"
                                    ".filter(a => e.hasAttribute(a)).map(a => new URL(e.getAttribute(a), location.href).href))"))
                .toArray();
        const QString inside = QUrl::fromLocalFile(folder + QLatin1Char('/')).toString(QUrl::FullyEncoded);
        for (const QJsonValue& a : addresses)
            QVERIFY2(a.toString().startsWith(inside), qPrintable(a.toString() + QStringLiteral(" leaves ") + inside));
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        view = new QWebEngineView;
        view->resize(800, 600);
        view->show();
        makeSite();
    }
    void cleanupTestCase() { delete view; }

    void theMovedSiteWorks_data() {
        QTest::addColumn<bool>("legacy");
        QTest::newRow("standard") << false;
        QTest::newRow("legacy") << true;
    }
    void theMovedSiteWorks() {
        QFETCH(bool, legacy);
        const QString folder = publishAndMove(legacy);
        QVERIFY(!folder.isEmpty());
        for (const QString& name : {QStringLiteral("index.html"), QStringLiteral("首页.html"),
                                    QStringLiteral("关于我们.html"), QStringLiteral("报名.html")})
            QVERIFY2(QFile::exists(folder + QLatin1Char('/') + name), qPrintable(name));

        QVERIFY(qingwu::test::loadPage(view, QUrl::fromLocalFile(folder + QStringLiteral("/index.html"))));
        QCOMPARE(evaluate(QStringLiteral("document.title")).toString(), QStringLiteral("首页"));
        // The picture came with the site and the browser draws it.
        QTRY_COMPARE(evaluate(QStringLiteral("[...document.images].map(i => i.complete && i.naturalWidth)"))
                         .toArray()
                         .toVariantList(),
                     QVariantList{40});
        checkAddressesInside(folder);

        // A click on the link loads the other page.
        QSignalSpy loaded(view, &QWebEngineView::loadFinished);
        evaluate(QStringLiteral("document.querySelector('a').click()"));
        QVERIFY(loaded.wait());
        QCOMPARE(loaded.last().at(0).toBool(), true);
        QCOMPARE(view->url().fileName(), QStringLiteral("关于我们.html"));
        QCOMPARE(evaluate(QStringLiteral("document.title")).toString(), QStringLiteral("关于我们"));
        checkAddressesInside(folder);

        // The pages were never given a phone layout, yet a phone lays them
        // out at its own width with the text at its designed size.
        view->resize(390, 844);
        QVERIFY(qingwu::test::loadPage(view, QUrl::fromLocalFile(folder + QStringLiteral("/index.html"))));
        QTRY_VERIFY(evaluate(QStringLiteral("document.documentElement.scrollWidth")).toInt() <= 390);
        QCOMPARE(evaluate(QStringLiteral("getComputedStyle(document.querySelector('a')).fontSize")).toString(),
                 QStringLiteral("12px"));
        view->resize(800, 600);
        QVERIFY(qingwu::test::loadPage(view, QUrl::fromLocalFile(folder + QStringLiteral("/关于我们.html"))));

        // On to 报名: the picture box left without a picture or a
        // description puts no placeholder on the page.
        evaluate(QStringLiteral("[...document.querySelectorAll('a')].find(a => a.textContent.includes('报名')).click()"));
        QVERIFY(loaded.wait());
        QCOMPARE(view->url().fileName(), QStringLiteral("报名.html"));
        QCOMPARE(evaluate(QStringLiteral("document.documentElement.outerHTML.includes('XXX')")).toBool(), false);
    }
};

}  // namespace

int main(int argc, char** argv) {
    PublishedSiteInBrowserTest test;
    return qingwu::test::runTests(&test, argc, argv);
}

#include "published_site_in_browser_test.moc"
