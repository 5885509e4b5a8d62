#pragma once
// What the 网站 panel does to a site's pages, on disk: a new page (blank or
// from an example), a page renamed with every link to it following, copied,
// deleted, made the home page or moved in the order; and files the user
// picks (pictures, sounds, background pictures) copied into the site's
// folder so the site keeps working when the folder moves.
//
// A link to a page of the site is stored as the page's published file name
// relative to the site folder ("关于我们.html"): the compiled and the
// published page both find it there, and renaming the page rewrites it in
// every page (its components' 超链接 and every href/action in the code).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/page_model.h"
#include "page/page_follow.h"
#include "project/site.h"

namespace qingwu {

// The folder inside a site where picked files are copied.
inline constexpr std::string_view kSiteFilesFolder = "图片";

// The address a link to `page` is stored as: "NAME.html", with what an
// address gives a meaning to (% # ? ' & and blanks) percent-encoded, so
// "第 #1" is "第%20%231.html" and the link still finds the page.
std::string sitePageAddress(std::string_view page);

// The page of `pages` that `address` links to ("NAME.html", "NAME.htm" or
// "NAME.汀HTML", relative, with an optional "?..." or "#..." tail), or nothing.
std::optional<std::string> linkedSitePage(std::string_view address, const std::vector<std::string>& pages);

// The outcome of a change to a site: done, or why not (one sentence for the
// user; nothing was changed then).
struct SiteChange {
    bool ok = false;
    std::string error;
    // Pages whose project files were rewritten because a link in them followed.
    std::vector<std::string> rewritten;
    // Done, but not all of it: one line each for the user (a page that could
    // not be read, so its links did not follow; a file an example names that
    // is not there).
    std::vector<std::string> warnings;
};

// A new page NAME in `folder`: blank (a new page's settings, titled NAME,
// written in `mode`'s keywords), or a copy of the example project
// `examplePath` with the files it names relative to its folder copied into
// the site (importIntoSite) and its paths rewritten to the copies.
// Refuses an invalid name or a page that exists. The site file gains the
// page at the end (it is written if the folder had none and the name order
// would put the page elsewhere, so the order the user sees is kept).
SiteChange createSitePage(const std::string& folder, std::string_view name, const std::string& examplePath = {},
                          Mode mode = Mode::Chinese);

// Renames page `from` to `to`: its project and contents files, its place in
// the site file (home included), and every link to it in every page of the
// site. Pages named in `skip` are not rewritten on disk (the window changes
// the open page itself, through its document, so its unsaved work stays).
// Only pages that held a link are written; a page that cannot be read, or
// would lose what could not be read if written back, keeps its links (a
// warning says so). A step that fails puts back every step before it.
SiteChange renameSitePage(const std::string& folder, std::string_view from, std::string_view to,
                          const std::vector<std::string>& skip = {});

// A copy of page `from` as `to`, placed after it in the order.
SiteChange copySitePage(const std::string& folder, std::string_view from, std::string_view to);

// One link to a page: the page holding it, the component (its name) or
// "代码" for a link written in the code, and the address.
struct PageLink {
    std::string page;
    std::string component;
    std::string address;
    bool operator==(const PageLink&) const = default;
};
// Every link in the site's other pages to `page` (asked before deleting it).
std::vector<PageLink> linksToPage(const std::string& folder, std::string_view page);

// Deletes page `page`: its two files and its lines in the site file. The
// links to it stay (they are listed as broken when publishing).
SiteChange deleteSitePage(const std::string& folder, std::string_view page);

SiteChange setSiteHome(const std::string& folder, std::string_view page);

// Gives the site this page order (the pages as readSite gives them, in a
// new order); the site file is written with it.
SiteChange setSiteOrder(const std::string& folder, const std::vector<std::string>& pages);

// The links of one page, in memory, for the page open in the window:
// the components whose address property links to `from`...
std::vector<ControlRef> componentsLinkingTo(const PageModel& model, std::string_view from);
// ...and, after those are given sitePageAddress(to) and the code has
// followed, the edits that make every remaining href/action in the code
// (written by hand) link to `to`. Only attribute values are touched,
// found by the page's structure; the "?..." or "#..." tail stays.
std::vector<TextEdit> pageLinkEdits(std::string_view code, std::string_view from, std::string_view to);

// A file the user picked, for a page of the site in `folder`: its address
// relative to the folder. A file already inside the folder is not copied;
// otherwise it is copied into kSiteFilesFolder: a file there with the same
// bytes is used again, and a different file of the same name makes the copy
// "NAME-2.EXT" (then -3 ...); a "#", "?" or "%" in the name becomes "-". The address uses "/" and is not percent-encoded
// (the page writers encode what they write).
struct ImportedFile {
    bool ok = false;
    std::string address;
    std::string error;
};
ImportedFile importIntoSite(const std::string& folder, const std::string& file);

}  // namespace qingwu
