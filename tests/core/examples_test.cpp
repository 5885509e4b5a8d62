/*
 * Checks the example files shipped with the program: how a file name maps to a source language,
 * how a folder is listed, and that every shipped example loads, compiles and passes the page
 * checker. The helpers form a small markup scanner. untranslatedWords walks each tag's name and
 * attributes and hands style attribute values and style block contents to collectStyleWords or
 * collectStyleSheetWords, which report Chinese words a browser would read. The compile test scans
 * the decoded plain output with them. Tests that write files use a temporary folder named by the
 * process id and remove it at the end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "check/page_check.h"
#include "project/compile_writer.h"
#include "page/page_generator.h"
#include "project/source_file.h"
#include "project/layout_text.h"
#include "project/project_loader.h"
#include "project/site.h"
#include "reference/examples.h"
#include "text/codec.h"
#include "text/file_io.h"

using namespace qingwu;
using namespace qingwu::reference;
namespace fs = std::filesystem;

namespace {

// Any byte at or above 0x80 counts, so any UTF-8 multibyte character, such as Chinese, makes the
// result false; empty text gives true.
bool isAscii(std::string_view text) {
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
}

// Only ASCII A–Z are lowered and the length is kept. Offsets found in the lowered copy therefore
// match the original, which the style block search relies on.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Strips spaces, CR and LF from both ends, but not tabs. The result views the caller's text, so
// that text must outlive it.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\r' || text.front() == '\n')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
    return text;
}

// Style declarations whose property or value is still Chinese; a font's name
// may be Chinese.
void collectStyleWords(std::string_view declarations, std::vector<std::string>& found) {
    // Each pass takes one declaration up to the next ';'. The last one, with no ';', is taken
    // whole and empties the text, which ends the loop.
    while (!declarations.empty()) {
        const size_t end = declarations.find(';');
        const std::string_view declaration = trimmed(declarations.substr(0, end));
        declarations = end == std::string_view::npos ? std::string_view{} : declarations.substr(end + 1);
        const size_t colon = declaration.find(':');
        // Pieces without a colon are skipped, such as the empty piece after a trailing ';'.
        if (colon == std::string_view::npos) continue;
        const std::string_view property = trimmed(declaration.substr(0, colon));
        const std::string_view value = trimmed(declaration.substr(colon + 1));
        // For example, "font-family:宋体" passes, "颜色:red" is reported for its property, and
        // "border:1px 实线轮廓 red" for its value.
        const bool fontName = property == "font-family" || property == "font";
        // The whole trimmed declaration is recorded, not just the Chinese word, so a failure shows
        // it in context.
        if (!isAscii(property) || (!fontName && !isAscii(value))) found.emplace_back(declaration);
    }
}

// Every rule's declarations (the text between braces) of a style sheet.
void collectStyleSheetWords(std::string_view sheet, std::vector<std::string>& found) {
    // Each '{' starts a rule that ends at the next '}' after it; an unclosed '{' ends the scan.
    // Selectors lie outside the braces, so a Chinese id such as "#标签1" is not reported.
    for (size_t open = sheet.find('{'); open != std::string_view::npos; open = sheet.find('{', open + 1)) {
        const size_t close = sheet.find('}', open);
        if (close == std::string_view::npos) break;
        collectStyleWords(sheet.substr(open + 1, close - open - 1), found);
    }
}

// What a browser reads as markup and would not understand: a tag or an
// attribute whose name is Chinese, a keyword attribute whose value is, and
// Chinese style words in style attributes and style blocks. Captions,
// descriptions, names and ids may be Chinese.
std::vector<std::string> untranslatedWords(std::string_view page) {
    // Only these attributes report a Chinese value, compared after lower(). Values of name, id,
    // value or alt may stay Chinese.
    static const std::set<std::string> keywordValued = {"type",   "align",    "valign", "controls",    "autostart",
                                                         "loop",   "hidden",   "method", "scrolling",   "frameborder",
                                                         "direction", "behavior", "wrap",  "bgproperties"};
    std::vector<std::string> found;
    size_t at = 0;
    // Each '<' opens a tag that runs to the next '>', and an unclosed '<' ends the scan. Text
    // between tags, such as captions, is not examined apart from style block contents.
    while ((at = page.find('<', at)) != std::string_view::npos) {
        const size_t close = page.find('>', at);
        if (close == std::string_view::npos) break;
        const std::string_view tag = page.substr(at + 1, close - at - 1);
        at = close + 1;
        // The name ends at the first space, CR or LF. A closing tag gives a name such as "/DIV",
        // which is checked like any other.
        size_t nameEnd = tag.find_first_of(" \r\n");
        const std::string_view name = tag.substr(0, nameEnd);
        if (!isAscii(name)) found.emplace_back(name);
        // The text after a style tag, up to the first "</style>" in any letter case, is scanned as
        // a style sheet. Without that closing tag, end is npos and the rest of the page is
        // scanned.
        if (lower(name) == "style") {
            const size_t end = lower(page.substr(at)).find("</style>");
            collectStyleSheetWords(page.substr(at, end), found);
        }
        std::string_view rest = nameEnd == std::string_view::npos ? std::string_view{} : tag.substr(nameEnd);
        // Each pass trims the remaining text and then consumes one bare word or one attribute with
        // its value.
        while (!(rest = trimmed(rest)).empty()) {
            const size_t equals = rest.find('=');
            const size_t space = rest.find(' ');
            // A word with no '=' before the next space is a bare attribute such as "checked". The
            // kept leading space is removed by the trim on the next pass.
            if (equals == std::string_view::npos || (space != std::string_view::npos && space < equals)) {
                const std::string_view word = rest.substr(0, space);
                if (!isAscii(word)) found.emplace_back(word);
                rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space);
                continue;
            }
            // For example, "<INPUT 类型=Text>" reports "类型".
            const std::string_view attribute = trimmed(rest.substr(0, equals));
            rest = rest.substr(equals + 1);
            std::string_view value;
            // A quoted value runs to the closing quote and may hold spaces; with no closing quote
            // it takes the rest. An unquoted value ends at the next space.
            if (!rest.empty() && rest.front() == '"') {
                const size_t quote = rest.find('"', 1);
                value = rest.substr(1, quote == std::string_view::npos ? rest.size() : quote - 1);
                rest = quote == std::string_view::npos ? std::string_view{} : rest.substr(quote + 1);
            } else {
                const size_t end = rest.find(' ');
                value = rest.substr(0, end);
                rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
            }
            if (!isAscii(attribute)) found.emplace_back(attribute);
            // Style attribute values get the same declaration check as style blocks, so
            // style="left:1px;font-family:宋体" reports nothing.
            if (lower(attribute) == "style") collectStyleWords(value, found);
            // Reported as "attribute=value": "<INPUT type=单行文本 value=好>" yields "type=单行文本" only,
            // because "value" is not in the keyword set.
            if (keywordValued.count(lower(attribute)) && !isAscii(value)) found.emplace_back(std::string(attribute) + "=" + std::string(value));
        }
    }
    return found;
}

// Lists the folder named by QINGWU_EXAMPLES_DIR and keeps only files whose name maps to a
// language, so "说明.txt" and the like are dropped. Callers may then dereference language.
std::vector<ExampleFile> shippedExamples() {
    std::vector<ExampleFile> listed;
    for (ExampleFile& file : listExampleFolder(QINGWU_EXAMPLES_DIR))
        if (file.language) listed.push_back(std::move(file));
    return listed;
}

// Binary mode writes the bytes unchanged; a failed write is not reported.
void writeFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

}  // namespace

// The table expects letter case not to matter after "汀", text after a source extension
// ("样式.汀CSS.bak") to still give CSS, and a name without "汀" or an empty name to give no language.
// A name holding both "汀CSS" and "汀HTML" is expected to be HTML.
TEST(Examples, LanguageIsTheFirstSourceExtensionTheNameHolds) {
    const std::pair<const char*, std::optional<Language>> cases[] = {
        {"a.汀HTML", Language::Html},
        {"aa.汀HTML", Language::Html},
        {"页.汀html", Language::Html},
        {"样式.汀CSS.bak", Language::Css},
        {"脚本.汀JS", Language::Js},
        {"时间.汀ASP", Language::Asp},
        {"表.汀VS", Language::Vs},
        {"留言.汀PHP", Language::Php},
        {"两个.汀CSS.汀HTML", Language::Html},
        {"说明.txt", std::nullopt},
        {"a.HTML", std::nullopt},
        {"", std::nullopt},
    };
    // Streaming the name labels which case failed.
    for (const auto& [name, language] : cases) EXPECT_EQ(exampleLanguage(name), language) << name;
}

TEST(Examples, FolderListsEveryFileInNameOrderAndNoSubfolder) {
    // The process id keeps parallel runs apart, and remove_all clears what an earlier run left.
    const fs::path folder = fs::temp_directory_path() / ("qingwu_examples_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    // The subfolder "图片" must not appear among the listed names.
    fs::create_directories(folder / "图片");
    for (const char* name : {"c.汀JS", "aa.汀HTML", "说明.txt", "b.汀CSS.bak", "a.汀HTML"}) writeFile(folder / name, "x");
    const std::vector<ExampleFile> files = listExampleFolder(folder.string());
    std::vector<std::string> names;
    for (const ExampleFile& file : files) names.push_back(file.name);
    // The expected order is byte order. "a.汀HTML" comes before "aa.汀HTML" because '.' sorts below
    // 'a', and "说明.txt" comes last because UTF-8 lead bytes sort above ASCII.
    EXPECT_EQ(names, (std::vector<std::string>{"a.汀HTML", "aa.汀HTML", "b.汀CSS.bak", "c.汀JS", "说明.txt"}));
    // This is an assertion so that the indexing below does not run on a short list.
    ASSERT_EQ(files.size(), 5u);
    EXPECT_EQ(files[0].path, folder.string() + "/a.汀HTML");
    EXPECT_EQ(files[2].language, Language::Css);
    EXPECT_EQ(files[4].language, std::nullopt);
    fs::remove_all(folder);
    // A folder that no longer exists is expected to list as empty.
    EXPECT_TRUE(listExampleFolder(folder.string()).empty());
}

TEST(Examples, UntranslatedWordsAreFoundInMarkupAndStyles) {
    // The first two cases must report nothing. Chinese ids, captions and font names are allowed,
    // and so is a Chinese selector in a style block.
    EXPECT_TRUE(untranslatedWords("<DIV id=按钮1 style=\"left:1px;font-family:宋体\">点我</DIV>").empty());
    EXPECT_TRUE(untranslatedWords("<STYLE>\r\n#标签1 {\r\nposition:absolute;\r\n}\r\n</STYLE>").empty());
    EXPECT_EQ(untranslatedWords("<定义元素 id=a>"), (std::vector<std::string>{"定义元素"}));
    EXPECT_EQ(untranslatedWords("<INPUT 类型=Text>"), (std::vector<std::string>{"类型"}));
    EXPECT_EQ(untranslatedWords("<INPUT type=单行文本 value=好>"), (std::vector<std::string>{"type=单行文本"}));
    EXPECT_EQ(untranslatedWords("<P style=\"颜色:red\">"), (std::vector<std::string>{"颜色:red"}));
    EXPECT_EQ(untranslatedWords("<STYLE>#a { border:1px 实线轮廓 red; }</STYLE>"),
              (std::vector<std::string>{"border:1px 实线轮廓 red"}));
}

// Every example we ship opens without a problem, makes its page, and
// compiles into HTML and CSS with no Chinese keyword left for a browser.
TEST(Examples, EveryShippedExampleOpensAndCompilesToPlainWords) {
    const std::vector<ExampleFile> examples = shippedExamples();
    std::set<Language> languages;
    int pages = 0;
    const fs::path out = fs::temp_directory_path() / ("qingwu_example_compile_" + std::to_string(::getpid()));
    fs::create_directories(out);
    for (const ExampleFile& example : examples) {
        SCOPED_TRACE(example.name);
        // Collects every language seen, for the count of six checked at the end.
        languages.insert(*example.language);
        CompileJob job;
        job.language = *example.language;
        // The source path lies in the temporary folder, which is removed after the loop.
        job.sourcePath = (out / example.name).string();
        // A page is loaded into a PageModel and must load with no warnings, hold code and at least
        // one component, and generate non-empty page code. Its mode, code, layout text and title
        // then fill the job.
        if (job.language == Language::Html) {
            ++pages;
            PageModel model;
            const LoadResult loaded = loadProjectFile(model, example.path);
            // An ASSERT here returns from the whole test, so the remaining examples go unchecked.
            ASSERT_TRUE(loaded.ok) << loaded.error;
            EXPECT_EQ(loaded.warnings, "");
            EXPECT_TRUE(loaded.hasCode);
            EXPECT_GT(model.componentCount(), 0);
            EXPECT_FALSE(generatePageCode(model, model.settings.mode, model.settings).empty());
            job.mode = model.settings.mode;
            job.editorText = loaded.htmlCode;
            job.layoutText = buildLayoutText(model, job.mode).layout;
            job.pageTitle = model.settings.title;
        } else {
            // Other languages load as plain source files and must decode without trouble and hold
            // text.
            const SourceLoad loaded = loadSourceFile(example.path);
            ASSERT_TRUE(loaded.ok) << loaded.error;
            EXPECT_FALSE(loaded.source.undecipherable);
            EXPECT_FALSE(loaded.source.damagedText);
            EXPECT_FALSE(loaded.source.text.empty());
            job.editorText = loaded.source.text;
        }
        const CompileReport report = compileSource(job);
        ASSERT_TRUE(report.plainWritten) << report.error;
        EXPECT_EQ(report.error, "");
        const std::optional<std::string> plain = readWholeFile(report.plainPath);
        ASSERT_TRUE(plain);
        // The written plain file is decoded by decodeFileText before scanning, so the scanners see
        // decoded text rather than raw bytes.
        const std::string text = decodeFileText(*plain).text;
        // Only HTML and CSS output are scanned. The other languages need only compile and write
        // their plain file.
        if (job.language == Language::Html) {
            EXPECT_EQ(untranslatedWords(text), std::vector<std::string>{});
        }
        if (job.language == Language::Css) {
            std::vector<std::string> found;
            collectStyleSheetWords(text, found);
            EXPECT_EQ(found, std::vector<std::string>{});
        }
    }
    fs::remove_all(out);
    // There must be at least six pages, and exactly six languages must be seen: Html, Css, Js,
    // Asp, Vs and Php, as in the naming test.
    EXPECT_GE(pages, 6);
    EXPECT_EQ(languages.size(), 6u);
}

// The examples are what a beginner copies: the page checker finds no 错误
// in any of them, checked in their own folder as a site, as qingwu-cli
// check does.
TEST(Examples, EveryShippedPageChecksWithoutErrors) {
    // The site is read once and shared by every page check, as one folder of pages.
    const Site site = readSite(QINGWU_EXAMPLES_DIR);
    int pages = 0;
    for (const ExampleFile& example : shippedExamples()) {
        if (*example.language != Language::Html) continue;
        SCOPED_TRACE(example.name);
        ++pages;
        PageModel model;
        const LoadResult loaded = loadProjectFile(model, example.path);
        ASSERT_TRUE(loaded.ok) << loaded.error;
        // The page name is the file name with kPageExtension cut from its end; each HTML example's
        // name is assumed to end with it.
        const std::string name = example.name.substr(0, example.name.size() - kPageExtension.size());
        const std::vector<PageProblem> problems = checkPage(model, loaded.htmlCode, {site.folder, site.pages, name});
        std::string errors;
        for (const PageProblem& p : problems)
            if (p.severity == Severity::Error) errors += p.componentName + " " + p.id + ": " + p.message + "\n";
        EXPECT_EQ(errors, "");
    }
    EXPECT_GE(pages, 6);
}
