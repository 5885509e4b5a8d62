#pragma once
// The program's own folder: where test compiles write ("测试程序").

#include <QString>

namespace qingwu::app {

// The executable's folder while it is writable (the build tree, a portable
// copy); otherwise the per-user data folder, created when missing.
QString programFolder();

}  // namespace qingwu::app
