#include "commands.h"

#include "model/standard_page.h"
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

}  // namespace

int runTranslatePage(const Args& args) {
    Args rest = args;
    if (takeFlag(rest, "--standard")) return translateFile(rest, standardPage, "translate-page", true);
    return translateFile(rest, translatePage, "translate-page");
}

int runTranslateCss(const Args& args) { return translateFile(args, translateCss, "translate-css"); }

}  // namespace qingwu::cli
