#pragma once
// The page as a project: "保存.汀HTML" saves into the project's folder
// (asking for a folder the first time), "另存为.汀HTML" under a chosen name,
// "打开.汀HTML" replaces the page by a project read from its files.

#include <QString>
#include <functional>

namespace qingwu {
class PageModel;
}

namespace qingwu::app {

class PageShell;
class UnsavedWork;

class ProjectCommands {
public:
    ProjectCommands(PageShell& window, UnsavedWork& unsaved);

    // False when nothing or not everything was written.
    bool saveProject();
    void saveProjectAs();
    void openProject();
    // Opens the project at path as "打开" does: the unsaved-work question
    // first, then the design and the HTML editor are replaced. False when
    // the file was refused or the user kept the page.
    bool openProjectFile(const QString& path);
    // Where the projects last saved or opened are remembered (qingwu.ini).
    QString choicesFile() const { return m_choicesFile; }
    void setChoicesFile(const QString& path) { m_choicesFile = path; }
    // An example opens as a new page made from it: saving asks where, so the
    // shipped example is never written over.
    void openExample(const QString& path);
    // Opens a copy that stands for a project (a copy kept for recovery):
    // the page takes `place`'s name and folder, so its pictures are found
    // and a save writes the project, never the copy; with no place, saving
    // asks where. Neither the copy nor an example goes into the recent
    // projects.
    bool openProjectCopy(const QString& copy, const QString& place);
    // The project file the page saves to, or empty while it has none.
    QString projectFile() const;
    // The page has no save place any more: the next save asks for one.
    void forgetPlace() { setProjectPath(QString()); }
    // Called after every successful save of the page.
    void setAfterSave(std::function<void()> afterSave) { m_afterSave = std::move(afterSave); }
    // Reads the project at path into the page: model, mode, design window,
    // HTML editor. False when the file could not be read or deciphered; the
    // page is then left as it was. The caller has asked the user.
    bool loadProject(const QString& path);

    // The project's folder and base name after an open, its folder (ending
    // in "/") after a save; empty until then.
    QString currentProjectPath() const { return projectPath(); }
    // The caption of the first project tab: the file the page saves to.
    QString projectName() const;

    // Before another page replaces this one (an opened project or example):
    // changed work is offered for saving, and text saved already is only
    // cleared after the user said Yes. Whether to go on.
    bool settleBeforeOpening();

private:
    // Kept in the page document.
    QString projectPath() const;
    void setProjectPath(const QString& path);
    bool checkReadable(const QString& path);
    bool openPage(const QString& path, bool remember);
    void takePlace(const QString& file);
    // Names the components whose typed values hold markup, in the information pane.
    void reportTypedMarkup(const PageModel& model);
    // The first save's file: asked for, and confirmed before it replaces a project.
    QString firstSavePath(const QString& baseName);
    bool writeProject(const QString& path, const QString& projectFailed, const QString& contentsFailed,
                      bool reportSuccess);

    PageShell& m_window;
    UnsavedWork& m_unsaved;
    QString m_saveAsTitle = QStringLiteral("另存为");
    std::function<void()> m_afterSave;
    QString m_choicesFile;
};

}  // namespace qingwu::app
