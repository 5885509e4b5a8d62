#pragma once
// The project document: everything the user edits. The page document (the
// design), the page's code, and the other five sources (style sheet,
// scripts, server pages), each with its text, its file name and whether it
// holds unsaved work. Compiling, saving, recovery and the unsaved-work
// question read names and texts from here; the editors, the project tabs,
// the design window and the grid are views that follow its signals.
//
// Texts are UTF-8 with CR LF line ends, as the code editors hold them. Every
// change of a text is an edit (a place, the bytes taken away, the bytes put
// in), made by an undo command and announced by textChanged, so an editor
// changes only what changed.
//
// Histories: the page's code shares the design's undo stack, so a design
// change and the rewrite of the code it causes are one step, and typing in
// the code is steps of that same history. Each other source has a history
// of its own: nothing ties it to the page. A source holds unsaved work
// while its history stands away from where it stood at the last save or
// open (the page: see PageDocument::isModified).

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/text_commands.h"
#include "platform/syntax.h"

namespace qingwu::app {

class PageDocument;
class PageCode;

class ProjectDocument : public QObject {
    Q_OBJECT
public:
    explicit ProjectDocument(QObject* parent = nullptr);
    ~ProjectDocument() override;

    PageDocument& page() { return *m_page; }
    const PageDocument& page() const { return *m_page; }
    // The page's code following the design.
    PageCode& pageCode() { return *m_pageCode; }

    const std::string& text(Language language) const { return source(language).text; }
    bool isEmpty(Language language) const { return text(language).empty(); }
    // The name the source is saved, compiled and kept for recovery under:
    // the page's project file ("无标题.汀HTML"), another source's file
    // ("无标题.汀CSS" until it is named).
    QString fileName(Language language) const;
    void setFileName(Language language, const QString& name);
    // The undo history the source's edits go to (the page's code: the
    // design's).
    QUndoStack& history(Language language);

    // Whether the source holds work no file holds: changes since its last
    // save or open, or work brought back from a recovery copy.
    bool isModified(Language language) const;
    void markSaved(Language language);
    void markRestored(Language language);

    // The text becomes `text` as a file or a new start gives it: no undo
    // step, and the source's history is forgotten (the page's code: with
    // the design's history, which could no longer be undone into it).
    void resetText(Language language, std::string_view text);
    // A change the program makes (code generated, converted, put in by the
    // event chooser): the part that differs, as one undo step named `name`.
    void replaceText(Language language, std::string_view text, const QString& name);
    // An edit made in a view (typing, pasting, dragging, replacing). It
    // is in the view's text already; the document takes it as an undo
    // command (merged as the command says) and announces it.
    void editFromView(Language language, std::size_t begin, std::size_t removedLength, std::string_view inserted);
    // A new action of the user in a view begins (a key, a click, a drop):
    // its edits are one step.
    void beginViewAction() { ++m_viewAction; }
    // Edits the program made because of the last design change (the code
    // following it): made now, and part of that change's undo step while it
    // is still the last step; otherwise a step of their own named `name`.
    void attachToLastChange(Language language, std::vector<TextEdit> edits, const QString& name);

signals:
    // At `begin`, `removedLength` bytes gave way to `inserted`.
    void textChanged(Language language, std::size_t begin, std::size_t removedLength, const std::string& inserted);
    // The whole text was replaced without a step (a file opened, a start).
    void textReset(Language language);
    void fileNameChanged(Language language, const QString& name);
    void savedStateChanged(Language language);

private:
    friend class TextEditCommand;

    struct Source {
        std::string text;
        QString fileName;
        std::unique_ptr<QUndoStack> history;  // none for the page's code: the design's
        bool restored = false;
    };
    Source& source(Language language);
    const Source& source(Language language) const;
    // The one place a text changes.
    void applyEdit(Language language, std::size_t begin, std::size_t removedLength, const std::string& inserted);
    // Edits made one after the other (backwards: the last first, each taken
    // back). Views hear of a few one by one; of many, as one change of the
    // stretch they lie in, so an editor makes one replace, not thousands.
    void applyEdits(Language language, const std::vector<TextEdit>& edits, bool backwards);
    void push(Language language, QUndoCommand* command);

    PageDocument* m_page;  // a child
    std::array<Source, kLanguageCount> m_sources;
    std::unique_ptr<PageCode> m_pageCode;
    int m_viewAction = 0;
};

}  // namespace qingwu::app
