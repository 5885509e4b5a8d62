#pragma once
// The compile menu: a test compile writes the code in front into the folder
// "测试程序" without asking, a full compile asks for the file. The
// information pane reports each write; the monitor pane shows the text the
// plain file was made of.

#include <QString>
#include <array>
#include <functional>

#include "platform/syntax.h"

namespace qingwu::app {

class PageShell;
class PageCode;

class CompileCommands {
public:
    CompileCommands(PageShell& window, PageCode& pageCode);

    void testCompile();
    void fullCompile();
    void compileCurrent();

    // Where test compiles write; the program's folder unless set (tests).
    void setProgramFolder(const QString& folder) { m_programFolder = folder; }
    bool isTestCompile() const { return m_test; }
    // Called after each test compile of the page (the page checker's turn).
    void setAfterTestCompile(std::function<void()> after) { m_afterTestCompile = std::move(after); }

    // "输出标准网页": compile the page as valid modern HTML. Remembered in
    // the user's choices file; off until the user turns it on.
    bool standardOutput() const { return m_standardOutput; }
    void setStandardOutput(bool on);
    // The file the choice is kept in (tests use their own); reads it.
    void setChoicesFile(const QString& path);

private:
    void compileSource(Language language);
    // The page code compiled pages are made of: the page readable on phones.
    std::string pageCodeForBrowsers() const;
    QString sourcePath(Language language);
    QString testCompilePath(Language language, QString* problem) const;
    void copyNamedFiles(const QString& testFolder);

    PageShell& m_window;
    PageCode& m_pageCode;
    QString m_programFolder;
    bool m_test = true;
    bool m_standardOutput = false;
    QString m_choicesFile;
    std::array<QString, kLanguageCount> m_dialogTitle;
    std::function<void()> m_afterTestCompile;
};

}  // namespace qingwu::app
