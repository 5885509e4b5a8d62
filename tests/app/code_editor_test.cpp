// The code editor: CR LF line ends, byte positions, syntax set-up per
// language; and the dialog helpers' filter conversion.

#include "platform/code_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>

#include "app_test_support.h"
#include "platform/dialogs.h"

using namespace qingwu::app;

// Qt Test slots, each run as a separate test case against a fresh CodeEditor; the _data slots feed
// rows to the slot of the same name without the suffix.
class CodeEditorTest : public QObject {
    Q_OBJECT
private slots:
    void typedEnterEndsLinesWithCrLf() {
        CodeEditor editor(Language::Html);
        // The editor is shown and focused so that the simulated key clicks reach it as typed
        // input.
        editor.show();
        editor.setFocus();
        QTest::keyClicks(&editor, QStringLiteral("ab"));
        QTest::keyClick(&editor, Qt::Key_Return);
        QTest::keyClicks(&editor, QStringLiteral("cd"));
        // Return puts in CR LF, not a bare LF, so "ab", Return, "cd" reads back as six characters.
        QCOMPARE(editor.editorText(), QStringLiteral("ab\r\ncd"));
    }

    // Typing "<表" offers the tags that begin with 表; Enter takes one and
    // shows its English name; without a list Enter is a line end.
    void keywordCompletion() {
        CodeEditor editor(Language::Html);
        editor.setCompletionWords(qingwu::completionWords(qingwu::Mode::Chinese, qingwu::CompletionSource::Page));
        editor.show();
        editor.setFocus();
        // Waits until the window is active so that the key events below are delivered to the
        // editor.
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        QTest::keyClick(&editor, Qt::Key_Less);
        // A lone "<" has no word after it to match, so no list opens yet.
        QVERIFY(!editor.SendScintilla(QsciScintillaBase::SCI_AUTOCACTIVE));  // "<" alone offers nothing
        // A key event that carries text but no key code, which makes the editor receive 表 as typed
        // text.
        QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("表"));
        QApplication::sendEvent(&editor, &typed);
        QVERIFY(editor.SendScintilla(QsciScintillaBase::SCI_AUTOCACTIVE));
        // Zero-filled, so the entry read back is terminated even though the call only writes the
        // entry's bytes.
        char current[64] = {};
        editor.SendScintilla(QsciScintillaBase::SCI_AUTOCGETCURRENTTEXT, 0UL, current);
        // The entry shows the English name; the Chinese word alone goes in.
        const QString entry = QString::fromUtf8(current);
        // An entry has the form "Chinese word(English name)", so it must start with the typed 表
        // and end with ')'.
        QVERIFY2(entry.startsWith(QStringLiteral("表")) && entry.endsWith(u')'), current);
        QTest::keyClick(&editor, Qt::Key_Return);
        QVERIFY(!editor.SendScintilla(QsciScintillaBase::SCI_AUTOCACTIVE));
        // Only the part before '(' goes in after "<"; the English name is not inserted.
        QCOMPARE(editor.editorText(), QStringLiteral("<") + entry.left(entry.indexOf(u'(')));
        // The call tip with the English name can appear after a delay, so QTRY_VERIFY retries
        // until it shows.
        QTRY_VERIFY(editor.SendScintilla(QsciScintillaBase::SCI_CALLTIPACTIVE));

        // Ctrl+Space offers words for what is typed so far; Escape closes.
        editor.editorSetText(QStringLiteral("x"));
        // Puts the caret after "x" so that Return adds the line end at the end of the text.
        editor.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        QTest::keyClick(&editor, Qt::Key_Return);
        QCOMPARE(editor.editorText(), QStringLiteral("x\r\n"));
        QKeyEvent again(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("表"));
        QApplication::sendEvent(&editor, &again);
        // Without a "<" before it, one typed character does not open the list by itself.
        QVERIFY(!editor.SendScintilla(QsciScintillaBase::SCI_AUTOCACTIVE));  // one character, not after "<"
        // Ctrl+Space opens the list even where typing alone would not.
        QTest::keyClick(&editor, Qt::Key_Space, Qt::ControlModifier);
        QVERIFY(editor.SendScintilla(QsciScintillaBase::SCI_AUTOCACTIVE));
        QTest::keyClick(&editor, Qt::Key_Escape);
        // Escape closes the list without putting in any entry, so only the typed 表 is added.
        QCOMPARE(editor.editorText(), QStringLiteral("x\r\n表"));
    }

    void pastedAndSetTextGetCrLf() {
        CodeEditor editor(Language::Css);
        // A bare LF, a lone CR and an existing CR LF each end up as one CR LF; the CR LF is not
        // doubled.
        editor.editorSetText(QStringLiteral("a\nb\rc\r\n"));
        QCOMPARE(editor.editorText(), QStringLiteral("a\r\nb\r\nc\r\n"));

        editor.editorClear();
        QVERIFY(editor.isEmpty());
        QApplication::clipboard()->setText(QStringLiteral("一\n二\n"));
        // Pasted text gets the same conversion as text that is set directly.
        editor.paste();
        QCOMPARE(editor.editorText(), QStringLiteral("一\r\n二\r\n"));
    }

    void lengthsRangesAndFindCountUtf8Bytes() {
        CodeEditor editor(Language::Html);
        // Positions are UTF-8 byte offsets: "<" is at 0, 定义元素 takes bytes 1 to 13, the space is
        // 13, and 身份 takes 14 to 20.
        editor.editorSetText(QStringLiteral("<定义元素 身份=按钮1>"));
        // "<" 1 byte, each Chinese character 3 bytes.
        QCOMPARE(editor.editorLength(), QStringLiteral("<定义元素 身份=按钮1>").toUtf8().size());
        QCOMPARE(editor.editorRange(1, 13), QStringLiteral("定义元素"));

        // Finding 身份 gives its byte span, 14 to 20, not a character index.
        const FindResult found = editor.editorFind(QStringLiteral("身份"), 0, editor.editorLength());
        QVERIFY(found.found);
        QCOMPARE(found.start, 14);
        QCOMPARE(found.end, 20);
        // A search that stops at byte 13 ends before 身份 begins at 14, so nothing is found.
        QVERIFY(!editor.editorFind(QStringLiteral("身份"), 0, 13).found);
    }

    void rangeBeyondTheTextIsCut() {
        CodeEditor editor(Language::Html);
        editor.editorSetText(QStringLiteral("abc"));
        // An end past the text is cut back to its length, 3, so 1 to 99 gives "bc".
        QCOMPARE(editor.editorRange(1, 99), QStringLiteral("bc"));
        // A start past the end of the text gives an empty string, not an error.
        QCOMPARE(editor.editorRange(5, 2), QString());
    }

    void syntaxSetUp_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("lexer");
        QTest::addColumn<int>("style");
        QTest::addColumn<uint>("colour");
        // Each row gives a language, the lexer number expected from lexerNumber() and one style
        // with the colour that style must have.
        QTest::newRow("HTML") << int(Language::Html) << 4 << 1 << 0x0000FFu;
        QTest::newRow("HTML attribute") << int(Language::Html) << 4 << 3 << 0x00800Cu;
        QTest::newRow("CSS uses the CSS lexer") << int(Language::Css) << 38 << 10 << 0x0000FFu;
        QTest::newRow("Javascript") << int(Language::Js) << 3 << 4 << 0x00800Cu;
        QTest::newRow("ASP") << int(Language::Asp) << 4 << 81 << 0xFF0000u;
        QTest::newRow("VBscript") << int(Language::Vs) << 28 << 2 << 0xFF0000u;
        QTest::newRow("PHP") << int(Language::Php) << 69 << 124 << 0x00FFFFu;
    }

    void syntaxSetUp() {
        QFETCH(int, language);
        QFETCH(int, lexer);
        QFETCH(int, style);
        QFETCH(uint, colour);
        // The int column is cast back to Language because the table stores it as int.
        CodeEditor editor(static_cast<Language>(language));
        QCOMPARE(editor.lexerNumber(), lexer);
        QCOMPARE(editor.styleColour(style), colour);
        // Margin 0 shows line numbers and is 25 wide for every language in the table.
        QCOMPARE(editor.marginWidth(0), 25);
        QVERIFY(editor.marginLineNumbers(0));
    }

    // The lexers really colour their own language: a CSS rule's id selector
    // and a PHP number come out in their styles.
    void lexersStyleTheirOwnLanguage() {
        CodeEditor css(Language::Css);
        css.editorSetText(QStringLiteral("#按钮1 { 定位:绝对定位; }"));
        // Styles the whole text at once, from 0 to -1, so the style can be read back straight
        // away.
        css.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
        // Byte 1 is the first byte after '#', inside the id selector; style 10 is the one the CSS
        // row checks.
        QCOMPARE(css.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 1UL), 10L);

        CodeEditor php(Language::Php);
        php.editorSetText(QStringLiteral("$x = 12;"));
        php.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
        // In "$x = 12;" byte 5 is the digit 1, so the number's style is read there.
        QCOMPARE(php.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 5UL), 122L);
    }

    void fileFiltersBecomeQtFilters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expected");
        // A "name|patterns" pair becomes "name (patterns)".
        QTest::newRow("one") << QStringLiteral("网页|*.html") << QStringLiteral("网页 (*.html)");
        QTest::newRow("several patterns")
            << QStringLiteral("网页文件|*.html;*.htm") << QStringLiteral("网页文件 (*.html *.htm)");
        QTest::newRow("two pairs") << QStringLiteral("项目|*.汀HTML|全部|*")
                                   << QStringLiteral("项目 (*.汀HTML);;全部 (*)");
        // When the name already holds its patterns in brackets, they are not added a second time.
        QTest::newRow("patterns in the name once") << QStringLiteral("青梧(*.汀HTML)|*.汀HTML")
                                                   << QStringLiteral("青梧(*.汀HTML)");
    }

    void fileFiltersBecomeQtFilters() {
        QFETCH(QString, filter);
        QFETCH(QString, expected);
        QCOMPARE(qtFileFilter(filter), expected);
    }

    void messageBoxFlagsGiveButtonsAndIcon_data() {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("press");
        QTest::addColumn<int>("answer");
        QTest::newRow("0") << 0 << int(QMessageBox::Ok) << int(QMessageBox::NoIcon) << int(QMessageBox::Ok)
                           << int(Answer::Ok);
        // 48 gives a warning icon with only an OK button.
        QTest::newRow("48") << 48 << int(QMessageBox::Ok) << int(QMessageBox::Warning) << int(QMessageBox::Ok)
                            << int(Answer::Ok);
        // 51 and 52 both keep the warning icon of 48 and change only the buttons; pressing No on
        // 51 answers No.
        QTest::newRow("51 no") << 51 << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
                               << int(QMessageBox::Warning) << int(QMessageBox::No) << int(Answer::No);
        QTest::newRow("52 yes") << 52 << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::Warning)
                                << int(QMessageBox::Yes) << int(Answer::Yes);
    }

    void messageBoxFlagsGiveButtonsAndIcon() {
        QFETCH(int, flags);
        QFETCH(int, buttons);
        QFETCH(int, icon);
        QFETCH(int, press);
        QFETCH(int, answer);
        qingwu::test::SeenMessage seen;
        // The button to press is set before the call, because the checks after it rely on seen
        // being filled while the box is open.
        qingwu::test::answerMessageBox(press, &seen);
        const Answer given =
            messageBox(nullptr, QStringLiteral("文字"), static_cast<MessageFlags>(flags), QStringLiteral("警告"));
        QVERIFY(seen.seen);
        QCOMPARE(seen.buttons, buttons);
        QCOMPARE(seen.icon, icon);
        QCOMPARE(seen.title, QStringLiteral("警告"));
        QCOMPARE(int(given), answer);
    }
};

int main(int argc, char** argv) {
    CodeEditorTest test;
    // Passes the command line on, so Qt Test options such as picking a single test still work.
    return qingwu::test::runTests(&test, argc, argv);
}

#include "code_editor_test.moc"
