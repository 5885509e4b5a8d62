#pragma once
// The commands of qingwu-cli, one function each; the table is in main.cpp.

#include "cli.h"

namespace qingwu::cli {

int runEncipher(const Args& args);
int runDecipher(const Args& args);
int runTranslatePage(const Args& args);
int runTranslateCss(const Args& args);
int runConvertPage(const Args& args);
int runConvertCss(const Args& args);
int runGenerate(const Args& args);
int runCompile(const Args& args);
int runPublish(const Args& args);
int runCheck(const Args& args);

}  // namespace qingwu::cli
