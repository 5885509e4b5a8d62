// The reference library in the main window, clicked and typed into as a user
// does: the tree with its pictures, the description a node shows in the
// information pane, and the search field.

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <memory>

#include "app_test_support.h"
#include "reference/descriptions.h"
#include "reference/reference_tree.h"
#include "reference/reference_view.h"
#include "shell/main_window.h"

using namespace qingwu::app;
namespace ref = qingwu::reference;

namespace {

QTreeWidgetItem* itemAt(QTreeWidget* tree, const QStringList& path) {
    QTreeWidgetItem* found = nullptr;
    for (const QString& text : path) {
        QTreeWidgetItem* parent = found ? found : tree->invisibleRootItem();
        found = nullptr;
        for (int i = 0; i < parent->childCount(); ++i) {
            if (parent->child(i)->text(0) == text) {
                found = parent->child(i);
                break;
            }
        }
        if (!found) return nullptr;
    }
    return found;
}

int itemCount(QTreeWidgetItem* item) {
    int count = 0;
    for (int i = 0; i < item->childCount(); ++i) count += 1 + itemCount(item->child(i));
    return count;
}

// Clicks an item as a user does: its ancestors opened, the item scrolled into
// view, a press on its text.
void clickItem(QTreeWidget* tree, QTreeWidgetItem* item) {
    for (QTreeWidgetItem* up = item->parent(); up; up = up->parent()) up->setExpanded(true);
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

// Chinese reaches a field through the input method, as a committed string.
void typeChinese(QWidget* field, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(field, &event);
}

}  // namespace

class ReferenceViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> window;
    ReferenceView* view = nullptr;
    QTreeWidget* tree = nullptr;

private slots:
    void init() {
        window = std::make_unique<MainWindow>();
        window->resize(1024, 768);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->controls().functionTabs->setCurrentIndex(0);
        view = window->controls().reference;
        tree = window->findChild<QTreeWidget*>(QStringLiteral("支持库_树型框"));
        QVERIFY(tree);
        QCOMPARE(tree, view->tree());
    }

    void cleanup() { window.reset(); }

    void treeHoldsEveryNodeWithItsPicture() {
        QCOMPARE(tree->topLevelItemCount(), 9);
        QCOMPARE(itemCount(tree->invisibleRootItem()), 1368);
        QTreeWidgetItem* root = itemAt(tree, {QStringLiteral("CSS")});
        QTreeWidgetItem* group = itemAt(tree, {QStringLiteral("CSS"), QStringLiteral("背景属性")});
        QTreeWidgetItem* keyword = itemAt(tree, {QStringLiteral("CSS"), QStringLiteral("背景属性"), QStringLiteral("背景")});
        QVERIFY(root && group && keyword);
        const auto imageOf = [](QTreeWidgetItem* item) { return item->icon(0).pixmap(16, 16).toImage(); };
        QVERIFY(!imageOf(root).isNull());
        QVERIFY(imageOf(root) != imageOf(group));
        QVERIFY(imageOf(group) != imageOf(keyword));
        QTreeWidgetItem* clip = itemAt(tree, {QStringLiteral("CSS"), QStringLiteral("背景属性"), QStringLiteral("背景绘制区域")});
        QVERIFY(clip);
        QCOMPARE(clip->childCount(), 3);
        QCOMPARE(clip->child(0)->text(0), QString());
    }

    // A click shows the information page with the description of what was
    // clicked; the pane keeps its text where a node has no description.
    void clickShowsTheDescriptionOfTheNode_data() {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QString>("shows");  // a word the pane must hold, or "" for unchanged
        QTest::newRow("tag") << QStringList{u"HTML"_qs, u"表格标记"_qs, u"表格"_qs} << u"<TABLE>"_qs;
        QTest::newRow("attribute") << QStringList{u"HTML"_qs, u"排版标记"_qs, u"水平线"_qs, u"颜色"_qs} << u"英文名称：color"_qs;
        QTest::newRow("css value") << QStringList{u"CSS"_qs, u"定位属性"_qs, u"定位"_qs, u"绝对定位"_qs} << u"absolute"_qs;
        QTest::newRow("event") << QStringList{u"事件"_qs, u"键盘事件"_qs, u"按下按键"_qs} << u"onkeydown"_qs;
        QTest::newRow("component") << QStringList{u"组件"_qs, u"表格"_qs, u"表格_用户定义属性"_qs, u"行数"_qs} << u"行数，"_qs;
        QTest::newRow("unit page") << QStringList{u"CSS"_qs, u"单位"_qs, u"长度单位"_qs} << u"px"_qs;
        QTest::newRow("mouse event") << QStringList{u"事件"_qs, u"鼠标事件"_qs, u"单击鼠标"_qs} << QString();
        QTest::newRow("group") << QStringList{u"HTML"_qs, u"文件标记"_qs} << QString();
    }
    void clickShowsTheDescriptionOfTheNode() {
        QFETCH(QStringList, path);
        QFETCH(QString, shows);
        const auto& c = window->controls();
        c.infoPane->setPlainText(u"之前的信息"_qs);
        c.infoTabs->setCurrentIndex(2);
        QTreeWidgetItem* item = itemAt(tree, path);
        QVERIFY(item);
        clickItem(tree, item);
        QCOMPARE(tree->currentItem(), item);
        QCOMPARE(c.infoTabs->currentIndex(), 0);
        if (shows.isEmpty()) {
            QCOMPARE(c.infoPane->toPlainText(), u"之前的信息"_qs);
            return;
        }
        const QString pane = c.infoPane->toPlainText();
        QVERIFY2(pane.contains(shows), qPrintable(pane));
        const int node = item->data(0, Qt::UserRole).toInt();
        const std::string expected = *ref::paneTextFor(ref::placeOf(ref::referenceTree(), node));
        QCOMPARE(pane, QString::fromStdString(expected).replace(u"\r\n"_qs, u"\n"_qs));
    }

    // Typing filters the tree to the matches and the way to them; Enter moves
    // into the results; an empty field brings the whole tree back.
    void searchFieldFindsChineseAndEnglishWords() {
        QLineEdit* search = window->findChild<QLineEdit*>(QStringLiteral("支持库_搜索框"));
        QVERIFY(search);
        QTreeWidgetItem* table = itemAt(tree, {u"HTML"_qs, u"表格标记"_qs, u"表格"_qs});
        QTreeWidgetItem* border = itemAt(tree, {u"CSS"_qs, u"边框属性"_qs, u"边框"_qs});
        QTreeWidgetItem* doctype = itemAt(tree, {u"HTML"_qs, u"文件标记"_qs, u"文件声明"_qs});
        QVERIFY(table && border && doctype);

        search->setFocus();
        typeChinese(search, u"表格"_qs);
        QVERIFY(!table->isHidden());
        QVERIFY(table->parent()->isExpanded() && !table->parent()->isHidden());
        QVERIFY(doctype->isHidden());
        QVERIFY(border->isHidden());

        search->clear();
        QTest::keyClicks(search, u"BORDER"_qs);
        QVERIFY(!border->isHidden());
        QVERIFY(!border->parent()->isHidden() && border->parent()->isExpanded());
        QVERIFY(doctype->isHidden());
        // 表格 stays as the way to its border attribute; its width does not.
        QVERIFY(!table->isHidden());
        QVERIFY(itemAt(tree, {u"HTML"_qs, u"表格标记"_qs, u"表格"_qs, u"宽度"_qs})->isHidden());
        QTest::keyClick(search, Qt::Key_Return);
        QVERIFY(tree->hasFocus());
        QTreeWidgetItem* first = tree->currentItem();
        QVERIFY(first && !first->isHidden());
        QCOMPARE(window->controls().infoTabs->currentIndex(), 0);
        QVERIFY(window->controls().infoPane->toPlainText().contains(u"border"_qs, Qt::CaseInsensitive));

        search->clear();
        QVERIFY(!doctype->isHidden() && !table->isHidden() && !border->isHidden());
        QCOMPARE(tree->currentItem(), first);
    }
};

int main(int argc, char** argv) {
    ReferenceViewTest test;
    return qingwu::test::runTests(&test, argc, argv);
}

#include "reference_view_test.moc"
