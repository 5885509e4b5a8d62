#pragma once
// While the page has unsaved changes, a copy of it (the project's own file
// format) is written every minute into the user's data folder, so a crash or
// a kill loses at most the last minute of work. A save or a clean exit
// removes the copy; at the next start a copy left behind is offered back.

#include <QObject>
#include <QString>
#include <QTimer>

namespace qingwu::app {

class PageShell;
class ProjectCommands;
class UnsavedWork;

class Recovery : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 60 * 1000;

    Recovery(PageShell& window, ProjectCommands& projects, UnsavedWork& unsaved);

    // Where the copy goes (the user's data folder's "恢复"; tests give theirs).
    void setFolder(const QString& folder) { m_folder = folder; }
    QString folder() const { return m_folder; }

    // The timer's work: the page's copy while it has unsaved changes,
    // otherwise no copy.
    void writeCopyIfChanged();
    void removeCopy();
    // The copy a run that did not end cleanly left behind; empty when none.
    QString leftCopy() const;
    // At start-up: asks whether to restore a copy left behind; Yes opens it as
    // an unsaved page (saving asks where), No removes it.
    void offerLeftCopy();

private:
    PageShell& m_window;
    ProjectCommands& m_projects;
    UnsavedWork& m_unsaved;
    QString m_folder;
    QTimer m_timer;
    bool m_lastWriteFailed = false;
};

}  // namespace qingwu::app
