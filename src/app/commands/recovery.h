#pragma once
// While there is unsaved work, a copy of it is written every minute into the
// user's data folder, so a crash or a kill loses at most the last minute:
// the page in the project's own file format, and the text of every other
// editor with unsaved changes (style sheet, scripts, server pages) as the
// source file it would be saved as, each named after its tab. A save or a
// clean exit removes the copies; at the next start the copies left behind
// are offered back together.

#include <QObject>
#include <QString>
#include <QTimer>
#include <utility>
#include <vector>

#include "platform/syntax.h"

namespace qingwu::app {

class PageShell;
class ProjectCommands;
class SourceCommands;
class UnsavedWork;

class Recovery : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 60 * 1000;

    Recovery(PageShell& window, ProjectCommands& projects, SourceCommands& sources, UnsavedWork& unsaved);

    // Where the copies go (the user's data folder's "恢复"; tests give theirs).
    void setFolder(const QString& folder) { m_folder = folder; }
    QString folder() const { return m_folder; }

    // The timer's work: a copy of each language's work while it has unsaved
    // changes; no copy of a language without.
    void writeCopyIfChanged();
    // The copies of one language, or of all.
    void removeCopy(Language language);
    void removeCopies();
    // The copies a run that did not end cleanly left behind, the page first.
    std::vector<std::pair<Language, QString>> leftCopies() const;
    // At start-up: asks once whether to restore the copies left behind; Yes
    // opens each as unsaved work (saving asks where), No removes them.
    void offerLeftCopy();

private:
    QString leftCopy(Language language) const;
    bool writeCopy(Language language, const QString& path, std::string* reason);
    static QString placeFileOf(const QString& copy);
    static QString placeOf(const QString& copy);
    static void removePageCopy(const QString& copy);

    PageShell& m_window;
    ProjectCommands& m_projects;
    SourceCommands& m_sources;
    UnsavedWork& m_unsaved;
    QString m_folder;
    QTimer m_timer;
    bool m_lastWriteFailed = false;
};

}  // namespace qingwu::app
