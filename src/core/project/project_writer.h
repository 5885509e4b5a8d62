#pragma once
// Writing a project: the project file (layout text, code marker line and
// the HTML code, enciphered as a whole) and the contents file (plain text).
// Both are GB18030 on disk.

#include <string>
#include <string_view>

#include "model/page_model.h"
#include "text/file_io.h"

namespace qingwu {

struct ProjectFiles {
    std::string projectBytes;   // the ".汀HTML" file
    std::string contentsBytes;  // the ".JM" file
};

// The bytes of an enciphered project: layout text + code marker line +
// `htmlCode` (UTF-8, written with no terminator added).
std::string projectFileBytes(std::string_view layoutText, std::string_view htmlCode);

ProjectFiles buildProjectFiles(const PageModel& model, Mode mode, std::string_view htmlCode);

struct ProjectSaveResult {
    FileResult project;
    FileResult contents;
};

// Writes both files or neither: each is written completely before either is
// renamed into place. The contents file goes to contentsPathFor(projectPath).
ProjectSaveResult saveProjectFiles(const std::string& projectPath, const ProjectFiles& files);

}  // namespace qingwu
