// The project document: what the user edits, with one history for the page.
// Names and texts for compiling and recovery come from the document, never
// from a tab; a design change and the code's rewrite are one step, undone
// from the design window or in the editor; typing merges as an editor
// merges it; the unsaved mark follows the page's one history, and each other
// source keeps a history of its own.

#include <QDir>
#include <QFile>
#include <QTabWidget>

#include "app_test_support.h"
#include "commands/page_road.h"
#include "commands/recovery.h"
#include "commands/unsaved_work.h"
#include "document/page_code.h"
#include "document/page_document.h"
#include "document/project_document.h"
#include "platform/code_editor.h"
#include "road_test_support.h"
#include "shell/commands.h"
#include "shell/main_window.h"
#include "project/source_file.h"
#include "page/page_follow.h"

using namespace qingwu::app;
using qingwu::ComponentKind;
using qingwu::ControlRef;

namespace {

QString text(ProjectDocument& project, Language language) { return QString::fromStdString(project.text(language)); }

}  // namespace

class ProjectDocumentTest : public QObject, qingwu::test::RoadFixture {
    Q_OBJECT

    ProjectDocument& project() { return window->project(); }
    QUndoStack& history() { return window->document().undoStack(); }

    // A new page with a button and its generated code, the code in front.
    ControlRef pageWithCode() {
        window->newPage();
        window->startLanguage(Language::Html);
        const ControlRef button = placeComponent(ComponentKind::Button, 30, 40);
        window->road().pageCode().generateWhenEmpty();
        QCoreApplication::processEvents();
        return button;
    }

    CodeEditor* focusedEditor(Language language) {
        CodeEditor* editor = window->editor(language);
        if (language == Language::Html) window->showHtmlCode();
        editor->setFocus();
        QTest::qWait(0);
        return editor;
    }

    // Keys as the user presses them: "\n" Enter, "\b" Backspace, "|" the
    // caret put at the start of the text (a click elsewhere), any other
    // character typed.
    static void press(CodeEditor* editor, const QString& keys) {
        for (const QChar key : keys) {
            if (key == u'\n') QTest::keyClick(editor, Qt::Key_Return);
            else if (key == u'\b') QTest::keyClick(editor, Qt::Key_Backspace);
            else if (key == u'|') editor->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0UL);
            else QTest::keyClicks(editor, QString(key));
        }
    }

    // The page's code reads as a whole reading of the page, followed, would
    // write it: no design change is missing from it.
    bool codeReadsAsDesign() {
        const PageDocument& page = window->document();
        const qingwu::PageModel& model = page.model();
        const std::string& now = project().text(Language::Html);
        return qingwu::followFrame(qingwu::followDesign(now, model, page.mode(), model.settings, {}).code,
                                   page.mode(), model.settings) == now;
    }

    void undoFrom(bool editor, bool redo) {
        if (!editor) return redo ? window->redoDesign() : window->undoDesign();
        QTest::keyClick(focusedEditor(Language::Html), Qt::Key_Z,
                        redo ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
    }

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    // A compile and a recovery copy take the source's name and text from
    // the document: a tab whose caption changed names nothing.
    void namesAndTextsComeFromTheDocument_data() {
        QTest::addColumn<bool>("compile");
        QTest::newRow("a test compile") << true;
        QTest::newRow("a recovery copy") << false;
    }
    void namesAndTextsComeFromTheDocument() {
        QFETCH(bool, compile);
        window->newPage();
        qingwu::test::answerInputBox(QStringLiteral("样式"));
        window->startLanguage(Language::Css);
        project().replaceText(Language::Css, "颜色:红色;", QStringLiteral("写入"));
        QCOMPARE(window->editor(Language::Css)->editorText(), QStringLiteral("颜色:红色;"));
        QCOMPARE(window->controls().projectTabs->tabText(1), QStringLiteral("样式.汀CSS"));
        window->controls().projectTabs->setTabText(1, QStringLiteral("别的.汀CSS"));

        QString folder;
        if (compile) {
            window->menus().testCompile->trigger();
            folder = dir->filePath(QStringLiteral("测试程序"));
        } else {
            folder = dir->filePath(QStringLiteral("恢复"));
            window->road().recovery().setFolder(folder);
            window->road().recovery().writeCopyIfChanged();
        }
        QVERIFY2(QFile::exists(folder + QStringLiteral("/样式.汀CSS")),
                 qPrintable(QDir(folder).entryList().join(u' ')));
        QVERIFY(!QFile::exists(folder + QStringLiteral("/别的.汀CSS")));
        if (!compile)
            QCOMPARE(qingwu::loadSourceFile((folder + QStringLiteral("/样式.汀CSS")).toStdString()).source.text,
                     std::string("颜色:红色;"));
    }

    // A design change and the rewrite of the code it causes are one step,
    // undone and redone from the design window or in the editor.
    void aDesignChangeAndItsRewriteAreOneStep_data() {
        QTest::addColumn<bool>("fromEditor");
        QTest::newRow("from the design window") << false;
        QTest::newRow("in the editor") << true;
    }
    void aDesignChangeAndItsRewriteAreOneStep() {
        QFETCH(bool, fromEditor);
        const ControlRef button = pageWithCode();
        const QString before = text(project(), Language::Html);
        const int steps = history().index();

        auto moved = window->model().snapshot(button);
        moved->component.left = 200;
        window->document().changeComponent(*moved, QStringLiteral("移动组件"));
        QCoreApplication::processEvents();
        const QString after = text(project(), Language::Html);
        QVERIFY(after.contains(QStringLiteral("左边:200px")));
        QCOMPARE(history().index(), steps + 1);
        QCOMPARE(window->editor(Language::Html)->editorText(), after);

        undoFrom(fromEditor, false);
        QCoreApplication::processEvents();
        QCOMPARE(window->model().component(button)->left, 30);
        QCOMPARE(text(project(), Language::Html), before);
        QCOMPARE(window->editor(Language::Html)->editorText(), before);
        QCOMPARE(history().index(), steps);

        undoFrom(fromEditor, true);
        QCoreApplication::processEvents();
        QCOMPARE(window->model().component(button)->left, 200);
        QCOMPARE(window->editor(Language::Html)->editorText(), after);
    }

    // A change of many components rewrites the code in many places at once;
    // the editor takes them as one change and still holds exactly the
    // document's text, through undo and redo, with the caret kept at its
    // place in the text after them.
    void aRewriteOfManyBlocksKeepsTheEditorInStep() {
        pageWithCode();
        for (int i = 0; i < 40; ++i) placeComponent(ComponentKind::Label, 10 + (i % 8) * 60, 80 + (i / 8) * 30, 50, 20);
        QCoreApplication::processEvents();
        CodeEditor* editor = window->editor(Language::Html);
        const QString before = text(project(), Language::Html);
        QCOMPARE(editor->editorText(), before);
        const long end = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        editor->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(end));

        {
            const PageDocument::Step step(window->document(), QStringLiteral("移动组件"));
            for (ControlRef ref : std::vector<ControlRef>(window->model().pageOrder())) {
                auto moved = window->model().snapshot(ref);
                moved->component.top += 7;
                window->document().changeComponent(*moved, QStringLiteral("移动组件"));
            }
        }
        QCoreApplication::processEvents();
        const QString after = text(project(), Language::Html);
        QVERIFY(after != before);
        QCOMPARE(editor->editorText(), after);
        QCOMPARE(editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS),
                 editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));

        window->undoDesign();
        QCOMPARE(text(project(), Language::Html), before);
        QCOMPARE(editor->editorText(), before);
        window->redoDesign();
        QCOMPARE(editor->editorText(), after);
        QVERIFY(codeReadsAsDesign());
    }

    // A run of nudges is one step, and so are the rewrites that followed
    // each nudge of it, even when the run ends where it began.
    void aRunOfNudgesIsOneStepWithItsRewrites_data() {
        QTest::addColumn<int>("second");
        QTest::newRow("on and on") << 5;
        QTest::newRow("back to the start") << -5;
    }
    void aRunOfNudgesIsOneStepWithItsRewrites() {
        QFETCH(int, second);
        const ControlRef button = pageWithCode();
        const QString before = text(project(), Language::Html);
        const int steps = history().index();
        for (const int by : {5, second}) {
            auto moved = window->model().snapshot(button);
            moved->component.left += by;
            window->document().changeComponent(*moved, QStringLiteral("移动组件"), PageDocument::kNudge);
            QCoreApplication::processEvents();
        }
        const int left = 30 + 5 + second;
        QVERIFY(text(project(), Language::Html).contains(QStringLiteral("左边:%1px").arg(left)));
        QCOMPARE(history().index(), steps + 1);
        window->undoDesign();
        QCOMPARE(window->model().component(button)->left, 30);
        QCOMPARE(text(project(), Language::Html), before);
        window->redoDesign();
        QCOMPARE(window->model().component(button)->left, left);
        QVERIFY(text(project(), Language::Html).contains(QStringLiteral("左边:%1px").arg(left)));
    }

    // Typing merges as an editor merges it: characters typed one after the
    // other, or taken away one after the other, are one step; a line end or
    // a caret put elsewhere begins a new one. The steps are the page's, so
    // the design window's undo takes typing back too.
    void typingMergesIntoSteps_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("steps");
        QTest::newRow("a run of typing") << QStringLiteral(";,.;") << 1;
        QTest::newRow("a line end breaks the run") << QStringLiteral(";,\n.;") << 3;
        QTest::newRow("typing, then taking back") << QStringLiteral(";,.\b\b") << 2;
        QTest::newRow("a caret put elsewhere") << QStringLiteral(";,|.;") << 2;
    }
    void typingMergesIntoSteps() {
        QFETCH(QString, keys);
        QFETCH(int, steps);
        pageWithCode();
        const QString before = text(project(), Language::Html);
        const int start = history().index();
        CodeEditor* editor = focusedEditor(Language::Html);
        editor->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        press(editor, keys);
        QCOMPARE(history().index() - start, steps);
        QCOMPARE(text(project(), Language::Html), editor->editorText());
        QVERIFY(text(project(), Language::Html) != before);
        // Scintilla keeps no history of its own beside the document's.
        QVERIFY(!editor->isUndoAvailable());

        for (int i = 0; i < steps; ++i) window->undoDesign();
        QCOMPARE(editor->editorText(), before);
        QCOMPARE(history().index(), start);
        // A component placed after typing is undone before it.
        editor->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        press(editor, QStringLiteral(";"));
        placeComponent(ComponentKind::Label, 100, 100);
        window->undoDesign();
        QCOMPARE(window->model().components(ComponentKind::Label).size(), size_t(0));
        QCOMPARE(editor->editorText(), before + u';');
    }

    // The page's unsaved mark follows its one history: typing in its code
    // marks it, undoing back to the save clears it. Every other source has a
    // history of its own, which the page's undo never walks.
    void theUnsavedMarkFollowsTheHistory_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("the page") << int(Language::Html);
        QTest::newRow("a style sheet") << int(Language::Css);
    }
    void theUnsavedMarkFollowsTheHistory() {
        QFETCH(int, language);
        const auto source = static_cast<Language>(language);
        pageWithCode();
        if (source != Language::Html) {
            window->newPage();
            qingwu::test::answerInputBox(QStringLiteral("样式"));
            window->startLanguage(source);
        }
        UnsavedWork& unsaved = window->road().unsaved();
        QTabWidget* tabs = window->controls().projectTabs;
        unsaved.markSaved(source);
        QVERIFY(!unsaved.hasChanged(source));
        QCOMPARE(tabs->tabText(0).endsWith(u'*'), source != Language::Html);

        CodeEditor* editor = focusedEditor(source);
        editor->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        press(editor, QStringLiteral(";;"));
        QVERIFY(unsaved.hasChanged(source));
        QVERIFY(tabs->tabText(0).endsWith(u'*'));
        if (source != Language::Html) {
            // The page's undo leaves the style sheet as it is.
            const QString typed = editor->editorText();
            window->undoDesign();
            QCOMPARE(editor->editorText(), typed);
            QVERIFY(unsaved.hasChanged(source));
        }
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!unsaved.hasChanged(source));
        if (source == Language::Html) QVERIFY(!tabs->tabText(0).endsWith(u'*'));
        QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(unsaved.hasChanged(source));
    }
    // Through a run of every kind of design change, undo, redo and typing
    // in the code, the code followed change by change through its kept index
    // reads exactly as a whole reading of the page followed would write it,
    // and every component's blocks are where a fresh reading finds them.
    void theKeptIndexFollowsLikeAWholeReading() {
        pageWithCode();
        for (int i = 0; i < 6; ++i) {
            placeComponent(i % 2 ? ComponentKind::Label : ComponentKind::EditBox, 20 + 60 * i, 90 + 10 * i);
        }
        QCoreApplication::processEvents();
        PageDocument& page = window->document();
        PageCode& code = window->road().pageCode();
        auto check = [&](const char* step) {
            QCoreApplication::processEvents();
            const std::string& now = project().text(Language::Html);
            const qingwu::PageModel& model = page.model();
            QVERIFY2(codeReadsAsDesign(), step);
            for (const ControlRef ref : model.pageOrder()) {
                const qingwu::Component* c = model.component(ref);
                std::vector<std::pair<std::size_t, std::size_t>> fresh;
                for (const qingwu::ComponentBlock& b : qingwu::componentBlocks(now, model)) {
                    if (b.id == qingwu::elementId(c->kind, c->tag)) fresh.emplace_back(b.begin, b.end);
                }
                auto kept = code.blocksOf(ref);
                std::sort(kept.begin(), kept.end());
                QVERIFY2(kept == fresh, step);
            }
        };
        check("generated");
        std::uint32_t seed = 7;
        auto next = [&seed](std::uint32_t n) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 16) % n;
        };
        for (int round = 0; round < 60; ++round) {
            const std::vector<ControlRef> order = page.model().pageOrder();
            const ControlRef some = order.empty() ? qingwu::kNoControl : order[next(order.size())];
            switch (next(8)) {
            case 0:
                if (auto moved = page.model().snapshot(some)) {
                    moved->component.left += 7;
                    page.changeComponent(*moved, QStringLiteral("移动组件"));
                }
                break;
            case 1:
                if (some != qingwu::kNoControl) page.removeComponents({some}, QStringLiteral("删除组件"));
                break;
            case 2: {
                std::vector<ControlRef> restacked = order;
                std::rotate(restacked.begin(), restacked.begin() + (restacked.empty() ? 0 : 1), restacked.end());
                page.reorder(restacked, QStringLiteral("改变层次"));
                break;
            }
            case 3:
                placeComponent(ComponentKind::Button, static_cast<int>(next(300)), static_cast<int>(next(300)));
                break;
            case 4: {
                qingwu::PageSettings settings = page.model().settings;
                settings.title = "标题" + std::to_string(round);
                page.changeSettings(settings, QStringLiteral("修改窗口属性"));
                break;
            }
            case 5: history().undo(); break;
            case 6: history().redo(); break;
            default: {
                // Typed by hand before a component's element: the user's, kept.
                const auto blocks = code.blocksOf(some);
                if (blocks.empty()) break;
                project().beginViewAction();
                project().editFromView(Language::Html, blocks.front().first, 0, "<!-- 手写 -->\r\n");
                break;
            }
            }
            check(("round " + std::to_string(round)).c_str());
        }
    }
    // Two changes made in one event, with no step around them, are two
    // steps, each with its own rewrite: undone one at a time, the code reads
    // as the design at every step.
    void twoChangesInOneEventAreTwoStepsWithTheirRewrites() {
        const ControlRef button = pageWithCode();
        const ControlRef label = placeComponent(ComponentKind::Label, 100, 100);
        PageDocument& page = window->document();
        const int steps = history().count();
        for (const ControlRef ref : {button, label}) {
            auto moved = page.model().snapshot(ref);
            moved->component.left += 40;
            page.changeComponent(*moved, QStringLiteral("移动组件"));
        }
        QCOMPARE(history().count(), steps + 2);
        QVERIFY(codeReadsAsDesign());
        history().undo();
        QVERIFY(codeReadsAsDesign());
        history().undo();
        QVERIFY(codeReadsAsDesign());
    }

    // The mode is held once, in the page's settings: the generator and a
    // saved project read it there, a step of the history taken back keeps
    // the mode the user works in, and a new page keeps it too.
    void theModeIsHeldOnce() {
        pageWithCode();
        PageDocument& page = window->document();
        qingwu::PageSettings titled = page.model().settings;
        titled.title = "新标题";
        page.changeSettings(titled, QStringLiteral("修改窗口属性"));
        page.setMode(qingwu::Mode::English);
        QCOMPARE(page.model().settings.mode, qingwu::Mode::English);
        history().undo();
        QCOMPARE(page.mode(), qingwu::Mode::English);
        QCOMPARE(page.model().settings.title, std::string("窗口"));
        history().redo();
        QCOMPARE(page.mode(), qingwu::Mode::English);
        dialogs->answer({Answer::No});
        window->newPage();
        window->startLanguage(Language::Html);
        QCOMPARE(page.mode(), qingwu::Mode::English);
    }
};

int main(int argc, char** argv) {
    ProjectDocumentTest test;
    return qingwu::test::runTests(&test, argc, argv);
}

#include "project_document_test.moc"
