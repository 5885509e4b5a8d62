#pragma once
// The compile menu: a test compile writes the code in front into the folder
// "测试程序" without asking, a full compile asks for the file. The
// information pane reports each write; the monitor pane shows the text the
// plain file was made of.

#include <QString>
#include <array>

#include "platform/syntax.h"

namespace qingwu::app {

class MainWindow;

class CompileCommands {
public:
    explicit CompileCommands(MainWindow& window);

    void testCompile();
    void fullCompile();
    void compileCurrent();

    // Where test compiles write; the program's folder unless set (tests).
    void setProgramFolder(const QString& folder) { m_programFolder = folder; }
    bool isTestCompile() const { return m_test; }

private:
    void compileSource(Language language);
    QString sourcePath(Language language);
    QString testCompilePath(Language language, QString* problem) const;

    MainWindow& m_window;
    QString m_programFolder;
    bool m_test = true;
    std::array<QString, kLanguageCount> m_dialogTitle;
};

}  // namespace qingwu::app
