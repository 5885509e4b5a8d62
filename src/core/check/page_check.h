#pragma once
// 检查网页: what makes a page broken, unreadable or hard to use, found in the
// design and the page's code. Each problem names its component (by handle
// and name), says what is wrong and how to fix it in the words of
// data/keywords/page_checks.txt, and where the fix is plain, carries it as
// property changes the window applies as one undo step.
//
// What the checks decide:
//   - A picture's description (说明) empty or a placeholder (XXX) has none.
//   - Contrast follows WCAG 2.1: the text's colour (a text box's own, black
//     elsewhere) against the colour under it: the nearest component behind
//     it that gives one (a table's chosen background), else the page's
//     colour. A picture box behind the text, or the page's background
//     picture with nothing in between, makes it unmeasurable: a 提示, not a
//     guess. Text of 24 px (18 pt) or more needs 3:1, other text 4.5:1.
//     Buttons, edit boxes and combo boxes are drawn by the browser in its
//     own colours and are not measured.
//   - A control's name: a button, check box or radio button names itself
//     by its caption. The page writes no <label for>, so an edit box or a
//     combo box is named by what a reader finds beside it: a label or text
//     box with text that ends at most 40 px to its left on the same line, or
//     lies at most 20 px above it, overlapping it sideways.
//   - Links: a label's or picture's address XXX is no link at all; an empty
//     one, "#", "http://" and the like point nowhere; a relative or absolute
//     address that is no site page and no file on disk is missing. Addresses
//     with a scheme (http:, mailto:, ...) are not fetched.
//   - Overlap: only text that something covers is reported: a component
//     that lies in front of (later in the page order than) a component
//     holding text, their boxes intersecting. Text in front of a picture is
//     the contrast check's business. Hidden components are left out.
//   - Forms: the page's code is read for controls (input, select, textarea)
//     sharing one name where a submit button sends them; radio buttons share
//     theirs on purpose. Radio buttons "without a value": when a submit
//     button sends the page, none of them has a caption of its own (the page
//     then sends the component's name).
//   - The phone layout has no places of its own yet; its check (components
//     outside the 390 px screen) waits for it.
//
// The checks are pure functions of the model, the code and the files named;
// the code is read once by the page reader (page/page_tokens.h), any bytes,
// and lists at most the first 100 problems of each check it makes (a page
// that is not markup at all would otherwise list one for every "<").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/page_model.h"

namespace qingwu {

enum class Severity { Error, Warning, Hint };

// 错误, 警告 or 提示.
std::string_view severityWord(Severity severity);

// One property of a component (or of the page, component 0) set to a
// value, as the property grid would set it: `property` is the property
// table's id ("caption", "left", "colour", ...).
struct PropertyChange {
    ControlRef component = kNoControl;
    std::string property;
    std::string value;
    bool operator==(const PropertyChange&) const = default;
};

struct PageProblem {
    Severity severity = Severity::Warning;
    std::string id;             // the check's row in page_checks.txt: "img-alt", "contrast", ...
    ControlRef component = kNoControl;  // 0: the page itself (title, code without a component)
    std::string componentName;  // its key ("图片框2"), empty for the page
    ControlRef other = kNoControl;      // the second component of an overlap
    std::string otherName;
    std::string message;        // plain Chinese
    std::string fix;            // how to fix it, plain Chinese
    // The property to look at in the grid ("description", "address"), empty
    // when none: where a fix needs the user's words, the window takes them there.
    std::string property;
    // The fix a button can make, as one undo step; empty when it needs the
    // user's words or judgement.
    std::vector<PropertyChange> fixChanges;
    int line = 0;               // in the code, from 1; 0 when not in the code
};

struct CheckContext {
    // The folder relative addresses and files start from (the project's);
    // empty (a page never saved): only absolute ones are looked for.
    std::string folder;
    // The pages of the site the page belongs to (readSite's names); links
    // to them ("NAME.html") count as found.
    std::vector<std::string> sitePages;
    // The page's own name (its project file's without ".汀HTML"): the title
    // a fix gives a page that has none.
    std::string pageName;
};

// Every problem of the page, in this order: the page's own (title, its
// background picture); each component's in the page order, back to front
// (description, name, link, file, place, text size, contrast); the radio
// buttons'; the overlaps, by the covered component; the code's, by line.
// `htmlCode` may be empty (a page only designed): the code is not checked.
std::vector<PageProblem> checkPage(const PageModel& model, std::string_view htmlCode, const CheckContext& context);

// Whether the problems hold an 错误.
bool hasErrors(const std::vector<PageProblem>& problems);

// One line for 信息提示 after a compile: "检查网页：没有发现问题" or
// "检查网页：2 个错误，1 个警告，3 个提示".
std::string problemSummary(const std::vector<PageProblem>& problems);

// WCAG 2.1: the relative luminance of a colour 0xRRGGBB, and the contrast
// ratio of two (1 to 21, the lighter's over the darker's).
double relativeLuminance(std::uint32_t rgb);
double contrastRatio(std::uint32_t rgbA, std::uint32_t rgbB);

// A page colour text "#RRGGBB" (the first seven bytes, as a record's colour
// value holds it) as 0xRRGGBB, or nothing.
std::optional<std::uint32_t> pageColourRgb(std::string_view colourText);

// The checks as the table has them, for documentation and the window.
struct CheckRule {
    std::string id;
    Severity severity = Severity::Warning;
    std::string message;  // with {name}, {other}, ... still in it
    std::string fix;
};
const std::vector<CheckRule>& checkRules();

}  // namespace qingwu
