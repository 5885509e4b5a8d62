// A site made through the window: the 网站 panel's new page, rename (the
// open page's link following as one undo step), copy, delete (the links to
// it listed), home page and order; opening a page of the site; and 发布.
// Every dialog is answered from a script.

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QJsonArray>
#include <QWebEngineView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QGroupBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <memory>

#include "app_test_support.h"
#include "commands/page_road.h"
#include "designer/design_window.h"
#include "model/component_kind.h"
#include "document/page_code.h"
#include "model/property_table.h"
#include "model/property_values.h"
#include "platform/languages.h"
#include "platform/recent_projects.h"
#include "properties/property_grid.h"
#include "project/site.h"
#include "road_test_support.h"
#include "shell/main_window.h"
#include "site/site_panel.h"
#include "text/file_io.h"

using namespace qingwu::app;
using qingwu::ComponentKind;
using qingwu::ControlRef;

namespace {

// Types each name into the input boxes that open one after the other.
void typeNames(QStringList names) {
    if (names.isEmpty()) return;
    qingwu::test::whenModalOpens(
        [names](QWidget* modal) mutable {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            dialog->setTextValue(names.takeFirst());
            dialog->accept();
            typeNames(names);
        },
        [](QWidget* modal) { return qobject_cast<QInputDialog*>(modal) != nullptr; });
}

}  // namespace

class SitePanelTest : public QObject, qingwu::test::RoadFixture {
    Q_OBJECT

    SitePanel* panel() { return window->controls().sitePanel; }
    SiteCommands& site() { return window->road().site(); }
    QListWidget* list() { return panel()->list(); }
    QString pageFile(const QString& name) { return path(QStringLiteral("站/") + name + QStringLiteral(".汀HTML")); }
    QPushButton* button(const char* name) { return panel()->findChild<QPushButton*>(QString::fromUtf8(name)); }
    QAction* newBlankPage() {
        return panel()->findChild<QToolButton*>(QStringLiteral("网站_新建"))->menu()->actions().first();
    }
    qingwu::SiteFile siteFile() {
        const auto bytes = qingwu::readWholeFile(path(QStringLiteral("站/网站.汀SITE")).toStdString());
        return qingwu::parseSiteFile(bytes ? *bytes : std::string());
    }
    QStringList sitePages() {
        QStringList pages;
        for (const std::string& page : siteFile().pages) pages << QString::fromStdString(page);
        return pages;
    }
    QString addressOf(ControlRef ref) {
        const qingwu::PageModel& model = window->model();
        const qingwu::Component* component = model.component(ref);
        const qingwu::PropertyRule* rule = qingwu::property(component->kind, "address");
        return QString::fromStdString(
            qingwu::propertyValue(*component, model.findRecord(component->kind, ref), *rule, {}));
    }
    QString code() { return QString::fromStdString(window->project().text(Language::Html)); }

    // A page 首页 saved in the folder 站, with a label linking to `address`
    // and its code written.
    ControlRef savedHomePage(const QString& address) {
        window->newPage();
        window->startLanguage(Language::Html);
        const ControlRef label = placeComponent(ComponentKind::Label, 10, 10);
        window->document().setProperty({label}, "address", address.toStdString());
        window->project().pageCode().generateWhenEmpty();
        QDir(dir->path()).mkdir(QStringLiteral("站"));
        dialogs->choose({pageFile(QStringLiteral("首页"))});
        window->road().projects().saveProject();
        return label;
    }
    // Picks the kind in the component box and drags its frame on the design window.
    ControlRef placeWithTheMouse(ComponentKind kind, QRect frame) {
        const QString box = QStringLiteral("系统伪标签%1").arg(qingwu::kindInfo(kind).number);
        QTest::mouseClick(window->controls().componentBox->findChild<QLabel*>(box), Qt::LeftButton);
        QWidget* surface = window->controls().designWindow->surface();
        const auto send = [surface](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
            QMouseEvent event(type, QPointF(at), QPointF(surface->mapToGlobal(at)), button, buttons, Qt::NoModifier);
            QApplication::sendEvent(surface, &event);
        };
        send(QEvent::MouseButtonPress, frame.topLeft(), Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, frame.bottomRight(), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, frame.bottomRight(), Qt::LeftButton, Qt::NoButton);
        return window->model().current(kind);
    }
    void select(const QString& page) {
        panel()->selectPage(page);
        QCOMPARE(panel()->selectedPage(), page);
    }

private slots:
    void init() { openWindow(); }

    void cleanup() { closeWindow(); }

    // The panel is a tab beside the others, and 查看 brings it in front.
    void thePanelIsATabAndItsMenuItemShowsIt() {
        QTabWidget* tabs = window->controls().functionTabs;
        QCOMPARE(tabs->tabText(4), QStringLiteral("网站"));
        window->menus().sitePanel->trigger();
        QCOMPARE(tabs->currentIndex(), 4);
        QVERIFY(!list()->accessibleName().isEmpty());
        for (QPushButton* b : panel()->findChildren<QPushButton*>()) {
            QVERIFY(!b->accessibleName().isEmpty());
        }
    }

    // New, rename, copy, home, order and delete, each through the panel.
    void aSiteMadeThroughThePanel() {
        window->newPage();
        window->startLanguage(Language::Html);
        // A page saved nowhere has no site: the panel says to save it.
        QTRY_VERIFY(panel()->findChild<QLabel*>(QStringLiteral("网站_说明"))->text().contains(QStringLiteral("先保存")));
        QVERIFY(!list()->isEnabled());

        const ControlRef label = savedHomePage(QStringLiteral("关于.html#联系"));
        QTRY_COMPARE(panel()->pages(), QStringList{QStringLiteral("首页")});
        QVERIFY(list()->item(0)->font().bold());  // the open page
        QVERIFY(list()->item(0)->text().contains(QStringLiteral("首页")));

        // 新建: a name the file system refuses is refused, then asked again.
        typeNames({QStringLiteral("坏/名"), QStringLiteral("关于")});
        newBlankPage()->trigger();
        QVERIFY(dialogs->messages.last().contains(QStringLiteral("页面名称不能为空")));
        QVERIFY(QFile::exists(pageFile(QStringLiteral("关于"))));
        QCOMPARE(panel()->pages(), (QStringList{QStringLiteral("首页"), QStringLiteral("关于")}));
        QCOMPARE(panel()->selectedPage(), QStringLiteral("关于"));

        // 重命名: the open page's label follows as one undo step.
        QVERIFY(!window->document().isModified());
        typeNames({QStringLiteral("关于我们")});
        button("网站_重命名")->click();
        QVERIFY(QFile::exists(pageFile(QStringLiteral("关于我们"))));
        QVERIFY(!QFile::exists(pageFile(QStringLiteral("关于"))));
        QCOMPARE(addressOf(label), QStringLiteral("关于我们.html#联系"));
        QVERIFY(code().contains(QStringLiteral("关于我们.html#联系")));
        QVERIFY(window->document().isModified());
        window->undoDesign();
        QCOMPARE(addressOf(label), QStringLiteral("关于.html#联系"));
        QVERIFY(!code().contains(QStringLiteral("关于我们.html")));
        QVERIFY(!window->document().isModified());
        window->redoDesign();
        QCOMPARE(addressOf(label), QStringLiteral("关于我们.html#联系"));
        QCOMPARE(panel()->pages(), (QStringList{QStringLiteral("首页"), QStringLiteral("关于我们")}));

        // 复制: the copy comes after the page.
        select(QStringLiteral("关于我们"));
        typeNames({QStringLiteral("联系")});
        button("网站_复制")->click();
        QVERIFY(QFile::exists(pageFile(QStringLiteral("联系"))));
        QCOMPARE(panel()->pages(),
                 (QStringList{QStringLiteral("首页"), QStringLiteral("关于我们"), QStringLiteral("联系")}));

        // 设为首页 and the order, by button and by key.
        select(QStringLiteral("联系"));
        button("网站_设为首页")->click();
        QCOMPARE(siteFile().home, std::string("联系"));
        QVERIFY(list()->item(2)->text().contains(QStringLiteral("首页")));
        select(QStringLiteral("联系"));
        QTest::keyClick(list(), Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(sitePages(), (QStringList{QStringLiteral("首页"), QStringLiteral("联系"), QStringLiteral("关于我们")}));
        QCOMPARE(panel()->selectedPage(), QStringLiteral("联系"));
        button("网站_下移")->click();
        QCOMPARE(sitePages(), (QStringList{QStringLiteral("首页"), QStringLiteral("关于我们"), QStringLiteral("联系")}));
        // A drag is a move of the list's rows: the site takes the order shown.
        list()->model()->moveRow({}, 2, {}, 0);
        QTRY_COMPARE(sitePages(), (QStringList{QStringLiteral("联系"), QStringLiteral("首页"), QStringLiteral("关于我们")}));
        QTRY_COMPARE(panel()->pages(), sitePages());

        // 删除 asks, naming the links that will break.
        QVERIFY(window->road().projects().saveProject());
        select(QStringLiteral("关于我们"));
        dialogs->answer({Answer::No});
        button("网站_删除")->click();
        QVERIFY(QFile::exists(pageFile(QStringLiteral("关于我们"))));
        const QString question = dialogs->messages.last();
        QVERIFY2(question.contains(QStringLiteral("首页")) && question.contains(QStringLiteral("关于我们.html#联系")),
                 qPrintable(question));
        dialogs->answer({Answer::Yes});
        QTest::keyClick(list(), Qt::Key_Delete);
        QVERIFY(!QFile::exists(pageFile(QStringLiteral("关于我们"))));
        QVERIFY(!QFile::exists(path(QStringLiteral("站/关于我们.JM"))));
        QCOMPARE(panel()->pages(), (QStringList{QStringLiteral("联系"), QStringLiteral("首页")}));
        QCOMPARE(dialogs->unexpected, 0);
        QVERIFY(dialogs->allUsed());
    }

    // Moving pages never changes the home page, also when the site file
    // named none (the first page was home).
    void theOrderKeepsTheHomePage() {
        savedHomePage(QStringLiteral("关于.html"));
        QVERIFY(!site().newPage(QStringLiteral("关于")).isEmpty());
        QCOMPARE(siteFile().home, std::string());
        select(QStringLiteral("关于"));
        button("网站_上移")->click();
        QCOMPARE(sitePages(), (QStringList{QStringLiteral("关于"), QStringLiteral("首页")}));
        QCOMPARE(siteFile().home, std::string("首页"));
        QVERIFY(list()->item(1)->text().contains(QStringLiteral("（首页）")));
    }

    // The open page renamed: saved under its new name from then on; the
    // open page deleted: a fresh untitled page takes its place.
    void theOpenPageRenamedAndDeleted() {
        const ControlRef label = savedHomePage(QStringLiteral("首页.html"));
        QTRY_COMPARE(panel()->pages(), QStringList{QStringLiteral("首页")});
        typeNames({QStringLiteral("主页")});
        button("网站_重命名")->click();
        QCOMPARE(addressOf(label), QStringLiteral("主页.html"));
        QCOMPARE(window->project().fileName(Language::Html), QStringLiteral("主页.汀HTML"));
        QCOMPARE(site().openPageName(), QStringLiteral("主页"));
        QVERIFY(window->road().projects().saveProject());
        QVERIFY(!QFile::exists(pageFile(QStringLiteral("首页"))));
        QVERIFY(QFile::exists(pageFile(QStringLiteral("主页"))));
        // The welcome area offers the page under its new name only.
        const QString choices = window->road().projects().choicesFile();
        QCOMPARE(recentProjects(choices), QStringList{QFileInfo(pageFile(QStringLiteral("主页"))).absoluteFilePath()});
        QTRY_COMPARE(panel()->pages(), QStringList{QStringLiteral("主页")});

        placeComponent(ComponentKind::Button, 50, 50);
        dialogs->answer({Answer::Yes});
        select(QStringLiteral("主页"));
        button("网站_删除")->click();
        QVERIFY(dialogs->messages.last().contains(QStringLiteral("正在编辑")));
        QVERIFY(!QFile::exists(pageFile(QStringLiteral("主页"))));
        QVERIFY(recentProjects(choices).isEmpty());
        QCOMPARE(window->project().fileName(Language::Html), QStringLiteral("无标题.汀HTML"));
        QCOMPARE(window->model().componentCount(), size_t(0));
        QVERIFY(!window->document().isModified());
        QVERIFY(site().siteFolder().isEmpty());
        QVERIFY(!list()->isEnabled());
        QCOMPARE(dialogs->unexpected, 0);
    }

    // Enter (as a double-click) opens a page; unsaved work is asked about
    // first, and Cancel keeps it.
    void openingAPageOfTheSite() {
        savedHomePage(QStringLiteral("关于.html"));
        QVERIFY(!site().newPage(QStringLiteral("关于")).isEmpty());
        placeComponent(ComponentKind::Button, 50, 50);
        select(QStringLiteral("关于"));
        dialogs->answer({Answer::Cancel});
        QTest::keyClick(list(), Qt::Key_Return);
        QVERIFY(dialogs->messages.last().contains(QStringLiteral("已修改，还没有保存")));
        QCOMPARE(site().openPageName(), QStringLiteral("首页"));
        QVERIFY(window->document().isModified());

        dialogs->answer({Answer::No});
        select(QStringLiteral("关于"));
        QTest::keyClick(list(), Qt::Key_Return);
        QCOMPARE(site().openPageName(), QStringLiteral("关于"));
        QCOMPARE(window->model().componentCount(), size_t(0));
        QTRY_VERIFY(list()->item(1)->font().bold());
        QVERIFY(!list()->item(0)->font().bold());
        QCOMPARE(dialogs->unexpected, 0);
    }

    // 发布: the open page saved first when asked, the folder written with
    // index.html, a broken link listed in 信息提示; a folder holding the
    // site refused with the reason.
    void publishingTheSite() {
        savedHomePage(QStringLiteral("不存在.html"));
        QVERIFY(!site().newPage(QStringLiteral("关于")).isEmpty());
        placeComponent(ComponentKind::Button, 50, 50);
        QSignalSpy finished(&site(), &SiteCommands::publishFinished);

        dialogs->answer({Answer::Yes});
        dialogs->choose({path(QStringLiteral("发布"))});
        window->menus().publish->trigger();
        QVERIFY(!window->document().isModified());
        QVERIFY(finished.wait(20000));
        QVERIFY(QFile::exists(path(QStringLiteral("发布/index.html"))));
        QVERIFY(QFile::exists(path(QStringLiteral("发布/首页.html"))));
        QVERIFY(QFile::exists(path(QStringLiteral("发布/关于.html"))));
        const QString info = window->controls().infoPane->toPlainText();
        QVERIFY2(info.contains(QStringLiteral("不存在.html")), qPrintable(info));
        QVERIFY2(dialogs->messages.last().contains(QStringLiteral("2 个页面")) &&
                     dialogs->messages.last().contains(QStringLiteral("1 个问题")),
                 qPrintable(dialogs->messages.last()));

        // Again into the same folder: replaced without a question.
        dialogs->choose({path(QStringLiteral("发布"))});
        window->menus().publish->trigger();
        QVERIFY(finished.wait(20000));
        QVERIFY(dialogs->messages.last().startsWith(QStringLiteral("发布完成")));

        // A folder holding other files is left alone: the site goes into a
        // new folder inside it when the user agrees.
        dialogs->answer({Answer::Yes});
        dialogs->choose({dir->path()});
        window->menus().publish->trigger();
        QVERIFY(dialogs->messages.last().contains(QStringLiteral("站-发布")));
        QVERIFY(finished.wait(20000));
        QVERIFY(QFile::exists(path(QStringLiteral("站-发布/index.html"))));

        // Refused by the site: the reason is told and nothing is written.
        QFile file(path(QStringLiteral("一个文件")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        dialogs->choose({path(QStringLiteral("一个文件"))});
        window->menus().publish->trigger();
        QVERIFY(finished.wait(20000));
        QVERIFY2(dialogs->messages.last().startsWith(QStringLiteral("发布失败：")), qPrintable(dialogs->messages.last()));
        QVERIFY(dialogs->allUsed());
        QCOMPARE(dialogs->unexpected, 0);
    }
    // What a newcomer does, only through the window: a saved home page, two
    // pages made in the panel, a label linked to one of them by its name in
    // the grid, a picture chosen from elsewhere, the linked page renamed,
    // 发布. The published folder, moved away from everything, works in a
    // real browser engine: the picture shows and the link opens the page
    // under its new name.
    void aThreePageSiteMadeThroughTheWindowWorksInABrowser() {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(QDir().mkpath(path(QStringLiteral("别处"))));
        QVERIFY(image.save(path(QStringLiteral("别处/猫.png"))));

        window->newPage();
        window->startLanguage(Language::Html);
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("站")));
        dialogs->choose({pageFile(QStringLiteral("首页"))});
        QVERIFY(window->road().projects().saveProject());
        for (const QString& name : {QStringLiteral("关于"), QStringLiteral("报名")}) {
            typeNames({name});
            newBlankPage()->trigger();
        }
        QCOMPARE(panel()->pages(), (QStringList{QStringLiteral("首页"), QStringLiteral("关于"), QStringLiteral("报名")}));

        QTabWidget* tabs = window->controls().functionTabs;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QStringLiteral("属性")) tabs->setCurrentIndex(i);
        const ControlRef label = placeWithTheMouse(ComponentKind::Label, {20, 20, 120, 24});
        QComboBox* links = window->propertyGridView()->comboOverlay(PropertyGrid::Overlay::LabelLink);
        QTRY_VERIFY(links->isVisible());
        links->showPopup();
        QAbstractItemView* choices = links->view();
        QTRY_VERIFY(choices->isVisible());
        const QModelIndex about = choices->model()->index(links->findText(QStringLiteral("关于")), 0);
        QTest::mouseClick(choices->viewport(), Qt::LeftButton, {}, choices->visualRect(about).center());
        QCOMPARE(addressOf(label), QStringLiteral("关于.html"));

        placeWithTheMouse(ComponentKind::PictureBox, {20, 60, 40, 30});
        dialogs->choose({path(QStringLiteral("别处/猫.png"))});
        QTest::mouseClick(window->propertyGridView()->overlay(PropertyGrid::Overlay::Picture), Qt::LeftButton);
        QVERIFY(QFile::exists(path(QStringLiteral("站/图片/猫.png"))));

        select(QStringLiteral("关于"));
        typeNames({QStringLiteral("关于我们")});
        button("网站_重命名")->click();
        QCOMPARE(addressOf(label), QStringLiteral("关于我们.html"));

        QSignalSpy finished(&site(), &SiteCommands::publishFinished);
        dialogs->answer({Answer::Yes});  // save the page first
        dialogs->choose({path(QStringLiteral("发布"))});
        window->menus().publish->trigger();
        QVERIFY(finished.wait(20000));
        QVERIFY2(dialogs->messages.last().startsWith(QStringLiteral("发布完成")), qPrintable(dialogs->messages.last()));
        QVERIFY(QDir().rename(path(QStringLiteral("发布")), path(QStringLiteral("别处/上传"))));
        QVERIFY(QDir(path(QStringLiteral("站"))).removeRecursively());
        QVERIFY(QFile::remove(path(QStringLiteral("别处/猫.png"))));

        QWebEngineView browser;
        browser.resize(800, 600);
        browser.show();
        QVERIFY(qingwu::test::loadPage(&browser, QUrl::fromLocalFile(path(QStringLiteral("别处/上传/index.html")))));
        const auto evaluate = [&](const QString& script) { return qingwu::test::evaluateInPage(browser.page(), script); };
        QTRY_COMPARE(evaluate(QStringLiteral("[...document.images].map(i => i.complete && i.naturalWidth)"))
                         .toArray()
                         .toVariantList(),
                     QVariantList{40});
        QCOMPARE(evaluate(QStringLiteral("document.documentElement.outerHTML.includes('XXX')")).toBool(), false);
        QSignalSpy loaded(&browser, &QWebEngineView::loadFinished);
        evaluate(QStringLiteral("document.querySelector('a').click()"));
        QVERIFY(loaded.wait());
        QVERIFY(loaded.last().at(0).toBool());
        QCOMPARE(browser.url().fileName(), QStringLiteral("关于我们.html"));
        QCOMPARE(dialogs->unexpected, 0);
        QVERIFY(dialogs->allUsed());
    }
};

int main(int argc, char** argv) {
    SitePanelTest test;
    return qingwu::test::runTests(&test, argc, argv);
}

#include "site_panel_test.moc"
