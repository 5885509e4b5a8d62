#include "platform/syntax.h"

#include <array>

namespace qingwu::app {
namespace {

// Colours laid out 0xBBGGRR.
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kGreen = 0x00800C;
constexpr std::uint32_t kYellow = 0x00FFFF;

// Scintilla lexer numbers.
constexpr int kLexerCpp = 3;   // also Scintilla's lexer for JavaScript
constexpr int kLexerHtml = 4;  // HTML, and ASP pages with their <% %> blocks
constexpr int kLexerVbScript = 28;
constexpr int kLexerCss = 38;
constexpr int kLexerPhpScript = 69;  // PHP source without the surrounding HTML

constexpr std::array kHtmlColours{StyleColour{0, kBlue}, StyleColour{1, kRed}, StyleColour{3, kGreen}};
constexpr std::array kCssColours{StyleColour{0, kBlue}, StyleColour{10, kRed}};
// A Javascript file is plain script, so it needs the script lexer; its
// default text is red, comments blue and numbers green, as script inside an
// HTML page is coloured.
constexpr std::array kJsColours{StyleColour{0, kRed},  StyleColour{11, kRed}, StyleColour{1, kBlue},
                                StyleColour{2, kBlue}, StyleColour{3, kBlue}, StyleColour{4, kGreen}};
// VBScript: default text and names red, numbers blue.
constexpr std::array kVsColours{StyleColour{0, kRed}, StyleColour{7, kRed}, StyleColour{2, kBlue}};
// ASP script blocks (VBScript inside <% %>): start red, default blue, numbers green.
constexpr std::array kAspColours{StyleColour{80, kRed}, StyleColour{81, kBlue}, StyleColour{83, kGreen}};
constexpr std::array kPhpColours{StyleColour{118, kRed}, StyleColour{122, kBlue}, StyleColour{123, kGreen},
                                 StyleColour{124, kYellow}};

const std::array<SyntaxSetup, kLanguageCount> kSetups{{
    {Language::Html, kLexerHtml, nullptr, nullptr, kHtmlColours},
    {Language::Css, kLexerCss, nullptr, nullptr, kCssColours},
    {Language::Js, kLexerCpp, nullptr, nullptr, kJsColours},
    {Language::Asp, kLexerHtml, "asp.default.language", "2", kAspColours},
    {Language::Vs, kLexerVbScript, nullptr, nullptr, kVsColours},
    {Language::Php, kLexerPhpScript, nullptr, nullptr, kPhpColours},
}};

}  // namespace

const SyntaxSetup& syntaxFor(Language language) { return kSetups[static_cast<std::size_t>(language)]; }

}  // namespace qingwu::app
