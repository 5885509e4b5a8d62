#include "commands.h"

#include "model/translator.h"

namespace qingwu::cli {
namespace {

int translateFile(const Args& args, std::string (*translate)(std::string_view), const char* name) {
    if (args.size() != 2) return usageError(std::string(name) + " needs IN and OUT");
    if (writesOverInput(args[1], {args[0]})) return kFailed;
    auto text = readTextInput(args[0]);
    if (!text) return kFailed;
    return writeTextOutput(args[1], translate(*text)) ? kOk : kFailed;
}

}  // namespace

int runTranslatePage(const Args& args) { return translateFile(args, translatePage, "translate-page"); }
int runTranslateCss(const Args& args) { return translateFile(args, translateCss, "translate-css"); }

}  // namespace qingwu::cli
