#include <iostream>

#include "commands.h"

#include "page/converter.h"
#include "page/translator.h"
#include "project/compile_writer.h"
#include "text/codec.h"
#include "text/text.h"

namespace qingwu::cli {
namespace {

int translateCssFile(const Args& args) {
    if (args.size() != 2) return usageError("translate-css needs IN and OUT");
    if (writesOverInput(args[1], {args[0]})) return kFailed;
    auto text = readTextInput(args[0]);
    if (!text) return kFailed;
    const std::string css = translateCss(*text);
    text.reset();
    return writeTextOutput(args[1], css) ? kOk : kFailed;
}

// A page from elsewhere is read as a browser reads it (see decodePageText);
// the converted text is written as GB18030 like every other output, and the
// encoding it was read as is named on standard error.
int convertFile(const Args& args, std::string (*convert)(std::string_view), const char* name) {
    if (args.size() != 2) return usageError(std::string(name) + " needs IN and OUT");
    if (writesOverInput(args[1], {args[0]})) return kFailed;
    auto bytes = readInput(args[0]);
    if (!bytes) return kFailed;
    Decoded text = decodePageText(*bytes);
    bytes.reset();
    if (text.damaged) return fail(args[0], "文件含有无法识别的字节，不是 " + text.encoding + " 文本");
    if (!writeTextOutput(args[1], convert(toCrLfReusing(std::move(text.text))))) return kFailed;
    // Said after the write, so a failure stays one line.
    std::cerr << "qingwu-cli: " << args[0] << "：按 " << text.encoding << " 编码读入\n";
    return kOk;
}

}  // namespace

// A page from elsewhere, read as a browser reads it.
std::string convertHtmlPage(std::string_view page) { return convertPage(page, TagReading::Html); }

int runConvertPage(const Args& args) { return convertFile(args, convertHtmlPage, "convert-page"); }
int runConvertCss(const Args& args) { return convertFile(args, convertCss, "convert-css"); }

// The page as a compile writes it: its encoding declared and its bytes in
// that encoding (the standard page: UTF-8).
int runTranslatePage(const Args& args) {
    Args rest = args;
    const bool standard = takeFlag(rest, "--standard");
    if (rest.size() != 2) return usageError("translate-page needs IN and OUT");
    if (writesOverInput(rest[1], {rest[0]})) return kFailed;
    auto text = readTextInput(rest[0]);
    if (!text) return kFailed;
    std::string page = compiledPage(Mode::Chinese, *text, standard);
    text.reset();
    return writeOutput(rest[1], pageFileBytesReusing(std::move(page))) ? kOk : kFailed;
}

int runTranslateCss(const Args& args) { return translateCssFile(args); }

}  // namespace qingwu::cli
