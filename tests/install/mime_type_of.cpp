// Prints the MIME type each file's name gives, read from the shared MIME
// database the XDG data folders hold (XDG_DATA_DIRS), as file managers and
// file dialogs built on Qt read it. The install test builds a database from
// the installed package file and asks this what a project file is.

#include <QCoreApplication>
#include <QMimeDatabase>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QMimeDatabase types;
    for (const QString& file : QCoreApplication::arguments().mid(1))
        std::printf("%s\n", qPrintable(types.mimeTypeForFile(file, QMimeDatabase::MatchExtension).name()));
    return 0;
}
