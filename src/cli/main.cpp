// qingwu-cli: the program's core without a window.

#include <iostream>
#include <new>
#include <string_view>

#include "commands.h"
#include "qingwu_version.h"

namespace qingwu::cli {

// Declared extern so the text keeps external linkage under this name; main prints it for every
// help request, wherever the help word appears.
extern const char* const kUsageText =
    "usage: qingwu-cli COMMAND ARGS...\n"
    "       qingwu-cli --version\n"
    "\n"
    "  encipher IN OUT         encipher bytes with the project cipher\n"
    "  decipher IN OUT         decipher a project or source file\n"
    "  translate-page IN OUT [--standard]\n"
    "                          translate a Chinese-keyword page into HTML\n"
    "  translate-css IN OUT    translate a Chinese-keyword style sheet into CSS\n"
    "  convert-page IN OUT     convert an HTML page into Chinese keywords (转换)\n"
    "  convert-css IN OUT      convert a style sheet into Chinese keywords\n"
    "  generate PROJECT OUT [--mode zh|en]\n"
    "                          write the page a project generates (mode: the project's)\n"
    "  compile SOURCE [--out DIR] [--standard]\n"
    "                          write the plain file compiling a .汀HTML/.汀CSS/.汀JS/\n"
    "                          .汀ASP/.汀VS/.汀PHP source gives, beside it or into DIR\n"
    "  publish SITE_FOLDER OUT_DIR [--legacy]\n"
    "                          write every page of a site (standard pages unless\n"
    "                          --legacy), index.html and the files they use into\n"
    "                          OUT_DIR; problems one per line (page, component,\n"
    "                          address, reason), exit 1\n"
    "  check PROJECT_OR_SITE [--json]\n"
    "                          check a page project, or every page of a site\n"
    "                          folder (检查网页): one problem a line, tab separated:\n"
    "                          file, component, check id, severity (错误/警告/提示),\n"
    "                          message; --json writes a JSON array instead; exit 1\n"
    "                          when any 错误 was found, 2 when a page cannot be read\n"
    "\n"
    "--standard writes the page as valid modern HTML in UTF-8 instead of the\n"
    "legacy form; the other languages are not changed by it.\n"
    "\n"
    "Text files are GB18030/GBK; convert-page and convert-css read the encoding\n"
    "a page declares or its byte-order mark shows (any iconv knows), else UTF-8,\n"
    "GB18030 or windows-1252 as a browser tells them apart, and name it on\n"
    "standard error; convert-page reads the page's tags as a browser does.\n"
    "translate-page writes the page in the encoding it declares (UTF-8 when it\n"
    "says so, else GB18030).\n"
    "For encipher, decipher, translate-page, translate-css, convert-page,\n"
    "convert-css and generate, \"-\" stands for standard input (IN, PROJECT)\n"
    "or standard output (OUT); compile takes a source file only.\n"
    "OUT is never one of the command's input files. OUT is replaced only when it\n"
    "is a regular file (or made new); a pipe or a terminal is written to (a FIFO\n"
    "nobody reads fails at once); /dev/stdout and /dev/fd/N write through the\n"
    "descriptor the shell opened (so >> appends); any other device, a socket, a\n"
    "folder or a loop of links is refused. compile makes a missing --out DIR.\n"
    "An input may hold at most 256 MiB.\n"
    "Exit status: 0 success, 1 failure (one line on standard error), 2 usage.\n";

namespace {

// A command word, matched exactly against the first argument, and the function that runs it with
// the words after it.
struct Command {
    std::string_view name;
    int (*run)(const Args&);
};

// Searched front to back, so if a name appeared twice only its first entry could ever run.
constexpr Command kCommands[] = {
    {"encipher", runEncipher},
    {"decipher", runDecipher},
    {"translate-page", runTranslatePage},
    {"translate-css", runTranslateCss},
    {"convert-page", runConvertPage},
    {"convert-css", runConvertCss},
    {"generate", runGenerate},
    {"compile", runCompile},
    {"publish", runPublish},
    {"check", runCheck},
};

}  // namespace
}  // namespace qingwu::cli

int main(int argc, char** argv) {
    using namespace qingwu::cli;
    // With no command word at all there is nothing to dispatch, so this is treated as a usage
    // error.
    if (argc < 2) return usageError();
    std::string_view name = argv[1];
    // --version is only recognised as the first word and exits 0 before the help scan, so
    // "qingwu-cli --version -h" prints the version, not the usage text.
    if (name == "--version") {
        std::cout << "qingwu-cli " << QINGWU_VERSION << '\n';
        return 0;
    }
    // Every word after the command, in order, handed unchanged to the command's run function.
    Args args(argv + 2, argv + argc);
    // A help word anywhere wins over running the command: "qingwu-cli publish a b -h" prints the
    // usage and returns kUsage without publishing anything.
    bool help = name == "--help" || name == "-h" || name == "help";
    for (const std::string& a : args) help = help || a == "--help" || a == "-h";
    if (help) {
        std::cout << kUsageText;
        return kUsage;
    }
    // A linear scan of the table; a name that matches no entry falls through to the
    // unknown-command error below.
    for (const Command& command : kCommands) {
        if (command.name != name) continue;
        // Only running out of memory is turned into a failure status here; commands report their
        // other failures through the status they return, and any other exception leaves main
        // uncaught.
        try {
            return command.run(args);
        } catch (const std::bad_alloc&) {
            // A one-line message on standard error, in Chinese, saying memory ran out and the work
            // was not finished; the exit status is the ordinary failure status.
            std::cerr << "qingwu-cli: 内存不足，未能完成\n";
            return kFailed;
        }
    }
    // An unknown command word is a usage error, not a failure, and the message names the word as
    // it was typed.
    return usageError("unknown command: " + std::string(name));
}
