// The examples list driven as a user drives it: what it lists and in which
// order, the one file a click opens, the questions before work is replaced,
// a screen reader pressing an example, and every shipped example opened,
// compiled and shown in the preview.

#include <QAccessible>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "app_test_support.h"
#include "designer/design_surface.h"
#include "designer/design_window.h"
#include "platform/browser_pane.h"
#include "platform/code_editor.h"
#include "commands/page_road.h"
#include "reference/examples_list.h"
#include "road_test_support.h"
#include "shell/main_window.h"
#include "designer/start_page.h"

using namespace qingwu::app;
using qingwu::ComponentKind;

namespace {

const QString kExamples = QString::fromUtf8(QINGWU_EXAMPLES_DIR);

QString shipped(const QString& name) { return kExamples + u'/' + name; }

bool copyFile(const QString& from, const QString& to) {
    QFile::remove(to);
    return QFile::copy(from, to);
}

// A folder and everything under it.
bool copyFolder(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        if (!copyFile(file, target)) return false;
    }
    return true;
}

QStringList itemTexts(QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
}

}  // namespace

class ExamplesListTest : public QObject, qingwu::test::RoadFixture {
    Q_OBJECT

    QListWidget* list() { return window->controls().examplesList; }
    CodeEditor* html() { return window->editor(Language::Html); }

    void clickExample(const QString& name) {
        const QList<QListWidgetItem*> found = list()->findItems(name, Qt::MatchExactly);
        QVERIFY2(found.size() == 1, qPrintable(name));
        list()->scrollToItem(found.front());
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(found.front()).center());
    }

    // The fixture folder: two projects whose names contain one another, a
    // note, a style sheet's backup copy and a script.
    QString fixtureFolder() {
        const QString folder = path(QStringLiteral("例程"));
        QDir().mkpath(folder);
        const std::pair<QString, QString> copies[] = {
            {QStringLiteral("01 每种组件.汀HTML"), QStringLiteral("a.汀HTML")},
            {QStringLiteral("01 每种组件.JM"), QStringLiteral("a.JM")},
            {QStringLiteral("03 表格排版.汀HTML"), QStringLiteral("aa.汀HTML")},
            {QStringLiteral("03 表格排版.JM"), QStringLiteral("aa.JM")},
            {QStringLiteral("07 样式表.汀CSS"), QStringLiteral("b.汀CSS.bak")},
            {QStringLiteral("08 问候脚本.汀JS"), QStringLiteral("c.汀JS")},
        };
        for (const auto& [from, to] : copies) {
            if (!copyFile(shipped(from), folder + u'/' + to)) qFatal("cannot copy the fixture");
        }
        if (!copyFolder(kExamples + QStringLiteral("/图片"), folder + QStringLiteral("/图片"))) qFatal("cannot copy the pictures");
        QFile note(folder + QStringLiteral("/说明.txt"));
        if (note.open(QIODevice::WriteOnly)) note.write("notes");
        return folder;
    }

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void listsExamplesInNameOrderAndKnowsEveryFile() {
        const QString folder = fixtureFolder();
        window->examples()->fillExamplesList({folder});
        QCOMPARE(itemTexts(list()), (QStringList{QStringLiteral("a.汀HTML"), QStringLiteral("aa.汀HTML"),
                                                QStringLiteral("b.汀CSS.bak"), QStringLiteral("c.汀JS")}));
        QCOMPARE(window->examples()->examplePaths().size(), 7);
        QVERIFY(window->examples()->examplePaths().contains(folder + QStringLiteral("/说明.txt")));
        // A missing folder lists nothing; the installed and the user's folders follow one another.
        window->examples()->fillExamplesList({path(QStringLiteral("无")), folder});
        QCOMPARE(list()->count(), 4);
    }

    // "a.汀HTML" opens that file alone, though "aa.汀HTML" holds its name;
    // the next example replaces the page after the question, never merges.
    void aClickOpensThatExampleAloneAndReplacesThePage() {
        window->examples()->fillExamplesList({fixtureFolder()});
        clickExample(QStringLiteral("a.汀HTML"));
        QCOMPARE(dialogs->messages, QStringList{});
        QCOMPARE(window->project().fileName(Language::Html), QStringLiteral("a.汀HTML"));
        QCOMPARE(window->controls().designWindow->title(), QStringLiteral("每种组件"));
        QCOMPARE(window->model().componentCount(), 12u);  // with the label that names the combo box
        QVERIFY(!window->controls().designWindow->isHidden());
        QVERIFY(window->controls().designWindow->startPage()->isHidden());
        // The picture box names its picture relative to the example's folder
        // and shows it, not the placeholder's grey.
        QWidget* picture = nullptr;
        for (QWidget* widget : window->controls().designWindow->findChildren<QWidget*>())
            if (widget->accessibleName() == QStringLiteral("图片框1")) picture = widget;
        QVERIFY(picture);
        QVERIFY(picture->grab().toImage().pixelColor(8, 8) != QColor(0xEE, 0xEE, 0xEE));

        dialogs->answer({Answer::Yes});
        clickExample(QStringLiteral("aa.汀HTML"));
        QCOMPARE(dialogs->messages.size(), 1);  // the editor held the first example's code
        QCOMPARE(window->project().fileName(Language::Html), QStringLiteral("aa.汀HTML"));
        QCOMPARE(window->controls().designWindow->title(), QStringLiteral("表格排版"));
        QCOMPARE(window->model().componentCount(), 3u);
        QVERIFY(html()->editorText().contains(QStringLiteral("一周课程表")));
        QCOMPARE(dialogs->unexpected, 0);
    }

    // A design with components and an empty editor: the unsaved design is
    // offered for saving, and the example then replaces it.
    void openingOverADesignReplacesIt() {
        window->examples()->fillExamplesList({fixtureFolder()});
        window->newPage();
        window->startLanguage(Language::Html);
        placeComponent(ComponentKind::Label, 10, 10);
        QVERIFY(html()->isEmpty());
        dialogs->answer({Answer::No});
        clickExample(QStringLiteral("aa.汀HTML"));
        QCOMPARE(dialogs->messages.size(), 1);
        QVERIFY(dialogs->messages.front().contains(QStringLiteral("已修改")));
        QCOMPARE(window->model().componentCount(), 3u);
        QCOMPARE(window->model().components(ComponentKind::Label).size(), 1u);
    }

    // No keeps the page: the editor, the design and the project tab stay.
    void theNoAnswerChangesNothing() {
        window->examples()->fillExamplesList({fixtureFolder()});
        clickExample(QStringLiteral("aa.汀HTML"));
        const QString code = html()->editorText();
        const std::size_t count = window->model().componentCount();
        dialogs->answer({Answer::No});
        clickExample(QStringLiteral("a.汀HTML"));
        QCOMPARE(dialogs->messages.size(), 1);
        QCOMPARE(html()->editorText(), code);
        QCOMPARE(window->model().componentCount(), count);
        QCOMPARE(window->project().fileName(Language::Html), QStringLiteral("aa.汀HTML"));
        QCOMPARE(window->controls().designWindow->title(), QStringLiteral("表格排版"));
    }

    // A source opens in its language's editor, a backup copy of a style
    // sheet as a style sheet; saving it asks where, so the example stays.
    void sourcesOpenInTheirEditors() {
        window->examples()->fillExamplesList({fixtureFolder()});
        clickExample(QStringLiteral("b.汀CSS.bak"));
        CodeEditor* css = window->editor(Language::Css);
        QVERIFY(css->editorText().contains(QStringLiteral("背景颜色:#F4F1EA;")));
        QCOMPARE(window->currentLanguage(), QStringLiteral("CSS"));
        QCOMPARE(window->controls().projectTabs->currentIndex(), 1);
        QVERIFY(window->controls().designWindow->isHidden());
        clickExample(QStringLiteral("c.汀JS"));
        QVERIFY(window->editor(Language::Js)->editorText().contains(QStringLiteral("function greeting()")));
        QCOMPARE(window->currentLanguage(), QStringLiteral("JS"));
        QVERIFY(window->road().sources().rememberedPath(Language::Js).isEmpty());
        // A page opened after them is in front, and compiling compiles it.
        clickExample(QStringLiteral("a.汀HTML"));
        QCOMPARE(window->currentLanguage(), QStringLiteral("HTML"));
        QCOMPARE(window->controls().projectTabs->currentIndex(), 0);
        QCOMPARE(dialogs->messages, QStringList{});
    }

    // Enter opens the current example; a double click opens it once.
    void keyboardAndDoubleClick() {
        window->examples()->fillExamplesList({fixtureFolder()});
        list()->setFocus();
        list()->setCurrentRow(3);
        QTest::keyClick(list(), Qt::Key_Return);
        QVERIFY(window->editor(Language::Js)->editorText().contains(QStringLiteral("function greeting()")));
        QListWidgetItem* item = list()->item(0);
        // A double click reaches the list as press, release, double click, release.
        const QPoint centre = list()->visualItemRect(item).center();
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseRelease(list()->viewport(), Qt::LeftButton, {}, centre);
        QCOMPARE(window->project().fileName(Language::Html), QStringLiteral("a.汀HTML"));
        QCOMPARE(dialogs->messages, QStringList{});
        QCOMPARE(dialogs->unexpected, 0);
    }

    // A screen reader sees each example as a list item named by its file and
    // presses it: that one example opens, once, as a click opens it.
    void aScreenReaderPressOpensThatExample() {
        window->examples()->fillExamplesList({fixtureFolder()});
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(list());
        QCOMPARE(reader->role(), QAccessible::List);
        QCOMPARE(reader->childCount(), list()->count());
        for (int row = 0; row < list()->count(); ++row) {
            QAccessibleInterface* item = reader->child(row);
            QVERIFY(item && item->isValid());
            QCOMPARE(item->role(), QAccessible::ListItem);
            QCOMPARE(item->text(QAccessible::Name), list()->item(row)->text());
            QCOMPARE(item->parent(), reader);
            QCOMPARE(reader->indexOfChild(item), row);
            QCOMPARE(reader->child(row), item);  // one reader per item, as the screen reader keeps it
            const QRect shown = list()->visualItemRect(list()->item(row));
            QCOMPARE(item->rect(), QRect(list()->viewport()->mapToGlobal(shown.topLeft()), shown.size()));
            QCOMPARE(reader->childAt(item->rect().center().x(), item->rect().center().y()), item);
            QVERIFY(item->actionInterface());
            QVERIFY(item->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        }

        QSignalSpy chosen(window->examples(), &ExamplesList::exampleChosen);
        reader->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(window->project().fileName(Language::Html), QStringLiteral("aa.汀HTML"));
        QCOMPARE(window->model().componentCount(), 3u);
        QCOMPARE(list()->currentRow(), 1);
        QVERIFY(reader->child(1)->state().selected);
        reader->child(3)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(window->editor(Language::Js)->editorText().contains(QStringLiteral("function greeting()")));
        QCOMPARE(window->currentLanguage(), QStringLiteral("JS"));
        QCOMPARE(chosen.size(), 2);
        QCOMPARE(dialogs->messages, QStringList{});
        QCOMPARE(dialogs->unexpected, 0);
    }

    // Filled anew, the list's old items are gone: a reader kept from before
    // presses nothing, and the new items open their own files.
    void aReaderOfARemovedItemPressesNothing() {
        window->examples()->fillExamplesList({fixtureFolder()});
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(list());
        QAccessibleInterface* old = reader->child(0);
        const QAccessible::Id oldId = QAccessible::uniqueId(old);
        const QString other = path(QStringLiteral("其他"));
        QVERIFY(QDir().mkpath(other));
        QVERIFY(copyFile(shipped(QStringLiteral("08 问候脚本.汀JS")), other + QStringLiteral("/d.汀JS")));
        window->examples()->fillExamplesList({other});

        QSignalSpy chosen(window->examples(), &ExamplesList::exampleChosen);
        QVERIFY(!old->isValid());
        old->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(chosen.size(), 0);
        QCOMPARE(reader->childCount(), 1);
        QAccessibleInterface* fresh = reader->child(0);
        QCOMPARE(fresh->text(QAccessible::Name), QStringLiteral("d.汀JS"));
        QVERIFY(!QAccessible::accessibleInterface(oldId));  // the old reader is let go
        fresh->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.front().at(1).toString(), other + QStringLiteral("/d.汀JS"));
    }

    // Every shipped page, opened from the list, test-compiled and previewed:
    // the browser knows every element, and each component's box starts where
    // it was designed.
    void everyShippedPageShowsInThePreviewAsDesigned() {
        const QString folder = path(QStringLiteral("例程"));
        QVERIFY(copyFolder(kExamples, folder));
        window->examples()->fillExamplesList({folder});
        QStringList pages;
        for (const QString& name : itemTexts(list()))
            if (name.endsWith(QStringLiteral(".汀HTML"))) pages << name;
        QVERIFY(pages.size() >= 6);
        for (const QString& name : pages) {
            if (!html()->isEmpty()) dialogs->answer({Answer::Yes});
            clickExample(name);
            QCOMPARE(window->project().fileName(Language::Html), name);
            window->road().compiler().testCompile();
            QVERIFY2(window->controls().infoPane->toPlainText().contains(QStringLiteral("编译完成")), qPrintable(name));
            window->previewCompiledPage();
            QWebEngineView* view = window->controls().browser->view();
            QVERIFY(view);
            QSignalSpy loaded(view, &QWebEngineView::loadFinished);
            QVERIFY(loaded.wait(20000));
            QVariant result;
            view->page()->runJavaScript(QStringLiteral(
                "JSON.stringify({unknown: [...document.querySelectorAll('*')]"
                ".filter(e => e instanceof HTMLUnknownElement).map(e => e.tagName),"
                " boxes: Object.fromEntries([...document.querySelectorAll('div[id]')]"
                ".map(e => [e.id, [Math.round(e.getBoundingClientRect().left), Math.round(e.getBoundingClientRect().top),"
                " getComputedStyle(e).position]]))})"),
                [&result](const QVariant& value) { result = value; });
            QTRY_VERIFY_WITH_TIMEOUT(result.isValid(), 10000);
            const QJsonObject page = QJsonDocument::fromJson(result.toString().toUtf8()).object();
            QVERIFY2(page.value(QStringLiteral("unknown")).toArray().isEmpty(), qPrintable(name + result.toString()));
            const QJsonObject boxes = page.value(QStringLiteral("boxes")).toObject();
            std::size_t checked = 0;
            for (ComponentKind kind : qingwu::allKinds()) {
                for (const qingwu::Component& c : window->model().components(kind)) {
                    const QString id = QString::fromStdString(
                        kind == ComponentKind::Table ? qingwu::tableElementId(c.tag) : c.key());
                    const QJsonArray box = boxes.value(id).toArray();
                    QVERIFY2(box.size() == 3, qPrintable(name + u' ' + id + u' ' + result.toString()));
                    QCOMPARE(box.at(0).toInt(), c.left);
                    QCOMPARE(box.at(1).toInt(), c.top);
                    QCOMPARE(box.at(2).toString(), QStringLiteral("absolute"));
                    ++checked;
                }
            }
            QCOMPARE(checked, window->model().componentCount());
        }
        QCOMPARE(dialogs->unexpected, 0);
    }
};

int main(int argc, char** argv) {
    ExamplesListTest test;
    return qingwu::test::runTests(&test, argc, argv);
}

#include "examples_list_test.moc"
