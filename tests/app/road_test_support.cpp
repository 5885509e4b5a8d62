/*
 * Answers every dialog from queues and builds each test's window. ScriptedDialogs installs a
 * message answerer and a file answerer that record each text or title, then hand out the queued
 * answers and paths in order; its destructor removes them. RoadFixture creates the window, the
 * dialogs and a temporary folder, and points the compiler and the project choices at that folder.
 */
#include "road_test_support.h"

#include <QAction>

#include "designer/design_surface.h"
#include "shell/commands.h"

#include <QComboBox>

#include "commands/compile_commands.h"
#include "commands/page_road.h"
#include "shell/main_window.h"

namespace qingwu::test {

using app::Answer;
using app::MessageFlags;

ScriptedDialogs::ScriptedDialogs() {
    app::DialogAnswerers answerers;
    answerers.message = [this](const QString& text, MessageFlags flags, const QString&) {
        messages << text;
        // Boxes with only OK are answered without using a scripted answer, so the script holds
        // only real questions.
        if (flags == MessageFlags::Ok || flags == MessageFlags::OkWarning) return Answer::Ok;
        if (m_answers.empty()) {
            // A question with no scripted answer is counted and cancelled rather than blocking the
            // test.
            ++unexpected;
            return Answer::Cancel;
        }
        const Answer given = m_answers.front();
        m_answers.pop_front();
        return given;
    };
    answerers.file = [this](app::FileDialogKind kind, const QString& title, const QString&) {
        dialogTitles << title;
        dialogKinds << kind;
        if (m_paths.empty()) {
            // With no scripted path the dialog counts as unexpected and returns empty, which
            // callers treat as Cancel.
            ++unexpected;
            return QString();
        }
        const QString path = m_paths.front();
        m_paths.pop_front();
        return path;
    };
    app::setDialogAnswerers(std::move(answerers));
}

ScriptedDialogs::~ScriptedDialogs() { app::setDialogAnswerers({}); }

RoadFixture::RoadFixture() = default;
RoadFixture::~RoadFixture() = default;

void RoadFixture::openWindow() {
    window = std::make_unique<app::MainWindow>();
    window->resize(1024, 768);
    window->show();
    dialogs = std::make_unique<ScriptedDialogs>();
    dir = std::make_unique<QTemporaryDir>();
    window->road().compiler().setProgramFolder(dir->path());
    // The user's choices stay in the test's folder, starting from none.
    window->road().compiler().setChoicesFile(dir->filePath(QStringLiteral("qingwu.ini")));
    window->road().projects().setChoicesFile(dir->filePath(QStringLiteral("qingwu.ini")));
    // Keeps the menu's check mark matching the compiler's setting read from the new choices file.
    window->menus().standardOutput->setChecked(window->road().compiler().standardOutput());
}

qingwu::ControlRef RoadFixture::placeComponent(qingwu::ComponentKind kind, int left, int top, int width, int height) {
    return window->document().placeComponent(kind, left, top, width, height, "单行输入", QStringLiteral("放置组件"));
}

void RoadFixture::closeWindow() {
    dialogs.reset();
    window.reset();
    // The temporary folder goes last, after the window that writes into it.
    dir.reset();
}

void RoadFixture::chooseEvent(const QString& item) {
    QComboBox* chooser = window->controls().eventChooser;
    chooser->setCurrentText(item);
    // setCurrentText does not emit activated, so the signal is sent by hand, as a user's pick
    // would send it.
    emit chooser->activated(chooser->currentIndex());
}

}  // namespace qingwu::test
