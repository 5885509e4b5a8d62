#include "project/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace qingwu::app {

QString programFolder() {
    const QString own = QCoreApplication::applicationDirPath();
    if (QFileInfo(own).isWritable()) return own;
    // An installed copy: the user's own folder takes the program folder's place.
    const QString user = QDir::homePath() + QStringLiteral("/.local/share/qingwu");
    QDir().mkpath(user);
    return user;
}

}  // namespace qingwu::app
