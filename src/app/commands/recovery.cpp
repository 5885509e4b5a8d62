#include "commands/recovery.h"

#include <QDir>
#include <QFileInfo>
#include <QTabWidget>

#include "platform/code_editor.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "commands/project_commands.h"
#include "project/project_loader.h"
#include "project/project_writer.h"
#include "commands/road_text.h"
#include "commands/unsaved_work.h"
#include "commands/window_settings.h"
#include "shell/languages.h"
#include "commands/page_shell.h"

namespace qingwu::app {

Recovery::Recovery(PageShell& window, ProjectCommands& projects, UnsavedWork& unsaved)
    : m_window(window),
      m_projects(projects),
      m_unsaved(unsaved),
      m_folder(programPaths().userDataFolder + QStringLiteral("/恢复")) {
    m_timer.setInterval(kIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &Recovery::writeCopyIfChanged);
    m_timer.start();
}

// The copy is named after the page's tab, so a restored page keeps its name.
void Recovery::writeCopyIfChanged() {
    if (!m_unsaved.hasChanged(Language::Html)) {
        removeCopy();
        return;
    }
    takeWindowSettings(m_window);
    const ProjectFiles files = buildProjectFiles(m_window.model(), m_window.mode(),
                                                 toCore(m_window.editor(Language::Html)->editorText()));
    const QString path = m_folder + u'/' + m_projects.projectName();
    const QString left = leftCopy();
    QDir().mkpath(m_folder);
    const ProjectSaveResult saved = saveProjectFiles(toCore(path), files);
    const bool ok = saved.project.ok && saved.contents.ok;
    if (ok && !left.isEmpty() && left != path) {
        QFile::remove(left);
        QFile::remove(fromCore(contentsPathFor(toCore(left))));
    }
    // A failing copy is told once, not every minute.
    if (!ok && !m_lastWriteFailed) {
        const std::string& reason = saved.project.ok ? saved.contents.error : saved.project.error;
        m_window.reportInfo(QStringLiteral("自动保存的恢复副本没有写出：") + path + QStringLiteral("：") + fromCore(reason));
    }
    m_lastWriteFailed = !ok;
}

void Recovery::removeCopy() {
    const QString left = leftCopy();
    if (left.isEmpty()) return;
    QFile::remove(left);
    QFile::remove(fromCore(contentsPathFor(toCore(left))));
}

QString Recovery::leftCopy() const {
    const QFileInfoList copies = QDir(m_folder).entryInfoList({QStringLiteral("*") + sourceExtension(Language::Html)},
                                                             QDir::Files, QDir::Time);
    return copies.isEmpty() ? QString() : copies.front().filePath();
}

void Recovery::offerLeftCopy() {
    const QString copy = leftCopy();
    if (copy.isEmpty()) return;
    const QString question = QStringLiteral("发现未保存的工作：") + fileNameOf(copy) +
                             QStringLiteral("\n上次程序没有正常关闭。要恢复这些工作吗？");
    if (messageBox(m_window.widget(), question, MessageFlags::YesNoWarning, QStringLiteral("警告")) != Answer::Yes) {
        removeCopy();
        return;
    }
    if (!m_projects.openProjectFile(copy)) return;
    // The restored page is not saved anywhere yet: saving asks where, and it
    // counts as changed until then.
    m_projects.forgetPlace();
    m_unsaved.markUnsaved(Language::Html);
}

}  // namespace qingwu::app
