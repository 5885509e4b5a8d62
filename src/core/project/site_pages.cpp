/*
 * Changes the pages of a site folder: it creates, copies, renames and deletes a page, sets the
 * home page and the order, and copies outside files into the site. Each change reads the site,
 * checks the names, builds all new bytes first, places new files with renames that never replace,
 * and writes the site file last. When a later step fails, the earlier ones are undone: placed
 * files removed, renames reversed, kept bytes put back. A rename also rewrites every page that
 * links to the old name, both the components' addresses and the links written by hand in the code.
 */
#include "project/site_pages.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "model/property_values.h"
#include "page/code_index.h"
#include "page/keyword_tables.h"
#include "page/page_generator.h"
#include "page/page_tokens.h"
#include "project/project_loader.h"
#include "project/project_writer.h"
#include "text/file_io.h"
#include "text/text.h"

namespace qingwu {
namespace fs = std::filesystem;
namespace {

// An address cut before its "?..." or "#..." tail.
struct SplitAddress {
    // The address before its first "?" or "#".
    std::string_view path;
    // From the "?" or "#" on, mark included; empty when there is none.
    std::string_view tail;
};
// Example: "p.html?a=1#x" splits into "p.html" and "?a=1#x".
SplitAddress splitAddress(std::string_view address) {
    const size_t cut = address.find_first_of("?#");
    if (cut == std::string_view::npos) return {address, {}};
    return {address.substr(0, cut), address.substr(cut)};
}

// The page name an address's path names by its file name, before checking
// it is a page of the site: "NAME.html", "NAME.htm" or "NAME.汀HTML".
std::optional<std::string> pageNameOf(std::string_view path) {
    // The path is percent-decoded first, so "a%20b.html" names page "a b".
    std::string decoded = percentDecoded(path);
    // One leading "./" is allowed; any other folder part means the file is not directly in the
    // site folder, so no page.
    if (decoded.starts_with("./")) decoded.erase(0, 2);
    if (decoded.find_first_of("/\\") != std::string::npos) return std::nullopt;
    const std::string lower = lowerAscii(decoded);
    const std::string pageExtension = lowerAscii(kPageExtension);
    // The extension is compared in lowercase but the name keeps its case: "About.HTML" gives
    // "About". The length test makes ".html" alone no page.
    for (std::string_view ext : {std::string_view(".html"), std::string_view(".htm"), std::string_view(pageExtension)}) {
        if (lower.size() > ext.size() && lower.ends_with(ext)) return decoded.substr(0, decoded.size() - ext.size());
    }
    return std::nullopt;
}

// Empty and dot names get their own message; every other refused name shares one.
std::string invalidNameError(std::string_view name) {
    if (name.empty()) return "页面名不能为空";
    if (name == "." || name == "..") return "页面名不能是“.”或“..”";
    return "页面名“" + std::string(name) + "”不能用作文件名：不能含 / \\ : * ? \" < > | 或控制字符，也不能太长";
}

bool contains(const std::vector<std::string>& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// ---- files ----

std::string projectPathOf(const std::string& folder, std::string_view page) {
    return folder + "/" + std::string(page) + std::string(kPageExtension);
}
std::string contentsPathOf(const std::string& folder, std::string_view page) {
    return contentsPathFor(projectPathOf(folder, page));
}

// Whether anything (a file, a folder, a link, even a broken one) has the name.
bool taken(const std::string& path) {
    // lstat does not follow links, so a broken link also takes the name.
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool isLink(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Renames, never replacing what is at `to`.
bool renameNoReplace(const std::string& from, const std::string& to, int* err) {
    // RENAME_NOREPLACE fails with EEXIST when `to` exists. EINVAL or ENOSYS means the file system
    // or kernel lacks the flag; then a hard link, which also fails when `to` exists, gives the
    // second name and the first is removed. Any other error is returned in `err`.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    *err = errno;
    if (*err != EINVAL && *err != ENOSYS) return false;
    // A file system without the flag: a second name is never given over an
    // existing one either.
    if (::link(from.c_str(), to.c_str()) != 0) {
        *err = errno;
        return false;
    }
    ::unlink(from.c_str());
    return true;
}

// placeNewFile returns the EEXIST text for a name clash, and importIntoSite compares errors with
// it to try the next name, so that text also works as a signal.
std::string reasonOf(int err) {
    switch (err) {
    case EEXIST: return "已有同名文件";
    case EACCES:
    case EPERM: return "没有权限";
    case ENOSPC: return "磁盘已满";
    case EROFS: return "文件夹是只读的";
    case ENOENT: return "文件不见了";
    default: return std::string("系统错误 ") + std::to_string(err);
    }
}

// A new file with the bytes, written completely before it gets its name;
// a file already there is never replaced.
FileResult placeNewFile(const std::string& path, std::string_view bytes) {
    // The early check gives a quick refusal; the no-replace rename is what keeps a file that
    // appears after the check from being replaced. On a failed rename the prepared temporary file
    // is discarded.
    if (taken(path)) return {false, reasonOf(EEXIST)};
    PreparedFile prepared = prepareFile(path, bytes);
    if (!prepared.result.ok) return prepared.result;
    int err = 0;
    if (!renameNoReplace(prepared.temp, path, &err)) {
        discardFile(prepared);
        return {false, reasonOf(err)};
    }
    // The temporary name was renamed away, so it is cleared from `prepared`.
    prepared.temp.clear();
    return {true, {}};
}

// The bytes a page's two files hold now, to put back if a later step fails.
struct KeptPage {
    // The path the bytes are put back to; a rename sets it to the page's new path.
    std::string projectPath;
    std::string projectBytes;
    std::optional<std::string> contentsBytes;  // none when there was no contents file
};

// With a contents file both are rewritten together by saveProjectFiles; without one the project
// file is rewritten and any contents file a failed save left is removed, as there was none before.
void putBack(const KeptPage& kept) {
    const std::string contents = contentsPathFor(kept.projectPath);
    if (kept.contentsBytes) {
        saveProjectFiles(kept.projectPath, {kept.projectBytes, *kept.contentsBytes});
    } else {
        writeFileAtomically(kept.projectPath, kept.projectBytes);
        ::unlink(contents.c_str());
    }
}

// ---- the site file ----

// The site file with `pages` as the order: written when the folder has a
// site file, or when the order differs from the name order a folder
// without one shows (so the order the user sees is kept).
struct OrderWrite {
    // Whether the site file must be written at all.
    bool needed = false;
    SiteFile file;
};
// Example: with no site file, pages "a" and "b" plus a new "c" stay in name order, so nothing is
// written; adding "0" gives "a", "b", "0", not sorted, so a site file is written. Names the file
// lists whose files are missing are appended unless `pages` already holds them.
OrderWrite orderWrite(const Site& site, std::vector<std::string> pages, std::optional<std::string> home = {}) {
    OrderWrite w;
    w.file = site.hasFile ? site.file : SiteFile{};
    // Pages the site file names that are not there stay named (at the end),
    // so a page put back later finds its line.
    for (const std::string& named : w.file.pages)
        if (!contains(site.pages, named) && !contains(pages, named)) pages.push_back(named);
    w.file.pages = std::move(pages);
    if (home) w.file.home = *home;
    // A given home or an existing site file always needs writing; otherwise only an order other
    // than name order does.
    w.needed = site.hasFile || home || !std::is_sorted(w.file.pages.begin(), w.file.pages.end());
    return w;
}

// The site file written, never through a link to somewhere else.
FileResult writeOrder(const std::string& folder, const SiteFile& file) {
    // A link at the site file's place is refused, so it is neither replaced by the atomic write
    // nor written through.
    if (isLink(folder + "/" + std::string(kSiteFileName))) return {false, "网站文件是一个符号链接，不会写入"};
    return writeSiteFile(folder, file);
}

// Nothing when the file is missing or cannot be read; putBackSiteFile then removes the file.
std::optional<std::string> siteFileBytesNow(const std::string& folder) {
    return readWholeFile(folder + "/" + std::string(kSiteFileName));
}

// Bytes from siteFileBytesNow are written back; nothing means the file is removed.
void putBackSiteFile(const std::string& folder, const std::optional<std::string>& before) {
    const std::string path = folder + "/" + std::string(kSiteFileName);
    if (before) writeFileAtomically(path, *before);
    else ::unlink(path.c_str());
}

// A refusal carries only the reason; `ok` stays false.
SiteChange refused(std::string why) {
    SiteChange change;
    change.error = std::move(why);
    return change;
}

// The site, or why it cannot be changed.
std::optional<std::string> siteFolderProblem(const std::string& folder) {
    std::error_code ec;
    // is_directory follows links, so a link to a folder is accepted.
    if (!fs::is_directory(folder, ec)) return "网站文件夹“" + folder + "”不是文件夹";
    return std::nullopt;
}

// ---- links in a page ----

const PropertyRule* addressRule(ComponentKind kind) { return property(kind, "address"); }

// The address as kFirstInputMode shows it, read from the component and its record together.
std::string addressOf(const PageModel& model, const Component& c, const PropertyRule& rule) {
    return propertyValue(c, model.findRecord(c.kind, c.handle), rule, kFirstInputMode);
}

// Whether a tag's attribute holds an address a link goes to: href (超链接)
// anywhere, action (地址) or formaction on a form or its buttons.
bool isLinkAttribute(std::string_view name) {
    // A keyword name is first mapped to its HTML attribute, so keyword and HTML spellings are both
    // found, in any case.
    std::string html = lowerAscii(name);
    if (std::optional<std::string_view> english = lookupKeyword(KeywordTable::HtmlAttribute, name))
        html = lowerAscii(*english);
    return html == "href" || html == "action" || html == "formaction";
}

struct CodeLink {
    // Offsets of the value inside the code, so an edit replaces only the value and keeps its
    // quotes.
    size_t begin = 0, end = 0;  // the attribute value's bytes
    std::string_view value;
};

// Tags are read with keyword names too, and a one-page list makes linkedSitePage match only links
// to `page`, whatever their "?" or "#" tail.
std::vector<CodeLink> codeLinksTo(std::string_view code, std::string_view page) {
    std::vector<CodeLink> links;
    const std::vector<std::string> pages{std::string(page)};
    PageTokenizer tokens(code, TagReading::Keywords);
    PageToken token;
    while (tokens.next(token)) {
        if (token.kind != PageTokenKind::StartTag) continue;
        for (const PageAttribute& a : token.attributes) {
            if (a.bare() || !isLinkAttribute(a.name) || !linkedSitePage(a.value, pages)) continue;
            // The offset comes from pointer arithmetic, which holds because the tokenizer's
            // attribute values are views into `code`.
            const size_t begin = static_cast<size_t>(a.value.data() - code.data());
            links.push_back({begin, begin + a.value.size(), a.value});
        }
    }
    return links;
}

// ---- one page loaded for a change ----

struct LoadedPage {
    PageModel model;
    // The load result, checked by rewritable before the page is written back.
    LoadResult load;
    // Whether writing the page back keeps everything it held: a page read
    // with damage would lose what could not be read.
    bool rewritable() const { return load.ok && !load.undecipherable && load.skippedLines == 0 && !load.damagedText; }
};

// The page with every link to `from` going to `to`, or nothing when it has
// none. The components' addresses change and the code follows them as it
// follows the grid; the links written by hand follow after.
bool followRename(PageModel& model, std::string& code, std::string_view from, std::string_view to) {
    const std::vector<ControlRef> linking = componentsLinkingTo(model, from);
    for (ControlRef ref : linking) {
        Component* c = model.component(ref);
        // The rule exists, since componentsLinkingTo takes only components whose kind has an
        // address rule.
        const PropertyRule* rule = addressRule(c->kind);
        const std::string old = addressOf(model, *c, *rule);
        // The old address's tail is kept: "old.html#top" becomes "new.html#top".
        const std::string address = sitePageAddress(to) + std::string(splitAddress(old).tail);
        // An address the property refuses leaves that component's link unchanged, without a
        // warning.
        if (valueFault(*rule, address) != ValueFault::None) continue;
        // The new value is set on a snapshot and restored, so the component and its record change
        // together.
        std::optional<ComponentSnapshot> snap = model.snapshot(ref);
        setPropertyValue(snap->component, snap->record, *rule, address, kFirstInputMode);
        model.restore(*snap);
    }
    bool changed = !linking.empty();
    // Only when the page stores code: the blocks of the changed components are updated as after a
    // design change.
    if (changed && !code.empty()) {
        DesignChanges design;
        design.changed = linking;
        const FollowedEdits followed =
            followChanges(code, CodeIndex(code), model, model.settings.mode, model.settings, design);
        code = applyEdits(code, followed.edits);
    }
    // Links written by hand are searched for in the code as changed above.
    const std::vector<TextEdit> edits = pageLinkEdits(code, from, to);
    if (!edits.empty()) {
        code = applyEdits(code, edits);
        changed = true;
    }
    // True only when some link was found, so pages that do not link to `from` are not written.
    return changed;
}

// A page rewritten by a rename: where it goes and what it held before.
struct Rewrite {
    std::string page;
    // The project path the rewritten page is saved to: the new name's path for the renamed page
    // itself, its own path otherwise.
    std::string target;
    ProjectFiles files;
    KeptPage kept;
};

// A missing contents file leaves contentsBytes empty; a project or contents file that exists but
// cannot be read gives nothing, so the page is not changed.
std::optional<KeptPage> keepPage(const std::string& projectPath) {
    KeptPage kept;
    kept.projectPath = projectPath;
    std::optional<std::string> project = readWholeFile(projectPath);
    if (!project) return std::nullopt;
    kept.projectBytes = std::move(*project);
    const std::string contents = contentsPathFor(projectPath);
    if (taken(contents)) {
        kept.contentsBytes = readWholeFile(contents);
        if (!kept.contentsBytes) return std::nullopt;
    }
    return kept;
}

// Renames a page's two files; the contents file may be missing.
std::optional<std::string> renamePageFiles(const std::string& folder, std::string_view from, std::string_view to) {
    // The project file is renamed first; when the contents file then fails, the project file is
    // renamed back, so both names stay together. Neither rename replaces an existing file.
    int err = 0;
    if (!renameNoReplace(projectPathOf(folder, from), projectPathOf(folder, to), &err))
        return "无法重命名项目文件：" + reasonOf(err);
    if (taken(contentsPathOf(folder, from)) &&
        !renameNoReplace(contentsPathOf(folder, from), contentsPathOf(folder, to), &err)) {
        int ignored = 0;
        renameNoReplace(projectPathOf(folder, to), projectPathOf(folder, from), &ignored);
        return "无法重命名内容文件：" + reasonOf(err);
    }
    return std::nullopt;
}

// The name must be valid and one of the site's pages.
std::optional<std::string> pageNameProblem(const Site& site, std::string_view page) {
    if (!isValidPageName(page)) return invalidNameError(page);
    if (!contains(site.pages, page)) return "网站里没有页面“" + std::string(page) + "”";
    return std::nullopt;
}

// Either file taken blocks the name, so a new page never takes over a stray contents file.
std::optional<std::string> newNameProblem(const std::string& folder, std::string_view name) {
    if (!isValidPageName(name)) return invalidNameError(name);
    if (taken(projectPathOf(folder, name)) || taken(contentsPathOf(folder, name)))
        return "已有名为“" + std::string(name) + "”的页面";
    return std::nullopt;
}

bool isRelativePath(std::string_view path) {
    if (path.empty() || path.starts_with("/") || path.starts_with("\\")) return false;
    // A scheme ("http:", "file:") or a drive ("C:") is not a path of the folder.
    const size_t colon = path.find(':');
    const size_t slash = path.find_first_of("/\\");
    return colon == std::string_view::npos || (slash != std::string_view::npos && slash < colon);
}

// The example's files (pictures, sounds, files its links show) copied into
// the site and its paths rewritten to the copies; the components and frame
// whose paths changed.
struct ExampleFiles {
    // Components whose stored paths were changed, each once.
    std::vector<ControlRef> changed;
    // Whether the page's background picture path changed.
    bool frame = false;
    std::vector<std::string> warnings;
};

ExampleFiles importExampleFiles(PageModel& model, const std::string& exampleFolder, const std::string& folder) {
    ExampleFiles out;
    // A link (an address) may name a file too, a picture shown bigger; a
    // link to a page, or to a file that is not there, stays a link.
    auto imported = [&](std::string_view value, bool link) -> std::optional<std::string> {
        // Only a link is cut at "?" or "#"; in a path property these characters stay part of the
        // file name.
        const SplitAddress split = link ? splitAddress(value) : SplitAddress{value, {}};
        // Absolute paths, addresses with a scheme and links to pages are left alone.
        if (!isRelativePath(split.path) || (link && pageNameOf(split.path))) return std::nullopt;
        const std::string file = (fs::path(exampleFolder) / percentDecoded(split.path)).string();
        std::error_code ec;
        // A missing file is warned about for path properties only; a link to a missing file
        // silently stays a link.
        if (!fs::is_regular_file(file, ec)) {
            if (!link) out.warnings.push_back("例程用到的文件找不到：" + std::string(value));
            return std::nullopt;
        }
        const ImportedFile copy = importIntoSite(folder, file);
        if (!copy.ok) {
            out.warnings.push_back(std::string(value) + "：" + copy.error);
            return std::nullopt;
        }
        // A file already in the site at the same relative place needs no change.
        if (copy.address == split.path) return std::nullopt;
        return copy.address + std::string(split.tail);
    };
    // The background picture is a page setting, not a component value, so it is set on the
    // settings and reported through `frame`.
    if (const PropertyRule* rule = property(kWindowView, "backgroundPicture");
        rule && !model.settings.backgroundPicturePath.empty()) {
        if (std::optional<std::string> address = imported(model.settings.backgroundPicturePath, false)) {
            setPagePropertyValue(model.settings, *rule, *address);
            out.frame = true;
        }
    }
    for (ComponentKind kind : allKinds()) {
        for (const PropertyRule& rule : propertiesOf(kind)) {
            const bool link = rule.type == ValueType::Address;
            // Only path and address properties kept in the record are looked at.
            if ((rule.type != ValueType::Path && !link) || !rule.inRecord()) continue;
            // The components are copied out, so restoring snapshots in the loop does not disturb
            // the list being walked.
            const std::vector<Component> components = model.components(kind);
            for (const Component& c : components) {
                const std::string value(recordValue(model.findRecord(kind, c.handle), kind, rule.id));
                // Empty values, the rule's placed default and the unset placeholder are not files.
                if (value.empty() || value == rule.placed || value == kUnsetAddress) continue;
                std::optional<std::string> address = imported(value, link);
                // A new address the property refuses is not set.
                if (!address || valueFault(rule, *address) != ValueFault::None) continue;
                std::optional<ComponentSnapshot> snap = model.snapshot(c.handle);
                setPropertyValue(snap->component, snap->record, rule, *address, kFirstInputMode);
                model.restore(*snap);
                // A component changed in several properties is listed once.
                if (std::find(out.changed.begin(), out.changed.end(), c.handle) == out.changed.end())
                    out.changed.push_back(c.handle);
            }
        }
    }
    return out;
}

// The new page's two files: blank, or the example's.
struct NewPageFiles {
    std::string error;
    std::string projectBytes;
    std::optional<std::string> contentsBytes;
    std::vector<std::string> warnings;
};

// New-page settings with the page's name as title, and code generated from the empty model.
NewPageFiles blankPageFiles(std::string_view name, Mode mode) {
    PageModel model;
    model.settings = newPageSettings();
    model.settings.title = std::string(name);
    model.settings.mode = mode;
    const ProjectFiles files = buildProjectFiles(model, mode, generatePageCode(model, mode, model.settings));
    return {{}, files.projectBytes, files.contentsBytes, {}};
}

NewPageFiles examplePageFiles(const std::string& folder, const std::string& examplePath) {
    NewPageFiles out;
    PageModel model;
    const LoadResult loaded = loadProjectFile(model, examplePath);
    if (!loaded.ok || loaded.undecipherable) {
        out.error = "例程“" + fs::path(examplePath).filename().string() + "”读不出" +
                    (loaded.error.empty() ? std::string() : "：" + loaded.error);
        return out;
    }
    // The example's own bytes are read too, so an example that needs no change is copied byte for
    // byte.
    std::optional<KeptPage> bytes = keepPage(examplePath);
    if (!bytes) {
        out.error = "例程“" + fs::path(examplePath).filename().string() + "”读不出";
        return out;
    }
    ExampleFiles files = importExampleFiles(model, fs::path(examplePath).parent_path().string(), folder);
    out.warnings = std::move(files.warnings);
    if (files.changed.empty() && !files.frame) {
        // Nothing to rewrite: the example's own bytes.
        out.projectBytes = std::move(bytes->projectBytes);
        out.contentsBytes = std::move(bytes->contentsBytes);
        return out;
    }
    // Only code the example stored is followed; without it the page is written with empty code.
    std::string code = loaded.htmlCode;
    if (!code.empty()) {
        DesignChanges design;
        design.changed = files.changed;
        design.frame = files.frame;
        code = applyEdits(code, followChanges(code, CodeIndex(code), model, model.settings.mode, model.settings,
                                              design).edits);
    }
    const ProjectFiles written = buildProjectFiles(model, model.settings.mode, code);
    out.projectBytes = written.projectBytes;
    out.contentsBytes = written.contentsBytes;
    return out;
}

// Places a page's two new files, both or neither.
std::optional<std::string> placePage(const std::string& folder, std::string_view name, const std::string& projectBytes,
                                     const std::optional<std::string>& contentsBytes) {
    // The project file is placed first; if the contents file then fails, the project file is
    // removed so neither stays. With no contents bytes only the project file is written.
    const FileResult project = placeNewFile(projectPathOf(folder, name), projectBytes);
    if (!project.ok) return "无法写入项目文件：" + project.error;
    if (contentsBytes) {
        const FileResult contents = placeNewFile(contentsPathOf(folder, name), *contentsBytes);
        if (!contents.ok) {
            ::unlink(projectPathOf(folder, name).c_str());
            return "无法写入内容文件：" + contents.error;
        }
    }
    return std::nullopt;
}

// Writes the order (when it must be written), or takes the placed page away
// again and says why.
SiteChange finishWithOrder(const std::string& folder, const OrderWrite& order, std::string_view placed) {
    // On failure both new files are removed; removing a contents file that was never placed just
    // fails.
    if (order.needed) {
        const FileResult written = writeOrder(folder, order.file);
        if (!written.ok) {
            ::unlink(contentsPathOf(folder, placed).c_str());
            ::unlink(projectPathOf(folder, placed).c_str());
            return refused("无法写入网站文件：" + written.error);
        }
    }
    SiteChange change;
    change.ok = true;
    return change;
}

}  // namespace

// Space, control bytes, DEL and the characters % # ? ' & are written as %XX in uppercase hex;
// other bytes, UTF-8 ones included, stay raw. Example: "Q&A 1" gives "Q%26A%201.html", which
// pageNameOf decodes back to "Q&A 1".
std::string sitePageAddress(std::string_view page) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string address;
    for (char c : page) {
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b == 0x7f || std::string_view("%#?'&").find(c) != std::string_view::npos) {
            address += '%';
            address += kHex[b >> 4];
            address += kHex[b & 0xF];
        } else {
            address += c;
        }
    }
    return address + ".html";
}

// The decoded name must equal a listed page exactly, case included.
std::optional<std::string> linkedSitePage(std::string_view address, const std::vector<std::string>& pages) {
    std::optional<std::string> name = pageNameOf(splitAddress(address).path);
    if (!name || !contains(pages, *name)) return std::nullopt;
    return name;
}

// Only components in the page order whose kind has an address property are checked; a missing
// component is skipped.
std::vector<ControlRef> componentsLinkingTo(const PageModel& model, std::string_view from) {
    std::vector<ControlRef> linking;
    const std::vector<std::string> pages{std::string(from)};
    for (ControlRef ref : model.pageOrder()) {
        const Component* c = model.component(ref);
        const PropertyRule* rule = c ? addressRule(c->kind) : nullptr;
        if (rule && linkedSitePage(addressOf(model, *c, *rule), pages)) linking.push_back(ref);
    }
    return linking;
}

// Each edit replaces only the value, keeping its quotes and its "?" or "#" tail.
std::vector<TextEdit> pageLinkEdits(std::string_view code, std::string_view from, std::string_view to) {
    std::vector<TextEdit> edits;
    for (const CodeLink& link : codeLinksTo(code, from))
        edits.push_back({link.begin, link.end, sitePageAddress(to) + std::string(splitAddress(link.value).tail)});
    return edits;
}

// Checks come before any reading; the files are built, then placed, and the site file is written
// last, which removes the placed page again when it fails. The new page goes at the end of the
// order, and warnings about example files come back with the result.
SiteChange createSitePage(const std::string& folder, std::string_view name, const std::string& examplePath, Mode mode) {
    if (std::optional<std::string> why = siteFolderProblem(folder)) return refused(*why);
    if (std::optional<std::string> why = newNameProblem(folder, name)) return refused(*why);
    const Site site = readSite(folder);
    NewPageFiles files = examplePath.empty() ? blankPageFiles(name, mode) : examplePageFiles(folder, examplePath);
    if (!files.error.empty()) return refused(files.error);
    if (std::optional<std::string> why = placePage(folder, name, files.projectBytes, files.contentsBytes))
        return refused(*why);
    std::vector<std::string> pages = site.pages;
    pages.emplace_back(name);
    SiteChange change = finishWithOrder(folder, orderWrite(site, std::move(pages)), name);
    change.warnings = std::move(files.warnings);
    return change;
}

// The copy gets the source's bytes unchanged.
SiteChange copySitePage(const std::string& folder, std::string_view from, std::string_view to) {
    if (std::optional<std::string> why = siteFolderProblem(folder)) return refused(*why);
    const Site site = readSite(folder);
    if (std::optional<std::string> why = pageNameProblem(site, from)) return refused(*why);
    if (std::optional<std::string> why = newNameProblem(folder, to)) return refused(*why);
    std::optional<KeptPage> source = keepPage(projectPathOf(folder, from));
    if (!source) return refused("页面“" + std::string(from) + "”的文件读不出");
    if (std::optional<std::string> why = placePage(folder, to, source->projectBytes, source->contentsBytes))
        return refused(*why);
    std::vector<std::string> pages = site.pages;
    // The copy goes right after the source; `from` is in site.pages once pageNameProblem has
    // passed, so the insert position is valid.
    pages.insert(std::find(pages.begin(), pages.end(), from) + 1, std::string(to));
    return finishWithOrder(folder, orderWrite(site, std::move(pages)), to);
}

SiteChange renameSitePage(const std::string& folder, std::string_view from, std::string_view to,
                          const std::vector<std::string>& skip) {
    if (std::optional<std::string> why = siteFolderProblem(folder)) return refused(*why);
    const Site site = readSite(folder);
    if (std::optional<std::string> why = pageNameProblem(site, from)) return refused(*why);
    // Renaming a page to its own name succeeds without touching anything.
    if (from == to) {
        SiteChange same;
        same.ok = true;
        return same;
    }
    if (std::optional<std::string> why = newNameProblem(folder, to)) return refused(*why);

    // Every page's new bytes are made before anything is written.
    SiteChange change;
    std::vector<Rewrite> rewrites;
    // Every page not in `skip` is loaded, the renamed one included since it may link to itself;
    // pages with nothing linking to `from` are not written.
    for (const std::string& page : site.pages) {
        if (contains(skip, page)) continue;
        const std::string path = projectPathOf(folder, page);
        LoadedPage loaded;
        loaded.load = loadProjectFile(loaded.model, path);
        if (!loaded.load.ok || loaded.load.undecipherable) {
            change.warnings.push_back("页面“" + page + "”读不出，其中指向“" + std::string(from) + "”的链接没有更新");
            continue;
        }
        std::string code = loaded.load.htmlCode;
        if (!followRename(loaded.model, code, from, to)) continue;
        std::optional<KeptPage> kept = keepPage(path);
        // A page with a link but damage, an unreadable file or a link in place of a file is not
        // rewritten, only warned about; the rename goes on for the others.
        if (!loaded.rewritable() || !kept || isLink(path) || isLink(contentsPathFor(path))) {
            change.warnings.push_back("页面“" + page + "”有损坏或无法安全改写，其中指向“" + std::string(from) +
                                      "”的链接没有更新");
            continue;
        }
        const std::string target = page == from ? projectPathOf(folder, to) : path;
        // `kept` holds the old bytes but points at the target, so putting back writes them where
        // the page is after the rename.
        kept->projectPath = target;
        rewrites.push_back({page, target, buildProjectFiles(loaded.model, loaded.model.settings.mode, code),
                            std::move(*kept)});
    }

    std::vector<std::string> pages = site.pages;
    // Any entry already named `to` is dropped before `from` becomes `to`, so the new name appears
    // once; the home line follows the rename just below.
    pages.erase(std::remove(pages.begin(), pages.end(), to), pages.end());
    std::replace(pages.begin(), pages.end(), std::string(from), std::string(to));
    OrderWrite order = orderWrite(site, std::move(pages));
    if (order.file.home == from) order.file.home = to;
    // The site file's bytes are kept before anything is written, for undoing.
    const std::optional<std::string> siteBefore = siteFileBytesNow(folder);

    // The files are renamed first; if that fails nothing else has been written.
    if (std::optional<std::string> why = renamePageFiles(folder, from, to)) return refused(*why);
    // From here every failure puts back what was done, last first.
    auto undo = [&](size_t written, std::string why) {
        // Rewrites are put back before the files are renamed back, since the renamed page's kept
        // path is its new name.
        for (size_t i = written; i-- > 0;) putBack(rewrites[i].kept);
        renamePageFiles(folder, to, from);
        return refused(std::move(why));
    };
    for (size_t i = 0; i < rewrites.size(); ++i) {
        const ProjectSaveResult saved = saveProjectFiles(rewrites[i].target, rewrites[i].files);
        if (!saved.project.ok || !saved.contents.ok) {
            // The page whose save failed is put back itself, then the earlier ones in reverse.
            putBack(rewrites[i].kept);
            return undo(i, "无法保存页面“" + rewrites[i].page + "”：" +
                               (saved.project.ok ? saved.contents.error : saved.project.error));
        }
    }
    if (order.needed) {
        const FileResult written = writeOrder(folder, order.file);
        if (!written.ok) {
            putBackSiteFile(folder, siteBefore);
            return undo(rewrites.size(), "无法写入网站文件：" + written.error);
        }
    }
    change.ok = true;
    // Rewritten pages are listed by their names after the rename.
    for (const Rewrite& r : rewrites) change.rewritten.push_back(r.page == from ? std::string(to) : r.page);
    return change;
}

// Component links are listed with the component's key; a code link inside the block of a linking
// component (not a rule block) is the same link and is not listed again as code. Pages that cannot
// be loaded are skipped.
std::vector<PageLink> linksToPage(const std::string& folder, std::string_view page) {
    std::vector<PageLink> links;
    const Site site = readSite(folder);
    for (const std::string& other : site.pages) {
        if (other == page) continue;
        PageModel model;
        const LoadResult loaded = loadProjectFile(model, projectPathOf(folder, other));
        if (!loaded.ok || loaded.undecipherable) continue;
        // A component's link stands in its block of the code too: listed once, as the component's.
        std::vector<std::pair<size_t, size_t>> owned;
        std::vector<std::string> linkingIds;
        for (ControlRef ref : componentsLinkingTo(model, page)) {
            const Component* c = model.component(ref);
            links.push_back({other, c->key(), addressOf(model, *c, *addressRule(c->kind))});
            linkingIds.push_back(elementId(c->kind, c->tag));
        }
        const std::string& code = loaded.htmlCode;
        if (!linkingIds.empty()) {
            for (const ComponentBlock& block : componentBlocks(code, model))
                if (!block.rule && contains(linkingIds, block.id)) owned.emplace_back(block.begin, block.end);
        }
        for (const CodeLink& link : codeLinksTo(code, page)) {
            const bool inBlock = std::any_of(owned.begin(), owned.end(),
                                             [&](const auto& b) { return link.begin >= b.first && link.end <= b.second; });
            if (!inBlock) links.push_back({other, "代码", std::string(link.value)});
        }
    }
    return links;
}

SiteChange deleteSitePage(const std::string& folder, std::string_view page) {
    if (std::optional<std::string> why = siteFolderProblem(folder)) return refused(*why);
    const Site site = readSite(folder);
    if (std::optional<std::string> why = pageNameProblem(site, page)) return refused(*why);

    // The files step aside under hidden names first, so a failure later can
    // bring them back.
    const std::string project = projectPathOf(folder, page);
    const std::string contents = contentsPathOf(folder, page);
    std::vector<std::pair<std::string, std::string>> moved;
    auto bringBack = [&] {
        int ignored = 0;
        for (auto it = moved.rbegin(); it != moved.rend(); ++it) renameNoReplace(it->second, it->first, &ignored);
    };
    // Each existing file is renamed to a hidden name with the process id and a counter, trying up
    // to 99 counters while the name is taken; nothing is deleted yet.
    for (const std::string& path : {project, contents}) {
        if (!taken(path)) continue;
        const std::string name = fs::path(path).filename().string();
        int err = EEXIST;
        std::string aside;
        for (int n = 1; err == EEXIST && n < 100; ++n) {
            aside = folder + "/." + name + ".删除中-" + std::to_string(::getpid()) + "-" + std::to_string(n);
            if (renameNoReplace(path, aside, &err)) err = 0;
        }
        // A failure moves back every file moved so far, last first.
        if (err != 0) {
            bringBack();
            return refused("无法删除“" + name + "”：" + reasonOf(err));
        }
        moved.emplace_back(path, aside);
    }
    // Without a site file there is no entry to remove; with one, the page leaves the order and the
    // home line is cleared if it named this page, so readSite falls back to the first page.
    if (site.hasFile) {
        SiteFile file = site.file;
        file.pages.erase(std::remove(file.pages.begin(), file.pages.end(), page), file.pages.end());
        if (file.home == page) file.home.clear();
        const FileResult written = writeOrder(folder, file);
        if (!written.ok) {
            bringBack();
            return refused("无法写入网站文件：" + written.error);
        }
    }
    // The set-aside files are removed only once the site file is written.
    for (const auto& [path, aside] : moved) ::unlink(aside.c_str());
    SiteChange change;
    change.ok = true;
    return change;
}

SiteChange setSiteHome(const std::string& folder, std::string_view page) {
    if (std::optional<std::string> why = siteFolderProblem(folder)) return refused(*why);
    const Site site = readSite(folder);
    if (std::optional<std::string> why = pageNameProblem(site, page)) return refused(*why);
    // A given home makes orderWrite need the file, so it is written even in a folder that had
    // none.
    const OrderWrite order = orderWrite(site, site.pages, std::string(page));
    const FileResult written = writeOrder(folder, order.file);
    if (!written.ok) return refused("无法写入网站文件：" + written.error);
    SiteChange change;
    change.ok = true;
    return change;
}

SiteChange setSiteOrder(const std::string& folder, const std::vector<std::string>& pages) {
    if (std::optional<std::string> why = siteFolderProblem(folder)) return refused(*why);
    for (const std::string& page : pages)
        if (!isValidPageName(page)) return refused(invalidNameError(page));
    const Site site = readSite(folder);
    std::vector<std::string> given = pages, present = site.pages;
    // The given list must hold exactly the pages present, each as often: a list made before a page
    // was added or removed is refused.
    std::sort(given.begin(), given.end());
    std::sort(present.begin(), present.end());
    if (given != present) return refused("新的页面顺序与网站现有的页面不符，请刷新后再试");
    OrderWrite order = orderWrite(site, pages);
    const FileResult written = writeOrder(folder, order.file);
    if (!written.ok) return refused("无法写入网站文件：" + written.error);
    SiteChange change;
    change.ok = true;
    return change;
}

ImportedFile importIntoSite(const std::string& folder, const std::string& file) {
    ImportedFile out;
    std::error_code ec;
    // fs::status follows links, so a link to a regular file is accepted and its target copied.
    const fs::file_status status = fs::status(file, ec);
    if (!fs::exists(status)) {
        out.error = "找不到文件“" + file + "”";
        return out;
    }
    if (fs::is_directory(status)) {
        out.error = "“" + file + "”是文件夹，不是文件";
        return out;
    }
    if (!fs::is_regular_file(status)) {
        out.error = "“" + file + "”不是普通文件";
        return out;
    }
    const fs::path site = fs::weakly_canonical(folder, ec);
    if (ec || !fs::is_directory(site, ec)) {
        out.error = "网站文件夹“" + folder + "”不是文件夹";
        return out;
    }
    const fs::path source = fs::weakly_canonical(file, ec);
    // A file of the site already: its place in the folder.
    const fs::path inside = source.lexically_relative(site);
    // lexically_relative gives a path without ".." only for a file inside the site; that place is
    // used as the address with forward slashes and nothing is copied. "." (the folder itself) and
    // an empty result fall through to copying.
    if (!inside.empty() && *inside.begin() != ".." && inside != ".") {
        out.ok = true;
        out.address = inside.generic_string();
        return out;
    }
    std::string readError;
    const std::optional<std::string> bytes = readWholeFile(source.string(), &readError);
    if (!bytes) {
        out.error = "无法读取“" + file + "”：" + readError;
        return out;
    }
    const fs::path target = site / kSiteFilesFolder;
    // symlink_status makes a link with the files folder's name count as not a folder, so it is
    // refused.
    const fs::file_status targetStatus = fs::symlink_status(target, ec);
    if (fs::exists(targetStatus) && !fs::is_directory(targetStatus)) {
        out.error = "网站文件夹里的“" + std::string(kSiteFilesFolder) + "”不是文件夹";
        return out;
    }
    if (!fs::exists(targetStatus) && !fs::create_directory(target, ec)) {
        out.error = "无法建立文件夹“" + std::string(kSiteFilesFolder) + "”：" + ec.message();
        return out;
    }
    // The copy's name has nothing an address gives a meaning to (a "#"
    // would cut the address short where the page is published).
    std::string name = source.filename().string();
    // Example: "a#1.png" is copied as "a-1.png".
    for (char& c : name)
        if (std::string_view("%#?").find(c) != std::string_view::npos) c = '-';
    const size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    const std::string ext = dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
    // The first try uses the name itself, then "stem-2.ext" up to "stem-9999.ext"; a dot in first
    // place stays part of the stem.
    for (int n = 1; n < 10000; ++n) {
        const std::string candidate = n == 1 ? name : stem + "-" + std::to_string(n) + ext;
        const std::string path = (target / candidate).string();
        const std::string address = std::string(kSiteFilesFolder) + "/" + candidate;
        struct stat st {};
        // A name held by a regular file with the same size and the same bytes is reused; any other
        // holder moves on to the next name.
        if (::lstat(path.c_str(), &st) == 0) {
            // The same bytes already copied: used again.
            if (S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) == bytes->size()) {
                if (std::optional<std::string> there = readWholeFile(path); there && *there == *bytes) {
                    out.ok = true;
                    out.address = address;
                    return out;
                }
            }
            continue;
        }
        const FileResult placed = placeNewFile(path, *bytes);
        if (placed.ok) {
            out.ok = true;
            out.address = address;
            return out;
        }
        // A clash with a file that appeared after the check tries the next name; any other failure
        // stops.
        if (placed.error != reasonOf(EEXIST)) {
            out.error = "无法复制“" + name + "”到网站文件夹：" + placed.error;
            return out;
        }
    }
    out.error = "“" + std::string(kSiteFilesFolder) + "”里同名的文件太多";
    return out;
}

}  // namespace qingwu
