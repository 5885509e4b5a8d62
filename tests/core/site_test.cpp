// A site: the site file read from any bytes and written back, the site as
// found in its folder, and publishing it into a folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "project/project_writer.h"
#include "project/publish.h"
#include "project/site.h"
#include "text/codec.h"
#include "text/file_io.h"

namespace qingwu {
namespace {

namespace fs = std::filesystem;

// Tests the site file, page names and publishing. The SiteFile tests check that parsing accepts
// any bytes and that writing then parsing gives back the same values. The PublishedPage test runs
// single tags through publishedPage with a given address resolver. The SiteFolder tests write
// project files straight into a /tmp site, then check which pages readSite finds and in what
// order, and what publishSite writes, reports or refuses. The fixture reads output with its own
// binary reader, so bytes are compared exactly.
TEST(SiteFile, ReadsWhatItKnowsKeepsTheRestAndWritesItBack) {
    const std::string bytes = encodeFileText(
        "青梧网站\r\n页面 首页\r\n页面 关于\r\n页面 首页\r\n\r\n首页 关于\r\n样式表 共用.css\r\n谁知道 这行\n页面 表单").bytes;
    const SiteFile site = parseSiteFile(bytes);
    EXPECT_EQ(site.pages, (std::vector<std::string>{"首页", "关于", "表单"}));
    EXPECT_EQ(site.home, "关于");
    EXPECT_EQ(site.styleSheets, std::vector<std::string>{"共用.css"});
    // The unknown line is kept, so writing the file back does not lose it.
    EXPECT_EQ(site.otherLines, std::vector<std::string>{"谁知道 这行"});
    const std::string written = siteFileBytes(site);
    EXPECT_EQ(parseSiteFile(written), site);
    // The first \n comes right after the first \r, so written lines end in \r\n.
    EXPECT_EQ(decodeFileText(written).text.find("\n"), decodeFileText(written).text.find("\r\n") + 1);
    // Invalid bytes, stray \r and empty input must all survive parse, write, parse unchanged.
    for (std::string_view odd : {std::string_view("\xff\xfe\x00\x81", 4), std::string_view("页面 a\r\r\n\r"), std::string_view("")})
        EXPECT_EQ(parseSiteFile(siteFileBytes(parseSiteFile(odd))), parseSiteFile(odd));
}

TEST(SiteFile, PageNamesAFileSystemRefusesAreInvalid) {
    // Refused: empty, "." and "..", either slash, a colon, a newline and ?; spaces and inner dots
    // are allowed.
    for (std::string_view bad : {"", ".", "..", "a/b", "a\\b", "a:b", "a\nb", "a?"}) EXPECT_FALSE(isValidPageName(bad)) << bad;
    for (std::string_view good : {"首页", "about us", "a.b"}) EXPECT_TRUE(isValidPageName(good)) << good;
}

TEST(PublishedPage, PlaceholdersNeverReachThePage) {
    // A resolver that returns each address unchanged, so only the placeholder handling shows.
    const AddressResolver keep = [](std::string_view a, std::string_view) { return std::optional<std::string>(a); };
    const struct {
        std::string_view in, out;
    } cases[] = {
        {R"(<img src="p.png" alt="XXX" title="猫">)", R"(<img src="p.png" alt="猫" title="猫">)"},
        {R"(<img src="p.png" alt="XXX">)", R"(<img src="p.png" alt="">)"},
        {R"(<img src="p.png" alt="a cat">)", R"(<img src="p.png" alt="a cat">)"},
        {R"(<a href="XXX">x</a>)", R"(<a>x</a>)"},
        {R"(<a href="" id=k>x</a>)", R"(<a id=k>x</a>)"},
        {R"(<img src=XXX>)", R"(<img>)"},
        {"<p>XXX</p>", "<p>XXX</p>"},
    };
    // An alt of XXX takes the title's text, or becomes empty; an href or src of XXX, or an empty
    // href, is dropped; XXX in plain text stays.
    for (const auto& c : cases) EXPECT_EQ(publishedPage(c.in, keep), c.out) << c.in;
    const AddressResolver drop = [](std::string_view, std::string_view) { return std::optional<std::string>(); };
    // When the resolver gives no address, the href is dropped and the other attributes are kept.
    EXPECT_EQ(publishedPage(R"(<a href="x.html" id="链接1">go</a>)", drop), R"(<a id="链接1">go</a>)");
}

class SiteFolder : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/qingwu-site-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        site = root / "site";
        // Site pictures go in the 图 subfolder.
        fs::create_directories(site / "图");
        fs::create_directories(root / "elsewhere");
    }
    void TearDown() override { fs::remove_all(root); }

    void page(std::string_view name, std::string_view code) {
        // The page's code is written directly as a project file, with no layout.
        ASSERT_TRUE(writeFileAtomically((site / (std::string(name) + ".汀HTML")).string(), projectFileBytes("", code)).ok);
    }
    static void file(const fs::path& path, std::string_view bytes) { ASSERT_TRUE(writeFileAtomically(path.string(), bytes).ok); }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path root, site;
};

// notes.txt is not a page: only .汀HTML files count.
TEST_F(SiteFolder, WithoutASiteFileThePagesAreInNameOrderAndTheFirstIsHome) {
    page("b", "<p>b</p>");
    page("a", "<p>a</p>");
    file(site / "notes.txt", "x");
    const Site s = readSite(site.string());
    EXPECT_EQ(s.pages, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(s.home, "a");
    EXPECT_TRUE(s.warnings.empty());
}

TEST_F(SiteFolder, TheSiteFileOrdersThePagesAndAMissingPageIsReported) {
    page("a", "<p>a</p>");
    page("b", "<p>b</p>");
    page("c", "<p>c</p>");
    SiteFile f;
    f.pages = {"c", "gone", "a"};
    f.home = "a";
    ASSERT_TRUE(writeSiteFile(site.string(), f).ok);
    const Site s = readSite(site.string());
    // Pages listed in the site file come first in its order; b, not listed, is added after them.
    EXPECT_EQ(s.pages, (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(s.home, "a");
    ASSERT_EQ(s.warnings.size(), 1u);
    // The listed page that has no file is dropped from the order and named in the one warning.
    EXPECT_NE(s.warnings[0].find("gone"), std::string::npos);
}

// Two different files are both called logo.png: the one inside the site and one outside it.
TEST_F(SiteFolder, PublishCopiesEachFileOnceRenamesClashesAndListsWhatIsMissing) {
    file(site / "图" / "logo.png", "site logo");
    file(root / "elsewhere" / "logo.png", "other logo");
    const std::string elsewhere = (root / "elsewhere" / "logo.png").string();
    page("首页", "<html><head><title>t</title></head><body background=\"图/logo.png\">"
                 "<img id=\"图片1\" src=\"图/logo.png\" alt=\"XXX\"><img id=\"图片2\" src=\"" + elsewhere +
                 "\"><a id=\"链接1\" href=\"关于.html\">关于</a><a href=\"XXX\">x</a></body></html>");
    page("关于", "<html><body><img src=\"file://" + elsewhere + "\"><div id=\"图片3\"><img src=\"图/gone.png\" alt=\"XXX\"></div>"
                 "<a href=\"首页.汀HTML#top\">home</a><a id=\"链接9\" href=\"nowhere.html\">?</a></body></html>");
    page("表单", "<html><body><img src=\"图/logo.png\"></body></html>");
    SiteFile f;
    f.pages = {"首页", "关于", "表单"};
    f.home = "首页";
    ASSERT_TRUE(writeSiteFile(site.string(), f).ok);

    const fs::path out = root / "out";
    const PublishReport report = publishSite(site.string(), out.string(), false);
    ASSERT_TRUE(report.written) << report.error;
    // Problems are reported per page with the nearest id: the img inside div 图片3 has none, so the
    // div's id is used.
    ASSERT_EQ(report.problems.size(), 2u);
    EXPECT_EQ(problemLine(report.problems[0]), "关于\t图片3\t图/gone.png\t找不到文件");
    EXPECT_EQ(problemLine(report.problems[1]), "关于\t链接9\tnowhere.html\t找不到文件");

    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(out)) files.push_back(fs::relative(entry.path(), out).string());
    std::sort(files.begin(), files.end());
    // Pictures go into pictures/, the second logo.png becomes logo-2.png, and .qingwu-publish sits
    // beside the pages.
    EXPECT_EQ(files, (std::vector<std::string>{".qingwu-publish", "index.html", "pictures", "pictures/logo-2.png",
                                                "pictures/logo.png", "关于.html", "表单.html", "首页.html"}));
    EXPECT_EQ(read(out / "pictures/logo.png"), "site logo");
    EXPECT_EQ(read(out / "pictures/logo-2.png"), "other logo");
    const std::string home = read(out / "首页.html");
    EXPECT_EQ(read(out / "index.html"), home);
    // The body's background attribute ends up as a CSS url() to the copied picture.
    EXPECT_NE(home.find("url('pictures/logo.png')"), std::string::npos) << home;
    EXPECT_NE(home.find(R"(src="pictures/logo.png" alt="")"), std::string::npos) << home;
    EXPECT_NE(home.find(R"(src="pictures/logo-2.png")"), std::string::npos) << home;
    EXPECT_NE(home.find(R"(href="%E5%85%B3%E4%BA%8E.html")"), std::string::npos) << home;
    const std::string about = read(out / "关于.html");
    // The link to 首页.汀HTML#top becomes the encoded .html address with its tail kept.
    EXPECT_NE(about.find(R"(href="%E9%A6%96%E9%A1%B5.html#top")"), std::string::npos) << about;
    // The link to a missing page loses its href but keeps its id.
    EXPECT_NE(about.find(R"(<a id="链接9">)"), std::string::npos) << about;
    // No published page keeps a placeholder, the temp folder's absolute path or a file: URL.
    for (const std::string& p : {home, about, read(out / "表单.html")}) {
        EXPECT_EQ(p.find("XXX"), std::string::npos) << p;
        EXPECT_EQ(p.find(root.string()), std::string::npos) << p;
        EXPECT_EQ(p.find("file:"), std::string::npos) << p;
    }
}

TEST_F(SiteFolder, PublishingAgainReplacesTheFolderWhole) {
    page("a", "<p>a</p>");
    page("b", "<p>b</p>");
    const fs::path out = root / "out";
    ASSERT_TRUE(publishSite(site.string(), out.string(), false).written);
    fs::remove(site / "b.汀HTML");
    // What a publish killed halfway left beside the output goes with the next one.
    for (const char* left : {".out.publish-a1B2c3", ".out.publish-d4E5f6.old", ".out.publish-notmine"})
        fs::create_directories(root / left);
    file(root / ".out.publish-a1B2c3" / "a.html", "half");
    file(root / ".out.publish-d4E5f6.old" / "a.html", "old");
    file(root / ".out.publish-notmine" / "keep.txt", "user's");
    // The last argument is true here, unlike the first publish, which let it replace the existing
    // output.
    const PublishReport again = publishSite(site.string(), out.string(), true);
    ASSERT_TRUE(again.written) << again.error;
    // b.html is gone, so the folder was replaced, not merged.
    EXPECT_FALSE(fs::exists(out / "b.html"));
    EXPECT_TRUE(fs::exists(out / "a.html"));
    std::vector<std::string> hidden;
    for (const auto& entry : fs::directory_iterator(root))
        if (entry.path().filename().string().starts_with(".out")) hidden.push_back(entry.path().filename().string());
    EXPECT_EQ(hidden, std::vector<std::string>{".out.publish-notmine"});
}

TEST_F(SiteFolder, PublishRefusesPlacesThatWouldHarmTheSiteOrOtherFiles) {
    page("a", "<p>a</p>");
    file(root / "afile", "x");
    fs::create_directories(root / "full");
    file(root / "full" / "mine.txt", "keep");
    fs::create_directory_symlink(root / "full", root / "link");
    // Refused: the site itself, the folder holding it, a file, a non-empty folder not made by a
    // publish, and a link to that folder.
    for (const fs::path& out : {site, root, root / "afile", root / "full", root / "link"}) {
        const PublishReport report = publishSite(site.string(), out.string(), false);
        EXPECT_FALSE(report.written) << out;
        EXPECT_FALSE(report.error.empty()) << out;
    }
    // The refused publishes left both the folder's file and the site's page in place.
    EXPECT_EQ(read(root / "full" / "mine.txt"), "keep");
    EXPECT_TRUE(fs::exists(site / "a.汀HTML"));
}

TEST_F(SiteFolder, ADamagedPageIsNamedAndTheRestPublished) {
    page("a", "<p>a</p>");
    file(site / "b.汀HTML", "not a project");
    const PublishReport report = publishSite(site.string(), (root / "out").string(), false);
    ASSERT_TRUE(report.written) << report.error;
    ASSERT_EQ(report.problems.size(), 1u);
    // The damaged file is reported by its page name, and page a is still written.
    EXPECT_EQ(report.problems[0].page, "b");
    EXPECT_TRUE(fs::exists(root / "out" / "a.html"));
}

}  // namespace
}  // namespace qingwu
