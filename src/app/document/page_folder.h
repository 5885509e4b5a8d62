#pragma once
// Pictures a page names by a relative path ("图片/山.png") lie beside the
// page, as a browser reads them: the design window reads them from the
// folder of the project opened last. A page not opened from a file has no
// folder, and its relative paths are read from the working folder.

#include <QString>
#include <QStringList>

#include "model/page_model.h"

namespace qingwu::app {

void setPageFolder(const QString& folder);

// Where the picture at `path` lies on disk.
QString picturePathOnDisk(const QString& path);

// Where every file the design names (pictures, sounds) lies on disk.
QStringList namedFilesOnDisk(const PageModel& model);

}  // namespace qingwu::app
