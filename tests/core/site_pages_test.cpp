// What the 网站 panel does to a site's pages on disk: new pages, renaming
// with every link following, copying, deleting, the home page and the
// order, and picked files copied into the site.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "model/page_model.h"
#include "model/property_values.h"
#include "page/page_generator.h"
#include "project/layout_text.h"
#include "project/project_loader.h"
#include "project/project_writer.h"
#include "project/publish.h"
#include "project/site.h"
#include "project/site_pages.h"
#include "text/file_io.h"

namespace qingwu {
namespace {

namespace fs = std::filesystem;

// Tests the site-page operations against a real folder under /tmp, plus two string-only groups
// (SiteLinks) for address matching and link edits. Each fixture test builds pages through the page
// model and project writer, runs one operation (rename, copy, delete, create, set home or order,
// import a file), then checks the files on disk, the raw site file and the order readSite reports.
// snapshotOf records a folder before and after a refused operation, so equal maps prove nothing
// was touched. linkedSite gives three pages where 首页 links to 旧 both from a label and by
// hand-written tags, while 其他 does not. replaced swaps every occurrence and resumes after the
// inserted text, so a `to` that contains `from` cannot loop.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A file that cannot be read yields "<missing>" instead of stopping the test, so the comparison
// that follows reports the difference.
std::string read(const fs::path& path) { return readWholeFile(path.string()).value_or("<missing>"); }

// Every file under a folder with its bytes.
std::map<std::string, std::string> snapshotOf(const fs::path& folder) {
    // Keys are paths relative to the folder, and std::map keeps them sorted, so two snapshots
    // compare equal regardless of the order the directory is walked in.
    std::map<std::string, std::string> files;
    // Folders get "<folder>" so that a folder created or left behind, even an empty one, still
    // changes the snapshot.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files[fs::relative(entry.path(), folder).string()] = entry.is_regular_file() ? read(entry.path()) : "<folder>";
    return files;
}

// Keeps the loaded model together with the load result, whose htmlCode is the page's stored code.
struct LoadedPage {
    PageModel model;
    LoadResult load;
};

class SitePages : public ::testing::Test {
protected:
    // mkdtemp fills in the XXXXXX in place, giving each test its own folder; the ASSERT stops the
    // test if that fails.
    void SetUp() override {
        char pattern[] = "/tmp/qingwu-site-pages-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        site = root / "site";
        fs::create_directories(site);
        // A sibling of the site, used as a place outside the site for files picked from elsewhere.
        fs::create_directories(root / "elsewhere");
    }
    // Removes the site and everything around it, including publish output and picked files.
    void TearDown() override { fs::remove_all(root); }

    // A page with a label linking to `link` (none when empty), and the
    // generated code with `extra` before the body's end.
    void page(std::string_view name, std::string_view link, std::string_view extra = {}) {
        PageModel model;
        model.settings = newPageSettings();
        model.settings.title = std::string(name);
        if (!link.empty()) {
            // A label is placed only when a link is given, so labelAddress works only on pages
            // built with a non-empty link.
            const ControlRef label = model.placeComponent(ComponentKind::Label, 10, 10, 100, 20);
            ComponentSnapshot s = *model.snapshot(label);
            // The property is changed on a snapshot and restored into the model, not set on the
            // component directly.
            setPropertyValue(s.component, s.record, *property(ComponentKind::Label, "address"), link, kFirstInputMode);
            model.restore(s);
        }
        // Each page also gets a button, so a page without a link still has a component.
        model.placeComponent(ComponentKind::Button, 10, 50, 60, 20);
        std::string code = generatePageCode(model, Mode::Chinese, model.settings);
        // The extra hand-written markup goes just before "</内容>", so it ends up inside the page's
        // body in the saved code.
        code.insert(code.find("</内容>"), extra);
        // Both the project file and its contents file (the .JM beside it) are written, and both
        // must succeed.
        const ProjectSaveResult saved =
            saveProjectFiles(projectPath(name), buildProjectFiles(model, Mode::Chinese, code));
        ASSERT_TRUE(saved.project.ok && saved.contents.ok);
    }
    // A page called "a" lives in site/a.汀HTML.
    std::string projectPath(std::string_view name) const { return (site / (std::string(name) + ".汀HTML")).string(); }
    LoadedPage load(std::string_view name) const {
        LoadedPage p;
        p.load = loadProjectFile(p.model, projectPath(name));
        return p;
    }
    // Reads the address of the first label; at(0) throws if the page has none.
    static std::string labelAddress(const PageModel& model) {
        const Component& label = model.components(ComponentKind::Label).at(0);
        return propertyValue(label, model.findRecord(label.kind, label.handle),
                             *property(ComponentKind::Label, "address"), kFirstInputMode);
    }
    // Writes a site file with exactly this order and home, so the operations start from a known
    // order.
    void siteFile(std::vector<std::string> pages, std::string home) {
        SiteFile f;
        f.pages = std::move(pages);
        f.home = std::move(home);
        ASSERT_TRUE(writeSiteFile(site.string(), f).ok);
    }
    // Parses the raw site file, unlike readSite, which also fills in from the folder: after
    // deleting the home page, siteFileNow().home is "" while readSite gives "首页".
    SiteFile siteFileNow() const { return parseSiteFile(read(site / std::string(kSiteFileName))); }

    // 首页 links to 旧 from a label and by hand; 其他 has no link to it.
    static constexpr std::string_view kHandLinks =
        "<a href=\"旧.html#top\">旧</a>\r\n<链接 超链接='%E6%97%A7.HTM?x=1'>q</链接>\r\n"
        "<!-- <a href=\"旧.html\"> -->\r\n<表单 地址=旧.汀HTML></表单>\r\n<a href=\"其他.html\">o</a>\r\n";
    // The home is 旧 on purpose, so a rename of 旧 must also change the home in the site file.
    void linkedSite() {
        page("首页", "旧.html#top", kHandLinks);
        page("旧", "");
        // 其他 links only to 首页, so a rename of 旧 must leave its file untouched.
        page("其他", "首页.html");
        siteFile({"首页", "旧", "其他"}, "旧");
    }

    fs::path root, site;
};

// Matching ignores the case of the extension (.HTM, .汀html) and keeps the #/? tail aside, but the
// page name must match exactly: about.html is not About. Subfolders, absolute paths, full URLs, a
// bare name and a longer extension never match.
TEST(SiteLinks, AddressesOfASitePageAreKnownWithTheirTail) {
    const std::vector<std::string> pages{"旧", "About"};
    const struct {
        std::string_view address;
        std::optional<std::string> page;
    } cases[] = {
        {"旧.html", "旧"},           {"旧.HTM#top", "旧"},        {"旧.汀html?x=1", "旧"},
        {"./About.html", "About"},   {"%E6%97%A7.html", "旧"},    {"about.html", std::nullopt},
        {"sub/旧.html", std::nullopt}, {"/旧.html", std::nullopt}, {"http://x/旧.html", std::nullopt},
        {"旧", std::nullopt},          {"XXX", std::nullopt},      {"旧.html.bak", std::nullopt},
    };
    // The address is streamed only when a case fails, to show which one.
    for (const auto& c : cases) EXPECT_EQ(linkedSitePage(c.address, pages), c.page) << c.address;
    EXPECT_EQ(sitePageAddress("关于我们"), "关于我们.html");
    // What an address gives a meaning to is encoded, so the link finds the page again.
    EXPECT_EQ(sitePageAddress("第 #1"), "第%20%231.html");
    // Round trip: for each awkward name, the address built for it plus a #top tail still finds
    // that name.
    for (std::string name : {"100%", "a&b", "it's", "第 #1", "x.htm"})
        EXPECT_EQ(linkedSitePage(sitePageAddress(name) + "#top", {name}), name) << name;
}

// Only link values are changed: the paragraph text, the title attribute, the commented-out tag and
// the tag inside the script stay as they are.
TEST(SiteLinks, OnlyHrefAndActionValuesOfTagsAreEdited) {
    const std::string code =
        "<p>旧.html</p><a title=\"旧.html\" href=旧.html#t>x</a><!-- <a href=\"旧.html\"> -->"
        "<script>x = '<a href=\"旧.html\">';</script><form ACTION=\"旧.htm\"><链接 超链接=“旧.汀HTML?a”>";
    // The apostrophe is encoded as %27, so the new address cannot end the single-quoted value
    // early.
    EXPECT_EQ(applyEdits("<a href='旧.html'>", pageLinkEdits("<a href='旧.html'>", "旧", "it's")),
              "<a href='it%27s.html'>");
    const std::vector<TextEdit> edits = pageLinkEdits(code, "旧", "新");
    // Each edited link gets the .html extension whatever it had (旧.htm, 旧.汀HTML), keeps its tail
    // (#t, ?a), and the “” quotes around 超链接 are accepted as delimiters.
    EXPECT_EQ(applyEdits(code, edits),
              "<p>旧.html</p><a title=\"旧.html\" href=新.html#t>x</a><!-- <a href=\"旧.html\"> -->"
              "<script>x = '<a href=\"旧.html\">';</script><form ACTION=\"新.html\"><链接 超链接=“新.html?a”>");
}

TEST_F(SitePages, RenameFollowsEveryLinkKeepsTheTailAndLeavesOtherBytesAlone) {
    linkedSite();
    // Code, layout text, contents file and the other two project files are captured first, so each
    // can be compared byte for byte after the rename.
    const std::string homeCodeBefore = load("首页").load.htmlCode;
    const std::string homeLayoutBefore = buildLayoutText(load("首页").model, Mode::Chinese).layout;
    const std::string homeContentsBefore = read(site / "首页.JM");
    const std::string otherBefore = read(projectPath("其他"));
    const std::string oldPageBefore = read(projectPath("旧"));

    const SiteChange change = renameSitePage(site.string(), "旧", "新");
    ASSERT_TRUE(change.ok) << change.error;
    // Only 首页 links to 旧, so it is the only page listed as rewritten.
    EXPECT_EQ(change.rewritten, std::vector<std::string>{"首页"});
    EXPECT_FALSE(fs::exists(projectPath("旧")));
    EXPECT_FALSE(fs::exists(site / "旧.JM"));
    // The file is moved as is, so its bytes equal the old file's.
    EXPECT_EQ(read(projectPath("新")), oldPageBefore);  // its own title is not changed
    EXPECT_TRUE(fs::exists(site / "新.JM"));
    EXPECT_EQ(read(projectPath("其他")), otherBefore);

    const LoadedPage home = load("首页");
    EXPECT_EQ(labelAddress(home.model), "新.html#top");
    // The layout text of 首页 differs from before only in the label's link.
    EXPECT_EQ(buildLayoutText(home.model, Mode::Chinese).layout, replaced(homeLayoutBefore, "旧.html", "新.html"));
    // The contents file of a rewritten page is not touched.
    EXPECT_EQ(read(site / "首页.JM"), homeContentsBefore);
    // The expected code is built by hand: the label's link and the hand link keep #top, the
    // percent-encoded uppercase .HTM link becomes 新.html with ?x=1, and the form's 地址 gets .html.
    std::string expected = replaced(homeCodeBefore, "超链接=\"旧.html#top\"", "超链接=\"新.html#top\"");
    expected = replaced(expected, "<a href=\"旧.html#top\">", "<a href=\"新.html#top\">");
    expected = replaced(expected, "'%E6%97%A7.HTM?x=1'", "'新.html?x=1'");
    expected = replaced(expected, "地址=旧.汀HTML", "地址=新.html");
    EXPECT_EQ(home.load.htmlCode, expected);
    // The link inside the HTML comment must still be there unchanged.
    EXPECT_NE(expected.find("<!-- <a href=\"旧.html\"> -->"), std::string::npos);

    // The renamed page keeps its place in the order, and the home follows it from 旧 to 新.
    EXPECT_EQ(siteFileNow().pages, (std::vector<std::string>{"首页", "新", "其他"}));
    EXPECT_EQ(siteFileNow().home, "新");
}

// No site file is written here, so the order comes from the folder; d is a project file in name
// only.
TEST_F(SitePages, RenameSkipsTheOpenPageAndAnUnreadableOneAndKeepsThePlaceWithoutASiteFile) {
    page("a", "c.html");
    page("b", "c.html");
    page("c", "");
    ASSERT_TRUE(writeFileAtomically(projectPath("d"), "not a project").ok);
    const std::string aBefore = read(projectPath("a"));
    // The pages named in the fourth argument are skipped: a links to c yet is not rewritten.
    const SiteChange change = renameSitePage(site.string(), "c", "0", {"a"});
    ASSERT_TRUE(change.ok) << change.error;
    EXPECT_EQ(change.rewritten, std::vector<std::string>{"b"});
    ASSERT_EQ(change.warnings.size(), 1u);
    // The unreadable page d is named in the one warning, and the rename still goes ahead.
    EXPECT_NE(change.warnings[0].find("“d”"), std::string::npos) << change.warnings[0];
    EXPECT_EQ(read(projectPath("d")), "not a project");
    EXPECT_EQ(read(projectPath("a")), aBefore);
    EXPECT_EQ(labelAddress(load("b").model), "0.html");
    // "0" sorts first; the site file keeps it third.
    EXPECT_EQ(readSite(site.string()).pages, (std::vector<std::string>{"a", "b", "0", "d"}));
    // Without a site file, the home is the first page in the order.
    EXPECT_EQ(readSite(site.string()).home, "a");
}

// Each case is refused and leaves the folder exactly as the snapshot took it.
TEST_F(SitePages, ARefusedRenameChangesNothing) {
    linkedSite();
    const auto before = snapshotOf(site);
    const struct {
        std::string_view from, to;
    } cases[] = {{"旧", "a/b"}, {"旧", ".."}, {"旧", ""}, {"旧", "x:y"}, {"旧", "其他"}, {"不存在", "新"}, {"../旧", "新"}};
    for (const auto& c : cases) {
        const SiteChange change = renameSitePage(site.string(), c.from, c.to);
        EXPECT_FALSE(change.ok) << c.from << " → " << c.to;
        EXPECT_FALSE(change.error.empty()) << c.from << " → " << c.to;
    }
    // A contents file alone is a page's too: its name is taken.
    ASSERT_TRUE(writeFileAtomically((site / "孤.JM").string(), "x").ok);
    EXPECT_FALSE(renameSitePage(site.string(), "旧", "孤").ok);
    fs::remove(site / "孤.JM");
    EXPECT_EQ(snapshotOf(site), before);
}

// Page b exists so that page a's link to it gives the rename something to write.
TEST_F(SitePages, ARenameThatFailsAtTheLastStepIsUndoneWhole) {
    page("a", "b.html");
    page("b", "");
    // A folder where the site file goes: it cannot be written.
    fs::create_directory(site / std::string(kSiteFileName));
    const auto before = snapshotOf(site);
    const SiteChange change = renameSitePage(site.string(), "a", "z");  // z sorts last: the order must be written
    EXPECT_FALSE(change.ok);
    EXPECT_FALSE(change.error.empty());
    // The snapshot equals the one taken before, so the moved files and edited links were all put
    // back.
    EXPECT_EQ(snapshotOf(site), before);
}

TEST_F(SitePages, CopyGoesAfterTheOriginalWithTheSameBytes) {
    page("a", "");
    page("b", "");
    // No site file exists, so name order would put c after b; the copy is written right after a
    // instead.
    const SiteChange change = copySitePage(site.string(), "a", "c");
    ASSERT_TRUE(change.ok) << change.error;
    EXPECT_EQ(read(projectPath("c")), read(projectPath("a")));
    EXPECT_EQ(read(site / "c.JM"), read(site / "a.JM"));
    EXPECT_EQ(readSite(site.string()).pages, (std::vector<std::string>{"a", "c", "b"}));
    // Copying onto an existing page or to a name with a slash is refused.
    EXPECT_FALSE(copySitePage(site.string(), "a", "b").ok);
    EXPECT_FALSE(copySitePage(site.string(), "a", "x/y").ok);
}

TEST_F(SitePages, LinksToAPageAreListedThenItIsDeletedWithItsLines) {
    linkedSite();
    // Each link is listed with its page, where it sits (the label's name 标签1, or 代码 for
    // hand-written code) and its address as written, tail and encoding kept. The commented-out
    // link is not listed.
    const std::vector<PageLink> links = linksToPage(site.string(), "旧");
    EXPECT_EQ(links, (std::vector<PageLink>{{"首页", "标签1", "旧.html#top"},
                                            {"首页", "代码", "旧.html#top"},
                                            {"首页", "代码", "%E6%97%A7.HTM?x=1"},
                                            {"首页", "代码", "旧.汀HTML"}}));
    const std::string homeBefore = read(projectPath("首页"));
    const SiteChange change = deleteSitePage(site.string(), "旧");
    ASSERT_TRUE(change.ok) << change.error;
    EXPECT_FALSE(fs::exists(projectPath("旧")));
    EXPECT_FALSE(fs::exists(site / "旧.JM"));
    EXPECT_EQ(read(projectPath("首页")), homeBefore);  // its links stay, broken
    EXPECT_EQ(siteFileNow().pages, (std::vector<std::string>{"首页", "其他"}));
    // The deleted page was the home, so the site file's home is cleared and readSite falls back to
    // the first page.
    EXPECT_EQ(siteFileNow().home, "");
    EXPECT_EQ(readSite(site.string()).home, "首页");
    // Five entries: the .汀HTML and .JM files of 首页 and 其他, and the site file.
    EXPECT_EQ(snapshotOf(site).size(), 5u);  // two pages' files and the site file: nothing left aside
    // The page is gone, so a second delete fails.
    EXPECT_FALSE(deleteSitePage(site.string(), "旧").ok);
}

TEST_F(SitePages, HomeAndOrderWriteTheSiteFile) {
    page("a", "");
    page("b", "");
    page("c", "");
    // Setting the home writes a site file that lists every page, in name order when none existed.
    ASSERT_TRUE(setSiteHome(site.string(), "b").ok);
    EXPECT_EQ(siteFileNow().pages, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(siteFileNow().home, "b");
    ASSERT_TRUE(setSiteOrder(site.string(), {"c", "a", "b"}).ok);
    EXPECT_EQ(siteFileNow().pages, (std::vector<std::string>{"c", "a", "b"}));
    // Changing the order keeps the home.
    EXPECT_EQ(siteFileNow().home, "b");
    const auto before = snapshotOf(site);
    // Refused orders: one missing a page, one naming a page that does not exist, one with a page
    // twice.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"a", "b"}, {"a", "b", "c", "d"}, {"a", "a", "b"}})
        EXPECT_FALSE(setSiteOrder(site.string(), bad).ok);
    EXPECT_FALSE(setSiteHome(site.string(), "d").ok);
    EXPECT_FALSE(setSiteHome(site.string(), "../a").ok);
    // None of the refused calls changed a file.
    EXPECT_EQ(snapshotOf(site), before);
}

TEST_F(SitePages, ANewBlankPageHasANewPagesSettingsTitledByItsName) {
    page("b", "");
    // An empty source gives a blank page; the mode given here is stored in its settings.
    const SiteChange change = createSitePage(site.string(), "a", {}, Mode::English);
    ASSERT_TRUE(change.ok) << change.error;
    const LoadedPage created = load("a");
    ASSERT_TRUE(created.load.ok);
    PageSettings expected = newPageSettings();
    expected.title = "a";
    EXPECT_EQ(created.model.settings.title, "a");
    EXPECT_EQ(created.model.settings.width, expected.width);
    EXPECT_EQ(created.model.settings.height, expected.height);
    EXPECT_EQ(created.model.settings.mode, Mode::English);
    EXPECT_EQ(created.model.componentCount(), 0u);
    EXPECT_NE(created.load.htmlCode.find("<TITLE>a</TITLE>"), std::string::npos) << created.load.htmlCode;
    // "a" sorts before "b": the order is written so it stays last.
    EXPECT_EQ(readSite(site.string()).pages, (std::vector<std::string>{"b", "a"}));
    const auto before = snapshotOf(site);
    // Refused: a name already taken, a name with |, and a source file that does not exist.
    EXPECT_FALSE(createSitePage(site.string(), "a").ok);
    EXPECT_FALSE(createSitePage(site.string(), "a|b").ok);
    EXPECT_FALSE(createSitePage(site.string(), "x", (root / "nothing.汀HTML").string()).ok);
    EXPECT_EQ(snapshotOf(site), before);
}

TEST_F(SitePages, APageFromAnExampleBringsItsPicturesIntoTheSite) {
    // QINGWU_EXAMPLES_DIR comes from the build; this example names pictures.
    const std::string example = std::string(QINGWU_EXAMPLES_DIR) + "/04 图片画廊.汀HTML";
    const SiteChange change = createSitePage(site.string(), "画廊", example);
    ASSERT_TRUE(change.ok) << change.error;
    EXPECT_TRUE(change.warnings.empty());
    const LoadedPage created = load("画廊");
    ASSERT_TRUE(created.load.ok);
    // namedFiles lists the files the model points to; each must now be under kSiteFilesFolder,
    // with the same bytes as at that relative path in the examples folder.
    const std::vector<std::string> files = namedFiles(created.model);
    ASSERT_EQ(files.size(), 4u);
    for (const std::string& file : files) {
        EXPECT_TRUE(file.starts_with(std::string(kSiteFilesFolder) + "/")) << file;
        EXPECT_EQ(read(site / file), read(fs::path(QINGWU_EXAMPLES_DIR) / file)) << file;
        // The code names each file by its new quoted address.
        EXPECT_NE(created.load.htmlCode.find("\"" + file + "\""), std::string::npos) << file;
    }
    EXPECT_EQ(created.load.htmlCode.find("例程"), std::string::npos) << created.load.htmlCode;
    // A second page from an example that shares a picture uses the same copy.
    ASSERT_TRUE(createSitePage(site.string(), "音乐", std::string(QINGWU_EXAMPLES_DIR) + "/05 音乐播放.汀HTML").ok);
    EXPECT_FALSE(fs::exists(site / kSiteFilesFolder / "梧桐叶-2.png"));
    EXPECT_TRUE(fs::exists(site / kSiteFilesFolder / "小曲.wav"));
}

TEST_F(SitePages, PickedFilesAreCopiedOnceAndNeverOverwritten) {
    const fs::path picked = root / "elsewhere" / "猫.png";
    ASSERT_TRUE(writeFileAtomically(picked.string(), "cat").ok);
    // A file from outside the site is copied into 图片 under its own name.
    ImportedFile first = importIntoSite(site.string(), picked.string());
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_EQ(first.address, "图片/猫.png");
    EXPECT_EQ(read(site / "图片" / "猫.png"), "cat");
    // Importing the same file again gives the same address and makes no second copy.
    EXPECT_EQ(importIntoSite(site.string(), picked.string()).address, "图片/猫.png");

    const fs::path other = root / "elsewhere" / "b" / "猫.png";
    fs::create_directories(other.parent_path());
    ASSERT_TRUE(writeFileAtomically(other.string(), "another cat").ok);
    // A different file with a name already in use gets -2 before the extension, and keeps that
    // address when imported again.
    EXPECT_EQ(importIntoSite(site.string(), other.string()).address, "图片/猫-2.png");
    EXPECT_EQ(importIntoSite(site.string(), other.string()).address, "图片/猫-2.png");
    EXPECT_EQ(read(site / "图片" / "猫.png"), "cat");

    fs::create_directories(site / "图" / "深");
    ASSERT_TRUE(writeFileAtomically((site / "图" / "深" / "狗.png").string(), "dog").ok);
    // A file already inside the site is not copied; its address is its path relative to the site,
    // even when reached through "..".
    EXPECT_EQ(importIntoSite(site.string(), (site / "图" / "深" / "狗.png").string()).address, "图/深/狗.png");
    EXPECT_EQ(importIntoSite(site.string(), (site / "图" / ".." / "图" / "深" / "狗.png").string()).address,
              "图/深/狗.png");

    const fs::path hash = root / "elsewhere" / "第#1 100%.png";
    ASSERT_TRUE(writeFileAtomically(hash.string(), "one").ok);
    // # and % in a file name become -, so the address does not need encoding.
    EXPECT_EQ(importIntoSite(site.string(), hash.string()).address, "图片/第-1 100-.png");

    const auto before = snapshotOf(site);
    // A folder and a file that does not exist are refused, each with an error, and change nothing.
    for (const fs::path& bad : {root / "elsewhere", root / "elsewhere" / "gone.png"}) {
        const ImportedFile refused = importIntoSite(site.string(), bad.string());
        EXPECT_FALSE(refused.ok) << bad;
        EXPECT_FALSE(refused.error.empty()) << bad;
    }
    EXPECT_EQ(snapshotOf(site), before);
    // Seven entries: 图片 with 猫.png, 猫-2.png and 第-1 100-.png, then 图, 图/深 and 狗.png.
    EXPECT_EQ(snapshotOf(site).size(), 7u);
}

TEST_F(SitePages, APublishAfterARenameLinksToTheRenamedPage) {
    linkedSite();
    // The new name holds a space and #, so the published file name and the links to it must
    // differ.
    ASSERT_TRUE(renameSitePage(site.string(), "旧", "新 #1").ok);
    const PublishReport report = publishSite(site.string(), (root / "out").string(), false);
    ASSERT_TRUE(report.written) << report.error;
    // The message is evaluated only when the check fails, so at(0) is reached only when there is a
    // problem.
    EXPECT_TRUE(report.problems.empty()) << problemLine(report.problems.at(0));
    EXPECT_TRUE(fs::exists(root / "out" / "新 #1.html"));
    EXPECT_FALSE(fs::exists(root / "out" / "旧.html"));
    const std::string home = read(root / "out" / "首页.html");
    // In the published page, the name in the link is percent-encoded byte by byte, with the tail
    // kept.
    EXPECT_NE(home.find("href=\"%E6%96%B0%20%231.html#top\""), std::string::npos) << home;
    EXPECT_NE(home.find("action=\"%E6%96%B0%20%231.html\""), std::string::npos) << home;
    // index.html is a copy of the home page, which followed the rename to 新 #1.
    EXPECT_EQ(read(root / "out" / "index.html"), read(root / "out" / "新 #1.html"));
}

}  // namespace
}  // namespace qingwu
