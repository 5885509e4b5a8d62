#include "platform/recent_projects.h"

#include <QFileInfo>
#include <QSettings>

namespace qingwu::app {

namespace {

const QString kRecentKey = QStringLiteral("RecentProjects");

}  // namespace

QStringList recentProjects(const QString& choicesFile) {
    QStringList list = QSettings(choicesFile, QSettings::IniFormat).value(kRecentKey).toStringList();
    list.removeAll(QString());
    list.removeDuplicates();
    while (list.size() > kRecentProjectCount) list.removeLast();
    return list;
}

bool rememberProject(const QString& choicesFile, const QString& projectPath) {
    const QString path = QFileInfo(projectPath).absoluteFilePath();
    QStringList list = recentProjects(choicesFile);
    list.removeAll(path);
    list.prepend(path);
    while (list.size() > kRecentProjectCount) list.removeLast();
    QSettings choices(choicesFile, QSettings::IniFormat);
    choices.setValue(kRecentKey, list);
    choices.sync();
    return choices.status() == QSettings::NoError;
}

}  // namespace qingwu::app
