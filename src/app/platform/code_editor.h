#pragma once
// The code editor of the six languages, on QScintilla. Its text is UTF-8 with
// CR LF line ends: typed, pasted and set text alike, so text taken from an
// editor always has CR LF.

#include <Qsci/qsciscintilla.h>

#include <vector>

#include "page/keyword_completion.h"
#include "platform/syntax.h"

class QUndoStack;

namespace qingwu::app {

struct FindResult {
    bool found = false;
    int start = 0;  // byte positions in the editor's UTF-8 text
    int end = 0;
};

class CodeEditor : public QsciScintilla {
    Q_OBJECT
public:
    explicit CodeEditor(Language language, QWidget* parent = nullptr);

    Language language() const { return m_language; }

    // The editor is a view of a text kept elsewhere, whose history is
    // `history`: Scintilla keeps no undo of its own, and undo and redo (the
    // keys, the editor's menu, undo()/redo()) walk that history.
    void useHistory(QUndoStack* history);
    void undo() override;
    void redo() override;

    // Number of bytes of the UTF-8 text.
    int editorLength() const;
    QString editorText() const;
    // The text between two byte positions.
    QString editorRange(int start, int end) const;
    // Replaces the whole text; line ends become CR LF.
    void editorSetText(const QString& text);
    void editorClear();
    // Makes the text `text` by replacing only the part that differs, as one
    // undo step, so the caret and the view stay where they were around it.
    void editorReplaceChanged(const QString& text);
    bool isEmpty() const { return editorLength() == 0; }
    // Searches [start, end) for text with Scintilla search flags.
    FindResult editorFind(const QString& text, int start, int end, int flags = 0);
    // Selects the bytes [start, end) and scrolls them into view.
    void editorSelect(int start, int end);
    // Where the selection ends (the caret when nothing is selected).
    int editorSelectionEnd() const;
    // The caret's byte position.
    int editorCaret() const;
    // Marks the byte ranges [start, end) with a frame (and nothing else),
    // scrolling the first into view; an empty list takes the marks away.
    void markRanges(const std::vector<std::pair<int, int>>& ranges);
    // The ranges marked now.
    std::vector<std::pair<int, int>> markedRanges() const;

    // Lexer and colours of the editor's language; margin 0 shows line numbers.
    void applySyntax();
    void setLexerNumber(int lexer);
    void setStyleColour(int style, std::uint32_t bgr);
    int lexerNumber() const;
    std::uint32_t styleColour(int style) const;

    // Keyword completion: the words offered once two characters of a word
    // are typed (one right after "<" or "</"), or on Ctrl+Space. Choosing
    // one inserts it and shows its counterpart as a call tip. No words, no
    // completion. Enter is only taken while the list is shown.
    void setCompletionWords(std::vector<CompletionWord> words);
    // Offers the words that begin with the word before the caret; with
    // `anyLength` even for a word of one character or none.
    void showCompletions(bool anyLength);
    // The word before the caret, as completion reads it.
    QString wordBeforeCaret() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void setUpFontAndMargin();
    void onCharacterAdded(int character);
    void onCompletionChosen(const char* text, int position);
    // Where the word before the caret begins (a byte position).
    int wordStart() const;
    static std::string listEntry(const CompletionWord& word);

    Language m_language;
    std::vector<CompletionWord> m_words;
    QUndoStack* m_history = nullptr;
};

}  // namespace qingwu::app
