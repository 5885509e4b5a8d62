/*
 * A Scintilla editor for one language that can hand its undo and redo to an outside QUndoStack,
 * offers completion lists built from the words it is given, and reads, replaces, finds, selects
 * and marks text by byte offset. Once useHistory gets a stack, Scintilla collects no undo of its
 * own, and the undo keys, the context menu and undo()/redo() all go to the stack. Completion
 * starts from SCN_CHARADDED or Ctrl+Space in showCompletions, and a choice is caught in
 * onCompletionChosen, which puts the bare word in place of the list's entry. All positions are
 * byte offsets into UTF-8 text whose line ends are CR LF.
 */
#include "platform/code_editor.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QShortcut>
#include <QTimer>
#include <QUndoStack>

#include "text/text.h"

namespace qingwu::app {
namespace {

constexpr int kLineNumberMarginWidth = 25;

}  // namespace

CodeEditor::CodeEditor(Language language, QWidget* parent) : QsciScintilla(parent), m_language(language) {
    // With UTF-8 on, every position this class takes or returns counts bytes, so a Chinese
    // character spans three.
    setUtf8(true);
    // New lines typed are CR LF, the same ends that toCrLf gives editorSetText and
    // editorReplaceChanged.
    setEolMode(EolWindows);
    // Pasted and dropped text takes the editor's CR LF line ends.
    SendScintilla(SCI_SETPASTECONVERTENDINGS, 1L);
    // The horizontal scroll bar follows the longest line instead of a fixed width.
    SendScintilla(SCI_SETSCROLLWIDTH, 1L);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1L);
    // Font first: SCI_STYLECLEARALL in setUpFontAndMargin copies the default style to every style
    // and would wipe the colours applySyntax sets if it ran after them.
    setUpFontAndMargin();
    applySyntax();
    // The list comes from our words, sorted by Scintilla, letters in either
    // case matching; choosing inserts the word whole.
    SendScintilla(SCI_AUTOCSETIGNORECASE, 1L);
    SendScintilla(SCI_AUTOCSETORDER, 1L);  // SC_ORDER_PERFORMSORT
    // The list hides by itself once nothing in it matches what is typed.
    SendScintilla(SCI_AUTOCSETAUTOHIDE, 1L);
    connect(this, &QsciScintillaBase::SCN_CHARADDED, this, &CodeEditor::onCharacterAdded);
    connect(this, qOverload<const char*, int>(&QsciScintillaBase::SCN_AUTOCSELECTION), this,
            &CodeEditor::onCompletionChosen);
    // Ctrl+Space shows the list even for a word of one letter or none; the widget context keeps
    // the key to this editor while it has focus.
    auto* complete = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Space), this);
    complete->setContext(Qt::WidgetShortcut);
    connect(complete, &QShortcut::activated, this, [this] { showCompletions(true); });
}

// A null stack turns Scintilla's own collection back on. Either way its buffer is emptied, so
// steps taken before the switch cannot be undone through the wrong history.
void CodeEditor::useHistory(QUndoStack* history) {
    m_history = history;
    SendScintilla(SCI_SETUNDOCOLLECTION, history ? 0L : 1L);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
}

void CodeEditor::undo() {
    if (m_history) m_history->undo();
    else QsciScintilla::undo();
}

void CodeEditor::redo() {
    if (m_history) m_history->redo();
    else QsciScintilla::redo();
}

// Scintilla's own keys for undo and redo would act on its own history.
void CodeEditor::keyPressEvent(QKeyEvent* event) {
    if (m_history) {
        // Returning here keeps the key from Scintilla, whose own bindings would act on its
        // history. Ctrl+Y and Ctrl+Shift+Z are both tested because the platform's Redo sequence
        // may be only one of them.
        if (event->matches(QKeySequence::Undo)) return undo();
        const QKeyCombination keys = event->keyCombination();
        if (event->matches(QKeySequence::Redo) || keys == (Qt::CTRL | Qt::Key_Y) ||
            keys == (Qt::CTRL | Qt::SHIFT | Qt::Key_Z))
            return redo();
    }
    QsciScintilla::keyPressEvent(event);
}

// The menu's undo and redo are enabled as the history allows.
void CodeEditor::contextMenuEvent(QContextMenuEvent* event) {
    if (!m_history) return QsciScintilla::contextMenuEvent(event);
    QMenu* menu = createStandardContextMenu();
    if (!menu) return;
    const QList<QAction*> actions = menu->actions();
    // The first two entries of the standard menu are taken to be undo and redo; a shorter menu is
    // shown as it is.
    if (actions.size() >= 2) {
        actions[0]->setEnabled(m_history->canUndo());
        actions[1]->setEnabled(m_history->canRedo());
    }
    // popup does not block, so the menu deletes itself once it is closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void CodeEditor::setCompletionWords(std::vector<CompletionWord> words) { m_words = std::move(words); }

// A word is made of letters, digits, "-" and "_", and any character beyond
// ASCII (every Chinese keyword).
int CodeEditor::wordStart() const {
    // Walks back from the caret a byte at a time; every byte of 0x80 and above counts, so a
    // multi-byte character is never cut. For "<表格" with the caret after 格 it steps back six bytes
    // and stops at "<".
    int at = static_cast<int>(SendScintilla(SCI_GETCURRENTPOS));
    while (at > 0) {
        const auto byte = static_cast<unsigned char>(SendScintilla(SCI_GETCHARAT, static_cast<unsigned long>(at - 1)));
        const bool wordByte = byte >= 0x80 || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                              (byte >= '0' && byte <= '9') || byte == '-' || byte == '_';
        if (!wordByte) break;
        --at;
    }
    return at;
}

QString CodeEditor::wordBeforeCaret() const {
    return editorRange(wordStart(), static_cast<int>(SendScintilla(SCI_GETCURRENTPOS)));
}

void CodeEditor::showCompletions(bool anyLength) {
    if (m_words.empty()) return;
    const QString word = wordBeforeCaret();
    // The two-character minimum counts QString units, not bytes: one Chinese character is one
    // unit.
    if (!anyLength && word.size() < 2) return;
    // The line up to the word says what it may be: a tag after "<", an
    // attribute inside a tag, a style word elsewhere.
    const int start = wordStart();
    const long lineStart =
        static_cast<long>(SendScintilla(SCI_POSITIONFROMLINE, SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(start))));
    const std::string before = editorRange(static_cast<int>(lineStart), start).toStdString();
    const CompletionSource source =
        m_language == Language::Css ? CompletionSource::StyleSheet : CompletionSource::Page;
    const std::vector<const CompletionWord*> found =
        completionsFor(m_words, word.toStdString(), completionKindAt(before, source));
    // An open list is closed when nothing matches, so no stale list stays on screen.
    if (found.empty()) {
        if (SendScintilla(SCI_AUTOCACTIVE)) SendScintilla(SCI_AUTOCCANCEL);
        return;
    }
    // Each entry shows its counterpart: "表格(TABLE)"; choosing it inserts
    // the word alone (see onCompletionChosen).
    std::string list;
    for (const CompletionWord* w : found) {
        if (!list.empty()) list += ' ';
        list += listEntry(*w);
    }
    // The word's length in bytes, which AUTOCSHOW takes as already typed; for "表格" that is 6, so
    // the chosen entry replaces from wordStart.
    const long typed = static_cast<long>(SendScintilla(SCI_GETCURRENTPOS)) - wordStart();
    SendScintilla(SCI_AUTOCSHOW, static_cast<unsigned long>(typed), list.c_str());
}

void CodeEditor::onCharacterAdded(int character) {
    if (m_words.empty()) return;
    const QString word = wordBeforeCaret();
    if (word.isEmpty()) return;
    // One character is enough right after "<" or "</": a tag is coming.
    const int start = wordStart();
    // The byte just before the word; "/" covers the closing tag "</".
    const auto before = start > 0 ? static_cast<char>(SendScintilla(SCI_GETCHARAT, static_cast<unsigned long>(start - 1))) : '\0';
    const bool afterTagOpen = before == '<' || before == '/';
    (void)character;
    // The length test is made here, so the call asks for any length. After "<" one letter ("<d")
    // is enough; elsewhere a list appears only at the second character.
    if (word.size() >= 2 || afterTagOpen) showCompletions(true);
}

// The same text is shown in the list and matched in onCompletionChosen, so the two cannot differ.
// Entries are joined by spaces, Scintilla's default separator.
std::string CodeEditor::listEntry(const CompletionWord& w) { return w.word + "(" + w.counterpart + ")"; }

// The list's own insertion is cancelled and the word alone replaces what
// was typed of it. The call tip waits until then: shown during the choice
// it would cancel everything.
void CodeEditor::onCompletionChosen(const char* text, int position) {
    // position is where the typed word began; text may be null, which matches no entry. An entry
    // that matches no word is left to Scintilla to insert as usual.
    const std::string chosen(text ? text : "");
    for (const CompletionWord& w : m_words) {
        if (listEntry(w) != chosen) continue;
        SendScintilla(SCI_AUTOCCANCEL);
        const long caret = static_cast<long>(SendScintilla(SCI_GETCURRENTPOS));
        // Replaces from the word's start to the caret, so the typed part is not doubled, then puts
        // the caret after the inserted word.
        SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(position), caret);
        SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(w.word.size()), w.word.c_str());
        SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(position + static_cast<int>(w.word.size())));
        const std::string tip = w.word + " — " + w.counterpart;
        // Delayed until the notification has returned; the tip text is captured by value because
        // the lambda runs later.
        QTimer::singleShot(0, this, [this, tip, position] {
            SendScintilla(SCI_CALLTIPSHOW, static_cast<unsigned long>(position), tip.c_str());
        });
        return;
    }
}

void CodeEditor::setUpFontAndMargin() {
    // A CJK monospaced face, so Chinese keywords line up and never show as boxes.
    const QByteArray face = QByteArrayLiteral("Noto Sans Mono CJK SC");
    // STYLECLEARALL then copies this face and size to every style.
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
    // A language with no property name sets none; COLOURISE from 0 to -1 restyles the whole text
    // at once.
    if (setup.propertyName) SendScintilla(SCI_SETPROPERTY, setup.propertyName, setup.propertyValue);
    for (const StyleColour& colour : setup.colours) setStyleColour(colour.style, colour.bgr);
    SendScintilla(SCI_COLOURISE, 0L, -1L);
}

void CodeEditor::setLexerNumber(int lexer) { SendScintilla(SCI_SETLEXER, static_cast<unsigned long>(lexer)); }

int CodeEditor::lexerNumber() const { return static_cast<int>(SendScintilla(SCI_GETLEXER)); }

void CodeEditor::setStyleColour(int style, std::uint32_t bgr) {
    // Scintilla takes colours as BGR, hence the stored form.
    SendScintilla(SCI_STYLESETFORE, static_cast<unsigned long>(style), static_cast<long>(bgr));
}

std::uint32_t CodeEditor::styleColour(int style) const {
    return static_cast<std::uint32_t>(SendScintilla(SCI_STYLEGETFORE, static_cast<unsigned long>(style)));
}

int CodeEditor::editorLength() const { return static_cast<int>(SendScintilla(SCI_GETLENGTH)); }

QString CodeEditor::editorText() const { return text(); }

QString CodeEditor::editorRange(int start, int end) const {
    // Clamping makes a range past the end shorter and a reversed one empty: start 5, end 3 and
    // length 10 give an empty string.
    const int length = editorLength();
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    // GETTEXTRANGE writes a closing NUL, so the buffer is one byte longer and that byte is chopped
    // off.
    QByteArray bytes(end - start + 1, '\0');
    SendScintilla(SCI_GETTEXTRANGE, start, end, bytes.data());
    bytes.chop(1);
    return QString::fromUtf8(bytes);
}

void CodeEditor::editorSetText(const QString& newText) {
    // The new text gets CR LF line ends to match the editor's EOL mode.
    const std::string crlf = toCrLf(newText.toStdString());
    setText(QString::fromStdString(crlf));
}

void CodeEditor::editorClear() { clear(); }

namespace {
// The indicator that frames what the design window has selected.
constexpr int kSelectedComponentIndicator = 8;
}  // namespace

int CodeEditor::editorCaret() const { return static_cast<int>(SendScintilla(SCI_GETCURRENTPOS)); }

void CodeEditor::markRanges(const std::vector<std::pair<int, int>>& ranges) {
    SendScintilla(SCI_SETINDICATORCURRENT, static_cast<unsigned long>(kSelectedComponentIndicator));
    SendScintilla(SCI_INDICSETSTYLE, static_cast<unsigned long>(kSelectedComponentIndicator), static_cast<long>(INDIC_ROUNDBOX));
    // Marks from the last call are cleared over the whole text before the new ranges are filled.
    SendScintilla(SCI_INDICATORCLEARRANGE, 0UL, static_cast<long>(editorLength()));
    for (const auto& [start, end] : ranges)
        SendScintilla(SCI_INDICATORFILLRANGE, static_cast<unsigned long>(start), static_cast<long>(end - start));
    // Giving the end first and the start second scrolls the first range into view, its start
    // before its end.
    if (!ranges.empty())
        SendScintilla(SCI_SCROLLRANGE, static_cast<unsigned long>(ranges.front().second),
                      static_cast<long>(ranges.front().first));
}

std::vector<std::pair<int, int>> CodeEditor::markedRanges() const {
    std::vector<std::pair<int, int>> ranges;
    const long length = editorLength();
    long at = 0;
    // INDICATOREND gives where the run holding `at` ends; only runs whose value is nonzero are
    // kept. The break stops the loop if the run does not move forward.
    while (at < length) {
        const long end = SendScintilla(SCI_INDICATOREND, static_cast<unsigned long>(kSelectedComponentIndicator), at);
        if (SendScintilla(SCI_INDICATORVALUEAT, static_cast<unsigned long>(kSelectedComponentIndicator), at) != 0)
            ranges.emplace_back(static_cast<int>(at), static_cast<int>(end));
        if (end <= at) break;
        at = end;
    }
    return ranges;
}

void CodeEditor::editorReplaceChanged(const QString& newText) {
    const std::string now = editorText().toStdString();
    const std::string wanted = toCrLf(newText.toStdString());
    if (now == wanted) return;
    // Only the part between the shared head and tail is replaced, so the text outside it, and any
    // marks there, stay put. For "abcXdef" to "abcYZdef": head 3, tail 3, middle "YZ" over bytes 3
    // to 4. The tail is capped at shorter - head so the head and tail never overlap.
    size_t head = 0;
    const size_t shorter = std::min(now.size(), wanted.size());
    while (head < shorter && now[head] == wanted[head]) ++head;
    size_t tail = 0;
    while (tail < shorter - head && now[now.size() - 1 - tail] == wanted[wanted.size() - 1 - tail]) ++tail;
    // Never split a character: the cut points move back to a character's start.
    auto lead = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
    while (head > 0 && head < now.size() && !lead(now[head])) --head;
    while (tail > 0 && !lead(now[now.size() - tail])) --tail;
    const std::string middle = wanted.substr(head, wanted.size() - tail - head);
    // Grouped as one step in Scintilla's own history, when that history is in use.
    beginUndoAction();
    SendScintilla(SCI_SETTARGETSTART, static_cast<unsigned long>(head));
    SendScintilla(SCI_SETTARGETEND, static_cast<unsigned long>(now.size() - tail));
    SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(middle.size()), middle.c_str());
    endUndoAction();
}

FindResult CodeEditor::editorFind(const QString& needle, int start, int end, int flags) {
    const QByteArray bytes = needle.toUtf8();
    // The search uses and overwrites the same target that the replace calls in this class use.
    SendScintilla(SCI_SETSEARCHFLAGS, static_cast<unsigned long>(flags));
    SendScintilla(SCI_SETTARGETSTART, static_cast<unsigned long>(start));
    SendScintilla(SCI_SETTARGETEND, static_cast<unsigned long>(end));
    const long at = SendScintilla(SCI_SEARCHINTARGET, static_cast<unsigned long>(bytes.size()), bytes.constData());
    // No match gives the default FindResult; on a match Scintilla has set the target to the
    // matched bytes.
    if (at < 0) return {};
    return {true, static_cast<int>(SendScintilla(SCI_GETTARGETSTART)),
            static_cast<int>(SendScintilla(SCI_GETTARGETEND))};
}

void CodeEditor::editorSelect(int start, int end) {
    // The anchor goes at start and the caret at end; scrolling then brings the range into view.
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(start), static_cast<long>(end));
    SendScintilla(SCI_SCROLLRANGE, static_cast<unsigned long>(end), static_cast<long>(start));
}

// The larger of anchor and caret, whichever way the selection was made.
int CodeEditor::editorSelectionEnd() const { return static_cast<int>(SendScintilla(SCI_GETSELECTIONEND)); }

}  // namespace qingwu::app
