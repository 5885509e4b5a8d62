// The standard page writer on any text. It never fails and always writes a
// whole page, the DOCTYPE and the charset first, and the page it writes
// reads back as a browser's parser reads it without complaint: valid UTF-8,
// every element it opens closed in order, no "<" left in text, no
// attribute name a parser would choke on, every "&" in text and values the
// start of a reference a browser reads as written (no numeric one a browser
// reads as another character: a carriage return, 0x80-0x9F, U+0000, a
// surrogate); text without tags comes through as it is.

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "page/page_tokens.h"
#include "page/standard_page.h"

namespace {

bool isUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const size_t length = b < 0x80 ? 1 : b >= 0xF0 && b < 0xF5 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

const std::set<std::string, std::less<>> kVoid = {"area", "base",  "br",   "col",   "embed",  "hr",   "img",
                                                  "input", "link", "meta", "param", "source", "track", "wbr"};

// A code point a page may hold and a reference may name as it is.
bool isReferable(std::uint32_t c) {
    if (c == '\t' || c == '\n' || c == '\f') return true;
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0xD800 && c <= 0xDFFF) || (c >= 0xFDD0 && c <= 0xFDEF)) return false;
    return (c & 0xFFFE) != 0xFFFE && c <= 0x10FFFF;
}

bool isAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The value of digit `c` in base 16 or 10, or -1.
int digitValue(char c, bool hex) {
    if (c >= '0' && c <= '9') return c - '0';
    if (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return (c | 0x20) - 'a' + 10;
    return -1;
}

void checkReferences(std::string_view text) {
    for (size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at + 1)) {
        size_t i = at + 1;
        if (i < text.size() && text[i] == '#') {
            const bool hex = i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X');
            i += hex ? 2 : 1;
            const size_t digits = i;
            std::uint32_t value = 0;
            for (int d; i < text.size() && (d = digitValue(text[i], hex)) >= 0; ++i)
                value = std::min<std::uint32_t>(value * (hex ? 16 : 10) + static_cast<std::uint32_t>(d), 0x110000);
            FUZZ_CHECK(i > digits && i < text.size() && text[i] == ';');
            FUZZ_CHECK(isReferable(value));
        } else {
            while (i < text.size() && isAlnum(text[i])) ++i;
            FUZZ_CHECK(i > at + 1 && i < text.size() && text[i] == ';');
        }
    }
}

void checkNesting(std::string_view page) {
    qingwu::PageTokenizer tokens(page);
    qingwu::PageToken token;
    std::vector<std::string> open;
    size_t foreign = 0;  // open svg and math elements: inside them no element is void
    while (tokens.next(token)) {
        // A full-width "＜" before a keyword is markup only to the keyword
        // reader; to a browser it is text.
        const bool tag = token.kind == qingwu::PageTokenKind::StartTag || token.kind == qingwu::PageTokenKind::EndTag;
        if (tag && !token.opener.starts_with("<")) continue;
        switch (token.kind) {
            case qingwu::PageTokenKind::Text:
                FUZZ_CHECK(token.source.find('<') == std::string_view::npos);
                checkReferences(token.source);
                break;
            case qingwu::PageTokenKind::RawText:
                if (token.element == "title" || token.element == "textarea") checkReferences(token.source);
                break;
            case qingwu::PageTokenKind::StartTag: {
                const std::string name = qingwu::pageElementName(token.name);
                for (const qingwu::PageAttribute& a : token.attributes) {
                    FUZZ_CHECK(!a.name.empty() && a.name.find_first_of("\"'<=") == std::string_view::npos);
                    FUZZ_CHECK(a.openQuote == "\"" && a.closeQuote == "\"");
                    checkReferences(a.value);
                }
                // "/>" ends an SVG or MathML element at once.
                if ((foreign > 0 || !kVoid.contains(name)) && token.rest.find('/') == std::string_view::npos) {
                    open.push_back(name);
                    if (name == "svg" || name == "math") ++foreign;
                }
                break;
            }
            case qingwu::PageTokenKind::EndTag:
                FUZZ_CHECK(!open.empty() && open.back() == qingwu::pageElementName(token.name));
                if (open.back() == "svg" || open.back() == "math") --foreign;
                open.pop_back();
                break;
            default: break;
        }
    }
    FUZZ_CHECK(open.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzzInput(data, size);
    const std::string page = qingwu::standardPage(input);
    FUZZ_CHECK(page.starts_with("<!DOCTYPE html>\r\n"));
    FUZZ_CHECK(page.find("<meta charset=\"utf-8\">") != std::string::npos);
    FUZZ_CHECK(isUtf8(page));
    checkNesting(page);
    // Plain text (printable ASCII without markup or references) comes
    // through as it is.
    const bool plain = std::all_of(input.begin(), input.end(), [](char c) {
        return (c >= 0x20 && c < 0x7F && c != '<' && c != '&') || c == '\t' || c == '\n' || c == '\r';
    });
    if (plain) FUZZ_CHECK(page.find(input) != std::string::npos);
    return 0;
}
