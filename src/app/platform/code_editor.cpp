#include "platform/code_editor.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include "text/text.h"

namespace qingwu::app {
namespace {

// Keys that are the program's own shortcuts ("打开" Ctrl+D, "保存" Ctrl+B,
// "另存为" Ctrl+L) are taken from the editor's line commands, so they work
// the same wherever the focus is. Cutting (Ctrl+X) stays with the editor.
void freeProgramShortcuts(QsciCommandSet* commands) {
    for (QKeyCombination keys : {Qt::CTRL | Qt::Key_D, Qt::CTRL | Qt::Key_B, Qt::CTRL | Qt::Key_L}) {
        const int key = keys.toCombined();
        if (QsciCommand* command = commands->boundTo(key)) {
            if (command->key() == key) command->setKey(0);
            if (command->alternateKey() == key) command->setAlternateKey(0);
        }
    }
}

constexpr int kLineNumberMarginWidth = 25;

}  // namespace

CodeEditor::CodeEditor(Language language, QWidget* parent) : QsciScintilla(parent), m_language(language) {
    setUtf8(true);
    setEolMode(EolWindows);
    // Pasted and dropped text takes the editor's CR LF line ends.
    SendScintilla(SCI_SETPASTECONVERTENDINGS, 1L);
    // The horizontal scroll bar follows the longest line instead of a fixed width.
    SendScintilla(SCI_SETSCROLLWIDTH, 1L);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1L);
    freeProgramShortcuts(standardCommands());
    setUpFontAndMargin();
    applySyntax();
}

void CodeEditor::setUpFontAndMargin() {
    // A CJK monospaced face, so Chinese keywords line up and never show as boxes.
    const QByteArray face = QByteArrayLiteral("Noto Sans Mono CJK SC");
    SendScintilla(SCI_STYLESETFONT, static_cast<unsigned long>(STYLE_DEFAULT), face.constData());
    SendScintilla(SCI_STYLESETSIZE, static_cast<unsigned long>(STYLE_DEFAULT), 11L);
    SendScintilla(SCI_STYLECLEARALL);
    setMarginType(0, NumberMargin);
    setMarginLineNumbers(0, true);
    setMarginWidth(0, kLineNumberMarginWidth);
}

void CodeEditor::applySyntax() {
    const SyntaxSetup& setup = syntaxFor(m_language);
    setLexerNumber(setup.lexer);
    if (setup.propertyName) SendScintilla(SCI_SETPROPERTY, setup.propertyName, setup.propertyValue);
    for (const StyleColour& colour : setup.colours) setStyleColour(colour.style, colour.bgr);
    SendScintilla(SCI_COLOURISE, 0L, -1L);
}

void CodeEditor::setLexerNumber(int lexer) { SendScintilla(SCI_SETLEXER, static_cast<unsigned long>(lexer)); }

int CodeEditor::lexerNumber() const { return static_cast<int>(SendScintilla(SCI_GETLEXER)); }

void CodeEditor::setStyleColour(int style, std::uint32_t bgr) {
    SendScintilla(SCI_STYLESETFORE, static_cast<unsigned long>(style), static_cast<long>(bgr));
}

std::uint32_t CodeEditor::styleColour(int style) const {
    return static_cast<std::uint32_t>(SendScintilla(SCI_STYLEGETFORE, static_cast<unsigned long>(style)));
}

int CodeEditor::editorLength() const { return static_cast<int>(SendScintilla(SCI_GETLENGTH)); }

QString CodeEditor::editorText() const { return text(); }

QString CodeEditor::editorRange(int start, int end) const {
    const int length = editorLength();
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    QByteArray bytes(end - start + 1, '\0');
    SendScintilla(SCI_GETTEXTRANGE, start, end, bytes.data());
    bytes.chop(1);
    return QString::fromUtf8(bytes);
}

void CodeEditor::editorSetText(const QString& newText) {
    const std::string crlf = toCrLf(newText.toStdString());
    setText(QString::fromStdString(crlf));
}

void CodeEditor::editorClear() { clear(); }

FindResult CodeEditor::editorFind(const QString& needle, int start, int end, int flags) {
    const QByteArray bytes = needle.toUtf8();
    SendScintilla(SCI_SETSEARCHFLAGS, static_cast<unsigned long>(flags));
    SendScintilla(SCI_SETTARGETSTART, static_cast<unsigned long>(start));
    SendScintilla(SCI_SETTARGETEND, static_cast<unsigned long>(end));
    const long at = SendScintilla(SCI_SEARCHINTARGET, static_cast<unsigned long>(bytes.size()), bytes.constData());
    if (at < 0) return {};
    return {true, static_cast<int>(SendScintilla(SCI_GETTARGETSTART)),
            static_cast<int>(SendScintilla(SCI_GETTARGETEND))};
}

void CodeEditor::editorSelect(int start, int end) {
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(start), static_cast<long>(end));
    SendScintilla(SCI_SCROLLRANGE, static_cast<unsigned long>(end), static_cast<long>(start));
}

int CodeEditor::editorSelectionEnd() const { return static_cast<int>(SendScintilla(SCI_GETSELECTIONEND)); }

}  // namespace qingwu::app
