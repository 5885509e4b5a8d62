#pragma once
// The design window and the page's code point at the same component: the
// one selected has its blocks marked in the HTML editor, and the user's
// caret put into a component's block selects it.

#include <QObject>

namespace qingwu::app {

class CodeBinder;
class CodeEditor;
class ProjectDocument;

class PageCodeMarks : public QObject {
    Q_OBJECT
public:
    PageCodeMarks(ProjectDocument& project, CodeEditor* editor, const CodeBinder& binder, QObject* parent = nullptr);

private:
    void markSelected();
    void onCaretMoved();

    ProjectDocument& m_project;
    CodeEditor* m_editor;
    const CodeBinder& m_binder;
    std::size_t m_lengthAtCaret = 0;  // the code's length at the last caret move
};

}  // namespace qingwu::app
