// Work survives a crash: recovery copies of the page and of every editor
// are written while they have unsaved changes, removed by a save or a clean
// exit, and offered back together at the next start after a run that did
// not end cleanly.

#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTableWidget>

#include "app_test_support.h"
#include "commands/source_commands.h"
#include "designer/design_window.h"
#include "platform/code_editor.h"
#include "platform/recent_projects.h"
#include "project/project_loader.h"
#include "properties/property_grid.h"
#include "commands/page_road.h"
#include "road_test_support.h"
#include "shell/main_window.h"

using namespace qingwu::app;
using qingwu::ComponentKind;

class RecoveryTest : public QObject, qingwu::test::RoadFixture {
    Q_OBJECT

    QString copies() { return path(QStringLiteral("恢复")); }
    QStringList copyNames() { return QDir(copies()).entryList(QDir::Files, QDir::Name); }
    Recovery& recovery() { return window->road().recovery(); }

    // A page with a label and some code, not saved.
    void changePage() {
        window->newPage();
        window->startLanguage(Language::Html);
        placeComponent(ComponentKind::Label, 10, 10);
        window->editor(Language::Html)->editorSetText(QStringLiteral("<段落>还没有保存</段落>"));
    }

    // A new start of the program: a fresh window on the same folders.
    void restart() {
        window.reset();  // no clean exit: nothing is settled or removed
        window = std::make_unique<MainWindow>();
        window->show();
        window->road().compiler().setProgramFolder(dir->path());
        window->road().compiler().setChoicesFile(dir->filePath(QStringLiteral("qingwu.ini")));
        window->road().projects().setChoicesFile(dir->filePath(QStringLiteral("qingwu.ini")));
        recovery().setFolder(copies());
    }

private slots:
    void init() {
        openWindow();
        recovery().setFolder(copies());
    }
    void cleanup() { closeWindow(); }

    void aCopyIsWrittenOnlyWhileThereIsUnsavedWork() {
        recovery().writeCopyIfChanged();
        QCOMPARE(copyNames(), QStringList{});
        changePage();
        recovery().writeCopyIfChanged();
        QCOMPARE(copyNames(), (QStringList{QStringLiteral("无标题.JM"), QStringLiteral("无标题.汀HTML")}));
        // A save removes it.
        dialogs->choose({path(QStringLiteral("无标题.汀HTML"))});
        QVERIFY(window->road().projects().saveProject());
        QCOMPARE(copyNames(), QStringList{});
    }

    // The page changed, the timer wrote its copy, the program was killed:
    // the next start offers the copy, and Yes brings the work back unsaved.
    void afterACrashTheWorkComesBack() {
        changePage();
        recovery().writeCopyIfChanged();
        restart();
        dialogs->answer({Answer::Yes});
        recovery().offerLeftCopy();
        QCOMPARE(dialogs->messages.size(), 1);
        QVERIFY(dialogs->messages.front().startsWith(QStringLiteral("发现未保存的工作：无标题.汀HTML")));
        QCOMPARE(window->model().components(ComponentKind::Label).size(), 1u);
        QCOMPARE(window->editor(Language::Html)->editorText(), QStringLiteral("<段落>还没有保存</段落>"));
        QCOMPARE(window->project().fileName(Language::Html), QStringLiteral("无标题.汀HTML"));
        QVERIFY(window->road().unsaved().hasChanged(Language::Html));
        QVERIFY(window->road().projects().currentProjectPath().isEmpty());
        // Until it is saved the copy stays, so a second crash loses nothing.
        QCOMPARE(copyNames().size(), 2);
    }

    // A saved project changed and lost in a crash comes back as that
    // project: the same name and folder (its pictures are found there), a
    // save writes the project without asking, and the hidden copy never
    // becomes a recent project.
    void aRestoredPageKeepsItsPlace() {
        changePage();
        QVERIFY(QDir().mkpath(path(QStringLiteral("我的"))));
        const QString project = path(QStringLiteral("我的/页.汀HTML"));
        dialogs->choose({project});
        QVERIFY(window->road().projects().saveProject());
        placeComponent(ComponentKind::Button, 10, 60);
        recovery().writeCopyIfChanged();
        restart();
        dialogs->answer({Answer::Yes});
        recovery().offerLeftCopy();
        QCOMPARE(window->model().componentCount(), 2u);
        QCOMPARE(window->road().projects().projectFile(), project);
        QCOMPARE(window->project().fileName(Language::Html), QStringLiteral("页.汀HTML"));
        QVERIFY(window->road().unsaved().hasChanged(Language::Html));
        const QStringList recent = recentProjects(dir->filePath(QStringLiteral("qingwu.ini")));
        QCOMPARE(recent, QStringList{project});

        QVERIFY(window->road().projects().saveProject());
        QCOMPARE(dialogs->messages.size(), 1);  // only the question; the save asked nothing
        QCOMPARE(copyNames(), QStringList{});
        QCOMPARE(recentProjects(dir->filePath(QStringLiteral("qingwu.ini"))), QStringList{project});
        qingwu::PageModel reread;
        QVERIFY(qingwu::loadProjectFile(reread, project.toStdString()).ok);
        QCOMPARE(reread.componentCount(), 2u);
    }

    void noDiscardsTheCopy() {
        changePage();
        recovery().writeCopyIfChanged();
        restart();
        dialogs->answer({Answer::No});
        recovery().offerLeftCopy();
        QCOMPARE(copyNames(), QStringList{});
        QCOMPARE(window->model().componentCount(), 0u);
        recovery().offerLeftCopy();  // nothing left: nothing asked
        QCOMPARE(dialogs->messages.size(), 1);
    }

    // The other editors' unsaved text survives a crash too: a style sheet
    // and a script come back with the page, offered in one question.
    void afterACrashEveryEditorComesBack() {
        changePage();
        window->newPage();
        qingwu::test::answerInputBox(QStringLiteral("样式"));
        window->startLanguage(Language::Css);
        window->editor(Language::Css)->editorSetText(QStringLiteral("段落 {颜色:红色;}"));
        window->newPage();
        qingwu::test::answerInputBox(QStringLiteral("脚本"));
        window->startLanguage(Language::Js);
        window->editor(Language::Js)->editorSetText(QStringLiteral("var 未保存 = 1;"));
        recovery().writeCopyIfChanged();
        QCOMPARE(copyNames(), (QStringList{QStringLiteral("无标题.JM"), QStringLiteral("无标题.汀HTML"),
                                           QStringLiteral("样式.汀CSS"), QStringLiteral("脚本.汀JS")}));
        restart();
        dialogs->answer({Answer::Yes});
        recovery().offerLeftCopy();
        QCOMPARE(dialogs->messages.size(), 1);
        QVERIFY(dialogs->messages.front().contains(QStringLiteral("样式.汀CSS")));
        QVERIFY(dialogs->messages.front().contains(QStringLiteral("脚本.汀JS")));
        QCOMPARE(window->editor(Language::Css)->editorText(), QStringLiteral("段落 {颜色:红色;}"));
        QCOMPARE(window->editor(Language::Js)->editorText(), QStringLiteral("var 未保存 = 1;"));
        QCOMPARE(window->model().components(ComponentKind::Label).size(), 1u);
        for (Language language : {Language::Html, Language::Css, Language::Js}) {
            QVERIFY(window->road().unsaved().hasChanged(language));
            if (language != Language::Html) QVERIFY(window->road().sources().rememberedPath(language).isEmpty());
        }
        // Saving the style sheet removes its copy; the others stay.
        dialogs->choose({path(QStringLiteral("样式.汀CSS"))});
        QVERIFY(window->road().sources().saveSource(Language::Css));
        QVERIFY(!copyNames().contains(QStringLiteral("样式.汀CSS")));
        QVERIFY(copyNames().contains(QStringLiteral("脚本.汀JS")));
        QCOMPARE(dialogs->unexpected, 0);
    }

    // A page without components is work too: a title set on an empty page
    // is asked about at quit and has its recovery copy.
    void anEmptyPageWithATitleIsWork() {
        window->newPage();
        window->startLanguage(Language::Html);
        QVERIFY(qingwu::test::editGridCell(window->controls().propertyGrid, 6, QStringLiteral("我的主页")));
        QCOMPARE(window->controls().designWindow->title(), QStringLiteral("我的主页"));
        QCOMPARE(window->model().componentCount(), 0u);
        recovery().writeCopyIfChanged();
        QCOMPARE(copyNames(), (QStringList{QStringLiteral("无标题.JM"), QStringLiteral("无标题.汀HTML")}));
        dialogs->answer({Answer::Cancel});
        window->menus().exit->trigger();
        QVERIFY(window->isVisible());
        QVERIFY(dialogs->messages.last().contains(QStringLiteral("已修改，还没有保存")));
    }

    // A clean exit (the user chose not to keep the changes) removes the copy.
    void aCleanExitRemovesTheCopy() {
        changePage();
        recovery().writeCopyIfChanged();
        dialogs->answer({Answer::No});
        QVERIFY(window->close());
        QCOMPARE(copyNames(), QStringList{});
    }
};

int main(int argc, char** argv) {
    RecoveryTest test;
    return qingwu::test::runTests(&test, argc, argv);
}

#include "recovery_test.moc"
