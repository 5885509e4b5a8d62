// qingwu-cli publish: a site folder of enciphered pages published into a
// folder; problems on standard error and the exit code; publishing again.

#include <algorithm>

#include "cli_runner.h"

namespace clitest {
namespace {

// Fixture helpers that build an enciphered site folder through the CLI and list a folder tree,
// sorted, for the publish tests.
class PublishCli : public CliFixture {
protected:
    // A page project holding `code` (ASCII), enciphered
    // by the program itself.
    void page(std::string_view name, std::string_view code) {
        // Creating an existing folder is no error, so page() can be called again to replace a
        // page.
        fs::create_directories(dir / "site");
        std::string plain = "@#\xa3\xa4\xb4\xfa\xc2\xeb\xbf\xaa\xca\xbc%&*\r\n";  // the code marker, GB18030
        plain += code;
        writeBytes(dir / "plain", plain);  // ASCII code: the same bytes in GB18030
        // The ASSERT returns from this helper only; the calling test goes on after a failed
        // encipher.
        ASSERT_EQ(run({"encipher", path("plain"), (dir / "site" / (std::string(name) + ".汀HTML")).string()}).code, 0);
        // The plaintext is removed so that the whole-folder listing at the end holds only what the
        // tests expect.
        fs::remove(dir / "plain");
    }
    std::vector<std::string> listing(const fs::path& folder) {
        std::vector<std::string> names;
        // Paths are relative to the folder and sorted, so the comparison does not depend on the
        // order in which entries are iterated.
        for (const auto& e : fs::recursive_directory_iterator(folder)) names.push_back(fs::relative(e.path(), folder).string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(PublishCli, PublishesEveryPageRelativeAndListsBrokenAddresses) {
    fs::create_directories(dir / "elsewhere");
    writeBytes(dir / "elsewhere" / "cat.png", "cat");
    page("about", "<html><body><img src=\"" + (dir / "elsewhere" / "cat.png").string() +
                      "\" alt=\"XXX\"><a href=\"home.html\">home</a></body></html>");
    page("home", "<html><body><img src=\"file://" + (dir / "elsewhere" / "cat.png").string() +
                     "\"><a href=\"about.html\">about</a><a id=\"link7\" href=\"contact.html\">x</a>"
                     "<img id=\"pic2\" src=\"gone.png\"></body></html>");
    page("extra", "<p>x</p>");
    writeBytes(dir / "site" / "网站.汀SITE", "\r\nhome home\r\n");  // an unknown line: warned about, kept

    CliRun r = run({"publish", path("site"), path("out")});
    // Broken addresses still publish every page but give exit code 1.
    EXPECT_EQ(r.code, 1) << r.err;
    // Each broken address is reported as the page, the element id and the address, separated by
    // tabs.
    EXPECT_NE(r.err.find("home\tlink7\tcontact.html\t"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("home\tpic2\tgone.png\t"), std::string::npos) << r.err;
    EXPECT_EQ(listing(dir / "out"), (std::vector<std::string>{".qingwu-publish", "about.html", "extra.html", "home.html",
                                                               "index.html", "pictures", "pictures/cat.png"}));
    for (const char* name : {"about.html", "home.html", "index.html"}) {
        const std::string p = readBytes(dir / "out" / name);
        // Published pages must hold no file: URL and no absolute path into the test folder, and
        // the alt text XXX must be gone.
        EXPECT_EQ(p.find("file:"), std::string::npos) << name << p;
        EXPECT_EQ(p.find(dir.string()), std::string::npos) << name << p;
        EXPECT_EQ(p.find("XXX"), std::string::npos) << name << p;
    }
    // The test expects index.html to have the same bytes as about.html.
    EXPECT_EQ(readBytes(dir / "out" / "index.html"), readBytes(dir / "out" / "about.html"));
    EXPECT_NE(readBytes(dir / "out" / "home.html").find("href=\"about.html\""), std::string::npos);

    // Nothing broken: exit 0; a page gone from the site is gone from the publish.
    fs::remove(dir / "site" / "extra.汀HTML");
    page("home", "<html><body><a href=\"about.html\">about</a></body></html>");
    // The same command is run again, this time with --legacy, into the existing output folder.
    r = run({"publish", path("site"), path("out"), "--legacy"});
    EXPECT_EQ(r.code, 0) << r.err;
    // extra.html is gone, because its page was removed from the site.
    EXPECT_EQ(listing(dir / "out"), (std::vector<std::string>{".qingwu-publish", "about.html", "home.html",
                                                               "index.html", "pictures", "pictures/cat.png"}));
    // No plaintext or temporary files stay anywhere, and the site folder itself is unchanged.
    EXPECT_EQ(listing(dir), (std::vector<std::string>{"elsewhere", "elsewhere/cat.png", "out", "out/.qingwu-publish",
                                                      "out/about.html", "out/home.html", "out/index.html",
                                                      "out/pictures", "out/pictures/cat.png", "site",
                                                      "site/about.汀HTML", "site/home.汀HTML", "site/网站.汀SITE"}));
}

TEST_F(PublishCli, RefusesAnOutputThatIsAFileALinkOrHoldsTheSite) {
    page("a", "<p>a</p>");
    writeBytes(dir / "file", "x");
    fs::create_directory_symlink(dir / "site", dir / "link");
    // A regular file, a link to the site, the site itself and the folder that holds the site are
    // each refused.
    for (const std::string& out : {path("file"), path("link"), path("site"), dir.string()}) {
        const CliRun r = run({"publish", path("site"), out});
        EXPECT_EQ(r.code, 1) << out;
        EXPECT_NE(r.err.find("qingwu-cli: " + out + ": "), std::string::npos) << r.err;
    }
    // The refused regular file keeps its bytes.
    EXPECT_EQ(readBytes(dir / "file"), "x");
    // A missing output argument gives exit code 2, not 1.
    EXPECT_EQ(run({"publish", path("site")}).code, 2);
}

}  // namespace
}  // namespace clitest
