#pragma once
// Opening a project into a page model: every component line becomes a
// component with its record, the contents file fills edit boxes, text boxes
// and tables, the window line sets the page settings, and the counters
// continue from the highest loaded tag.

#include <functional>
#include <string>
#include <string_view>

#include "model/page_model.h"
#include "project/project_reader.h"

namespace qingwu {

struct LoadResult {
    bool ok = false;            // false when the project file, or a contents file that is there, could not be read
    std::string error;          // why, when !ok
    std::string htmlCode;       // for the HTML editor; empty without a code marker
    bool hasCode = false;
    int skippedLines = 0;       // damaged component lines that were left out
    bool undecipherable = false;
    bool damagedText = false;
    bool contentsMissing = false;
    // One line per problem for the user, empty when there was none.
    std::string warnings;
};

// Called after each component line with the number done and the total, so
// a window can keep repainting while a large project loads.
using LoadProgress = std::function<void(size_t done, size_t total)>;

// Replaces the model's components, records and counters by those of the
// project; `contentsText` is the contents file as UTF-8 text.
void loadProject(PageModel& model, const ProjectContents& project, std::string_view contentsText,
                 const LoadProgress& progress = {});

// The contents file beside a project file: the path up to its last ".汀HTML",
// followed by ".JM".
std::string contentsPathFor(std::string_view projectPath);

// The contents file beside a project, as UTF-8 text. A missing one is no
// failure (the contents are empty); one that is there but cannot be read
// (too large, not a regular file, no permission) is: opening the project
// without it, the next save would replace it with empty contents.
struct ContentsRead {
    bool ok = false;
    bool missing = false;
    bool damaged = false;  // some bytes were not GB18030 and read as U+FFFD
    std::string text;
    std::string path;
    std::string error;     // why, when !ok
};
ContentsRead readContentsBeside(const std::string& projectPath);

// Reads the project file and its contents file and loads them, after
// settling a save into the folder that was stopped halfway (its note is the
// first warning). A missing contents file leaves contents empty and is
// reported in warnings; one that is there but cannot be read (too large,
// not a regular file) fails the open, since saving would replace it.
LoadResult loadProjectFile(PageModel& model, const std::string& projectPath, const LoadProgress& progress = {});

}  // namespace qingwu
