#pragma once
// Changes of a source's text as undo commands. A text is UTF-8 with CR LF
// line ends; an edit names its place as a byte offset, which is what the
// code editors count in too, so an edit passes between the document and an
// editor without a conversion.

#include <QUndoCommand>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/syntax.h"

namespace qingwu::app {

class ProjectDocument;

// At `begin` the bytes `removed` gave way to `inserted`.
struct TextEdit {
    std::size_t begin = 0;
    std::string removed;
    std::string inserted;

    bool operator==(const TextEdit&) const = default;
};

// Edits of one source, made in order on redo and taken back in reverse on
// undo. Typing merges: see mergeWith.
class TextEditCommand : public QUndoCommand {
public:
    // How a command may merge with the next one.
    enum class Merge {
        Never,  // a program's change (the code followed, generated, converted)
        View,   // the user's edit in an editor
    };
    TextEditCommand(ProjectDocument& document, Language language, std::vector<TextEdit> edits, const QString& text,
                    Merge merge, int action, QUndoCommand* parent = nullptr);

    static constexpr int kId = 100;  // apart from the design's merge ids

    void undo() override;
    void redo() override;
    int id() const override { return m_merge == Merge::View ? kId : -1; }
    // The edits of one action of the user (a key, a paste, a drop, a
    // replace) are one step. So is a run of typing: characters typed one
    // after the other, or characters taken away one after the other by
    // Backspace or by Delete. A line end, a caret moved elsewhere between
    // two keys, a command of another kind, a step that was undone, or a
    // save in between ends the run.
    bool mergeWith(const QUndoCommand* other) override;

    Language language() const { return m_language; }
    // More edits made after these, as part of the same step (the code
    // following a design change merged into a run).
    void append(const std::vector<TextEdit>& edits);

private:
    bool isTyping() const;

    ProjectDocument& m_document;
    Language m_language;
    std::vector<TextEdit> m_edits;
    Merge m_merge;
    int m_action;
    bool m_typingRun;       // made of typing alone
    bool m_sealed = false;  // undone once: a new edit never merges into it
};

}  // namespace qingwu::app
