#pragma once
// The commands that take a page from design to files and back: the event
// chooser, project save and open, the language sources and compiling. The
// main window owns one and connects its menus to these commands.

#include <memory>

#include "platform/syntax.h"
#include "commands/check_commands.h"
#include "commands/compile_commands.h"
#include "commands/convert_commands.h"
#include "commands/event_chooser.h"
#include "commands/live_preview.h"
#include "commands/project_commands.h"
#include "commands/recovery.h"
#include "commands/site_commands.h"
#include "commands/source_commands.h"
#include "commands/unsaved_work.h"

namespace qingwu::app {

class PageCode;
class PageShell;

class PageRoad {
public:
    explicit PageRoad(PageShell& window);

    ProjectCommands& projects() { return m_projects; }
    SourceCommands& sources() { return m_sources; }
    CompileCommands& compiler() { return m_compiler; }
    CheckCommands& checker() { return m_checker; }
    ConvertCommands& converter() { return m_converter; }
    LivePreview& livePreview() { return m_livePreview; }
    EventChooser& events() { return m_events; }
    UnsavedWork& unsaved() { return m_unsaved; }
    Recovery& recovery() { return m_recovery; }
    SiteCommands& site() { return m_site; }
    PageCode& pageCode();

    // Before a start clears the language's work: the page's design is
    // offered for saving (its editors have their own question). Whether
    // the start may go on.
    bool settleBeforeStart(Language language);
    // A start has begun a fresh page: its empty design is nothing to save.
    void started(Language language) {
        if (language == Language::Html) m_unsaved.markDesignSaved();
    }
    // Before quitting: every changed language is offered for saving; a
    // settled quit removes the page's recovery copy.
    bool settleBeforeQuit();
    // Opens an example of the examples list in its language.
    void openExample(Language language, const QString& path);
    // Saves the language's work with its own save command.
    bool save(Language language);
    // "输出标准网页": compiles and the live preview give valid modern HTML.
    void setStandardOutput(bool on);

private:

    PageShell& m_window;
    UnsavedWork m_unsaved;
    SourceCommands m_sources;
    CompileCommands m_compiler;
    CheckCommands m_checker;
    ConvertCommands m_converter;
    LivePreview m_livePreview;
    EventChooser m_events;
    ProjectCommands m_projects;
    Recovery m_recovery;
    SiteCommands m_site;
};

}  // namespace qingwu::app
