// The site file: any bytes read, and what was read is what writing it and
// reading it again gives; the page names and style sheets carry no repeats.

#include <algorithm>
#include <set>

#include "fuzz_check.h"
#include "project/site.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const qingwu::SiteFile site = qingwu::parseSiteFile(fuzzInput(data, size));
    const std::string bytes = qingwu::siteFileBytes(site);
    FUZZ_CHECK(qingwu::parseSiteFile(bytes) == site);
    FUZZ_CHECK(qingwu::siteFileBytes(qingwu::parseSiteFile(bytes)) == bytes);
    FUZZ_CHECK(std::set<std::string>(site.pages.begin(), site.pages.end()).size() == site.pages.size());
    FUZZ_CHECK(std::set<std::string>(site.styleSheets.begin(), site.styleSheets.end()).size() == site.styleSheets.size());
    return 0;
}
