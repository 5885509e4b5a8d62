#include "commands.h"

#include "model/converter.h"
#include "model/standard_page.h"
#include "text/codec.h"
#include "text/text.h"
#include "model/translator.h"

namespace qingwu::cli {
namespace {

// `writeUtf8`: the output is written as UTF-8 bytes instead of GB18030.
int translateFile(Args args, std::string (*translate)(std::string_view), const char* name, bool writeUtf8 = false) {
    if (args.size() != 2) return usageError(std::string(name) + " needs IN and OUT");
    if (writesOverInput(args[1], {args[0]})) return kFailed;
    auto text = readTextInput(args[0]);
    if (!text) return kFailed;
    const std::string out = translate(*text);
    return (writeUtf8 ? writeOutput(args[1], out) : writeTextOutput(args[1], out)) ? kOk : kFailed;
}

// A page from elsewhere may be UTF-8 (see decodePageText); the converted
// text is written as GB18030 like every other output.
int convertFile(const Args& args, std::string (*convert)(std::string_view), const char* name) {
    if (args.size() != 2) return usageError(std::string(name) + " needs IN and OUT");
    if (writesOverInput(args[1], {args[0]})) return kFailed;
    auto bytes = readInput(args[0]);
    if (!bytes) return kFailed;
    const Decoded text = decodePageText(*bytes);
    if (text.damaged) return fail(args[0], "文件含有无法识别的字节，不是 UTF-8 或 GB18030/GBK 文本");
    return writeTextOutput(args[1], convert(toCrLf(text.text))) ? kOk : kFailed;
}

}  // namespace

int runConvertPage(const Args& args) { return convertFile(args, convertPage, "convert-page"); }
int runConvertCss(const Args& args) { return convertFile(args, convertCss, "convert-css"); }

int runTranslatePage(const Args& args) {
    Args rest = args;
    if (takeFlag(rest, "--standard")) return translateFile(rest, standardPage, "translate-page", true);
    return translateFile(rest, translatePage, "translate-page");
}

int runTranslateCss(const Args& args) { return translateFile(args, translateCss, "translate-css"); }

}  // namespace qingwu::cli
