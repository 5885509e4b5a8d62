/*
 * Every minute the timer has a copy written, into m_folder, of each language's work that has
 * unsaved changes, and the copies of languages without changes are removed. A page copy is three
 * files: the project file and its contents file from saveProjectFiles, plus a ".来源" file that
 * holds the project file the page stands for. At start-up leftCopies finds the newest copy of each
 * language by its extension, and offerLeftCopy asks once. Pages reopen through
 * ProjectCommands::openProjectCopy and other texts through SourceCommands, and each restored copy
 * is marked unsaved.
 */
#include "commands/recovery.h"

#include <QDir>
#include <cstdio>
#include <QFileInfo>
#include <QStringList>

#include "commands/page_shell.h"
#include "document/page_document.h"
#include "commands/project_commands.h"
#include "commands/road_text.h"
#include "commands/source_commands.h"
#include "commands/unsaved_work.h"
#include "document/project_document.h"
#include "platform/paths.h"
#include "project/project_loader.h"
#include "project/project_writer.h"
#include "project/source_file.h"
#include "text/file_io.h"
#include "platform/languages.h"

namespace qingwu::app {

Recovery::Recovery(PageShell& window, ProjectCommands& projects, SourceCommands& sources, UnsavedWork& unsaved)
    : m_window(window),
      m_projects(projects),
      m_sources(sources),
      m_unsaved(unsaved),
      m_folder(programPaths().userDataFolder + QStringLiteral("/恢复")) {
    // The connection runs writeCopyIfChanged from the event loop on each tick, starting from
    // construction.
    m_timer.setInterval(kIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &Recovery::writeCopyIfChanged);
    m_timer.start();
}

// Beside the page's copy, the project file it stands for, so a restored
// page keeps its place (its name, its folder and the pictures there).
QString Recovery::placeFileOf(const QString& copy) { return copy + QStringLiteral(".来源"); }

// The reason argument is written on every path that tries a write, so it must not be null.
bool Recovery::writeCopy(Language language, const QString& path, std::string* reason) {
    const std::string& text = m_window.project().text(language);
    if (language != Language::Html) {
        const FileResult written = saveSourceFile(toCore(path), text);
        *reason = written.error;
        return written.ok;
    }
    const PageDocument& document = m_window.document();
    const ProjectSaveResult saved =
        saveProjectFiles(toCore(path), buildProjectFiles(document.model(), document.mode(), text));
    *reason = saved.project.ok ? saved.contents.error : saved.project.error;
    if (!saved.project.ok || !saved.contents.ok) return false;
    const QString place = m_projects.projectFile();
    const std::string placeFile = toCore(placeFileOf(path));
    // A page with no save place keeps no place file, so an older one cannot give the restored page
    // a wrong place; a failing remove of a missing file is ignored.
    if (place.isEmpty()) {
        std::remove(placeFile.c_str());
        return true;
    }
    // Stored as UTF-8 by toStdString and read back by fromStdString in placeOf.
    const FileResult written = writeFileAtomically(placeFile, place.toStdString());
    *reason = written.error;
    return written.ok;
}

// A page copy is removed with its contents file and its place file.
void Recovery::removePageCopy(const QString& copy) {
    QFile::remove(copy);
    QFile::remove(fromCore(contentsPathFor(toCore(copy))));
    QFile::remove(placeFileOf(copy));
}

// The project file a left page copy stands for, when it still has a folder
// to go back to; empty otherwise (saving then asks where).
QString Recovery::placeOf(const QString& copy) {
    // An unreadable place file, or one whose folder is gone, gives an empty place, and
    // openProjectCopy then forgets the place.
    std::string error;
    const std::optional<std::string> place = readWholeFile(toCore(placeFileOf(copy)), &error);
    if (!place) return {};
    const QString file = QString::fromStdString(*place);
    return QFileInfo(folderOf(file)).isDir() ? file : QString();
}

// Each copy is named after its source, so restored work keeps its name.
void Recovery::writeCopyIfChanged() {
    bool failed = false;
    QString failedPath;
    std::string failedReason;
    for (Language language : allLanguages()) {
        if (!m_unsaved.hasChanged(language)) {
            removeCopy(language);
            continue;
        }
        const QString path = m_folder + u'/' + m_window.project().fileName(language);
        // Taken before the write: afterwards the new copy would be the newest and the older copy
        // would no longer be found.
        const QString left = leftCopy(language);
        // Made on each tick, so a folder deleted meanwhile is made again.
        QDir().mkpath(m_folder);
        std::string reason;
        // On failure the older copy is kept, and only the last failing path and reason are told.
        if (!writeCopy(language, path, &reason)) {
            failed = true;
            failedPath = path;
            failedReason = reason;
            continue;
        }
        // When the tab's name changed, the copy under the old name is removed; under the same name
        // the write replaced it.
        if (!left.isEmpty() && left != path) {
            if (language == Language::Html) removePageCopy(left);
            else QFile::remove(left);
        }
    }
    // A failing copy is told once, not every minute.
    if (failed && !m_lastWriteFailed) {
        m_window.reportInfo(QStringLiteral("自动保存的恢复副本没有写出：") + failedPath + QStringLiteral("：") +
                            fromCore(failedReason));
    }
    // Set on every tick, so after a tick that succeeds, a later failure is told again.
    m_lastWriteFailed = failed;
}

void Recovery::removeCopy(Language language) {
    // Removes the newest copy until none is left; it stops when a file is missing or survives
    // removal, since leftCopy would otherwise keep returning it.
    for (QString left = leftCopy(language); !left.isEmpty(); left = leftCopy(language)) {
        if (!QFile::exists(left)) return;
        if (language == Language::Html) removePageCopy(left);
        else QFile::remove(left);
        if (QFile::exists(left)) return;
    }
}

void Recovery::removeCopies() {
    for (Language language : allLanguages()) removeCopy(language);
}

// QDir::Time sorts newest first, so the first entry is the latest copy of that language.
QString Recovery::leftCopy(Language language) const {
    const QFileInfoList copies =
        QDir(m_folder).entryInfoList({QStringLiteral("*") + sourceExtension(language)}, QDir::Files, QDir::Time);
    return copies.isEmpty() ? QString() : copies.front().filePath();
}

std::vector<std::pair<Language, QString>> Recovery::leftCopies() const {
    std::vector<std::pair<Language, QString>> found;
    for (Language language : allLanguages())
        if (const QString copy = leftCopy(language); !copy.isEmpty()) found.emplace_back(language, copy);
    return found;
}

void Recovery::offerLeftCopy() {
    const auto copies = leftCopies();
    if (copies.empty()) return;
    QStringList names;
    for (const auto& [language, copy] : copies) names << fileNameOf(copy);
    const QString question = QStringLiteral("发现未保存的工作：") + names.join(QStringLiteral("、")) +
                             QStringLiteral("\n上次程序没有正常关闭。要恢复这些工作吗？");
    // No removes every language's copies, not just those listed.
    if (!m_window.askYesNo(question)) {
        removeCopies();
        return;
    }
    // Restored work counts as changed until it is saved: a page to the
    // project it stands for (a page never saved: saving asks where), other
    // work where saving asks.
    for (const auto& [language, copy] : copies) {
        if (language == Language::Html) {
            // A copy that cannot be opened is skipped and not marked unsaved.
            if (!m_projects.openProjectCopy(copy, placeOf(copy))) continue;
        } else {
            if (!m_sources.loadSource(language, copy)) continue;
            // The restored text has no save place, so saving asks where instead of writing into
            // the recovery folder.
            m_sources.forgetPlace(language);
        }
        m_unsaved.markUnsaved(language);
    }
}

}  // namespace qingwu::app
