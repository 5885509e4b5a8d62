/*
 * Keeps the recent-projects list as one string-list value in an INI file. Reading cleans the list:
 * blanks and repeats are dropped and it is cut to kRecentProjectCount. Both writers start from
 * that cleaned list, change it and write it back whole. The write is synced at once, so a failed
 * write shows as a false result.
 */
#include "platform/recent_projects.h"

#include <QFileInfo>
#include <QSettings>

namespace qingwu::app {

namespace {

const QString kRecentKey = QStringLiteral("RecentProjects");

}  // namespace

QStringList recentProjects(const QString& choicesFile) {
    QStringList list = QSettings(choicesFile, QSettings::IniFormat).value(kRecentKey).toStringList();
    // For example, a stored list "a", "", "b", "a" becomes "a", "b".
    list.removeAll(QString());
    list.removeDuplicates();
    while (list.size() > kRecentProjectCount) list.removeLast();
    return list;
}

namespace {

bool writeRecent(const QString& choicesFile, const QStringList& list) {
    QSettings choices(choicesFile, QSettings::IniFormat);
    choices.setValue(kRecentKey, list);
    choices.sync();
    return choices.status() == QSettings::NoError;
}

}  // namespace

bool renameRecentProject(const QString& choicesFile, const QString& from, const QString& to) {
    QStringList list = recentProjects(choicesFile);
    // Paths are matched in absolute form, the form rememberProject stores.
    const qsizetype at = list.indexOf(QFileInfo(from).absoluteFilePath());
    // A project that is not remembered needs no write, and this counts as success.
    if (at < 0) return true;
    if (to.isEmpty()) list.removeAt(at);
    else list[at] = QFileInfo(to).absoluteFilePath();
    // Renaming onto a path already in the list keeps only its earlier place.
    list.removeDuplicates();
    return writeRecent(choicesFile, list);
}

bool rememberProject(const QString& choicesFile, const QString& projectPath) {
    const QString path = QFileInfo(projectPath).absoluteFilePath();
    QStringList list = recentProjects(choicesFile);
    // Dropping every copy before prepending puts the path first exactly once.
    list.removeAll(path);
    list.prepend(path);
    while (list.size() > kRecentProjectCount) list.removeLast();
    return writeRecent(choicesFile, list);
}

}  // namespace qingwu::app
