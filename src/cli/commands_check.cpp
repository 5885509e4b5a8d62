// check: what 检查网页 finds in a page project, or in every page of a site,
// one problem a line (or a JSON array), so a site can be checked in a script.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "check/page_check.h"
#include "commands.h"
#include "project/project_loader.h"
#include "project/site.h"
#include "text/text.h"

namespace qingwu::cli {
namespace {

// Holds one project and its problems, so the printers can name the file on each problem line.
struct CheckedPage {
    std::string file;  // the project file as named on the command line
    std::vector<PageProblem> problems;
};

// A name that ends in kPageExtension loses it, giving the page name used in CheckContext. Any
// other name is returned unchanged.
std::string withoutPageExtension(std::string name) {
    if (name.ends_with(kPageExtension)) name.resize(name.size() - kPageExtension.size());
    return name;
}

// Checks one project; false (after the failure line) when it cannot be read.
bool checkProject(const std::string& path, const CheckContext& context, std::vector<CheckedPage>& out) {
    PageModel model;
    const LoadResult loaded = loadProjectFile(model, path);
    if (!loaded.ok) {
        fail(path, loaded.error);
        return false;
    }
    if (loaded.undecipherable) {
        fail(path, "无法解密：不是本程序的加密文件，或文件已损坏");
        return false;
    }
    // The loader's warnings come as one multi-line string. Each non-empty line goes to standard
    // error separately, so the problem output on standard output stays clean.
    for (std::string_view rest = loaded.warnings; !rest.empty();) {
        const std::string_view line = takeLine(rest);
        if (!line.empty()) std::cerr << "qingwu-cli: " << path << ": 警告：" << line << '\n';
    }
    // An entry is added even when there are no problems, so hasErrors later sees every page that
    // was read.
    out.push_back({path, checkPage(model, loaded.htmlCode, context)});
    return true;
}

// Tabs and line ends inside a field would break the line into others.
std::string field(std::string_view text) {
    // For example, "a\tb\nc" becomes "a b c", which keeps the five tab-separated columns aligned.
    std::string out(text);
    for (char& c : out)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return out;
}

// A problem with no component belongs to the page itself and is shown as "网页".
std::string componentOf(const PageProblem& p) { return p.componentName.empty() ? std::string("网页") : p.componentName; }

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

// Prints one line per problem: file, component, id, severity and message, separated by tabs. A
// page with no problems prints nothing.
void printLines(const std::vector<CheckedPage>& pages) {
    for (const CheckedPage& page : pages)
        for (const PageProblem& p : page.problems)
            std::cout << field(page.file) << '\t' << field(componentOf(p)) << '\t' << p.id << '\t'
                      << severityWord(p.severity) << '\t' << field(p.message) << '\n';
}

void printJson(const std::vector<CheckedPage>& pages) {
    std::cout << '[';
    // `first` stays true until the first problem is printed, so it decides both the separator and
    // whether the array is empty.
    bool first = true;
    for (const CheckedPage& page : pages) {
        for (const PageProblem& p : page.problems) {
            std::cout << (first ? "\n" : ",\n") << "  {\"file\": " << jsonString(page.file)
                      << ", \"component\": " << jsonString(p.componentName) << ", \"id\": " << jsonString(p.id)
                      << ", \"severity\": " << jsonString(severityWord(p.severity))
                      << ", \"message\": " << jsonString(p.message) << ", \"fix\": " << jsonString(p.fix)
                      << ", \"line\": " << p.line;
            // "other" appears only on problems that name a second item.
            if (!p.otherName.empty()) std::cout << ", \"other\": " << jsonString(p.otherName);
            std::cout << '}';
            first = false;
        }
    }
    // With no problems at all the output is "[]"; otherwise the closing bracket goes on its own
    // line.
    std::cout << (first ? "]\n" : "\n]\n");
}

}  // namespace

int runCheck(const Args& args) {
    Args rest = args;
    const bool json = takeFlag(rest, "--json");
    // Exactly one argument must remain after --json is removed, and it must not look like an
    // option.
    if (rest.size() != 1 || rest[0].starts_with("--")) return usageError("check needs PROJECT_OR_SITE, and optionally --json");
    const std::string& target = rest[0];
    std::error_code error;
    std::vector<CheckedPage> pages;
    bool readable = true;
    if (std::filesystem::is_directory(target, error)) {
        const Site site = readSite(target);
        for (const std::string& warning : site.warnings) std::cerr << "qingwu-cli: " << target << ": 警告：" << warning << '\n';
        if (site.pages.empty()) {
            fail(target, "文件夹里没有网页项目（.汀HTML）");
            // A folder with no projects is treated as a usage problem (kUsage), not as a failed
            // check.
            return kUsage;
        }
        for (const std::string& page : site.pages)
            readable = checkProject(pageProjectPath(site, page), {site.folder, site.pages, page}, pages) && readable;
    } else {
        if (!fileSize(target)) {
            // fileSize returns nothing both for missing paths and for non-files, so exists picks
            // the right message.
            fail(target, std::filesystem::exists(target, error) ? "不是网页项目文件" : "文件不存在");
            return kUsage;
        }
        const std::filesystem::path path(target);
        // A bare file name has no parent, so the site is read from the current folder and the
        // check can see the file's sibling pages.
        const std::string folder = path.has_parent_path() ? path.parent_path().string() : std::string(".");
        const Site site = readSite(folder);
        readable = checkProject(target, {folder, site.pages, withoutPageExtension(path.filename().string())}, pages);
    }
    if (json) printJson(pages);
    else printLines(pages);
    std::cout << std::flush;
    // An unreadable project returns kUsage even if other pages had errors. Otherwise any page with
    // an error gives kFailed, and a clean run gives kOk.
    if (!readable) return kUsage;
    for (const CheckedPage& page : pages)
        if (hasErrors(page.problems)) return kFailed;
    return kOk;
}

}  // namespace qingwu::cli
