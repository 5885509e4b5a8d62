#pragma once
// The keyword translator: rewrites Chinese-keyword pages and style sheets
// into HTML and CSS, driven by the keyword tables. A page is read by its
// structure (page/page_tokens.h): tag names, attribute names, the values of
// attributes that take keywords and style words inside style elements and
// style attributes are translated; text, comments, scripts and the user's
// values pass exactly as typed. A style sheet is read line by line and token
// by token; its declarations are cut by the style-text reader
// (page/style_sheet.h), so a ";" in a string or a comment cuts nothing, and a
// line inside a comment passes as it stands. Whatever is not recognised
// passes unchanged; it never fails.
// Input and output are UTF-8.

#include <string>
#include <string_view>

namespace qingwu {

// A whole page, as the HTML editor holds it.
std::string translatePage(std::string_view page);

// Style-sheet text.
std::string translateCss(std::string_view css);

// The inner operations, each on one token or line; exposed for tests.
namespace translator {
std::string translateDeclarations(std::string_view line);
std::string translateCallDeclarations(std::string_view line);
std::string translateCssValue(std::string_view colonValue);
std::string translateSelectorLine(std::string_view line);
std::string translateRuleLine(std::string_view line);
std::string translateAttributeSelector(std::string_view bracketed);
std::string translateDeclarationBlock(std::string_view block);

// The pieces of a page, shared with the converter and the standard writer.
// The HTML name of an attribute keyword ("身份" → "id", full-width forms
// read as their ASCII twins), or empty when the name is no keyword.
std::string_view attributeKeyword(std::string_view name);
// An attribute's value as the browser gets it, by the attribute's HTML
// name: a style's declarations translated in place (spacing kept), a value
// word translated for an attribute that takes value words, anything else —
// captions, descriptions, names, addresses — exactly as typed.
// `lowerWords`: a value word in lower case ("text" for 单行输入).
std::string translateValue(std::string_view attribute, std::string_view value, bool lowerWords = false);
// The declarations of a style attribute ("宽度:80px; 定位:绝对定位;").
std::string translateStyleAttribute(std::string_view value);
}  // namespace translator

}  // namespace qingwu
