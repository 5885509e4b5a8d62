/*
 * Turns a project file's bytes into ProjectContents. readProject deciphers the bytes with the
 * project password, decodes them to UTF-8 and passes the text to readLayoutText, which walks it
 * one CR LF line at a time. Each line is tried as a component line by its leading kind word, then
 * as a window line, a mode line or the code marker; any other line is ignored. Component and
 * window lines with too few parts are counted as skipped rather than stopping the read. Everything
 * after the code marker is kept whole as the HTML code, and the walk stops there.
 */
#include "project/project_reader.h"

#include <array>

#include "model/component_lines.h"
#include "model/property_table.h"
#include "project/cipher.h"
#include "project/layout_text.h"
#include "project/settings.h"
#include "text/codec.h"
#include "text/text.h"

namespace qingwu {

namespace {

struct LineRule {
    std::string_view word;
    ComponentKind kind;
};

// Tested in this order; the first word a line begins with decides.
constexpr std::array<LineRule, 10> kLineRules = {{
    {"标签", ComponentKind::Label},
    {"按钮", ComponentKind::Button},
    {"编辑框", ComponentKind::EditBox},
    {"图片框", ComponentKind::PictureBox},
    {"单选框", ComponentKind::RadioButton},
    {"选择框", ComponentKind::CheckBox},
    {"组合框", ComponentKind::ComboBox},
    {"播放器", ComponentKind::MediaPlayer},
    {"文本框", ComponentKind::TextBox},
    {kTableLineWord, ComponentKind::Table},
}};

constexpr int kWindowParts = 8;
constexpr std::string_view kPictureKey = " 背景图地址=";

// The first rule whose word begins the line wins, so the table order decides whenever one word is
// a prefix of another.
const LineRule* ruleFor(std::string_view line) {
    for (const LineRule& rule : kLineRules)
        if (line.starts_with(rule.word)) return &rule;
    return nullptr;
}

// The caller has already checked that parts holds at least count entries. Part 0 is kept whole,
// kind word and all, and later parts go through partValue.
std::vector<std::string> valuesOf(const std::vector<std::string_view>& parts, int count) {
    std::vector<std::string> values;
    values.reserve(static_cast<size_t>(count));
    values.emplace_back(parts[0]);
    for (int j = 1; j < count; ++j) values.emplace_back(partValue(parts[static_cast<size_t>(j)]));
    return values;
}

WindowLine readWindowLine(const std::vector<std::string_view>& parts) {
    WindowLine w;
    w.left = parseNumber(partValue(parts[1]));
    w.top = parseNumber(partValue(parts[2]));
    w.width = parseNumber(partValue(parts[3]));
    w.height = parseNumber(partValue(parts[4]));
    std::string_view colour = partValue(parts[5]);
    w.colourValue = colour;
    // The colour value is its colour text followed by a number, so "#FFFFFF16777215" gives the
    // text "#FFFFFF" and parses 16777215 from the rest.
    w.colourText = colourTextOf(colour);
    w.colour = parseNumber(colour.substr(w.colourText.size()));
    std::string_view picture = parts[6];
    // A part that begins with exactly this key keeps everything after it as the path, unchanged;
    // any other form goes through partValue.
    w.picturePath = picture.starts_with(kPictureKey) ? picture.substr(kPictureKey.size()) : partValue(picture);
    w.caption = partValue(parts[7]);
    return w;
}

}  // namespace

ProjectContents readLayoutText(std::string_view text) {
    ProjectContents out;
    size_t lineStart = 0;
    while (lineStart < text.size()) {
        // A last line without CR LF is still read. A trailing CR LF adds no empty line, because
        // the loop stops once lineStart reaches the end.
        size_t lineEnd = text.find(kCrLf, lineStart);
        const bool last = lineEnd == std::string_view::npos;
        if (last) lineEnd = text.size();
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = last ? text.size() : lineEnd + kCrLf.size();

        if (const LineRule* rule = ruleFor(line)) {
            const int needed = recordFieldCount(rule->kind);
            const auto parts = splitParts(line);
            // Parts beyond the needed count are allowed; they are read as extra parts below.
            if (static_cast<int>(parts.size()) < needed) {
                ++out.skippedLines;
                continue;
            }
            LayoutLine read;
            read.kind = rule->kind;
            // For "按钮3" this gives the tag "3".
            read.tag = parts[0].substr(rule->word.size());
            read.values = valuesOf(parts, needed);
            Component extras;
            // A scratch Component collects the phone place and the styles from the extra parts;
            // only those two fields are kept.
            readExtraParts(extras, std::span(parts).subspan(static_cast<size_t>(needed)));
            read.phone = extras.phone;
            read.styles = std::move(extras.styles);
            out.components.push_back(std::move(read));
        } else if (line.starts_with(kWindowLineWord)) {
            const auto parts = splitParts(line);
            if (static_cast<int>(parts.size()) < kWindowParts) {
                ++out.skippedLines;
                continue;
            }
            // A later window line replaces an earlier one.
            out.window = readWindowLine(parts);
        } else if (line == kChineseModeLine) {
            out.mode = Mode::Chinese;
        } else if (line == kEnglishModeLine) {
            out.mode = Mode::English;
        } else if (line == kCodeMarker) {
            // The code is everything after the marker line, taken whole.
            out.hasCode = true;
            // lineStart is already past the marker's CR LF, so the code begins on the next line. A
            // marker on the last line gives hasCode with empty code.
            out.htmlCode = text.substr(lineStart);
            break;
        }
    }
    return out;
}

ProjectContents readProject(std::string_view fileBytes) {
    const std::string plain = decipherData(fileBytes, kProjectPassword);
    const Decoded decoded = decodeFileText(plain);
    ProjectContents out = readLayoutText(decoded.text);
    // A project always holds its lines, so an empty file is as damaged as
    // one that does not decipher (a source file may be empty: an empty
    // editor saves so).
    out.undecipherable = plain.empty();
    out.damagedText = decoded.damaged;
    return out;
}

}  // namespace qingwu
