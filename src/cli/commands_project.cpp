// generate and compile: a project or source file in, the page or the plain
// compiled file out, as the program's own commands would write them.

#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>

#include "commands.h"
#include "project/compile_writer.h"
#include "page/page_generator.h"
#include "project/source_file.h"
#include "project/project_loader.h"
#include "project/project_reader.h"
#include "text/codec.h"
#include "text/file_io.h"

namespace qingwu::cli {
namespace {

constexpr std::string_view kNotDecipherable = "无法解密：不是本程序的加密文件，或文件已损坏";

// Splits `args` into positional arguments and the value of one option.
struct SplitArgs {
    std::vector<std::string> positional;
    std::optional<std::string> option;
    bool ok = true;
};

SplitArgs splitArgs(const Args& args, std::string_view optionName) {
    SplitArgs out;
    const std::string withEquals = std::string(optionName) + "=";
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == optionName) {
            if (i + 1 >= args.size() || out.option) out.ok = false;
            else out.option = args[++i];
        } else if (a.starts_with(withEquals)) {
            if (out.option) out.ok = false;
            out.option = a.substr(withEquals.size());
        } else if (a.size() > 1 && a.starts_with("--")) {
            out.ok = false;
        } else {
            out.positional.push_back(a);
        }
    }
    return out;
}

void warn(std::string_view file, std::string_view text) {
    std::cerr << "qingwu-cli: " << file << ": 警告：" << text << '\n';
}

// A save into the project's folder that was stopped between its two files
// is finished first, as opening it in the window would.
void settleFolderOf(const std::string& projectPath) {
    if (!fileSize(projectPath)) return;  // standard input, a pipe: no folder of its own
    for (const std::string& note : settleInterruptedWrites(projectPath)) warn(projectPath, note);
}

// The contents file beside a project as UTF-8 text: empty with a warning
// when it is missing, empty for a project from standard input; one that is
// there but cannot be read (too large, not a regular file) is a failure,
// printed.
std::optional<std::string> contentsBeside(const std::string& projectPath) {
    if (projectPath == "-") return std::string();
    ContentsRead contents = readContentsBeside(projectPath);
    if (!contents.ok) {
        fail(contents.path, contents.error);
        return std::nullopt;
    }
    if (contents.missing) warn(contents.path, "找不到内容文件，编辑框、文本框和表格的内容为空");
    if (contents.damaged) warn(contents.path, "文件中有无法识别的文字，已用替换符号代替");
    return std::move(contents.text);
}

std::string fileNameOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int runGenerate(const Args& args) {
    SplitArgs a = splitArgs(args, "--mode");
    if (!a.ok || a.positional.size() != 2) return usageError("generate needs PROJECT and OUT, and optionally --mode zh|en");
    std::optional<Mode> mode;
    if (a.option) {
        if (*a.option == "zh") mode = Mode::Chinese;
        else if (*a.option == "en") mode = Mode::English;
        else return usageError("--mode is zh or en");
    }
    const std::string& projectPath = a.positional[0];
    // The page must never replace the project it was made from.
    if (writesOverInput(a.positional[1], {projectPath, contentsPathFor(projectPath)})) return kFailed;
    settleFolderOf(projectPath);
    auto bytes = readInput(projectPath);
    if (!bytes) return kFailed;
    const ProjectContents project = readProject(*bytes);
    if (project.undecipherable) return fail(projectPath, kNotDecipherable);
    const std::optional<std::string> contents = contentsBeside(projectPath);
    if (!contents) return kFailed;
    if (project.damagedText) warn(projectPath, "文件中有无法识别的文字，已用替换符号代替");
    if (project.skippedLines > 0)
        warn(projectPath, "跳过了 " + std::to_string(project.skippedLines) + " 行损坏的组件行");

    PageModel model;
    loadProject(model, project, *contents);
    const std::string page = generatePageCode(model, mode.value_or(model.settings.mode), model.settings);
    return writeTextOutput(a.positional[1], page) ? kOk : kFailed;
}

int runCompile(const Args& args) {
    Args rest = args;
    const bool standard = takeFlag(rest, "--standard");
    SplitArgs a = splitArgs(rest, "--out");
    if (!a.ok || a.positional.size() != 1) return usageError("compile needs SOURCE, and optionally --out DIR");
    const std::string& sourcePath = a.positional[0];
    const auto language = languageOfSourcePath(sourcePath);
    if (!language) return fail(sourcePath, "不是源文件：扩展名应为 .汀HTML、.汀CSS、.汀JS、.汀ASP、.汀VS 或 .汀PHP");
    if (*language == Language::Html) settleFolderOf(sourcePath);
    auto bytes = readInput(sourcePath);
    if (!bytes) return kFailed;

    CompileJob job;
    job.language = *language;
    job.standardOutput = standard;
    job.sourcePath = a.option ? (std::string(*a.option) + "/" + fileNameOf(sourcePath)) : sourcePath;
    bool damaged = false;
    if (*language == Language::Html) {
        ProjectContents project = readProject(*bytes);
        if (project.undecipherable) return fail(sourcePath, kNotDecipherable);
        job.mode = project.mode.value_or(Mode::Chinese);
        if (project.window) job.pageWidth = project.window->width;
        job.editorText = std::move(project.htmlCode);
        damaged = project.damagedText;
        // A page only designed so far compiles as in the window: its code
        // is generated from the design first.
        if (job.editorText.empty() && !project.components.empty()) {
            const std::optional<std::string> contents = contentsBeside(sourcePath);
            if (!contents) return kFailed;
            PageModel model;
            loadProject(model, project, *contents);
            job.editorText = generatePageCode(model, model.settings.mode, model.settings);
        }
    } else {
        SourceText source = readSourceText(*bytes);
        if (source.undecipherable) return fail(sourcePath, kNotDecipherable);
        job.editorText = std::move(source.text);
        damaged = source.damagedText;
    }
    if (damaged) warn(sourcePath, "文件中有无法识别的文字，已用替换符号代替");
    if (job.editorText.empty()) return fail(sourcePath, kNothingToCompile);

    if (a.option) {
        std::error_code error;
        if (std::filesystem::exists(*a.option, error) && !std::filesystem::is_directory(*a.option, error))
            return fail(*a.option, "输出文件夹的位置上是一个文件，不是文件夹");
        std::filesystem::create_directories(*a.option, error);
        if (error) return fail(*a.option, "无法建立输出文件夹：" + error.message());
    }
    // The plain file must not be the source, however the two are linked.
    if (writesOverInput(plainFilePath(job.language, job.sourcePath), {sourcePath})) return kFailed;
    CompileReport report;
    report.information = kCompileStartLine;
    writePlainFile(job, report);
    std::cout << report.information << std::flush;
    if (!report.plainWritten) return fail(report.plainPath, report.error);
    return kOk;
}

}  // namespace qingwu::cli
