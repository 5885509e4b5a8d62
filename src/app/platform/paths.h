#pragma once
// Every folder the program uses, decided in one place by where it runs from.
//
// A copy of its own (a build tree, an unpacked folder it may write into)
// keeps everything beside the program: the examples "例程", the test-compile
// folder "测试程序" and the settings file "界面颜色.ini".
//
// An installed copy (its data in share/qingwu beside its bin folder) reads
// its examples and default settings from there, and keeps what the user
// makes in the XDG folders: the data home's qingwu/ (测试程序, the user's
// own 例程) and the config home's qingwu/ (界面颜色.ini).

#include <QString>
#include <QStringList>

namespace qingwu::app {

struct ProgramPaths {
    bool installed = false;
    QString dataFolder;        // read-only data: the program's folder, or share/qingwu
    QString userDataFolder;    // 测试程序 and the user's examples
    QString userConfigFolder;  // 界面颜色.ini
    QStringList exampleFolders;
    QString colourFile;          // the settings file the program reads and writes
    QString choicesFile;         // qingwu.ini: the user's choices (such as the standard output)
    QString startingColourFile;  // the installed defaults, read while there is no settings file
};

// The paths for a program whose executable lies in `programFolder`, with the
// user's XDG data and config homes.
ProgramPaths pathsFor(const QString& programFolder, const QString& dataHome, const QString& configHome);

// The paths of this program.
const ProgramPaths& programPaths();

// Where test compiles write: the user data folder (made when missing).
QString programFolder();

// An installed copy's user examples folder is made at start-up, with the
// installed examples' picture and sound folders linked into it, so a page
// test-compiled into the user's folder finds "../例程/图片/…" as it does
// beside the examples.
void prepareUserFolders(const ProgramPaths& paths);

}  // namespace qingwu::app
