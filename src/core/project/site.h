#pragma once
// A site is a folder: its pages are the page projects (".汀HTML" with
// their ".JM") in it, and an optional site file there (kSiteFileName)
// keeps the page order, the home page and the style sheets every page
// shares. The site file is plain GB18030 text with CR LF lines, one entry a
// line, so a person can read and edit it:
//
//   青梧网站
//   页面 首页
//   页面 关于我们
//   首页 首页
//   样式表 共用.css
//
// "页面 NAME" lists a page (its project file's name without ".汀HTML") in
// order; "首页 NAME" names the home page; "样式表 PATH" a style sheet every
// page links to, relative to the folder. Blank lines are skipped; any other
// line is kept as it stands and written back, with a warning.

#include <string>
#include <string_view>
#include <vector>

#include "text/file_io.h"

namespace qingwu {

inline constexpr std::string_view kSiteFileName = "网站.汀SITE";
inline constexpr std::string_view kPageExtension = ".汀HTML";

// What the site file says, as read.
struct SiteFile {
    std::vector<std::string> pages;        // page names in order, without repeats
    std::string home;                      // empty when the file names none
    std::vector<std::string> styleSheets;  // without repeats
    std::vector<std::string> otherLines;   // lines the reader does not know, kept
    bool operator==(const SiteFile&) const = default;
};

// Any bytes read; linear in their length.
SiteFile parseSiteFile(std::string_view bytes);
// The file's bytes (GB18030, CR LF); parseSiteFile gives the same SiteFile back.
std::string siteFileBytes(const SiteFile& site);

// A site as found on disk: the site file's order applied to the pages that
// are there, then the pages it does not name, in name order.
struct Site {
    std::string folder;
    std::vector<std::string> pages;  // page names, in the site's order
    std::string home;                // the named home page, or the first page
    std::vector<std::string> styleSheets;
    SiteFile file;                   // the site file as read (empty when there is none)
    bool hasFile = false;
    // One line each for the user: pages the site file names that are not
    // there, lines it does not know, a site file that cannot be read.
    std::vector<std::string> warnings;
};

Site readSite(const std::string& folder);

// The project file of a page of `site`.
std::string pageProjectPath(const Site& site, std::string_view page);

// Whether a page name can be a file's name on any common file system: not
// empty, no "/" "\\" or control characters, not "." or "..", none of the
// characters other systems refuse (: * ? " < > |).
bool isValidPageName(std::string_view name);

// Writes the site file of `folder` atomically.
FileResult writeSiteFile(const std::string& folder, const SiteFile& site);

}  // namespace qingwu
