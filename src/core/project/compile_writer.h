#pragma once
// Compiling writes the code of one language twice: the enciphered source
// (as saving does) and the plain file a browser or server uses (".html",
// ".CSS", ".JS", ".ASP", ".VS", ".PHP"), and reports each write as a line
// of the information pane. Every write is atomic; a failed write is reported
// and the next write still runs.

#include <optional>
#include <string>
#include <string_view>

#include "model/component.h"
#include "model/language.h"

namespace qingwu {

inline constexpr std::string_view kCompileStartLine = "开始编译：请稍等...\r\n";
inline constexpr std::string_view kNothingToCompile = "目前没有可编译的内容！";
inline constexpr std::string_view kTestCompileFolderName = "测试程序";

struct CompileJob {
    Language language = Language::Html;
    Mode mode = Mode::Chinese;
    std::string editorText;  // the language's editor text, UTF-8 CR LF
    std::string sourcePath;  // where the enciphered source goes (its plain file goes beside it)
    std::string layoutText;  // the page only: the layout text of the design
    std::string pageTitle;   // the page only: named when its source cannot be written
    // The caption of the language's project tab (its source's file name).
    // The Javascript success line names it instead of the path; a full
    // compile may write under another name. Empty: the written file's name.
    std::string tabCaption;
    // The page only: write valid modern HTML in UTF-8 instead of the
    // legacy page (see standard_page.h).
    bool standardOutput = false;
    // The page only: the design window's width, for the standard page's
    // viewport line; 0 when unknown.
    int pageWidth = 0;
    // The page only: the code its plain page is made of when that is not the
    // editor's text as it stands (a phone layout made for a page without
    // one); the source is always the editor's text.
    std::optional<std::string> pageCode = std::nullopt;
};

struct CompileReport {
    bool nothingToCompile = false;  // empty editor: nothing written, tell the user kNothingToCompile
    std::string information;        // the information pane's whole text afterwards
    std::optional<std::string> monitor;  // the monitor pane's new text, when compiling sets it
    bool sourceWritten = false;
    bool plainWritten = false;
    std::string plainPath;
    std::string error;  // the reason of the last failed write
};

// The text the plain page is made of: the page translated in Chinese mode,
// the editor's text as it stands otherwise.
std::string preparedText(Language language, Mode mode, std::string_view editorText);

// The page as its plain file holds it: the standard page, or the prepared
// text with its encoding declared (see declareCharset).
std::string compiledPage(Mode mode, std::string_view editorText, bool standard, int pageWidth = 0);

// A compiled page's bytes always match what it declares: a page that
// declares UTF-8 is written as UTF-8, every other page as GB18030. So a
// page that declares no encoding gets a META line saying GB18030 right after
// its head tag (or its html tag, or at the very start), and a page that
// declares another encoding (ISO-8859-1, Big5, ...) has that name replaced
// by gb18030; GB2312, GBK and GB18030 declarations stay as they are.
std::string declareCharset(std::string_view page);

// The bytes of a compiled page, in the encoding it declares (see above).
std::string pageFileBytes(std::string_view page);
// The same for a page the caller gives up: a UTF-8 page is its own bytes,
// kept rather than copied.
std::string pageFileBytesReusing(std::string&& page);

// The source path without its extension (when it has the language's), plus
// the plain extension.
std::string plainFilePath(Language language, std::string_view sourcePath);

CompileReport compileSource(const CompileJob& job);

// Only the plain file, as compileSource writes it; appends its information
// lines to `report`.
void writePlainFile(const CompileJob& job, CompileReport& report);

// The folder test compiles write into, created when missing:
// `programFolder` + "/测试程序". Empty with `error` set when it cannot be made.
std::string testCompileFolder(const std::string& programFolder, std::string* error = nullptr);

}  // namespace qingwu
