/*
 * Reads and saves the interface colours' ini file, taking both paths from programPaths() unless
 * they are given.
 */
#include "tools/interface_colour_file.h"

#include <QDir>
#include <QFileInfo>

#include "platform/paths.h"

namespace qingwu::app {

InterfaceColourFile::InterfaceColourFile()
    : InterfaceColourFile(programPaths().colourFile, programPaths().startingColourFile) {}

InterfaceColourFile::InterfaceColourFile(QString path, QString startingPath)
    : m_path(std::move(path)), m_startingPath(std::move(startingPath)) {}

IniFile InterfaceColourFile::read() const {
    // The starting file is read only while the settings file is missing and a starting path is
    // given.
    const QString source = QFileInfo::exists(m_path) || m_startingPath.isEmpty() ? m_path : m_startingPath;
    return readIniFile(source.toStdString());
}

FileResult InterfaceColourFile::save(const InterfaceColours& colours, const SetBoxes& ticked) const {
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // Reading first, from the starting file when none exists yet, keeps its other lines in the
    // saved file.
    IniFile file = read();
    writeInterfaceSettings(file, colours, ticked);
    return saveIniFile(m_path.toStdString(), file);
}

}  // namespace qingwu::app
