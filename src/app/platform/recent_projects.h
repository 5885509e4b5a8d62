#pragma once
// The projects last saved or opened, newest first, kept in the user's
// choices file (qingwu.ini) so the welcome area can offer them again.

#include <QString>
#include <QStringList>

namespace qingwu::app {

inline constexpr int kRecentProjectCount = 8;

// The remembered projects, newest first; at most kRecentProjectCount.
QStringList recentProjects(const QString& choicesFile);
// Puts the project first (once), keeping the newest kRecentProjectCount.
// Whether the choices file could be written.
bool rememberProject(const QString& choicesFile, const QString& projectPath);
// A remembered project renamed (keeping its place in the list) or, with an
// empty `to`, deleted. Whether the choices file could be written.
bool renameRecentProject(const QString& choicesFile, const QString& from, const QString& to);

}  // namespace qingwu::app
