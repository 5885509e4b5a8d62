// The compile menu: test and full compiles of the page and of a style
// sheet, the lines of the information pane, the monitor pane, and what a
// cancelled or failed compile does.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <memory>

#include "page/phone_layout.h"
#include "app_test_support.h"
#include "document/page_code.h"
#include "document/page_document.h"
#include "project/source_file.h"
#include "page/translator.h"
#include "platform/text_conversion.h"
#include "platform/code_editor.h"
#include "commands/compile_commands.h"
#include "commands/page_road.h"
#include "project/project_reader.h"
#include "road_test_support.h"
#include "shell/commands.h"
#include "shell/main_window.h"
#include "text/codec.h"
#include "text/file_io.h"

using namespace qingwu::app;
using qingwu::test::ScriptedDialogs;

namespace {

QString fileText(const QString& path) {
    const auto bytes = qingwu::readWholeFile(path.toStdString());
    return bytes ? QString::fromStdString(qingwu::decodeFileText(*bytes).text) : QStringLiteral("<missing>");
}

}  // namespace

class CompileCommandsTest : public QObject, qingwu::test::RoadFixture {
    Q_OBJECT

    CompileCommands& compiler() { return window->road().compiler(); }
    QString info() { return window->controls().infoPane->toPlainText(); }
    QString monitor() { return window->controls().monitor->toPlainText(); }
    QString testFolder() { return dir->filePath(QStringLiteral("测试程序")); }

    // An HTML page whose editor holds the skeleton of the event chooser.
    void startPageWithSkeleton(bool english) {
        window->newPage();
        window->startLanguage(Language::Html);
        if (english) window->onEnglishModeClicked();
        chooseEvent(QStringLiteral("窗口创建完毕"));
    }

    // A new HTML page with a label and a button, and its generated code.
    std::pair<qingwu::ControlRef, qingwu::ControlRef> designedPageWithCode() {
        window->newPage();
        window->startLanguage(Language::Html);
        const auto label = placeComponent(qingwu::ComponentKind::Label, 10, 10);
        const auto button = placeComponent(qingwu::ComponentKind::Button, 30, 40);
        window->road().pageCode().generateWhenEmpty();
        return {label, button};
    }

    void startCss(const QString& name, const QString& text) {
        window->newPage();
        qingwu::test::answerInputBox(name);
        window->startLanguage(Language::Css);
        window->editor(Language::Css)->editorSetText(text);
    }

private slots:
    void init() { openWindow(); }

    void cleanup() { closeWindow(); }

    // A test compile writes the project container and the page into
    // "测试程序" (made when missing); in Chinese mode the page is translated.
    void testCompileOfThePage_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("pageStart");
        QTest::newRow("chinese") << false << QStringLiteral("<HTML>");
        QTest::newRow("english") << true << QStringLiteral("<HTML>");
    }
    void testCompileOfThePage() {
        QFETCH(bool, english);
        QFETCH(QString, pageStart);
        startPageWithSkeleton(english);
        const QString editorText = window->editor(Language::Html)->editorText();
        window->menus().testCompile->trigger();

        const QString source = testFolder() + QStringLiteral("/无标题.汀HTML");
        const QString page = testFolder() + QStringLiteral("/无标题.html");
        const auto container = qingwu::readWholeFile(source.toStdString());
        QVERIFY(container);
        const qingwu::ProjectContents read = qingwu::readProject(*container);
        QVERIFY(read.hasCode);
        QCOMPARE(QString::fromStdString(read.htmlCode), editorText);
        QVERIFY(fileText(page).startsWith(pageStart));
        QCOMPARE(fileText(page).contains(QStringLiteral("<文件声明>")), false);
        QVERIFY(info().startsWith(QStringLiteral("开始编译：请稍等...\n     恭喜...    写出源码文本：") + source));
        // The page checker's summary follows the compile's lines.
        QVERIFY2(info().endsWith(QStringLiteral("写出源码文本：") + testFolder() +
                                 QStringLiteral("/无标题.html  成功！\n   编译完成...\n\n检查网页：1 个警告（详见“检查网页”）")),
                 qPrintable(info()));
        QCOMPARE(window->compiledPagePath(), page);
        if (!english) QVERIFY(monitor().startsWith(QStringLiteral("<HTML>")));
        QCOMPARE(window->controls().infoTabs->currentIndex(), 0);
    }

    // A test compile of a saved page puts the files its design names
    // relative to the project's folder beside the test page, at the same
    // place, so the page shows them; a changed file is copied again.
    void testCompileBringsThePagesRelativeFiles() {
        const QString site = path(QStringLiteral("网站"));
        QVERIFY(QDir().mkpath(site + QStringLiteral("/图片")));
        QVERIFY(qingwu::writeFileAtomically(toCore(site + QStringLiteral("/图片/山.png")), "山").ok);
        window->newPage();
        window->startLanguage(Language::Html);
        dialogs->choose({site + QStringLiteral("/页.汀HTML")});
        QVERIFY(window->road().projects().saveProject());
        PageDocument& document = window->document();
        const auto mountain = placeComponent(qingwu::ComponentKind::PictureBox, 10, 10);
        QVERIFY(document.setProperty({mountain}, "path", "图片/山.png"));
        window->road().pageCode().generateWhenEmpty();

        window->menus().testCompile->trigger();
        QVERIFY(QFileInfo::exists(testFolder() + QStringLiteral("/页.html")));
        const std::string copy = toCore(testFolder() + QStringLiteral("/图片/山.png"));
        QCOMPARE(qingwu::readWholeFile(copy), std::optional<std::string>("山"));

        QVERIFY(qingwu::writeFileAtomically(toCore(site + QStringLiteral("/图片/山.png")), "高山").ok);
        window->menus().testCompile->trigger();
        QCOMPARE(qingwu::readWholeFile(copy), std::optional<std::string>("高山"));

        // A file that cannot be put there (a plain file stands where its
        // folder would be) is named in the information pane, after the
        // compile's own lines.
        QVERIFY(QDir().mkpath(site + QStringLiteral("/照片")));
        QVERIFY(qingwu::writeFileAtomically(toCore(site + QStringLiteral("/照片/海.png")), "海").ok);
        QVERIFY(qingwu::writeFileAtomically(toCore(testFolder() + QStringLiteral("/照片")), "挡路").ok);
        const auto sea = placeComponent(qingwu::ComponentKind::PictureBox, 10, 120);
        QVERIFY(document.setProperty({sea}, "path", "照片/海.png"));
        window->menus().testCompile->trigger();
        QVERIFY2(info().contains(QStringLiteral("这些文件没能放到测试网页旁边，测试网页里看不到它们：\n照片/海.png：")),
                 qPrintable(info()));
    }

    // With "输出标准网页" ticked the page is compiled as a UTF-8 standard
    // page; the choice is remembered for the next start.
    void standardOutputIsChosenAndRemembered() {
        QVERIFY(!window->menus().standardOutput->isChecked());
        window->menus().standardOutput->trigger();
        QVERIFY(compiler().standardOutput());
        startPageWithSkeleton(false);
        window->menus().testCompile->trigger();
        const auto bytes = qingwu::readWholeFile((testFolder() + QStringLiteral("/无标题.html")).toStdString());
        QVERIFY(bytes);
        const QString page = QString::fromUtf8(*bytes);
        QVERIFY(page.startsWith(QStringLiteral("<!DOCTYPE html>\r\n<html>")));
        QVERIFY(page.contains(QStringLiteral("<head><meta charset=\"utf-8\">")));
        QVERIFY(page.contains(QStringLiteral("在这里填写网页的内容， 作者：“北岭行客”")));  // as typed, in UTF-8
        QVERIFY(monitor().startsWith(QStringLiteral("<!DOCTYPE html>")));

        CompileCommands later(*window, window->road().pageCode());
        later.setChoicesFile(path(QStringLiteral("qingwu.ini")));
        QVERIFY(later.standardOutput());
        window->menus().standardOutput->trigger();
        later.setChoicesFile(path(QStringLiteral("qingwu.ini")));
        QVERIFY(!later.standardOutput());
    }

    // A full compile of a style sheet asks for the file (the name typed
    // without extension gets it) and writes the enciphered source beside
    // the translated sheet.
    void fullCompileOfAStyleSheet() {
        const QString css = QStringLiteral("#标签1 {\r\n定位:绝对定位;\r\n}");
        startCss(QStringLiteral("a"), css);
        dialogs->choose({dir->filePath(QStringLiteral("a"))});
        window->menus().fullCompile->trigger();

        const QString source = dir->filePath(QStringLiteral("a.汀CSS"));
        const qingwu::SourceLoad load = qingwu::loadSourceFile(source.toStdString());
        QVERIFY(load.ok);
        QCOMPARE(QString::fromStdString(load.source.text), css);
        const QString translated = QString::fromStdString(qingwu::translateCss(css.toStdString()));
        QVERIFY(translated.contains(QStringLiteral("position:absolute;")));
        QCOMPARE(fileText(dir->filePath(QStringLiteral("a.CSS"))), translated);
        QVERIFY(info().endsWith(dir->filePath(QStringLiteral("a.CSS    成功！\n"))));
        QCOMPARE(monitor(), QString(translated).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

        // The dialog's title changes for its next use.
        dialogs->choose({QString()});
        window->menus().fullCompile->trigger();
        QCOMPARE(dialogs->dialogTitles.last(), QStringLiteral("请输入：您要编译的文件名称！"));
        QCOMPARE(dialogs->messages.last(), QStringLiteral("您已经取消了编译： a.汀CSS"));
    }

    // Nothing to compile: the message, no file, and only the start line.
    void emptyEditorCompilesNothing() {
        startCss(QStringLiteral("空"), QString());
        window->menus().testCompile->trigger();
        QCOMPARE(dialogs->messages, QStringList{QStringLiteral("目前没有可编译的内容！")});
        QCOMPARE(info(), QStringLiteral("开始编译：请稍等...\n"));
        QVERIFY(!QFile::exists(testFolder() + QStringLiteral("/空.汀CSS")));
    }

    // A page just designed compiles without the event chooser: its code is
    // generated first and the page written has the component.
    void aDesignedPageCompilesWithoutTheEventChooser() {
        window->newPage();
        window->startLanguage(Language::Html);
        placeComponent(qingwu::ComponentKind::Button, 30, 40);
        QVERIFY(window->editor(Language::Html)->isEmpty());
        window->menus().testCompile->trigger();
        QVERIFY(dialogs->messages.isEmpty());
        QVERIFY(window->editor(Language::Html)->editorText().contains(QStringLiteral("按钮1")));
        const QString page = fileText(testFolder() + QStringLiteral("/无标题.html"));
        QVERIFY2(page.contains(QStringLiteral("id=按钮1")), qPrintable(page));
        // The page never had a phone layout: the compiled page carries the
        // one made for it, the project's code and design do not.
        QVERIFY2(page.contains(QStringLiteral("width=device-width")) && page.contains(QStringLiteral("@media")),
                 qPrintable(page));
        QVERIFY(!window->editor(Language::Html)->editorText().contains(QStringLiteral("@media")));
        QVERIFY(!qingwu::hasPhoneLayout(window->model()));
    }

    // Once the page has code, the design changes it in place: a moved
    // component's rule changes, a deleted one's blocks go, and the lines the
    // user wrote by hand stay as typed; each rewrite is in its design
    // change's step, which the editor's undo takes back.
    void theCodeFollowsTheDesignAndKeepsTheUsersLines() {
        const auto [label, button] = designedPageWithCode();
        CodeEditor* editor = window->editor(Language::Html);
        const QString paragraph = QStringLiteral("<段落>我自己写的一段话</段落>\r\n");
        const QString script = QStringLiteral("<脚本>var 甲 = 1;  // 手写</脚本>\r\n");
        QString code = editor->editorText();
        code.insert(code.indexOf(QStringLiteral("<定义元素")), paragraph);
        code.insert(code.lastIndexOf(QStringLiteral("</内容>")), script);
        editor->editorSetText(code);

        auto after = window->model().snapshot(label);
        after->component.left = 200;
        window->document().changeComponent(*after, QStringLiteral("移动组件"));
        QCoreApplication::processEvents();
        const QString moved = editor->editorText();
        window->document().removeComponents({button}, QStringLiteral("删除组件"));
        QCoreApplication::processEvents();

        const QString followed = editor->editorText();
        QVERIFY(followed.contains(paragraph) && followed.contains(script));
        QVERIFY(followed.contains(QStringLiteral("左边:200px")));
        QVERIFY(!followed.contains(QStringLiteral("按钮1")));
        editor->undo();
        QCOMPARE(editor->editorText(), moved);
        QVERIFY(window->model().component(button));
        editor->undo();
        QCOMPARE(editor->editorText(), code);
        QCOMPARE(window->model().component(label)->left, 10);

        // The compiled page has the component at its new place.
        editor->redo();
        editor->redo();
        window->menus().testCompile->trigger();
        const QString page = fileText(testFolder() + QStringLiteral("/无标题.html"));
        QVERIFY2(page.contains(QStringLiteral("left:200px")) && page.contains(QStringLiteral("我自己写的一段话")),
                 qPrintable(page));
    }

    // A drag changes the page at every move; the code is rewritten once,
    // when the drag ends, in the drag's one undo step.
    void aDragRewritesTheCodeOnceWhenItEnds() {
        const auto [label, button] = designedPageWithCode();
        (void)button;
        CodeEditor* editor = window->editor(Language::Html);
        const QString before = editor->editorText();
        PageDocument& document = window->document();
        const int gesture = document.beginGesture();
        for (int left = 20; left <= 120; left += 20) {
            auto after = window->model().snapshot(label);
            after->component.left = left;
            document.changeComponent(*after, QStringLiteral("移动组件"), PageDocument::kNoMerge, gesture);
            QCoreApplication::processEvents();
            QCOMPARE(editor->editorText(), before);
        }
        document.endGesture();
        QCoreApplication::processEvents();
        QVERIFY(editor->editorText().contains(QStringLiteral("左边:120px")));
        editor->undo();
        QCOMPARE(editor->editorText(), before);
    }

    // The window's title and colour changed after the code was written reach
    // the code's title and body, keeping the user's lines; one step.
    void theWindowsTitleAndColourReachTheCode() {
        designedPageWithCode();
        CodeEditor* editor = window->editor(Language::Html);
        const QString paragraph = QStringLiteral("<段落>我自己写的</段落>\r\n");
        QString code = editor->editorText();
        code.insert(code.indexOf(QStringLiteral("<定义元素")), paragraph);
        editor->editorSetText(code);

        qingwu::PageSettings settings = window->model().settings;
        settings.title = "我的主页";
        settings.backgroundColourAttribute = " 背景颜色=#FFEECC";
        window->document().changeSettings(settings, QStringLiteral("修改窗口属性"));
        QCoreApplication::processEvents();
        const QString followed = editor->editorText();
        QVERIFY2(followed.contains(QStringLiteral("<标题>我的主页</标题>")) &&
                     followed.contains(QStringLiteral("<内容 背景颜色=#FFEECC>")) && followed.contains(paragraph),
                 qPrintable(followed));
        editor->undo();
        QCOMPARE(editor->editorText(), code);
    }

    // Brought to the front, a component's rule takes the top layer in the code.
    void aNewStackingOrderReachesTheCode() {
        const auto [label, button] = designedPageWithCode();
        CodeEditor* editor = window->editor(Language::Html);
        auto ruleOf = [editor](const QString& id) {
            const QString code = editor->editorText();
            const qsizetype start = code.indexOf(u'#' + id + QStringLiteral(" {"));
            return code.mid(start, code.indexOf(u'}', start) - start);
        };
        const QString before = ruleOf(QStringLiteral("标签1"));
        window->document().reorder({button, label}, QStringLiteral("改变层次"));
        QCoreApplication::processEvents();
        const QString after = ruleOf(QStringLiteral("标签1"));
        QVERIFY2(before.contains(QStringLiteral("堆叠顺序:1")) && after.contains(QStringLiteral("堆叠顺序:2")),
                 qPrintable(before + u'|' + after));
    }

    // The design window and the code point at the same component: the one
    // selected has its rule and its element marked in the code, and the
    // caret put into another's element selects that one.
    void designAndCodePointAtTheSameComponent() {
        const auto [label, button] = designedPageWithCode();
        CodeEditor* editor = window->editor(Language::Html);

        window->document().select(button);
        const auto marked = editor->markedRanges();
        QCOMPARE(marked.size(), size_t(2));
        QStringList texts;
        for (const auto& [start, end] : marked) texts << editor->editorRange(start, end);
        QVERIFY2(texts[0].startsWith(QStringLiteral("#按钮1 {")), qPrintable(texts[0]));
        QVERIFY2(texts[1].startsWith(QStringLiteral("<定义元素 身份=按钮1>")) &&
                     texts[1].trimmed().endsWith(QStringLiteral("</定义元素>")),
                 qPrintable(texts[1]));

        window->showHtmlCode();
        editor->setFocus();
        QTRY_VERIFY(editor->hasFocus());
        const int inLabel = static_cast<int>(editor->editorText().toUtf8().indexOf("<定义元素 身份=标签1>")) + 5;
        editor->SendScintilla(QsciScintilla::SCI_GOTOPOS, static_cast<unsigned long>(inLabel));
        QTRY_COMPARE(window->document().current(), label);
        QCOMPARE(editor->markedRanges().size(), size_t(2));
    }

    // A click on the code at the byte `at`, scrolled into view first.
    static void clickCodeAt(CodeEditor* editor, unsigned long at) {
        const long line = editor->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, at);
        editor->SendScintilla(QsciScintilla::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(line));
        const int x = static_cast<int>(editor->SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0UL, at));
        const int y = static_cast<int>(editor->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0UL, at)) +
                      static_cast<int>(editor->SendScintilla(QsciScintilla::SCI_TEXTHEIGHT, static_cast<unsigned long>(line))) / 2;
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(x, y));
    }

    // After a design change rewrote the code, the first click into another
    // component's element selects it: the rewrite is no typing, whether the
    // editor had the focus while the design changed or not.
    void aClickAfterARewriteSelects_data() {
        QTest::addColumn<bool>("focused");
        QTest::newRow("the design changed elsewhere") << false;
        QTest::newRow("the design changed while the code had the focus") << true;
    }
    void aClickAfterARewriteSelects() {
        QFETCH(bool, focused);
        const auto [label, button] = designedPageWithCode();
        CodeEditor* editor = window->editor(Language::Html);
        window->showHtmlCode();
        editor->setFocus();
        QTRY_VERIFY(editor->hasFocus());
        auto blockOf = [editor](const char* start) {
            return static_cast<unsigned long>(editor->editorText().toUtf8().indexOf(start)) + 4;
        };
        // The caret is put into 标签1's element once, and leaves the code.
        clickCodeAt(editor, blockOf("<定义元素 身份=标签1>"));
        QTRY_COMPARE(window->document().current(), label);
        if (!focused) {
            editor->clearFocus();
            QTRY_VERIFY(!editor->hasFocus());
        }
        auto moved = window->model().snapshot(label);
        moved->component.left = 250;
        window->document().changeComponent(*moved, QStringLiteral("移动组件"));
        QCoreApplication::processEvents();
        QVERIFY(editor->editorText().contains(QStringLiteral("左边:250px")));

        editor->setFocus();
        QTRY_VERIFY(editor->hasFocus());
        clickCodeAt(editor, blockOf("<定义元素 身份=按钮1>"));
        QTRY_COMPARE(window->document().current(), button);
    }

    // What the user wrote inside a component's rule and element stays when
    // the design changes it, and an undo of its deletion on the design window
    // brings it back as it was, not a fresh block.
    void handEditsInABlockSurviveADeletionUndone() {
        const auto [label, button] = designedPageWithCode();
        CodeEditor* editor = window->editor(Language::Html);
        QString code = editor->editorText();
        code.replace(QStringLiteral("<定义元素 身份=按钮1>"), QStringLiteral("<定义元素 身份=按钮1 title=\"提示\">"));
        code.replace(QStringLiteral("<输入域 类型=普通按钮"), QStringLiteral("<输入域 onclick=\"打招呼()\" 类型=普通按钮"));
        code.replace(QStringLiteral("#按钮1 {"), QStringLiteral("#按钮1 { 边框:1px 实线 红色;"));
        editor->editorSetText(code);

        auto moved = window->model().snapshot(button);
        moved->component.left = 200;
        window->document().changeComponent(*moved, QStringLiteral("移动组件"));
        QCoreApplication::processEvents();
        const QString followed = editor->editorText();
        QVERIFY2(followed.contains(QStringLiteral("#按钮1 { 边框:1px 实线 红色;\r\n定位:绝对定位;\r\n左边:200px;")) &&
                     followed.contains(QStringLiteral("<定义元素 身份=按钮1 title=\"提示\">")) &&
                     followed.contains(QStringLiteral("<输入域 onclick=\"打招呼()\" 类型=普通按钮")),
                 qPrintable(followed));

        window->document().removeComponents({button}, QStringLiteral("删除组件"));
        QCoreApplication::processEvents();
        QVERIFY(!editor->editorText().contains(QStringLiteral("按钮1")));
        window->document().undoStack().undo();
        QCoreApplication::processEvents();
        QCOMPARE(editor->editorText(), followed);
    }

    // A cancelled page compile in Chinese mode still shows the translation.
    void cancelledPageCompileShowsTheTranslation() {
        startPageWithSkeleton(false);
        dialogs->choose({QString()});
        window->menus().fullCompile->trigger();
        QCOMPARE(dialogs->messages.last(), QStringLiteral("您已经取消了编译： 无标题.汀HTML"));
        QVERIFY(monitor().startsWith(QStringLiteral("<HTML>")));
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    }

    // When the test folder cannot be made the writes fail, and the
    // information pane says which and why.
    void failedWritesAreReported() {
        QFile blocker(testFolder());  // a file where the folder should be
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        startCss(QStringLiteral("b"), QStringLiteral("颜色:红色;"));
        window->menus().testCompile->trigger();
        QVERIFY(info().contains(QStringLiteral("   写出源码文本：") + testFolder() +
                                QStringLiteral("/b.汀CSS   失败，请检查你的代码！\n   编译失败...\n")));
        QVERIFY(info().contains(QStringLiteral("   原因：")));
    }
};

int main(int argc, char** argv) {
    CompileCommandsTest test;
    return qingwu::test::runTests(&test, argc, argv);
}

#include "compile_commands_test.moc"
