/*
 * Picks where the program reads and writes its own files, by one test: whether the executable's
 * folder is writable. A writable folder means everything lives beside the executable. Otherwise
 * per-user data and config folders take the writes, and share/qingwu beside the bin folder holds
 * the installed files.
 */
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
    // The folder is created together with any missing parents.
    QDir().mkpath(user);
    return user;
}

QStringList exampleFolders() {
    const QString examples = QStringLiteral("例程");
    const QString own = QCoreApplication::applicationDirPath();
    if (QFileInfo(own).isWritable()) return {own + u'/' + examples};
    // cleanPath folds the "..": with the program in "/usr/bin" this gives "/usr/share/qingwu/例程".
    const QString installed = QDir::cleanPath(own + QStringLiteral("/../share/qingwu/") + examples);
    const QString user =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/qingwu/") + examples;
    return {installed, user};
}

namespace {

const QString& colourFileName() {
    static const QString name = QStringLiteral("界面颜色.ini");
    return name;
}

bool programFolderIsWritable() { return QFileInfo(QCoreApplication::applicationDirPath()).isWritable(); }

}  // namespace

QString interfaceColourPath() {
    if (programFolderIsWritable()) return QCoreApplication::applicationDirPath() + u'/' + colourFileName();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/qingwu/") +
           colourFileName();
}

QString installedColourPath() {
    // There are no installed defaults when running from a writable folder, so the path is empty.
    if (programFolderIsWritable()) return {};
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/qingwu/") +
                           colourFileName());
}

}  // namespace qingwu::app
