// Compiling each language into a temporary folder, and the language source
// files: the bytes written, the file names and the information lines.

#include <gtest/gtest.h>

#include <filesystem>

#include "project/compile_writer.h"
#include "project/source_file.h"
#include "page/translator.h"
#include "project/cipher.h"
#include "project/settings.h"
#include "text/codec.h"
#include "text/file_io.h"

namespace qingwu {
namespace {

namespace fs = std::filesystem;

// Fixture that gives each test its own fresh folder under /tmp and removes it, with everything
// written into it, once the test ends, so no test sees another's files.
class Compile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp needs a writable array whose last six characters are XXXXXX and replaces them in
        // place with a unique suffix, so a char array is used rather than a string literal.
        char pattern[] = "/tmp/qingwu-compile-XXXXXX";
        // mkdtemp returns null when it cannot make the folder; asserting in SetUp stops the test
        // before dir is used.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    // remove_all deletes recursively, so the subfolders that some tests create go with the folder.
    void TearDown() override { fs::remove_all(dir); }

    // Joins a name onto the temporary folder; a name with a slash, like "无此文件夹/x.汀ASP", points
    // into a subfolder that may not exist.
    std::string path(std::string_view name) const { return (dir / name).string(); }
    // A missing file reads as the text "(missing)", so a byte comparison fails with a readable
    // value instead of dereferencing an empty optional.
    std::string bytesOf(std::string_view name) const { return readWholeFile(path(name)).value_or("(missing)"); }

    fs::path dir;
};

// The bytes written for a UTF-8 text, as encodeFileText produces them; every file's expected
// content is built with it.
std::string gb(std::string_view utf8) { return encodeFileText(utf8).bytes; }
// Undoes the project cipher with kProjectPassword, so a ciphered source can be compared with the
// plain encoded text.
std::string deciphered(const std::string& bytes) { return decipherData(bytes, kProjectPassword); }

TEST_F(Compile, EachLanguageWritesItsSourceAndPlainFile) {
    // One row per language: the source name, the plain file the compile must produce, and the
    // parts of the information text that differ between languages.
    struct Case {
        Language language;
        const char* source;
        const char* plain;
        // Only the Javascript row expects the bare file name; every other row expects the full
        // path.
        std::string shownSource;  // the source as its success line names it
        // The number of spaces before 成功 differs by language, so each row carries its own tail for
        // both lines.
        const char* sourceTail;
        const char* plainLine;
    };
    // Every language gets the same editor text, a rule written in keywords; only the CSS case
    // translates it.
    const std::string css = "定义元素 {左边:1px;}\r\n";
    const Case cases[] = {
        {Language::Css, "a.汀CSS", "a.CSS", path("a.汀CSS"), "  成功！\r\n", ".CSS    成功！\r\n"},
        {Language::Js, "b.汀JS", "b.JS", "b.汀JS", "  成功！\r\n", ".JS  成功！\r\n"},
        {Language::Asp, "c.汀ASP", "c.ASP", path("c.汀ASP"), "   成功！\r\n", ".ASP  成功！\r\n"},
        {Language::Vs, "d.汀VS", "d.VS", path("d.汀VS"), "  成功！\r\n", ".VS  成功！\r\n"},
        {Language::Php, "e.汀PHP", "e.PHP", path("e.汀PHP"), "   成功！\r\n", ".PHP  成功！\r\n"},
    };
    for (const Case& c : cases) {
        CompileJob job;
        job.language = c.language;
        job.mode = Mode::English;
        job.editorText = css;
        job.sourcePath = path(c.source);
        // compileSource writes the source and then the plain file and returns what happened in a
        // report.
        CompileReport r = compileSource(job);
        // Each failure message from the expectations below names the source of the row that
        // failed.
        SCOPED_TRACE(c.source);
        EXPECT_TRUE(r.sourceWritten && r.plainWritten);
        EXPECT_EQ(r.plainPath, path(c.plain));
        // The source file holds the editor text encoded and then ciphered; deciphering must give
        // exactly the encoded text.
        EXPECT_EQ(deciphered(bytesOf(c.source)), gb(css));
        // Only CSS is translated into its plain file, even in English mode; the other languages
        // copy the editor text unchanged, and the monitor shows the same text in both cases.
        const std::string plainText = c.language == Language::Css ? translateCss(css) : css;
        EXPECT_EQ(bytesOf(c.plain), gb(plainText));
        EXPECT_EQ(r.monitor, plainText);
        // The stem is the plain path without its extension, so ".../a.CSS" gives ".../a"; the
        // second success line joins the stem and the row's extension line.
        const std::string stem = path(c.plain).substr(0, path(c.plain).rfind('.'));
        EXPECT_EQ(r.information, "开始编译：请稍等...\r\n     恭喜...    写出源码文本：" + c.shownSource + c.sourceTail +
                                     "     恭喜...    写出源码文本：" + stem + c.plainLine);
    }
}

TEST_F(Compile, ThePageIsTranslatedOnlyInChineseMode) {
    const std::string code = "<定义元素 身份=标签1>\r\n</定义元素>\r\n";
    // A layout text that the source file stores ahead of the code, separated from it by the marker
    // line checked below.
    const std::string layout = "窗口1$kvotrep& 左边=0\r\nkvotrep|中文模式\r\n";
    for (Mode mode : {Mode::Chinese, Mode::English}) {
        // Braced jobs here and below list CompileJob's members in this order: language, mode,
        // editor text, source path, layout, caption, tab caption.
        CompileJob job{Language::Html, mode, code, path("无标题.汀HTML"), layout, "无标题", "无标题.汀HTML"};
        CompileReport r = compileSource(job);
        // The source file holds the layout, the marker line and then the code, all ciphered, in
        // either mode.
        EXPECT_EQ(deciphered(bytesOf("无标题.汀HTML")), gb(layout + "@#￥代码开始%&*\r\n" + code));
        // A page without head or html tag names its encoding at its start.
        EXPECT_EQ(bytesOf("无标题.html"),
                  gb("<META charset=gb18030>\r\n" + (mode == Mode::Chinese ? "<DIV id=标签1>\r\n</DIV>\r\n" : code)));
        // A monitor text exists only when the page was translated, which happens only in Chinese
        // mode.
        EXPECT_EQ(r.monitor.has_value(), mode == Mode::Chinese);
        // Unlike the other languages, a page's report ends with 编译完成, and its plain line uses the
        // lower-case ".html" extension.
        EXPECT_EQ(r.information, "开始编译：请稍等...\r\n     恭喜...    写出源码文本：" + path("无标题.汀HTML") +
                                     "  成功！\r\n     恭喜...    写出源码文本：" + path("无标题") +
                                     ".html  成功！\r\n   编译完成...\r\n");
    }
}

// A full compile may write a source under another name than the one its
// tab shows; the Javascript line names the tab, the others the path.
TEST_F(Compile, TheJavascriptSuccessLineNamesTheTabCaption) {
    // The source is written to b.汀JS while the tab caption is a.汀JS, and the success line must
    // name a.汀JS.
    CompileReport js = compileSource({Language::Js, Mode::Chinese, "f();", path("b.汀JS"), "", "", "a.汀JS"});
    EXPECT_TRUE(js.information.starts_with("开始编译：请稍等...\r\n     恭喜...    写出源码文本：a.汀JS  成功！\r\n"))
        << js.information;
    // The same mismatch for VS gives a line naming the full written path b.汀VS.
    CompileReport vs = compileSource({Language::Vs, Mode::Chinese, "x = 1", path("b.汀VS"), "", "", "a.汀VS"});
    EXPECT_NE(vs.information.find("写出源码文本：" + path("b.汀VS") + "  成功！\r\n"), std::string::npos);
}

// Every language's failure lines, source and plain file alike, spaces
// included.
TEST_F(Compile, FailureLinesOfEachLanguage) {
    struct Case {
        Language language;
        const char* source;
        const char* sourceFailed;  // after the path
        const char* plainFailed;   // after the stem
    };
    const Case cases[] = {
        {Language::Css, "x.汀CSS", "   失败，请检查你的代码！\r\n", ".CSS  失败，请检查你的代码！\r\n"},
        {Language::Js, "x.汀JS", "   失败，请检查你的代码！\r\n", ".JS  失败，请检查你的代码！\r\n"},
        {Language::Asp, "x.汀ASP", " 失败，请检查你的代码！\r\n", ".ASP 失败，请检查你的代码！\r\n"},
        {Language::Vs, "x.汀VS", "  失败，请检查你的代码！\r\n", ".VS  失败，请检查你的代码！\r\n"},
        {Language::Php, "x.汀PHP", "   失败，请检查你的代码！\r\n", ".PHP  失败，请检查你的代码！\r\n"},
    };
    // This folder is never created, so every write into it fails.
    const std::string folder = path("无此文件夹") + "/";
    for (const Case& c : cases) {
        // Both writes fail and each is followed by its own 编译失败 line; a failed source write does
        // not stop the attempt at the plain file.
        CompileReport r = compileSource({c.language, Mode::Chinese, "a", folder + c.source, "", "", c.source});
        EXPECT_EQ(r.information, "开始编译：请稍等...\r\n   写出源码文本：" + folder + c.source + c.sourceFailed +
                                     "   编译失败...\r\n   写出源码文本：" + folder + "x" + c.plainFailed +
                                     "   编译失败...\r\n")
            << c.source;
    }
    // For a page, the failure lines are built from the caption "T" and the ".汀html" extension
    // rather than from the source path.
    CompileReport page = compileSource({Language::Html, Mode::Chinese, "<p>", folder + "y.汀HTML", "", "T", "y.汀HTML"});
    EXPECT_EQ(page.information, "开始编译：请稍等...\r\n   写出源码文本：T.汀html  失败，请检查你的代码！\r\n"
                                "   编译失败...\r\n   写出可执行文本： .html  失败，请检查你的代码！\r\n"
                                "   编译失败...\r\n");
}

TEST_F(Compile, FailedWritesAreReportedAndTheNextWriteStillRuns) {
    // The page's source cannot be written where a folder stands in its way;
    // its plain file still is.
    fs::create_directory(dir / "页.汀HTML");
    // A folder standing under the source's name blocks the source write, while the plain page
    // beside it is still written and reported with 编译完成.
    CompileReport page = compileSource({Language::Html, Mode::English, "<p>", path("页.汀HTML"), "", "我的网页", "页.汀HTML"});
    EXPECT_FALSE(page.sourceWritten);
    EXPECT_TRUE(page.plainWritten);
    EXPECT_EQ(page.information, "开始编译：请稍等...\r\n   写出源码文本：我的网页.汀html  失败，请检查你的代码！\r\n"
                                "   编译失败...\r\n     恭喜...    写出源码文本：" + path("页") +
                                    ".html  成功！\r\n   编译完成...\r\n");

    const std::string missing = path("无此文件夹/x.汀ASP");
    // With the parent folder missing, neither file can be written, and both failure lines appear.
    CompileReport asp = compileSource({Language::Asp, Mode::English, "<% %>", missing, "", "", "x.汀ASP"});
    EXPECT_FALSE(asp.sourceWritten || asp.plainWritten);
    EXPECT_EQ(asp.information, "开始编译：请稍等...\r\n   写出源码文本：" + missing +
                                   " 失败，请检查你的代码！\r\n   编译失败...\r\n   写出源码文本：" +
                                   path("无此文件夹/x") + ".ASP 失败，请检查你的代码！\r\n   编译失败...\r\n");

}

TEST_F(Compile, AnEmptyEditorWritesNothing) {
    // Empty editor text sets nothingToCompile, leaves only the opening line and creates no file,
    // which the check that the folder is still empty shows.
    CompileReport r = compileSource({Language::Css, Mode::Chinese, "", path("a.汀CSS"), "", "", "a.汀CSS"});
    EXPECT_TRUE(r.nothingToCompile);
    EXPECT_EQ(r.information, "开始编译：请稍等...\r\n");
    EXPECT_TRUE(fs::is_empty(dir));
}

// Where the encoding's META line goes (inside the head, never before the
// DOCTYPE, found by the page's structure), and that a page naming its
// encoding in any form keeps it as it is.
TEST(DeclareCharset, GoesAfterTheHeadAndOnlyWhenMissing) {
    const struct {
        const char* page;
        const char* expected;
    } cases[] = {
        {"<HTML>\r\n<HEAD>\r\n<TITLE>a</TITLE>", "<HTML>\r\n<HEAD>\r\n<META charset=gb18030>\r\n<TITLE>a</TITLE>"},
        {"<html><head lang=zh><title>a</title>", "<html><head lang=zh><META charset=gb18030><title>a</title>"},
        {"<html><header>x</header>", "<html><META charset=gb18030><header>x</header>"},
        {"plain text", "<META charset=gb18030>\r\nplain text"},
        {"\xEF\xBB\xBFplain", "\xEF\xBB\xBF<META charset=gb18030>\r\nplain"},
        // A head tag spanning lines, in upper case, with attributes.
        {"<!DOCTYPE html>\r\n<html>\r\n<head\r\n>\r\n<title>a</title>",
         "<!DOCTYPE html>\r\n<html>\r\n<head\r\n>\r\n<META charset=gb18030>\r\n<title>a</title>"},
        {"<!DOCTYPE html><HEAD\r\n  lang=\"zh\"\r\n  id=h><title>a</title>",
         "<!DOCTYPE html><HEAD\r\n  lang=\"zh\"\r\n  id=h><META charset=gb18030><title>a</title>"},
        {"<!-- 注 -->\r\n<!DOCTYPE html>\r\n<head\t>x", "<!-- 注 -->\r\n<!DOCTYPE html>\r\n<head\t><META charset=gb18030>x"},
        // No head before the content: after the html tag, else after the
        // DOCTYPE (and the comments around it), where a browser still opens
        // the head for it.
        {"<!-- <head> -->\r\n<!DOCTYPE html>\r\n<p>x", "<!-- <head> -->\r\n<!DOCTYPE html>\r\n<META charset=gb18030>\r\n<p>x"},
        {"<!DOCTYPE html>\r\n<!-- c --><html\r\nlang=zh><body>", "<!DOCTYPE html>\r\n<!-- c --><html\r\nlang=zh><META charset=gb18030><body>"},
        {"<!DOCTYPE html><script>'<head>'</script>", "<!DOCTYPE html><META charset=gb18030><script>'<head>'</script>"},
        {"<!DOCTYPE html>\r\n<p>x</p><head>", "<!DOCTYPE html>\r\n<META charset=gb18030>\r\n<p>x</p><head>"},
        {"<!DOCTYPE html>\r\n<title>a</title>", "<!DOCTYPE html>\r\n<META charset=gb18030>\r\n<title>a</title>"},
        {"<headline>x", "<META charset=gb18030>\r\n<headline>x"},
        {"<HEAD><META http-equiv=Content-Type content=\"text/html; charset=gbk\">",
         "<HEAD><META http-equiv=Content-Type content=\"text/html; charset=gbk\">"},
        {"<head><meta charset=utf-8>", "<head><meta charset=utf-8>"},
        // The word in any case; a label in another encoding names GB18030.
        {"<head><META CharSet=\"UTF-8\">", "<head><META CharSet=\"UTF-8\">"},
        {"<head><meta content=\"text/html; CHARSET=big5\">x", "<head><meta content=\"text/html; CHARSET=gb18030\">x"},
    };
    // Printing the input page names the failing case among the many rows.
    for (const auto& c : cases) EXPECT_EQ(declareCharset(c.page), c.expected) << c.page;
}

TEST_F(Compile, TheStandardPageIsWrittenAsUtf8) {
    CompileJob job{Language::Html, Mode::Chinese, "<内容>\r\n登录　全角\r\n</内容>\r\n", path("页.汀HTML"), "", "页", "页.汀HTML"};
    // standardOutput gives a UTF-8 page with a DOCTYPE, html and head opening, and the content
    // placed under body with full-width characters kept.
    job.standardOutput = true;
    CompileReport r = compileSource(job);
    // Asserting stops the test before it reads a file that was never written, and r.error shows
    // why.
    ASSERT_TRUE(r.plainWritten) << r.error;
    const std::string page = bytesOf("页.html");
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\r\n<html>\r\n<head><meta charset=\"utf-8\">")) << page;
    EXPECT_NE(page.find("<body>\r\n登录　全角\r\n"), std::string::npos) << page;
    // The monitor shows exactly the bytes written to the page.
    EXPECT_EQ(r.monitor, page);
}

TEST_F(Compile, TheTestCompileFolderIsCreatedWhenMissing) {
    std::string error;
    // testCompileFolder makes "测试程序" under the given folder when it is missing and returns its
    // path.
    const std::string folder = testCompileFolder(dir.string(), &error);
    EXPECT_EQ(folder, path("测试程序"));
    EXPECT_TRUE(fs::is_directory(folder)) << error;
    // A second call, without an error pointer, finds the existing folder and returns the same
    // path.
    EXPECT_EQ(testCompileFolder(dir.string()), folder);  // and found when present
    writeFileAtomically(path("文件"), "x");
    // When the parent is a plain file the subfolder cannot be made, so the result is empty and the
    // error is filled in.
    EXPECT_EQ(testCompileFolder(path("文件"), &error), "");
    EXPECT_NE(error, "");
}

TEST_F(Compile, PlainNamesReplaceTheSourceExtensionOnly) {
    // The 汀 extension is matched in any letter case and replaced by the language's own extension,
    // upper case except for HTML; a path without an extension gets one appended.
    EXPECT_EQ(plainFilePath(Language::Js, "/a/b.汀JS"), "/a/b.JS");
    EXPECT_EQ(plainFilePath(Language::Html, "/a/b.汀HTML"), "/a/b.html");
    EXPECT_EQ(plainFilePath(Language::Vs, "/a/b"), "/a/b.VS");
    EXPECT_EQ(plainFilePath(Language::Html, "/a/b.汀html"), "/a/b.html");  // typed by hand in a dialog
    EXPECT_EQ(plainFilePath(Language::Css, "/a/b.汀Css"), "/a/b.CSS");
    // Only 汀 extensions name a language; a plain extension gives nullopt.
    EXPECT_EQ(languageOfSourcePath("x.汀PHP"), Language::Php);
    EXPECT_EQ(languageOfSourcePath("x.汀html"), Language::Html);
    EXPECT_EQ(languageOfSourcePath("x.PHP"), std::nullopt);
}

TEST_F(Compile, SourceFilesReadBackTheSameText) {
    // The text holds a character outside GBK, so the round trip checks that encoding keeps
    // characters GBK lacks.
    const std::string text = "var 名字 = \"億\";\r\n// 𠀀 is outside GBK\r\n";
    ASSERT_TRUE(saveSourceFile(path("s.汀JS"), text).ok);
    SourceLoad load = loadSourceFile(path("s.汀JS"));
    ASSERT_TRUE(load.ok);
    EXPECT_EQ(load.source.text, text);
    EXPECT_FALSE(load.source.undecipherable);
    // saveSourceFile writes exactly sourceFileBytes(text), and those bytes decipher to the encoded
    // text.
    EXPECT_EQ(bytesOf("s.汀JS"), sourceFileBytes(text));
    EXPECT_EQ(deciphered(bytesOf("s.汀JS")), gb(text));

    // Bytes that do not decipher give an empty text flagged undecipherable, while empty bytes are
    // a valid empty source.
    SourceText damaged = readSourceText("abcdefg");
    EXPECT_TRUE(damaged.undecipherable);
    EXPECT_EQ(damaged.text, "");
    SourceText empty = readSourceText("");
    EXPECT_FALSE(empty.undecipherable);
    EXPECT_EQ(empty.text, "");
    // Loading a file that does not exist reports failure.
    EXPECT_FALSE(loadSourceFile(path("无.汀JS")).ok);
}

}  // namespace
}  // namespace qingwu
