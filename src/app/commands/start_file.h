#pragma once
// "qingwu PATH": what a path named on the command line (or by a file
// manager opening a file with the program) opens. A page project opens as
// "打开" opens it, a source file into its language's editor, a site folder
// (or its site file) opens the site's home page. A path that is not there
// or that the program cannot open is told to the user, and the program
// starts as usual.

#include <QString>
#include <QStringList>

#include "platform/syntax.h"

namespace qingwu::app {

class PageRoad;
class PageShell;

struct StartOpen {
    enum class Kind { Nothing, Project, Source, Refused };
    Kind kind = Kind::Nothing;
    QString file;                        // the project or source file, absolute
    Language language = Language::Html;  // a source's language
    QString message;                     // why nothing opens, for the user
};

// The path among the program's arguments (its name left out, the
// toolkit's own options already taken out): the first one that is not an
// option, or the one after "--". Empty when none is given.
QString startPathOf(const QStringList& arguments);

// What the path opens; relative paths are read from the working folder.
StartOpen startOpenOf(const QString& path);

// Opens it through the window's own open commands; a refusal is shown as a
// warning.
void openAtStart(const StartOpen& open, PageRoad& road, PageShell& window);

}  // namespace qingwu::app
