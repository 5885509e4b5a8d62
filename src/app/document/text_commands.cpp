#include "document/text_commands.h"

#include "document/project_document.h"

namespace qingwu::app {
namespace {

// One character: a UTF-8 sequence that is not a line end.
bool oneCharacter(const std::string& text) {
    if (text.empty() || text[0] == '\r' || text[0] == '\n') return false;
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    return text.size() == length;
}

bool typed(const TextEdit& edit) {
    return (edit.removed.empty() && oneCharacter(edit.inserted)) || (edit.inserted.empty() && oneCharacter(edit.removed));
}

// Whether `next` continues a run of typing that ended with `last`: typed
// right after it, or taken away right before it (Backspace) or at its place
// (Delete).
bool continuesRun(const TextEdit& last, const TextEdit& next) {
    if (last.removed.empty() && next.removed.empty()) return next.begin == last.begin + last.inserted.size();
    if (last.inserted.empty() && next.inserted.empty())
        return next.begin + next.removed.size() == last.begin || next.begin == last.begin;
    return false;
}

}  // namespace

TextEditCommand::TextEditCommand(ProjectDocument& document, Language language, std::vector<TextEdit> edits,
                                 const QString& text, Merge merge, int action, QUndoCommand* parent)
    : QUndoCommand(text, parent),
      m_document(document),
      m_language(language),
      m_edits(std::move(edits)),
      m_merge(merge),
      m_action(action),
      m_typingRun(isTyping()) {}

bool TextEditCommand::isTyping() const { return m_edits.size() == 1 && typed(m_edits.front()); }

void TextEditCommand::redo() {
    m_document.applyEdits(m_language, m_edits, false);
    QUndoCommand::redo();
}

void TextEditCommand::undo() {
    QUndoCommand::undo();
    m_document.applyEdits(m_language, m_edits, true);
    m_sealed = true;
}

void TextEditCommand::append(const std::vector<TextEdit>& edits) {
    m_edits.insert(m_edits.end(), edits.begin(), edits.end());
}

bool TextEditCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const TextEditCommand*>(other);
    if (!next || m_sealed || childCount() > 0 || next->m_language != m_language || next->m_merge != Merge::View ||
        m_merge != Merge::View || next->m_edits.empty() || m_edits.empty()) {
        return false;
    }
    const bool sameAction = next->m_action == m_action;
    // A run of typing goes on only from a step made of typing alone.
    const bool run = m_typingRun && next->isTyping() && continuesRun(m_edits.back(), next->m_edits.front());
    if (!sameAction && !run) return false;
    m_typingRun = run;
    m_edits.insert(m_edits.end(), next->m_edits.begin(), next->m_edits.end());
    m_action = next->m_action;
    return true;
}

}  // namespace qingwu::app
