// Makes the shipped example projects from their drafts, with the program's
// own reader, generator and writer, so every example is a real saved file.
//
// Usage: example_maker DRAFT OUT_FOLDER
//
// A draft named after a source file ("样式.汀CSS.txt") is the text of that
// source, written as the program saves it ("样式.汀CSS"). Any other draft
// (UTF-8) is the text a project file holds before it is enciphered:
// component lines, the window line and the mode line, as the program writes
// them. Two optional sections follow, each opened by its own line:
//   "==== 内容文件 ====" the contents file (".JM") text;
//   "==== 代码 ===="     the HTML code; without it the code is generated
//                        from the design, as "项目创建完毕" does.
// The project is written as OUT_FOLDER/<draft name>.汀HTML with its ".JM".

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "model/language.h"
#include "page/page_generator.h"
#include "project/source_file.h"
#include "model/page_model.h"
#include "model/record_rebuild.h"
#include "project/project_loader.h"
#include "project/project_reader.h"
#include "project/project_writer.h"
#include "text/file_io.h"
#include "text/text.h"

using namespace qingwu;

namespace {

constexpr std::string_view kContentsMark = "==== 内容文件 ====";
constexpr std::string_view kCodeMark = "==== 代码 ====";

struct Draft {
    std::string layout;
    std::string contents;
    std::string code;
    bool hasCode = false;
};

// The text between a mark line and the next mark (or the end), CR LF ended.
std::string sectionAfter(std::string_view text, std::string_view mark, std::string_view nextMark) {
    const size_t at = text.find(mark);
    if (at == std::string_view::npos) return {};
    std::string_view rest = text.substr(at + mark.size());
    if (!rest.empty() && rest.front() == '\r') rest.remove_prefix(1);
    if (!rest.empty() && rest.front() == '\n') rest.remove_prefix(1);
    const size_t end = nextMark.empty() ? std::string_view::npos : rest.find(nextMark);
    return toCrLf(rest.substr(0, end));
}

Draft readDraft(std::string_view text) {
    Draft draft;
    const size_t firstMark = std::min(text.find(kContentsMark), text.find(kCodeMark));
    draft.layout = toCrLf(text.substr(0, firstMark));
    draft.contents = sectionAfter(text, kContentsMark, kCodeMark);
    draft.hasCode = text.find(kCodeMark) != std::string_view::npos;
    if (draft.hasCode) draft.code = sectionAfter(text, kCodeMark, {});
    return draft;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "example_maker: %s\n", message.c_str());
    return 1;
}

// Line ends as the code editors keep them: CR LF.
int makeSource(const std::string& text, const std::string& outPath) {
    const FileResult saved = saveSourceFile(outPath, toCrLf(text));
    if (!saved.ok) return fail(outPath + ": " + saved.error);
    std::printf("%s\n", outPath.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: example_maker DRAFT OUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path draftPath = argv[1];
    std::string error;
    const std::optional<std::string> text = readWholeFile(draftPath.string(), &error);
    if (!text) return fail(draftPath.string() + ": " + error);
    const std::string stem = draftPath.stem().string();
    if (const auto language = languageOfSourcePath(stem); language && *language != Language::Html)
        return makeSource(*text, (std::filesystem::path(argv[2]) / stem).string());
    const Draft draft = readDraft(*text);

    const ProjectContents project = readLayoutText(draft.layout);
    if (project.skippedLines > 0 || !project.window || !project.mode) {
        return fail(draftPath.string() + ": the draft needs whole component lines, a window line and a mode line");
    }
    PageModel model;
    loadProject(model, project, draft.contents);
    // What the user sets in the window's view: the page's colour and
    // background picture also go into the page's body.
    PageSettings& settings = model.settings;
    settings.backgroundColourAttribute = backgroundColourAttribute(project.window->colourText);
    settings.backgroundPictureAttribute = backgroundPictureAttribute(project.window->picturePath);

    const Mode mode = *project.mode;
    const std::string code = draft.hasCode ? draft.code : generatePageCode(model, mode, settings);
    const std::string outPath =
        (std::filesystem::path(argv[2]) / (stem + ".汀HTML")).string();
    const ProjectSaveResult saved = saveProjectFiles(outPath, buildProjectFiles(model, mode, code));
    if (!saved.project.ok) return fail(outPath + ": " + saved.project.error);
    if (!saved.contents.ok) return fail(contentsPathFor(outPath) + ": " + saved.contents.error);
    std::printf("%s\n", outPath.c_str());
    return 0;
}
