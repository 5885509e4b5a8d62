#pragma once
// What the page's commands (project, source, compile and event commands)
// may ask of the window that presents the page: the document they act on,
// and intents named for what they want shown or asked. The main window
// carries them out with its own controls and dialogs (modal, over itself);
// the commands never see a widget.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>
#include <vector>

#include "platform/syntax.h"
#include "commands/shell_moment.h"

namespace qingwu {
struct PageProblem;
}

namespace qingwu::app {

class PageDocument;
class ProjectDocument;

// The answer to a question that can also go back.
enum class Choice { Yes, No, Cancel };

class PageShell {
public:
    virtual ~PageShell() = default;

    // The page and its undo history; the window presents it.
    virtual PageDocument& document() = 0;
    // Everything the user edits: the page, its code and the other sources,
    // with their names and saved states.
    virtual ProjectDocument& project() = 0;
    // The language's editor is shown (on its project page).
    virtual void showEditor(Language language) = 0;

    // The language whose page is in front, by its code ("HTML", "CSS").
    virtual QString currentLanguage() const = 0;
    virtual void setCurrentLanguage(const QString& code) = 0;
    virtual void setToolbarState(ShellMoment moment) = 0;
    // The upper toolbar's compile button works (a source is there to compile).
    virtual void enableCompiling() = 0;
    // Shows the project tabs with the language's page in front.
    virtual void showProjectPage(Language language) = 0;

    // What the commands ask of the design window.
    virtual bool startPageShown() const = 0;
    virtual void hideStartPage() = 0;
    virtual void hideDesignWindow() = 0;
    // The design window in front, at a fixed size, its properties editable.
    virtual void showDesignWindow() = 0;
    // Every component's widget goes (the page is about to be replaced).
    virtual void clearDesign() = 0;
    // The document's page drawn whole: the window's title, place (kept
    // inside the project area), colour and picture, every component, and
    // the window's properties in the grid.
    virtual void showWholePage() = 0;
    // The component box, to place components on the page with.
    virtual void showComponentBox() = 0;
    virtual void hideComponentBox() = 0;

    // The information pane: a line added, or the whole text replaced; and
    // its page brought in front of the others.
    virtual void reportInfo(const QString& line) = 0;
    virtual void setInfoText(const QString& text) = 0;
    virtual void showInfoPane() = 0;
    // The monitor pane shows the text alone.
    virtual void showMonitorText(const QString& text) = 0;
    // The page (UTF-8) in the browser pane, in front, reading only `files`
    // of the disk beside `base`. False when the pane refused it (too large).
    virtual bool showPageInBrowser(const QByteArray& page, const QUrl& base, const QStringList& files) = 0;
    // The event chooser offers `items`; `chosen` is told each choice, also
    // of the item already shown. A chosen item is recorded in the events list.
    virtual void setEventChoices(const QStringList& items, std::function<void(const QString&)> chosen) = 0;
    virtual void recordEvent(const QString& item) = 0;

    // Messages and questions. A question is a warning titled "警告".
    virtual void tell(const QString& text) = 0;
    virtual void warn(const QString& text) = 0;
    virtual bool askYesNo(const QString& question) = 0;
    virtual Choice askYesNoCancel(const QString& question) = 0;
    // File names, empty when the user cancelled. A name for saving has the
    // extension when the user left it out; a new file's name is confirmed
    // before it replaces a file (and `alsoReplaced`, which goes with it).
    virtual QString askOpenFileName(const QString& title, const QString& filter) = 0;
    virtual QString askSaveFileName(const QString& title, const QString& filter, const QString& extension) = 0;
    virtual QString askNewFileName(const QString& title, const QString& filter, const QString& extension,
                                   const QString& proposedName, const QString& alsoReplaced = {}) = 0;
    // A folder, empty when the user cancelled.
    virtual QString askFolder(const QString& prompt) = 0;
    // A line of text (a name), starting from `initial`; nothing when cancelled.
    virtual std::optional<QString> askText(const QString& prompt, const QString& title, const QString& initial) = 0;

    // Whether a page is open for design (begun or opened, not the start page).
    virtual bool pageOpen() const = 0;
    // The page checker's list shows `problems` under the line `summary`;
    // `inFront` brings its page in front with the keyboard in the list,
    // otherwise the page in front and the focus stay where they are.
    virtual void showProblems(const std::vector<PageProblem>& problems, const QString& summary, bool inFront) = 0;
    // The design window in front (from the code or another language's page)
    // with the property grid beside it showing grid row `row` as current
    // (0: the grid's own current row), the keyboard in the grid.
    virtual void showDesignAt(int row) = 0;
    // The page's code in front, the line (from 1) selected, the keyboard in it.
    virtual void showCodeLine(int line) = 0;

    // The site panel shows the site of the page afresh (its pages changed
    // on disk, or the page was saved somewhere else).
    virtual void showSite() = 0;
    // The page is gone (its file deleted): the window starts a fresh,
    // untitled page as a new start does, without asking again.
    virtual void startBlankPage() = 0;
};

}  // namespace qingwu::app
