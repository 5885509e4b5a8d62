// 转换 on the main window: a plain web page opened into the HTML editor
// (in the encoding it declares, else UTF-8, GB18030 or windows-1252 as a browser tells them apart), converted into Chinese keywords as one change the
// editor undoes; style sheets convert too; other languages are told.

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "app_test_support.h"
#include "commands/page_road.h"
#include "platform/code_editor.h"
#include "road_test_support.h"
#include "shell/commands.h"
#include "shell/main_window.h"

using namespace qingwu::app;
using qingwu::Language;

class ConvertCommandsTest : public QObject, qingwu::test::RoadFixture {
    Q_OBJECT

    CodeEditor* html() { return window->editor(Language::Html); }
    void pressConvert() { window->upperActions().at(8)->trigger(); }

    QString writePage(const QString& name, const QByteArray& bytes) {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly)) return {};
        file.write(bytes);
        return file.fileName();
    }

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void aWebPageOpensAndConverts() {
        const QString page = writePage(QStringLiteral("花园.html"),
                                       QStringLiteral("<p>我的<b>花园</b></p>\n<table border=1>\n").toUtf8());
        dialogs->choose({page});
        window->menus().openWebPage->trigger();
        QCOMPARE(html()->editorText(), QStringLiteral("<p>我的<b>花园</b></p>\r\n<table border=1>\r\n"));
        QVERIFY(html()->isVisible());
        QCOMPARE(window->currentLanguage(), QStringLiteral("HTML"));

        pressConvert();
        QCOMPARE(html()->editorText(), QStringLiteral("<段落>我的<粗体>花园</粗体></段落>\r\n<表格 边框=1>\r\n"));
        // One undo takes the whole conversion back.
        html()->undo();
        QCOMPARE(html()->editorText(), QStringLiteral("<p>我的<b>花园</b></p>\r\n<table border=1>\r\n"));
        QCOMPARE(dialogs->unexpected, 0);
    }

    void aGbkPageOpensAsWell() {
        dialogs->choose({writePage(QStringLiteral("旧.htm"), QByteArray("<p>\xCD\xF8\xD2\xB3</p>"))});  // 网页
        window->menus().openWebPage->trigger();
        QCOMPARE(html()->editorText(), QStringLiteral("<p>网页</p>"));
        QVERIFY(window->controls().infoPane->toPlainText().contains(QStringLiteral("按 GB18030 编码读入")));
    }

    // A page in another encoding is read as it declares, and the
    // information pane says which encoding that was.
    void aDeclaredEncodingIsRead() {
        dialogs->choose({writePage(QStringLiteral("cafe.html"), QByteArray("<meta charset=iso-8859-1><p>caf\xE9</p>"))});
        window->menus().openWebPage->trigger();
        QCOMPARE(html()->editorText(), QStringLiteral("<meta charset=iso-8859-1><p>café</p>"));
        QVERIFY(window->controls().infoPane->toPlainText().contains(QStringLiteral("按 WINDOWS-1252 编码读入")));
    }

    // Text a browser shows as text ("1<表格>2") stays text: a page from
    // elsewhere opens with such a "<" written &lt;, since a compile in
    // Chinese mode reads keywords; in English mode 转换 reads the page as a
    // browser does; in Chinese mode a keyword tag typed is a tag and stays.
    void keywordsInAWebPageStayText() {
        dialogs->choose({writePage(QStringLiteral("关键字.html"), QStringLiteral("<p>1<表格>2</p>").toUtf8())});
        window->menus().openWebPage->trigger();
        QCOMPARE(html()->editorText(), QStringLiteral("<p>1&lt;表格>2</p>"));
        pressConvert();
        QCOMPARE(html()->editorText(), QStringLiteral("<段落>1&lt;表格>2</段落>"));

        html()->editorSetText(QStringLiteral("<p>1<表格>2</p>"));
        pressConvert();
        QCOMPARE(html()->editorText(), QStringLiteral("<段落>1<表格>2</段落>"));
        window->controls().englishMode->click();
        html()->editorSetText(QStringLiteral("<p>1<表格>2</p>"));
        pressConvert();
        QCOMPARE(html()->editorText(), QStringLiteral("<段落>1&lt;表格>2</段落>"));
    }

    void onlyHtmlAndCssConvert() {
        window->newPage();
        qingwu::test::answerInputBox(QStringLiteral("脚本"));
        window->startLanguage(Language::Js);
        window->editor(Language::Js)->editorSetText(QStringLiteral("var table = 1;"));
        window->convertCode();
        QVERIFY(!dialogs->messages.isEmpty());
        QVERIFY(dialogs->messages.last().contains(QStringLiteral("HTML 和 CSS")));
        QCOMPARE(window->editor(Language::Js)->editorText(), QStringLiteral("var table = 1;"));

        window->newPage();
        qingwu::test::answerInputBox(QStringLiteral("样式"));
        window->startLanguage(Language::Css);
        window->editor(Language::Css)->editorSetText(QStringLiteral("div {\r\nposition:absolute;\r\n}"));
        window->convertCode();
        QCOMPARE(window->editor(Language::Css)->editorText(), QStringLiteral("定义元素 {\r\n定位:绝对定位;\r\n}"));
    }
};

int main(int argc, char** argv) {
    ConvertCommandsTest test;
    return qingwu::test::runTests(&test, argc, argv);
}

#include "convert_commands_test.moc"
