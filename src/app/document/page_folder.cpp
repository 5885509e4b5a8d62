/*
 * Keeps one folder, shared across the process and set by setPageFolder, against which relative
 * picture paths are resolved. Empty paths, absolute paths, or an unset folder leave a path as
 * given.
 */
#include "document/page_folder.h"

#include <QDir>

namespace qingwu::app {
namespace {

QString& pageFolder() {
    static QString folder;
    return folder;
}

}  // namespace

void setPageFolder(const QString& folder) { pageFolder() = folder; }

QString picturePathOnDisk(const QString& path) {
    // Example: folder "/p" and path "a/../b.png" join and clean to "/p/b.png".
    if (path.isEmpty() || pageFolder().isEmpty() || !QDir::isRelativePath(path)) return path;
    return QDir::cleanPath(QDir(pageFolder()).filePath(path));
}

QStringList namedFilesOnDisk(const PageModel& model) {
    QStringList files;
    for (const std::string& path : namedFiles(model)) files << picturePathOnDisk(QString::fromStdString(path));
    return files;
}

}  // namespace qingwu::app
