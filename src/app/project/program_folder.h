#pragma once
// The program's own folder: where test compiles write ("测试程序"), and the
// folders the examples list reads ("例程").

#include <QString>
#include <QStringList>

namespace qingwu::app {

// The executable's folder while it is writable (the build tree, a portable
// copy); otherwise the per-user data folder, created when missing.
QString programFolder();

// The examples folders, in the order the list shows them: "例程" beside the
// program while its folder is writable; for an installed copy the installed
// examples (share/qingwu/例程 beside the program's bin folder), then the
// user's own (the data folder's qingwu/例程), where users drop their files.
QStringList exampleFolders();

// The interface colour settings file: "界面颜色.ini" beside the program
// while its folder is writable, else the config folder's qingwu/界面颜色.ini.
QString interfaceColourPath();
// The installed default settings (share/qingwu/界面颜色.ini beside the bin
// folder); empty while the program runs from a writable folder.
QString installedColourPath();

}  // namespace qingwu::app
