#pragma once
// Answers the message boxes and file dialogs of the page's commands from a
// script, so a test runs a command to its end without any dialog opening,
// and records what the user would have seen.

#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <memory>

#include "model/component.h"
#include "platform/dialogs.h"

namespace qingwu::app {
class MainWindow;
}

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

// What every test of the page's commands starts from: a shown main window,
// scripted dialogs, and a temporary folder that is also the program's folder,
// so test compiles land there and never beside the build. Made fresh for
// each test function (call openWindow from init, closeWindow from cleanup).
class RoadFixture {
protected:
    RoadFixture();
    ~RoadFixture();

    void openWindow();
    void closeWindow();
    QString path(const QString& name) const { return dir->filePath(name); }
    // Chooses an item of the event chooser "事件_组合框" as the user would.
    void chooseEvent(const QString& item);
    // Places a component as the user's placement does: on the page and in
    // its history, so it counts as unsaved work.
    qingwu::ControlRef placeComponent(qingwu::ComponentKind kind, int left, int top, int width = 80, int height = 25);

    std::unique_ptr<app::MainWindow> window;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<QTemporaryDir> dir;
};

}  // namespace qingwu::test
