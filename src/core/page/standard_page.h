#pragma once
// The standard page: the same Chinese-keyword (or HTML) page the translator
// compiles, written as valid modern HTML instead of the legacy form. It
// starts with <!DOCTYPE html> and <meta charset="utf-8">, writes lowercase
// element and attribute names with every attribute value quoted, replaces
// obsolete elements and presentational attributes by elements with style
// (the rules are data: data/keywords/standard_rules.txt), closes every
// element it opens (a form before the next one) and writes no end tag for a
// void element. Text outside tags and style sheets is kept as typed, but
// for what a browser would read otherwise or only with a complaint: a "<"
// that begins no tag becomes "&lt;", an "&" that starts no reference
// "&amp;", and a reference a browser reads as another character (&#128; is
// the euro sign, &#0; U+FFFD, "&copy 2024" lacks its ";") the reference to
// that character. A stray </br> is a line break and a stray </p> in the
// body an empty paragraph, as a browser makes them. Never fails.

#include <string>
#include <string_view>

namespace qingwu {

// UTF-8 in, UTF-8 out (the file is written as UTF-8 bytes). With the
// design's width, the head says so in a viewport line, so a phone shows the
// whole design scaled to its screen instead of a part of it; a page that
// has a viewport line of its own (a page with a phone layout) keeps only
// its own.
std::string standardPage(std::string_view page, int designWidth = 0);

// Whether the standard writer keeps a tag of `element` (its lowercase HTML
// name, as pageElementName gives it) as a tag: an element of today's HTML,
// an old one it writes as another, or a custom element. A tag of any other
// name it writes as text, as a mistyped tag.
bool isKnownPageElement(std::string_view element);

}  // namespace qingwu
