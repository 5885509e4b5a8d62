#pragma once
// Answers the message boxes and file dialogs of the page's commands from a
// script, so a test runs a command to its end without any dialog opening,
// and records what the user would have seen.

#include <QStringList>
#include <QTemporaryDir>
#include <deque>

#include "platform/dialogs.h"

namespace qingwu::test {

class ScriptedDialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs();

    // The answers of the next questions (Yes/No/Cancel boxes), in order.
    void answer(std::initializer_list<app::Answer> answers) { m_answers.insert(m_answers.end(), answers); }
    // The paths the next file and folder dialogs give; empty is Cancel.
    void choose(std::initializer_list<QString> paths) { m_paths.insert(m_paths.end(), paths); }

    // Every message box text, in order.
    QStringList messages;
    // Every file or folder dialog's title or prompt, in order.
    QStringList dialogTitles;
    QList<app::FileDialogKind> dialogKinds;
    // Questions or dialogs that came without a scripted answer.
    int unexpected = 0;
    bool allUsed() const { return m_answers.empty() && m_paths.empty(); }

private:
    std::deque<app::Answer> m_answers;
    std::deque<QString> m_paths;
};

}  // namespace qingwu::test
