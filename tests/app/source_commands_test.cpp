// Opening, saving and saving-as the five languages beside the page, with
// every dialog answered from a script.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <memory>

#include "app_test_support.h"
#include "project/source_file.h"
#include "platform/code_editor.h"
#include "commands/page_road.h"
#include "road_test_support.h"
#include "platform/languages.h"
#include "shell/main_window.h"

using namespace qingwu::app;
using qingwu::test::ScriptedDialogs;

namespace {

const QString kChineseCss = QStringLiteral("定位:绝对定位;\r\n/* 青梧的样式：億 */\r\n颜色:红色;");

QString readSource(const QString& path) {
    const qingwu::SourceLoad load = qingwu::loadSourceFile(path.toStdString());
    return load.ok ? QString::fromStdString(load.source.text) : QStringLiteral("<unreadable>");
}

}  // namespace

class SourceCommandsTest : public QObject, qingwu::test::RoadFixture {
    Q_OBJECT

    SourceCommands& sources() { return window->road().sources(); }
    QString tabCaption(Language language) { return window->controls().projectTabs->tabText(indexOf(language)); }

    // New, then the start picture of the language with its file name.
    void start(Language language, const QString& name) {
        window->newPage();
        qingwu::test::answerInputBox(name);
        window->startLanguage(language);
    }

    void writeSource(const QString& name, const QString& text) {
        QVERIFY(qingwu::saveSourceFile(path(name).toStdString(), text.toStdString()).ok);
    }

private slots:
    void init() { openWindow(); }

    void cleanup() { closeWindow(); }

    // Save asks for a file once (the tab's name proposed); opening
    // the file again gives back the same text, Chinese included.
    void saveAndOpenRoundTrip() {
        start(Language::Css, QStringLiteral("样式"));
        window->editor(Language::Css)->editorSetText(kChineseCss);
        dialogs->choose({path(QStringLiteral("样式.汀CSS"))});
        QVERIFY(sources().saveSource(Language::Css));
        QCOMPARE(readSource(path(QStringLiteral("样式.汀CSS"))), kChineseCss);
        QCOMPARE(sources().rememberedPath(Language::Css), path(QStringLiteral("样式")));

        // The second save writes without asking.
        window->editor(Language::Css)->editorSetText(kChineseCss + QStringLiteral("\r\n宽度:80px;"));
        QVERIFY(sources().saveSource(Language::Css));
        QCOMPARE(dialogs->dialogKinds.size(), 1);
        QCOMPARE(readSource(path(QStringLiteral("样式.汀CSS"))), kChineseCss + QStringLiteral("\r\n宽度:80px;"));

        // Open into the editor that holds text: Yes clears it, the style
        // sheet's open shows the remembered path first.
        window->setCurrentLanguage(QStringLiteral("HTML"));
        dialogs->choose({path(QStringLiteral("样式.汀CSS"))});
        dialogs->answer({Answer::Yes});
        sources().openSource(Language::Css);
        QVERIFY(dialogs->messages.contains(path(QStringLiteral("样式"))));
        QCOMPARE(window->editor(Language::Css)->editorText(), kChineseCss + QStringLiteral("\r\n宽度:80px;"));
        QCOMPARE(tabCaption(Language::Css), QStringLiteral("样式.汀CSS"));
        QCOMPARE(window->currentLanguage(), QStringLiteral("CSS"));
        QCOMPARE(window->controls().projectTabs->currentIndex(), 1);
        QVERIFY(dialogs->allUsed());
        QCOMPARE(dialogs->unexpected, 0);
    }

    // Opened before any page was begun, the file gets its page and the
    // compile button.
    void openBeforeAnyPage() {
        writeSource(QStringLiteral("a.汀PHP"), QStringLiteral("<?php ?>"));
        QVERIFY(!window->upperActions().at(4)->isEnabled());
        dialogs->choose({path(QStringLiteral("a.汀PHP"))});
        sources().openSource(Language::Php);
        QVERIFY(window->editor(Language::Php)->isVisible());
        QCOMPARE(window->controls().projectTabs->currentIndex(), 5);
        QCOMPARE(tabCaption(Language::Php), QStringLiteral("a.汀PHP"));
        QVERIFY(window->upperActions().at(4)->isEnabled());
        QCOMPARE(dialogs->messages, QStringList());
    }

    // No keeps the editor, its caption and the current language; only the
    // remembered path has followed the chosen file.
    void openAnsweredNoChangesNothing() {
        writeSource(QStringLiteral("a.汀JS"), QStringLiteral("var 甲 = 1;"));
        start(Language::Js, QStringLiteral("旧"));
        window->editor(Language::Js)->editorSetText(QStringLiteral("var b = 2;"));
        window->setCurrentLanguage(QStringLiteral("HTML"));
        dialogs->choose({path(QStringLiteral("a.汀JS"))});
        dialogs->answer({Answer::No});
        sources().openSource(Language::Js);
        QCOMPARE(window->editor(Language::Js)->editorText(), QStringLiteral("var b = 2;"));
        QCOMPARE(tabCaption(Language::Js), QStringLiteral("旧.汀JS"));
        QCOMPARE(window->currentLanguage(), QStringLiteral("HTML"));
        QCOMPARE(sources().rememberedPath(Language::Js), path(QStringLiteral("a")));
    }

    // Save as writes a copy (the name typed without its extension gets it);
    // the tab keeps the opened file's name and the next save writes that file.
    void saveAsWritesACopy() {
        writeSource(QStringLiteral("a.汀JS"), QStringLiteral("var a;"));
        start(Language::Js, QStringLiteral("脚本"));
        dialogs->choose({path(QStringLiteral("a.汀JS"))});
        sources().openSource(Language::Js);
        window->editor(Language::Js)->editorSetText(QStringLiteral("var b;"));

        dialogs->choose({path(QStringLiteral("b"))});
        sources().saveSourceAs(Language::Js);
        QCOMPARE(dialogs->messages.last(), QStringLiteral("保存成功！"));
        QCOMPARE(readSource(path(QStringLiteral("b.汀JS"))), QStringLiteral("var b;"));
        QCOMPARE(tabCaption(Language::Js), QStringLiteral("a.汀JS"));
        QCOMPARE(readSource(path(QStringLiteral("a.汀JS"))), QStringLiteral("var a;"));

        QVERIFY(sources().saveSource(Language::Js));
        QCOMPARE(readSource(path(QStringLiteral("a.汀JS"))), QStringLiteral("var b;"));
    }

    // A first save onto a file that is there asks first; No keeps the file.
    void aFirstSaveAsksBeforeReplacing() {
        writeSource(QStringLiteral("脚本.汀JS"), QStringLiteral("var 旧 = 1;"));
        start(Language::Js, QStringLiteral("脚本"));
        window->editor(Language::Js)->editorSetText(QStringLiteral("var 新 = 2;"));
        dialogs->choose({path(QStringLiteral("脚本.汀JS"))});
        dialogs->answer({Answer::No});
        QVERIFY(!sources().saveSource(Language::Js));
        QVERIFY(dialogs->messages.at(dialogs->messages.size() - 2).contains(path(QStringLiteral("脚本.汀JS"))));
        QCOMPARE(readSource(path(QStringLiteral("脚本.汀JS"))), QStringLiteral("var 旧 = 1;"));
        dialogs->choose({path(QStringLiteral("脚本.汀JS"))});
        dialogs->answer({Answer::Yes});
        QVERIFY(sources().saveSource(Language::Js));
        QCOMPARE(readSource(path(QStringLiteral("脚本.汀JS"))), QStringLiteral("var 新 = 2;"));
    }

    // Cancelled dialogs write nothing and say so; a cancelled folder prompt
    // never writes to the root folder and the next save asks again.
    void cancelledDialogs() {
        start(Language::Php, QStringLiteral("页"));
        window->editor(Language::Php)->editorSetText(QStringLiteral("<?php echo 1; ?>"));
        dialogs->choose({QString()});
        QVERIFY(!sources().saveSource(Language::Php));
        QVERIFY(sources().rememberedPath(Language::Php).isEmpty());
        QVERIFY(!QFile::exists(QStringLiteral("/页.汀PHP")));
        QCOMPARE(dialogs->messages.last(), QStringLiteral("您已经取消了保存，文件没有写出。"));

        dialogs->choose({QString(), QString()});
        sources().saveSourceAs(Language::Php);
        QCOMPARE(dialogs->messages.last(), QStringLiteral("你已经取消了保存文件！"));
        sources().openSource(Language::Php);
        QCOMPARE(dialogs->messages.last(), QStringLiteral("您已取消了打开此文件！"));
        QCOMPARE(window->editor(Language::Php)->editorText(), QStringLiteral("<?php echo 1; ?>"));
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList());
    }

    // A file that is not a source file is named to the user, and the editor
    // keeps its text instead of showing an empty file.
    void undecipherableFileIsNamed() {
        QFile bad(path(QStringLiteral("坏.汀ASP")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not enciphered at all");
        bad.close();
        start(Language::Asp, QStringLiteral("页"));
        window->editor(Language::Asp)->editorSetText(QStringLiteral("<% x %>"));
        dialogs->choose({bad.fileName()});
        dialogs->answer({Answer::Yes});
        sources().openSource(Language::Asp);
        QVERIFY(dialogs->messages.last().contains(bad.fileName()));
        QCOMPARE(window->editor(Language::Asp)->editorText(), QStringLiteral("<% x %>"));
        QCOMPARE(tabCaption(Language::Asp), QStringLiteral("页.汀ASP"));
    }

    // A failed write names the file and the reason.
    void failedWriteIsExplained() {
        start(Language::Vs, QStringLiteral("页"));
        window->editor(Language::Vs)->editorSetText(QStringLiteral("MsgBox 1"));
        const QString target = path(QStringLiteral("没有的文件夹/页.汀VS"));
        dialogs->choose({target});
        sources().saveSourceAs(Language::Vs);
        QVERIFY(dialogs->messages.last().startsWith(QStringLiteral("保存失败！")));
        QVERIFY(dialogs->messages.last().contains(target));
        QVERIFY(dialogs->messages.last().size() > QStringLiteral("保存失败！\n").size() + target.size() + 1);
    }
};

int main(int argc, char** argv) {
    SourceCommandsTest test;
    return qingwu::test::runTests(&test, argc, argv);
}

#include "source_commands_test.moc"
