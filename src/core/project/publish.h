#pragma once
// Publishing a site: every page compiled into one folder, the home page
// also as index.html, every file the pages use copied into its pictures
// folder, every address relative and inside the folder. The folder is
// written beside its place and swapped in whole, so it is the old publish
// or the new one, never a mix.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qingwu {

inline constexpr std::string_view kPublishedFilesFolder = "pictures";
// Left in every published folder, so publishing again knows the folder it
// replaces is one of its own and never empties a folder of the user's.
inline constexpr std::string_view kPublishMarkName = ".qingwu-publish";

// A broken link or a missing file: one line for the user each.
struct PublishProblem {
    std::string page;
    std::string component;  // the tag's id or name, else its element
    std::string address;
    std::string reason;
};
std::string problemLine(const PublishProblem& problem);

struct PublishReport {
    bool written = false;  // the folder is in place
    std::string error;     // why nothing was published, when !written
    std::vector<std::string> pages;  // the page files written
    std::vector<PublishProblem> problems;
};

PublishReport publishSite(const std::string& siteFolder, const std::string& outDir, bool legacy);

// What becomes of one address of a published page: its new value, or
// nothing to leave the attribute out (no link, no picture).
using AddressResolver = std::function<std::optional<std::string>(std::string_view address, std::string_view component)>;

// A compiled page as published: each address (src, href, background,
// poster, data) passes through `resolve`; a link with no address or the
// placeholder is no link; an alt text still the placeholder becomes the
// tag's title or is left empty. Everything else stays byte for byte.
std::string publishedPage(std::string_view page, const AddressResolver& resolve);

}  // namespace qingwu
