#pragma once
// Syntax colouring of the six code editors: which Scintilla lexer each
// language uses and which of that lexer's styles get which colour.

#include <cstdint>
#include <span>

#include "model/language.h"

namespace qingwu::app {

// The six languages, in the order of the project tabs and the start page.
using Language = ::qingwu::Language;
inline constexpr int kLanguageCount = 6;

struct StyleColour {
    int style;
    std::uint32_t bgr;  // 0xBBGGRR, as Scintilla takes colours
};

struct SyntaxSetup {
    Language language;
    int lexer;                 // Scintilla lexer number
    const char* propertyName;  // a lexer property to set, or nullptr
    const char* propertyValue;
    std::span<const StyleColour> colours;
};

const SyntaxSetup& syntaxFor(Language language);

}  // namespace qingwu::app
