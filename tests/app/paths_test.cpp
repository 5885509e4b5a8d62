// Where the program keeps what, for a copy of its own and for an installed
// copy, with the user's XDG folders in a temporary folder.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <unistd.h>

#include "app_test_support.h"
#include "platform/paths.h"

using namespace qingwu::app;

// The slots share one QTemporaryDir, and at() puts every path inside it. Each slot uses its own
// program folder, but all three pass the same "data" and "config" folders as the XDG data and
// config places.
class PathsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString at(const QString& path) const { return dir.filePath(path); }

private slots:
    // A usr/bin program folder with a usr/share/qingwu folder beside it is expected to count as
    // installed. Its shipped files then come from usr/share/qingwu, and the user's files go under
    // data/qingwu and config/qingwu.
    void anInstalledCopyKeepsUserFilesInTheXdgFolders() {
        QVERIFY(QDir().mkpath(at(QStringLiteral("usr/bin"))));
        QVERIFY(QDir().mkpath(at(QStringLiteral("usr/share/qingwu/例程/图片"))));
        const ProgramPaths paths =
            pathsFor(at(QStringLiteral("usr/bin")), at(QStringLiteral("data")), at(QStringLiteral("config")));
        QVERIFY(paths.installed);
        QCOMPARE(paths.dataFolder, at(QStringLiteral("usr/share/qingwu")));
        QCOMPARE(paths.userDataFolder, at(QStringLiteral("data/qingwu")));
        // The shipped examples come first and the user's own examples second.
        QCOMPARE(paths.exampleFolders,
                 (QStringList{at(QStringLiteral("usr/share/qingwu/例程")), at(QStringLiteral("data/qingwu/例程"))}));
        QCOMPARE(paths.colourFile, at(QStringLiteral("config/qingwu/界面颜色.ini")));
        QCOMPARE(paths.startingColourFile, at(QStringLiteral("usr/share/qingwu/界面颜色.ini")));

        // The user's example folder is expected as a real folder, while its 图片 entry is a link
        // back to the shipped 图片 folder.
        prepareUserFolders(paths);
        QVERIFY(QFileInfo(at(QStringLiteral("data/qingwu/例程"))).isDir());
        QCOMPARE(QFileInfo(at(QStringLiteral("data/qingwu/例程/图片"))).symLinkTarget(),
                 at(QStringLiteral("usr/share/qingwu/例程/图片")));
        prepareUserFolders(paths);  // a second start keeps what is there
        // A second call must leave the existing link in place rather than fail on it or replace
        // it.
        QVERIFY(QFileInfo(at(QStringLiteral("data/qingwu/例程/图片"))).isSymLink());
    }

    void aCopyOfItsOwnKeepsEverythingBesideTheProgram() {
        QVERIFY(QDir().mkpath(at(QStringLiteral("unpacked"))));
        const ProgramPaths paths =
            pathsFor(at(QStringLiteral("unpacked")), at(QStringLiteral("data")), at(QStringLiteral("config")));
        // A writable folder with no usr/share layout is not installed, so data, user data,
        // examples and colours all live in it. There is no separate starting colour file.
        QVERIFY(!paths.installed);
        QCOMPARE(paths.dataFolder, at(QStringLiteral("unpacked")));
        QCOMPARE(paths.userDataFolder, at(QStringLiteral("unpacked")));
        QCOMPARE(paths.exampleFolders, QStringList{at(QStringLiteral("unpacked/例程"))});
        QCOMPARE(paths.colourFile, at(QStringLiteral("unpacked/界面颜色.ini")));
        QVERIFY(paths.startingColourFile.isEmpty());
    }

    void aReadOnlyCopyOfItsOwnUsesTheXdgFolders() {
        // Root ignores the owner permission bits, so the folder would still be writable and the
        // expected fallback would not happen.
        if (geteuid() == 0) QSKIP("root writes into read-only folders");
        QVERIFY(QDir().mkpath(at(QStringLiteral("readonly"))));
        QFile::setPermissions(at(QStringLiteral("readonly")), QFile::ReadOwner | QFile::ExeOwner);
        const ProgramPaths paths =
            pathsFor(at(QStringLiteral("readonly")), at(QStringLiteral("data")), at(QStringLiteral("config")));
        // Write permission is restored at once, before any comparison can end the slot, so that
        // QTemporaryDir can still delete the folder.
        QFile::setPermissions(at(QStringLiteral("readonly")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(paths.userDataFolder, at(QStringLiteral("data/qingwu")));
        QCOMPARE(paths.exampleFolders,
                 (QStringList{at(QStringLiteral("readonly/例程")), at(QStringLiteral("data/qingwu/例程"))}));
        QCOMPARE(paths.colourFile, at(QStringLiteral("config/qingwu/界面颜色.ini")));
    }
};

// runTests receives the test object and the command line.
int main(int argc, char** argv) {
    PathsTest test;
    return qingwu::test::runTests(&test, argc, argv);
}

#include "paths_test.moc"
