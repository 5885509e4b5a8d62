#include "project/compile_writer.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>

#include "page/page_generator.h"
#include "page/page_tokens.h"
#include "project/source_file.h"
#include "page/standard_page.h"
#include "page/translator.h"
#include "project/project_writer.h"
#include "text/codec.h"
#include "text/file_io.h"
#include "text/text.h"

namespace qingwu {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kWrittenPrefix = "     恭喜...    写出源码文本：";
constexpr std::string_view kFailedPrefix = "   写出源码文本：";
constexpr std::string_view kCompileFailed = "   编译失败...\r\n";
constexpr std::string_view kCompileDone = "   编译完成...\r\n";
constexpr std::string_view kPagePlainFailed = "   写出可执行文本： .html  失败，请检查你的代码！\r\n";

std::string_view fileNameOf(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view stemOf(Language language, std::string_view sourcePath) {
    std::string_view ext = languageInfo(language).sourceExtension;
    return hasExtension(sourcePath, ext) ? sourcePath.substr(0, sourcePath.size() - ext.size()) : sourcePath;
}

void writeSource(const CompileJob& job, CompileReport& report) {
    const LanguageInfo& info = languageInfo(job.language);
    const bool page = job.language == Language::Html;
    const std::string bytes =
        page ? projectFileBytes(job.layoutText, job.editorText) : sourceFileBytes(job.editorText);
    const FileResult written = writeFileAtomically(job.sourcePath, bytes);
    report.sourceWritten = written.ok;
    if (!written.ok) report.error = written.error;
    std::string& lines = report.information;
    if (report.sourceWritten) {
        lines += kWrittenPrefix;
        if (job.language != Language::Js) lines += job.sourcePath;
        else lines += job.tabCaption.empty() ? fileNameOf(job.sourcePath) : std::string_view(job.tabCaption);
        lines += info.sourceWrittenTail;
        return;
    }
    lines += kFailedPrefix;
    if (page) {
        lines += job.pageTitle;
        lines += ".汀html";
    } else {
        lines += job.sourcePath;
    }
    lines += info.sourceFailedTail;
    lines += kCompileFailed;
}

std::string plainText(const CompileJob& job) {
    switch (job.language) {
        case Language::Html:
            return compiledPage(job.mode, job.pageCode ? *job.pageCode : job.editorText, job.standardOutput, job.pageWidth);
        case Language::Css: return translateCss(job.editorText);
        default: return job.editorText;
    }
}

// Where a page names its encoding: the label inside a META tag's charset
// attribute or its content="...; charset=..." value.
struct CharsetMention {
    size_t at = 0;
    size_t length = 0;
    std::string_view label;
};

// Whether "charset" stands anywhere in `page`, in any case. Every mention
// holds it (an attribute's name and value are the page's own bytes), so a
// page without it is not read tag by tag.
bool mentionsCharset(std::string_view page) {
    constexpr std::string_view word = "charset";
    // Folded to lower case; only letters fold onto letters, so no other byte matches.
    auto folded = [](char c) { return static_cast<char>(c | 0x20); };
    const std::boyer_moore_horspool_searcher searcher(
        word.begin(), word.end(), [folded](char c) { return std::hash<char>{}(folded(c)); },
        [folded](char a, char b) { return folded(a) == folded(b); });
    const auto at = std::search(page.begin(), page.end(), searcher);
    return at != page.end();
}

std::optional<CharsetMention> findCharsetMention(std::string_view page) {
    if (!mentionsCharset(page)) return std::nullopt;
    PageTokenizer tokens(page);
    PageToken token;
    while (tokens.next(token)) {
        if (token.kind != PageTokenKind::StartTag || pageElementName(token.name) != "meta") continue;
        for (const PageAttribute& a : token.attributes) {
            const std::string name = lowerAscii(a.name);
            std::string_view label;
            if (name == "charset") {
                label = trimSpaces(a.value);
            } else if (name == "content") {
                const std::string lower = lowerAscii(a.value);
                size_t at = lower.find("charset");
                if (at == std::string::npos) continue;
                at = lower.find_first_not_of(" =", at + 7);
                if (at == std::string::npos) continue;
                size_t end = lower.find_first_of(" ;\"'", at);
                label = a.value.substr(at, end == std::string::npos ? std::string_view::npos : end - at);
            } else {
                continue;
            }
            if (label.empty()) continue;
            return CharsetMention{static_cast<size_t>(label.data() - page.data()), label.size(), label};
        }
    }
    return std::nullopt;
}

bool isBlankText(std::string_view text) {
    return text.find_first_not_of(" \t\r\n\f") == std::string_view::npos;
}

// Where a META line goes so that a browser reads it inside the head and
// never before the DOCTYPE (a tag before it would put the page in quirks
// mode): just after the head start tag when one comes before the page's
// content; else after the html start tag, or after the declarations and
// comments the page starts with; else at the very start. Read by the page's
// structure, so a head tag spanning lines, in upper case or with attributes
// is found, and one inside a comment or a script is not.
size_t charsetPlace(std::string_view page) {
    PageTokenizer tokens(page);
    PageToken token;
    // A byte order mark is no content; the META goes after it.
    const size_t start = page.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0;
    size_t place = start;
    while (tokens.next(token)) {
        const size_t end = static_cast<size_t>(token.source.data() - page.data()) + token.source.size();
        switch (token.kind) {
            case PageTokenKind::Comment: break;
            case PageTokenKind::Declaration: place = end; break;
            case PageTokenKind::Text: {
                const std::string_view text = token.source.data() == page.data() ? token.source.substr(start) : token.source;
                if (!isBlankText(text)) return place;
                break;
            }
            case PageTokenKind::StartTag: {
                const std::string element = pageElementName(token.name);
                if (element == "head") return end;
                if (element != "html") return place;
                place = end;
                break;
            }
            default: return place;
        }
    }
    return place;
}

}  // namespace

namespace {

// The page given up by the caller with its encoding declared, changed in
// place: a large page is not copied for one line.
std::string withCharsetDeclared(std::string page) {
    if (auto mention = findCharsetMention(page)) {
        const std::string encoding = encodingOfLabel(lowerAscii(mention->label));
        if (encoding == "UTF-8" || encoding == "GB18030") return page;
        page.replace(mention->at, mention->length, "gb18030");
        return page;
    }
    const size_t at = charsetPlace(page);
    // The META line stands on a line of its own when the tag before it ends
    // its line, so the page still reads as one tag a line.
    const std::string meta(kEnglishCharsetLine.substr(0, kEnglishCharsetLine.size() - kCrLf.size()));
    if (at == 0 || std::string_view(page).substr(0, at) == kUtf8Bom) page.insert(at, meta + std::string(kCrLf));
    else if (page.compare(at, kCrLf.size(), kCrLf) == 0) page.insert(at, std::string(kCrLf) + meta);
    else page.insert(at, meta);
    return page;
}

}  // namespace

std::string declareCharset(std::string_view page) { return withCharsetDeclared(std::string(page)); }

std::string pageFileBytes(std::string_view page) {
    auto mention = findCharsetMention(page);
    if (mention && encodingOfLabel(lowerAscii(mention->label)) == "UTF-8") return std::string(page);
    return encodeFileText(page).bytes;
}

std::string pageFileBytesReusing(std::string&& page) {
    auto mention = findCharsetMention(page);
    if (mention && encodingOfLabel(lowerAscii(mention->label)) == "UTF-8") return std::move(page);
    return encodeFileText(page).bytes;
}

std::string compiledPage(Mode mode, std::string_view editorText, bool standard, int pageWidth) {
    if (standard) return standardPage(editorText, pageWidth);
    return withCharsetDeclared(preparedText(Language::Html, mode, editorText));
}

std::string preparedText(Language language, Mode mode, std::string_view editorText) {
    if (language == Language::Html && mode == Mode::Chinese) return translatePage(editorText);
    return std::string(editorText);
}

std::string plainFilePath(Language language, std::string_view sourcePath) {
    std::string path(stemOf(language, sourcePath));
    path += languageInfo(language).plainExtension;
    return path;
}

void writePlainFile(const CompileJob& job, CompileReport& report) {
    const LanguageInfo& info = languageInfo(job.language);
    const std::string text = plainText(job);
    report.plainPath = plainFilePath(job.language, job.sourcePath);
    // A page is written in the encoding it declares; everything else is
    // GB18030 like the sources.
    const bool page = job.language == Language::Html;
    const FileResult written =
        writeFileAtomically(report.plainPath, page ? pageFileBytes(text) : encodeFileText(text).bytes);
    report.plainWritten = written.ok;
    if (!written.ok) report.error = written.error;

    std::string& lines = report.information;
    const std::string_view stem = stemOf(job.language, job.sourcePath);
    if (report.plainWritten) {
        lines += kWrittenPrefix;
        lines += stem;
        lines += info.plainExtension;
        lines += info.plainWrittenTail;
        if (job.language == Language::Html) lines += kCompileDone;
    } else if (job.language == Language::Html) {
        lines += kPagePlainFailed;
        lines += kCompileFailed;
    } else {
        lines += kFailedPrefix;
        lines += stem;
        lines += info.plainExtension;
        lines += info.plainFailedTail;
        lines += kCompileFailed;
    }
    if (job.language == Language::Html) {
        if (job.mode == Mode::Chinese) report.monitor = text;
    } else {
        report.monitor = text;
    }
}

CompileReport compileSource(const CompileJob& job) {
    CompileReport report;
    report.information = kCompileStartLine;
    if (job.editorText.empty()) {
        report.nothingToCompile = true;
        return report;
    }
    writeSource(job, report);
    writePlainFile(job, report);
    return report;
}

std::string testCompileFolder(const std::string& programFolder, std::string* error) {
    std::filesystem::path folder = std::filesystem::path(programFolder) / std::string(kTestCompileFolderName);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        if (error) *error = "无法建立文件夹 " + folder.string() + "：" + ec.message();
        return {};
    }
    return folder.string();
}

}  // namespace qingwu
