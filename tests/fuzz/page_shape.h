#pragma once
// A page as a reader of pages sees it, for comparing two pages: the order of
// its tokens, the elements and attribute names of its tags, their values,
// and its text. Letter case and spacing inside tags are left aside (the
// translator writes tag names in the table's case, the converter keeps the
// spacing it found), and so are the quotes around a value.

#include <string>
#include <string_view>
#include <vector>

#include "page/page_tokens.h"
#include "page/translator.h"
#include "text/text.h"

namespace qingwu::testing {

// Letters in lower case, blanks gone.
inline std::string squeezed(std::string_view text) {
    std::string out;
    for (char c : lowerAscii(text))
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') out += c;
    return out;
}

inline std::string withoutClosers(std::string text) {
    std::erase(text, ';');
    std::erase(text, '}');
    return text;
}

inline std::string shapeOfValue(std::string_view attribute, std::string_view value) {
    std::string v(value);
    for (size_t at = v.find("&quot;"); at != std::string::npos; at = v.find("&quot;", at + 1)) v.replace(at, 6, "\"");
    // A style value's full-width forms are markup to the translator.
    if (attribute == "style") return squeezed(toHalfWidth(v));
    return lowerAscii(v);
}

inline std::vector<std::string> pageShape(std::string_view page) {
    std::vector<std::string> shape;
    PageTokenizer tokens(page);
    PageToken t;
    while (tokens.next(t)) {
        switch (t.kind) {
            case PageTokenKind::Text: shape.push_back("text " + std::string(t.source)); break;
            case PageTokenKind::Comment:
            case PageTokenKind::Declaration: shape.push_back("markup " + std::string(t.source)); break;
            case PageTokenKind::RawText:
                // The style-sheet translator ends a declaration or a block
                // that was left open, as CSS reads it anyway.
                if (t.element == "style") shape.push_back("style " + withoutClosers(squeezed(toHalfWidth(t.source))));
                else shape.push_back(t.element + " " + std::string(t.source));
                break;
            case PageTokenKind::EndTag: shape.push_back("</" + pageElementName(t.name)); break;
            case PageTokenKind::StartTag: {
                std::string tag = "<" + pageElementName(t.name);
                for (const PageAttribute& a : t.attributes) {
                    std::string_view english = translator::attributeKeyword(a.name);
                    const std::string name = lowerAscii(english.empty() ? a.name : english);
                    tag += " " + name;
                    if (!a.bare()) tag += "=" + shapeOfValue(name, a.value);
                }
                shape.push_back(tag);
                break;
            }
        }
    }
    return shape;
}

// The tokens that hold the user's text, exactly as typed.
inline std::vector<std::string_view> textsOf(std::string_view page) {
    std::vector<std::string_view> texts;
    PageTokenizer tokens(page);
    PageToken t;
    while (tokens.next(t)) {
        const bool style = t.kind == PageTokenKind::RawText && t.element == "style";
        const bool tag = t.kind == PageTokenKind::StartTag || t.kind == PageTokenKind::EndTag;
        if (!style && !tag) texts.push_back(t.source);
    }
    return texts;
}

}  // namespace qingwu::testing
