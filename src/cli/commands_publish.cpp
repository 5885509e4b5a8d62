// publish: a site folder in, a folder ready to upload out.

#include <iostream>

#include "commands.h"
#include "project/publish.h"
#include "project/site.h"

namespace qingwu::cli {

int runPublish(const Args& args) {
    Args rest = args;
    // --legacy is removed wherever it appears, before the remaining arguments are counted.
    const bool legacy = takeFlag(rest, "--legacy");
    if (rest.size() != 2) return usageError("publish needs SITE_FOLDER and OUT_DIR, and optionally --legacy");
    // The site is read here only so its warnings are printed before publishing starts.
    for (const std::string& warning : readSite(rest[0]).warnings) std::cerr << "qingwu-cli: 警告：" << warning << '\n';
    const PublishReport report = publishSite(rest[0], rest[1], legacy);
    for (const PublishProblem& problem : report.problems) std::cerr << problemLine(problem) << '\n';
    if (!report.written) return fail(rest[1], report.error);
    // A folder that was written but has problems still exits with kFailed, so a script can detect
    // it.
    return report.problems.empty() ? kOk : kFailed;
}

}  // namespace qingwu::cli
