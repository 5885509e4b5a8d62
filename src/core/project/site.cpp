/*
 * Reads and writes the site file and builds a Site from a folder. parseSiteFile splits the decoded
 * text into lines and sorts each by its key; siteFileBytes writes the same fields back in a fixed
 * order. readSite lists the page files in the folder, reads the site file when there is one, and
 * merges the two, collecting a warning for every mismatch instead of failing.
 */
#include "project/site.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "text/codec.h"

namespace qingwu {
namespace {

// Each key includes its trailing space, so "页面 A" names page "A", while a line holding only the
// key word with no space is kept as an unknown line.
constexpr std::string_view kHeader = "青梧网站";
constexpr std::string_view kPageKey = "页面 ";
constexpr std::string_view kHomeKey = "首页 ";
constexpr std::string_view kStyleKey = "样式表 ";

// The first occurrence keeps its place and later repeats are dropped, so a page listed twice stays
// at its first position.
void addOnce(std::vector<std::string>& list, std::string_view value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.emplace_back(value);
}

bool endsWith(std::string_view s, std::string_view end) { return s.size() >= end.size() && s.ends_with(end); }

}  // namespace

SiteFile parseSiteFile(std::string_view bytes) {
    SiteFile site;
    // The bytes are decoded to text first, so keys and names are compared as text.
    const std::string text = decodeFileText(bytes).text;
    std::string_view rest = text;
    while (!rest.empty()) {
        // Lines end at LF, with one CR before it removed, so CR LF and LF files read alike; a last
        // line with no line end is still read.
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        // The header is skipped wherever it stands, not only first.
        if (line.empty() || line == kHeader) continue;
        // Checks go page, home, style sheet; a repeated home line replaces the earlier one, so the
        // last wins. Names are not checked here.
        if (line.starts_with(kPageKey)) addOnce(site.pages, line.substr(kPageKey.size()));
        else if (line.starts_with(kHomeKey)) site.home = line.substr(kHomeKey.size());
        else if (line.starts_with(kStyleKey)) addOnce(site.styleSheets, line.substr(kStyleKey.size()));
        else site.otherLines.emplace_back(line);
    }
    return site;
}

// The header comes first, then pages, the home line (only when set), style sheets, and unknown
// lines as they were, each ending in CR LF. Example: pages "A" and "B" with home "A" give four
// lines: the header, "页面 A", "页面 B", "首页 A".
std::string siteFileBytes(const SiteFile& site) {
    std::string text(kHeader);
    text += "\r\n";
    auto line = [&text](std::string_view key, std::string_view value) {
        text += key;
        text += value;
        text += "\r\n";
    };
    for (const std::string& page : site.pages) line(kPageKey, page);
    if (!site.home.empty()) line(kHomeKey, site.home);
    for (const std::string& sheet : site.styleSheets) line(kStyleKey, sheet);
    for (const std::string& other : site.otherLines) line("", other);
    return encodeFileText(text).bytes;
}

// Bytes are checked one by one, so UTF-8 bytes of 0x80 and above pass; the limit of 200 counts
// bytes, so 67 Chinese characters (201 bytes in UTF-8) are refused.
bool isValidPageName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 200) return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f) return false;
        if (std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos) return false;
    }
    return true;
}

// The name is used as given; callers check it first.
std::string pageProjectPath(const Site& site, std::string_view page) {
    return site.folder + "/" + std::string(page) + std::string(kPageExtension);
}

Site readSite(const std::string& folder) {
    namespace fs = std::filesystem;
    Site site;
    site.folder = folder;
    std::vector<std::string> found;
    std::error_code error;
    // An error while listing ends the loop and gives one warning; pages listed before it are kept.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // A file named just the extension would give an empty page name and is skipped.
        if (!endsWith(name, kPageExtension) || name.size() == kPageExtension.size()) continue;
        std::error_code kindError;
        // is_regular_file follows links, so a link to a project file counts as a page; folders and
        // broken links do not.
        if (!it->is_regular_file(kindError)) continue;
        found.push_back(name.substr(0, name.size() - kPageExtension.size()));
    }
    if (error) site.warnings.push_back(folder + "：无法列出文件夹：" + error.message());
    // Sorted for the binary_search below, and so that pages the site file does not name are added
    // in byte order.
    std::sort(found.begin(), found.end());

    const std::string sitePath = folder + "/" + std::string(kSiteFileName);
    std::string readError;
    // symlink_status makes a broken link count as present, so it gives a read warning instead of
    // passing silently.
    if (fs::exists(fs::symlink_status(sitePath, error))) {
        if (std::optional<std::string> bytes = readWholeFile(sitePath, &readError)) {
            site.file = parseSiteFile(*bytes);
            site.hasFile = true;
        } else {
            site.warnings.push_back(sitePath + "：无法读取网站文件：" + readError);
        }
    }
    // Pages keep the site file's order when their file exists; the rest follow in name order,
    // addOnce skipping those already placed.
    for (const std::string& page : site.file.pages) {
        if (std::binary_search(found.begin(), found.end(), page)) site.pages.push_back(page);
        else site.warnings.push_back(sitePath + "：网站文件列出的页面不存在：" + page);
    }
    for (const std::string& page : found) addOnce(site.pages, page);
    for (const std::string& line : site.file.otherLines)
        site.warnings.push_back(sitePath + "：无法识别的行，已保留：" + line);
    // The named home page is used only when it is one of the pages; otherwise the first page, or
    // none when there are no pages.
    if (!site.file.home.empty() && std::find(site.pages.begin(), site.pages.end(), site.file.home) != site.pages.end())
        site.home = site.file.home;
    else {
        if (!site.file.home.empty()) site.warnings.push_back(sitePath + "：首页不存在：" + site.file.home);
        if (!site.pages.empty()) site.home = site.pages.front();
    }
    // Style sheets are taken as listed, without checking that they exist.
    site.styleSheets = site.file.styleSheets;
    return site;
}

FileResult writeSiteFile(const std::string& folder, const SiteFile& site) {
    return writeFileAtomically(folder + "/" + std::string(kSiteFileName), siteFileBytes(site));
}

}  // namespace qingwu
