#include "project/project_writer.h"

#include "project/cipher.h"
#include "project/layout_text.h"
#include "project/project_loader.h"
#include "project/settings.h"
#include "text/codec.h"
#include "text/text.h"

namespace qingwu {

std::string projectFileBytes(std::string_view layoutText, std::string_view htmlCode) {
    std::string plain(layoutText);
    plain += kCodeMarker;
    plain += kCrLf;
    plain += htmlCode;
    return encipherData(encodeFileText(plain).bytes, kProjectPassword);
}

ProjectFiles buildProjectFiles(const PageModel& model, Mode mode, std::string_view htmlCode) {
    const LayoutText layout = buildLayoutText(model, mode);
    return {projectFileBytes(layout.layout, htmlCode), encodeFileText(layout.contents).bytes};
}

// Both files or neither: contents are found by key, so a new layout beside
// old contents could show another component's text.
ProjectSaveResult saveProjectFiles(const std::string& projectPath, const ProjectFiles& files) {
    // An empty project file means the page was too large to encipher; it must
    // never replace a real one.
    if (files.projectBytes.empty()) {
        return {{false, "项目太大，无法加密保存（最多 4 GB）"}, {false, "项目文件没有写出，这个文件保持原样", true}};
    }
    const PairResult written = writeFilePairAtomically(projectPath, files.projectBytes,
                                                       contentsPathFor(projectPath), files.contentsBytes);
    return {written.first, written.second};
}

}  // namespace qingwu
