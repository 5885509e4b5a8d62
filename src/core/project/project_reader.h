#pragma once
// Reading a project file: decipher, cut into lines, classify each line by
// its leading word and take its values by position. Any bytes give a
// result: damaged lines are skipped and counted, an undecipherable file reads
// as an empty layout.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/component.h"

namespace qingwu {

struct LayoutLine {
    ComponentKind kind = ComponentKind::Label;
    std::string tag;                  // the first part without its kind word
    std::vector<std::string> values;  // values[0] is the first part whole, values[j - 1] the value of part j
    // From the parts after those read by position (model/component_lines.h).
    PhonePlace phone;
    std::map<std::string, std::string, std::less<>> styles;
};

struct WindowLine {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string colourValue;  // the whole 颜色= value: colour text and number
    std::string colourText;   // its first seven characters, "#RRGGBB"
    std::int32_t colour = 0;  // the rest, the colour as 0xBBGGRR
    std::string picturePath;
    std::string caption;
};

struct ProjectContents {
    std::vector<LayoutLine> components;  // in file order
    std::optional<WindowLine> window;    // the last window line read
    std::optional<Mode> mode;            // the last mode line read
    bool hasCode = false;                // a code marker was read
    std::string htmlCode;                // UTF-8, everything after the marker line
    int skippedLines = 0;                // component or window lines with too few parts
    bool undecipherable = false;         // the file was empty or did not decipher
    bool damagedText = false;            // some bytes were not GB18030 and read as U+FFFD
};

// `fileBytes` is the enciphered project file.
ProjectContents readProject(std::string_view fileBytes);

// The same, on the deciphered text already decoded to UTF-8.
ProjectContents readLayoutText(std::string_view text);

}  // namespace qingwu
