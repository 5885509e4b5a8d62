#pragma once
// 转换: the reverse of compiling. An English page or style sheet becomes
// Chinese keywords through the same tables: each English tag, attribute or
// style word becomes the first Chinese name the table lists for it (one that
// translates back to it); words the tables do not know, text content,
// attribute values, scripts and comments stay exactly as they are.
//
// Only what the translator will translate back is converted, so that
// translating the result gives the page again, apart from letter case and
// the spacing the translator normalises. A tag that spans lines, or that
// the translator would read whole (a space but no "="), stays English.
// Input and output are UTF-8; line ends are kept as they are.
//
// How the page is read decides what is a tag: a page from elsewhere, or one
// the program compiles as it stands (English mode), is read as a browser
// reads it (TagReading::Html), so "1<表格>2" is text there and its "<" is
// written "&lt;" (a "＜" "&#xFF1C;"), in text and in a title or text area,
// so that it is text after compiling too. A page the program translates
// (Chinese mode) is read as the translator reads it: its keyword tags are
// tags and stay, so converting it again changes nothing.

#include <string>
#include <string_view>

#include "page/page_tokens.h"

namespace qingwu {

std::string convertPage(std::string_view html, TagReading reading);

// An HTML page as a page in keywords that the translator reads as a browser
// reads the HTML page: only the "<"s that convertPage writes as references
// are, nothing else changes. A page from elsewhere is opened into the
// editor so, where a compile in Chinese mode reads it as keywords.
std::string keywordSafePage(std::string_view html);
std::string convertCss(std::string_view css);

}  // namespace qingwu
