#pragma once

#include <cstdint>

namespace qingwu {

// Code is written with Chinese keywords (translated when compiled) or with
// plain HTML keywords. Every generator, translator and layout writer takes
// the mode it runs in as a parameter.
enum class Mode : std::uint8_t { Chinese, English };

}  // namespace qingwu
