// The compile menu: test and full compiles of the page and of a style
// sheet, the lines of the information pane, the monitor pane, and what a
// cancelled or failed compile does.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <memory>

#include "app_test_support.h"
#include "project/source_file.h"
#include "model/translator.h"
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
        QVERIFY(info().endsWith(QStringLiteral("写出源码文本：") + testFolder() +
                                QStringLiteral("/无标题.html  成功！\n   编译完成...\n")));
        QCOMPARE(window->compiledPagePath(), page);
        if (!english) QVERIFY(monitor().startsWith(QStringLiteral("<HTML>")));
        QCOMPARE(window->controls().infoTabs->currentIndex(), 0);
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

        CompileCommands later(*window);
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
