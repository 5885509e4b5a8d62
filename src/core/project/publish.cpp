/*
 * Publishes a site folder as static pages. publishSite first checks the output place with
 * refusalOf, then loads each page, makes its HTML and passes it through publishedPage with a
 * resolver. The resolver turns links to site pages into their published names and copies every
 * other local file once, through FileCopies, into the pictures folder. Everything is written into
 * a hidden temporary folder beside the output, and swapInto puts it in place only when every page
 * file and the publish mark were written; otherwise the temporary folder is removed and the old
 * output stays. Problems with single pages or addresses go into the report without stopping the
 * publish.
 */
#include "project/publish.h"

#include <cctype>
#include <cstdio>
#include <fcntl.h>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "model/component_record.h"
#include "model/page_model.h"
#include "page/page_follow.h"
#include "page/page_generator.h"
#include "page/page_tokens.h"
#include "page/standard_page.h"
#include "project/compile_writer.h"
#include "project/project_loader.h"
#include "project/site.h"
#include "project/site_pages.h"
#include "text/file_io.h"
#include "text/text.h"

namespace qingwu {
namespace fs = std::filesystem;
namespace {

// The name is lowered first, so "SRC" or "Href" match too; these five are the only attributes
// publishedPage sends to the resolver.
bool isAddressAttribute(std::string_view name) {
    const std::string n = lowerAscii(name);
    return n == "src" || n == "href" || n == "background" || n == "poster" || n == "data";
}

// An empty value and kUnsetAddress both mean no address was chosen; publishedPage then leaves the
// attribute out instead of resolving it.
bool isPlaceholder(std::string_view value) {
    return value.empty() || value == kUnsetAddress;
}

// The first attribute whose lowered name equals `name` is used, so `name` must be given in
// lowercase. A missing attribute and an empty one both give an empty view, and callers treat them
// alike.
std::string_view attributeValue(const PageToken& token, std::string_view name) {
    for (const PageAttribute& a : token.attributes)
        if (lowerAscii(a.name) == name) return a.value;
    return {};
}

// Void elements have no end tag, so publishedPage never pushes them on its stack of named
// elements: nothing would pop them again.
bool isVoidElement(std::string_view element) {
    static const std::set<std::string_view> voids{"area", "base", "br",   "col",   "embed",  "hr",    "img",
                                                  "input", "link", "meta", "param", "source", "track", "wbr"};
    return voids.count(element) > 0;
}

}  // namespace

// Fields are joined with tabs, so names and addresses holding spaces still split back into four
// fields.
std::string problemLine(const PublishProblem& p) {
    return p.page + "\t" + p.component + "\t" + p.address + "\t" + p.reason;
}

// Every token other than a start tag is copied from its source unchanged; a start tag is rebuilt
// from its pieces (opener, name, each attribute's lead, name, equals sign and quotes, rest,
// closer), so the output differs from the input only in resolved or dropped attributes.
std::string publishedPage(std::string_view page, const AddressResolver& resolve) {
    std::string out;
    out.reserve(page.size());
    PageTokenizer tokens(page, TagReading::Html);
    PageToken token;
    // The elements open around the tag that carry an id: a picture inside a
    // component's block is named by the component, not by "img".
    std::vector<std::pair<std::string, std::string>> named;
    while (tokens.next(token)) {
        // An end tag pops the innermost open named element of that name and any opened after it,
        // so an unclosed child does not keep naming later tags: with a div "a" and then a span "b"
        // open, "</div>" leaves none.
        if (token.kind == PageTokenKind::EndTag) {
            const std::string element = pageElementName(token.name);
            for (size_t i = named.size(); i-- > 0;)
                if (named[i].first == element) {
                    named.resize(i);
                    break;
                }
        }
        if (token.kind != PageTokenKind::StartTag) {
            out += token.source;
            continue;
        }
        const std::string element = pageElementName(token.name);
        // A tag's own id names it, else its name attribute; an empty id counts as none.
        const std::string_view ownName = !attributeValue(token, "id").empty() ? attributeValue(token, "id")
                                                                               : attributeValue(token, "name");
        // Example: an <img> with no id or name inside <div id="gallery"> reports "gallery";
        // outside any element with an id it reports "img".
        const std::string component = !ownName.empty() ? std::string(ownName)
                                      : !named.empty() ? named.back().second
                                                       : element;
        // Only a non-void element with a non-empty id is pushed; a name attribute names the tag
        // itself but not what lies inside it.
        if (!attributeValue(token, "id").empty() && !isVoidElement(element))
            named.emplace_back(element, std::string(attributeValue(token, "id")));
        out += token.opener;
        out += token.name;
        for (const PageAttribute& a : token.attributes) {
            const std::string name = lowerAscii(a.name);
            std::optional<std::string> value(a.value);
            // An alt still holding the placeholder takes the tag's title, or an empty value when
            // the tag has no title; a bare alt stays as it is.
            if (!a.bare() && name == "alt" && a.value == kUnsetAddress) {
                value = std::string(attributeValue(token, "title"));
            } else if (!a.bare() && isAddressAttribute(name)) {
                // A placeholder, or a resolver answer of nothing, empties `value`, so the
                // attribute is skipped whole, its leading whitespace included.
                if (isPlaceholder(a.value)) value.reset();
                else value = resolve(a.value, component);
            }
            if (!value) continue;
            out += a.lead;
            out += a.name;
            // A bare attribute has no equals sign or value to write.
            if (a.bare()) continue;
            out += a.equals;
            // A value left as it was keeps its quoting; a new one is quoted.
            const bool quoted = !a.openQuote.empty() || *value == a.value;
            out += quoted ? a.openQuote : std::string_view("\"");
            out += *value;
            out += quoted ? a.closeQuote : std::string_view("\"");
        }
        out += token.rest;
        out += token.closer;
    }
    return out;
}

namespace {

// The files of one publish: where each source file went, and which names
// are taken, so a name clash gets a new name and a file is copied once.
class FileCopies {
public:
    // `folder` is the root the copies go under; kPublishedFilesFolder is made inside it on the
    // first copy.
    explicit FileCopies(std::string folder) : m_folder(std::move(folder)) {}

    // The published address of `source`, or nothing when it cannot be copied.
    std::optional<std::string> copy(const fs::path& source, std::string* error) {
        std::error_code ec;
        // weakly_canonical makes different spellings of one file, such as "img/../a.png" and
        // "a.png" from the same folder, share one key, so the file is copied once and every use
        // gets the same address.
        const fs::path key = fs::weakly_canonical(source, ec);
        if (auto it = m_copied.find(key.string()); it != m_copied.end()) return it->second;
        // Only a regular file is copied; a missing path or a folder yields the error text and no
        // address.
        if (!fs::is_regular_file(key, ec)) {
            *error = "找不到文件";
            return std::nullopt;
        }
        const std::string name = freeName(source.filename().string());
        const std::string address = std::string(kPublishedFilesFolder) + "/" + name;
        // A failure to make the folder is not checked here; it shows as a failure of copy_file,
        // whose error code is the one tested below.
        fs::create_directories(fs::path(m_folder) / kPublishedFilesFolder, ec);
        // copy_options::none makes the copy fail rather than overwrite; freeName keeps names
        // unique within this publish.
        fs::copy_file(key, fs::path(m_folder) / address, fs::copy_options::none, ec);
        if (ec) {
            *error = "无法复制：" + ec.message();
            return std::nullopt;
        }
        // Only successful copies are remembered, so a file that failed is tried, and reported,
        // again on its next use.
        m_copied.emplace(key.string(), address);
        return address;
    }

private:
    // The first request for a name keeps it; each clash adds -2, -3 and so on before the
    // extension: "a.png" three times gives "a.png", "a-2.png", "a-3.png", and ".htaccess", whose
    // only dot is first, gives ".htaccess-2". Names compare exactly, case included.
    std::string freeName(const std::string& name) {
        if (m_names.insert(name).second) return name;
        const size_t dot = name.rfind('.');
        const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
        const std::string ext = dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
        for (int i = 2;; ++i) {
            std::string candidate = stem + "-" + std::to_string(i) + ext;
            if (m_names.insert(candidate).second) return candidate;
        }
    }

    // The publish folder the copies are written under.
    std::string m_folder;
    // Canonical source path to the address its copy was given.
    std::map<std::string, std::string> m_copied;
    // Every file name handed out in the pictures folder so far.
    std::set<std::string> m_names;
};

// Each page is published as its name plus ".html"; sitePageAddress gives the matching link
// address.
std::string pageFileName(std::string_view page) { return std::string(page) + ".html"; }

// Where a published folder goes must not hold the site, be the site, or
// be anything but a folder of an earlier publish (or a new or empty one).
std::string refusalOf(const std::string& siteFolder, const std::string& outDir) {
    std::error_code ec;
    // Both paths are made canonical so that links and ".." parts cannot hide that the output is
    // the site or holds it.
    const fs::path site = fs::weakly_canonical(siteFolder, ec);
    const fs::path out = fs::weakly_canonical(fs::absolute(outDir, ec), ec);
    // The site inside (or being) the output folder: swapping it would take the site away.
    auto s = site.begin();
    auto o = out.begin();
    // The loop steps over the leading components both paths share. If the output's components run
    // out first, the output is the site or a folder above it: site /a/site with output /a is
    // refused, while output /a/site/pub passes. A trailing empty component left by a final slash
    // also counts as running out.
    for (; o != out.end() && s != site.end() && *o == *s; ++o, ++s) {}
    if (o == out.end() || (o != out.end() && o->empty() && std::next(o) == out.end()))
        return "不能发布到网站文件夹本身或包含网站的文件夹里";
    struct stat st {};
    // lstat reads the given path itself, so a symbolic link at the output place is refused rather
    // than followed; when nothing is there, lstat fails and a new folder is allowed.
    if (::lstat(outDir.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) return "输出文件夹是一个符号链接：请给出真正的文件夹";
        if (!S_ISDIR(st.st_mode)) return "输出文件夹的位置上是一个文件，不是文件夹";
        const bool empty = fs::is_empty(outDir, ec);
        // A non-empty folder is accepted only when it holds kPublishMarkName, which publishSite
        // writes into each folder it publishes.
        if (!empty && !fs::exists(fs::path(outDir) / kPublishMarkName, ec))
            return "输出文件夹不是空的，也不是以前发布的文件夹：为免毁掉其中的文件，请换一个文件夹";
    }
    return {};
}

bool swapInto(const std::string& temp, const std::string& outDir, std::string* error) {
    std::error_code ec;
    // symlink_status makes even a broken link at outDir count as present; only when nothing is
    // there does a plain rename place the folder.
    if (!fs::exists(fs::symlink_status(outDir, ec))) {
        if (std::rename(temp.c_str(), outDir.c_str()) == 0) return true;
        *error = "无法把发布的文件夹放到位";
        return false;
    }
    // RENAME_EXCHANGE swaps both at once: there is never no folder there.
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, outDir.c_str(), RENAME_EXCHANGE) == 0) {
        // After the exchange `temp` holds the old publish, which is then removed; a failure to
        // remove it is ignored.
        fs::remove_all(temp, ec);
        return true;
    }
    // When the exchange is not possible, the old folder moves aside to temp plus ".old" and the
    // new one takes its place; if either rename fails the old one is moved back. Between the two
    // renames there is briefly no folder at outDir. The ".old" name is one removeLeftTemporaries
    // recognises.
    const std::string old = temp + ".old";
    if (std::rename(outDir.c_str(), old.c_str()) != 0 || std::rename(temp.c_str(), outDir.c_str()) != 0) {
        std::rename(old.c_str(), outDir.c_str());
        *error = "无法把发布的文件夹放到位";
        return false;
    }
    fs::remove_all(old, ec);
    return true;
}

// A publish killed halfway leaves its hidden folder beside the output
// (".OUT.publish-XXXXXX", or that with ".old" while swapping); the next
// publish to the same place clears it away.
void removeLeftTemporaries(const fs::path& out) {
    const std::string prefix = "." + out.filename().string() + ".publish-";
    std::error_code ec;
    for (fs::directory_iterator it(out.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const std::string tail = name.substr(prefix.size());
        // is_directory follows links, so is_symlink is tested too; a link's target is never
        // removed.
        if ((tail.size() == 6 || (tail.size() == 10 && tail.ends_with(".old"))) && it->is_directory(ec) &&
            !it->is_symlink(ec)) {
            std::error_code ignored;
            fs::remove_all(it->path(), ignored);
        }
    }
}

}  // namespace

PublishReport publishSite(const std::string& siteFolder, const std::string& outDir, bool legacy) {
    PublishReport report;
    std::error_code ec;
    // Nothing is read or written when the site folder is not a folder or refusalOf objects.
    if (!fs::is_directory(siteFolder, ec)) {
        report.error = "网站文件夹 " + siteFolder + " 不是文件夹";
        return report;
    }
    if (std::string why = refusalOf(siteFolder, outDir); !why.empty()) {
        report.error = why;
        return report;
    }
    const Site site = readSite(siteFolder);
    if (site.pages.empty()) {
        report.error = "网站文件夹 " + siteFolder + " 里没有页面（.汀HTML）";
        return report;
    }

    fs::path out = fs::absolute(outDir, ec);
    // A trailing slash leaves an empty file name ("pub/" stays ".../pub/"); taking the parent
    // makes the temporary name and the swap use "pub".
    if (out.filename().empty()) out = out.parent_path();
    // The parent must exist for mkdtemp to make the temporary folder in it; the temporary folder
    // sits beside the output so that the final rename does not cross file systems.
    fs::create_directories(out.parent_path(), ec);
    // Leftovers of killed publishes to the same place are cleared before a new one is made.
    removeLeftTemporaries(out);
    std::string pattern = (out.parent_path() / ("." + out.filename().string() + ".publish-XXXXXX")).string();
    // mkdtemp replaces the six X characters and creates the folder with mode 0700; the chmod that
    // follows opens it to others as a normal folder.
    if (!::mkdtemp(pattern.data())) {
        report.error = "无法在旁边建立临时文件夹";
        return report;
    }
    const std::string temp = pattern;
    ::chmod(temp.c_str(), 0755);
    FileCopies copies(temp);
    // The page names as a set, for the resolver's check that a linked file is a page of the site.
    const std::set<std::string> pages(site.pages.begin(), site.pages.end());
    bool failed = false;

    for (const std::string& page : site.pages) {
        const std::string projectPath = pageProjectPath(site, page);
        PageModel model;
        const LoadResult loaded = loadProjectFile(model, projectPath);
        // A page that cannot be loaded is reported as a problem and skipped; the other pages still
        // publish.
        if (!loaded.ok || loaded.undecipherable) {
            report.problems.push_back({page, "", projectPath, loaded.undecipherable ? "项目文件已损坏，无法解密" : loaded.error});
            continue;
        }
        std::string code = loaded.htmlCode;
        // Code is generated only when the project stores none and the page has components; a page
        // with neither publishes an empty code string.
        if (code.empty() && !model.pageOrder().empty())
            code = generatePageCode(model, model.settings.mode, model.settings);
        code = codeReadingOnPhones(code, model, model.settings.mode, model.settings);
        // Addresses are settled on the page's HTML before the standard
        // writer moves some of them into style rules (a background picture).
        const std::string html = preparedText(Language::Html, model.settings.mode, code);
        const fs::path projectFolder = fs::path(projectPath).parent_path();

        auto resolve = [&](std::string_view address, std::string_view component) -> std::optional<std::string> {
            std::string_view local = address;
            if (lowerAscii(address.substr(0, 5)) == "file:") {
                local.remove_prefix(5);
                if (local.starts_with("//")) local.remove_prefix(2);
            } else if (hasUrlScheme(address) || address.starts_with("#") || address.starts_with("//")) {
                // Other schemes, same-page "#" links and "//host" addresses are kept as written.
                return std::string(address);
            }
            // Only the part before "?" or "#" names the file and is percent-decoded; the tail is
            // added back unchanged: "img/a.png#top" gives "pictures/a.png#top".
            const size_t cut = local.find_first_of("?#");
            const std::string_view tail = cut == std::string_view::npos ? std::string_view() : local.substr(cut);
            const std::string path = percentDecoded(local.substr(0, cut));
            // Relative paths are taken from the page's project folder.
            const fs::path file = fs::path(path).is_absolute() ? fs::path(path) : projectFolder / path;
            // A link to a page of the site goes to its published page.
            const std::string name = file.filename().string();
            // A file directly in the project folder ending in ".html", ".htm" or the page
            // extension, compared case-insensitively in ASCII, whose stem is a page of the site,
            // becomes a link to that page's published file instead of a copy.
            for (std::string_view ext : {std::string_view(".html"), std::string_view(".htm"), kPageExtension}) {
                if (name.size() > ext.size() && lowerAscii(name.substr(name.size() - ext.size())) == lowerAscii(ext) &&
                    file.parent_path() == projectFolder) {
                    const std::string stem = name.substr(0, name.size() - ext.size());
                    if (pages.count(stem)) return sitePageAddress(stem) + std::string(tail);
                }
            }
            std::string error;
            // Any other file is copied; on failure the problem names the page, the component and
            // the address as written, and the attribute is dropped.
            if (std::optional<std::string> copied = copies.copy(file, &error)) return *copied + std::string(tail);
            report.problems.push_back({page, std::string(component), std::string(address), error});
            return std::nullopt;
        };
        const std::string settled = publishedPage(html, resolve);
        // The legacy form only declares the character set; otherwise standardPage rewrites the
        // page at the settings' width.
        std::string published = legacy ? declareCharset(settled) : standardPage(settled, model.settings.width);
        for (const std::string& sheet : site.styleSheets) {
            // Each shared style sheet goes through the same resolver, so it is copied like a
            // picture and reported with a fixed component label when it fails.
            if (std::optional<std::string> href = resolve(sheet, "样式表")) {
                const std::string link = "<link rel=\"stylesheet\" href=\"" + *href + "\">";
                // lowerAscii keeps the length, so a position found in the lowered copy is valid in
                // `published`. The link goes just after the '>' of the first "<head" found, or at
                // the very start when there is none.
                const size_t head = lowerAscii(published).find("<head");
                const size_t at = head == std::string::npos ? std::string::npos : published.find('>', head);
                if (at == std::string::npos) published.insert(0, link + "\r\n");
                else published.insert(at + 1, "\r\n" + link);
            }
        }
        const std::string bytes = pageFileBytes(published);
        // The home page is written twice with the same bytes, under its own name and as
        // index.html.
        for (const std::string& file : page == site.home ? std::vector<std::string>{pageFileName(page), "index.html"}
                                                          : std::vector<std::string>{pageFileName(page)}) {
            const FileResult written = writeFileAtomically(temp + "/" + file, bytes);
            // A failed write marks the publish as failed but the loop goes on; report.error keeps
            // the last such failure.
            if (!written.ok) {
                report.error = file + "：" + written.error;
                failed = true;
            } else {
                report.pages.push_back(file);
            }
        }
    }
    // The mark is written only after every page file, so only a complete publish carries the mark
    // that refusalOf later looks for.
    if (!failed) failed = !writeFileAtomically(temp + "/" + std::string(kPublishMarkName), "").ok;
    std::string swapError;
    // On any failure the temporary folder is removed and the old output is left as it was; an
    // error already set is kept, else the swap's, else a general one.
    if (failed || !swapInto(temp, out.string(), &swapError)) {
        if (report.error.empty()) report.error = (swapError.empty() ? "写出失败" : swapError);
        fs::remove_all(temp, ec);
        return report;
    }
    // `written` is set only once the swap has succeeded.
    report.written = true;
    return report;
}

}  // namespace qingwu
