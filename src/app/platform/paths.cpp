/*
 * Decides the program's folders from where its executable lies. A share/qingwu folder beside the
 * bin folder marks an installed copy, and otherwise a writable program folder keeps everything
 * beside itself. programPaths computes this once for the running program. programFolder and
 * prepareUserFolders then create the user folders it names.
 */
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace qingwu::app {
namespace {

const QString& examplesName() {
    static const QString name = QStringLiteral("例程");
    return name;
}

const QString& colourFileName() {
    static const QString name = QStringLiteral("界面颜色.ini");
    return name;
}

QString installedDataFolder(const QString& programFolder) {
    // "/usr/bin" gives "/usr/share/qingwu"; cleanPath folds away the "..".
    return QDir::cleanPath(programFolder + QStringLiteral("/../share/qingwu"));
}

}  // namespace

ProgramPaths pathsFor(const QString& programFolder, const QString& dataHome, const QString& configHome) {
    ProgramPaths paths;
    const QString shared = installedDataFolder(programFolder);
    paths.installed = QFileInfo(shared).isDir();
    // A copy of its own that cannot write beside itself (unpacked into a
    // read-only place) keeps the user's files in the XDG folders too.
    const bool ownFolderUsable = !paths.installed && QFileInfo(programFolder).isWritable();
    // Read-only data comes from share when installed, and otherwise from the program's folder,
    // even when that folder cannot be written.
    paths.dataFolder = paths.installed ? shared : programFolder;
    paths.userDataFolder = ownFolderUsable ? programFolder : dataHome + QStringLiteral("/qingwu");
    paths.userConfigFolder = ownFolderUsable ? programFolder : configHome + QStringLiteral("/qingwu");
    paths.exampleFolders << paths.dataFolder + u'/' + examplesName();
    // A second examples folder is listed only when the user's files live in the data home;
    // prepareUserFolders relies on this count.
    if (!ownFolderUsable) paths.exampleFolders << paths.userDataFolder + u'/' + examplesName();
    paths.colourFile = paths.userConfigFolder + u'/' + colourFileName();
    paths.choicesFile = paths.userConfigFolder + QStringLiteral("/qingwu.ini");
    // This stays empty for a copy of its own, which has no installed defaults.
    if (paths.installed) paths.startingColourFile = shared + u'/' + colourFileName();
    return paths;
}

const ProgramPaths& programPaths() {
    // Computed once on first call; the folders are not looked at again while the program runs.
    static const ProgramPaths paths =
        pathsFor(QCoreApplication::applicationDirPath(),
                 QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                 QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    return paths;
}

QString programFolder() {
    const QString folder = programPaths().userDataFolder;
    QDir().mkpath(folder);
    return folder;
}

void prepareUserFolders(const ProgramPaths& paths) {
    // Fewer than two example folders means the examples already sit beside the program, so nothing
    // is made.
    if (paths.exampleFolders.size() < 2) return;
    const QString installed = paths.exampleFolders.front();
    const QString own = paths.exampleFolders.back();
    if (!QDir().mkpath(own)) return;
    for (const QString& folder : QDir(installed).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString link = own + u'/' + folder;
        // Each installed subfolder is linked by name into the user's folder. Names already present
        // are skipped, and the isSymLink test also skips a dangling link that exists() reports as
        // absent. A failed link is not reported.
        if (!QFileInfo::exists(link) && !QFileInfo(link).isSymLink()) QFile::link(installed + u'/' + folder, link);
    }
}

}  // namespace qingwu::app
