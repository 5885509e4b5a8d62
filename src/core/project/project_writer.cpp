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

ProjectSaveResult saveProjectFiles(const std::string& projectPath, const ProjectFiles& files) {
    ProjectSaveResult result;
    result.project = writeFileAtomically(projectPath, files.projectBytes);
    result.contents = writeFileAtomically(contentsPathFor(projectPath), files.contentsBytes);
    return result;
}

}  // namespace qingwu
