#pragma once
// Where the interface colours are kept: "界面颜色.ini" beside the program
// while its folder is writable; for an installed copy the user's config
// folder's qingwu/界面颜色.ini, which starts from the installed defaults.

#include <QString>

#include "project/ini_file.h"
#include "project/interface_colours.h"

namespace qingwu::app {

class InterfaceColourFile {
public:
    // The program's own places.
    InterfaceColourFile();
    // A settings file at `path`, starting from `startingPath` while it does
    // not exist (tests give their own).
    InterfaceColourFile(QString path, QString startingPath);

    QString path() const { return m_path; }
    // The settings file, or the starting values while there is none; a
    // missing or unreadable file reads as empty (every item its default).
    IniFile read() const;
    // Stores the colours and boxes, keeping the file's other lines; the
    // folder is made when missing.
    FileResult save(const InterfaceColours& colours, const SetBoxes& ticked) const;

private:
    QString m_path;
    QString m_startingPath;
};

}  // namespace qingwu::app
