#pragma once
// A code editor as a view of a source the project document owns. Each
// change of the document's text is made in the editor at its byte place
// (not echoed back), and each edit the user makes in the editor (typing,
// pasting, dragging, find and replace) becomes an edit of the document,
// an undo command in the source's history, which the editor's undo and
// redo walk.

#include <QObject>
#include <string>

#include "platform/syntax.h"

namespace qingwu::app {

class CodeEditor;
class ProjectDocument;

class CodeBinder : public QObject {
    Q_OBJECT
public:
    CodeBinder(ProjectDocument& project, Language language, CodeEditor* editor, QObject* parent = nullptr);

    // Whether the editor is being changed to follow the document.
    bool applying() const { return m_applying; }
    // Whether the document is taking an edit the user made in the editor.
    bool takingUserEdit() const { return m_fromEditor; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onTextChanged(std::size_t begin, std::size_t removedLength, const std::string& inserted);
    void onTextReset();
    void onEditorModified(int position, int type, const char* text, int length);

    ProjectDocument& m_project;
    Language m_language;
    CodeEditor* m_editor;
    bool m_applying = false;    // the document's change is being made in the editor
    bool m_fromEditor = false;  // the editor's change is being taken by the document
};

}  // namespace qingwu::app
