#include "model/translator.h"
// Work in progress: replaced by the real translator in the next commit.
namespace qingwu {
std::string translatePage(std::string_view page) { return std::string(page); }
std::string translateCss(std::string_view css) { return std::string(css); }
}  // namespace qingwu
