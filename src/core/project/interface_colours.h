#pragma once
// The twenty interface colours the user may set, and how the settings file
// "界面颜色.ini" keeps them: each colour as decimal digits under its section
// and key, and whether its "设置" box was ticked ("真"/"假") under "sz" + the
// section, key "选择框sz" + its number.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "project/ini_file.h"

namespace qingwu {

inline constexpr int kInterfaceColourCount = 20;
// Colours are laid out 0xBBGGRR.
inline constexpr std::uint32_t kDefaultBackground = 15527148;  // light grey, 236 each
inline constexpr std::uint32_t kDefaultText = 0;                // black
inline constexpr std::string_view kInterfaceColourFileName = "界面颜色.ini";

struct InterfaceColourItem {
    int number;                   // 1 to 20
    std::string_view group;       // the settings window's group, "上工具条颜色"
    std::string_view row;         // the row in the group, "背景颜色"
    std::string_view section;     // "工具条2的颜色"
    std::string_view key;         // "背景颜色"
    std::uint32_t defaultColour;  // what "取消" restores
};

// In item order: element N - 1 is item N.
const std::array<InterfaceColourItem, kInterfaceColourCount>& interfaceColourItems();
const InterfaceColourItem& interfaceColourItem(int number);

using InterfaceColours = std::array<std::uint32_t, kInterfaceColourCount>;
using SetBoxes = std::array<bool, kInterfaceColourCount>;

InterfaceColours defaultInterfaceColours();

// Each item's colour; a missing value, or one that is not a number, reads
// as the item's default (so a missing file never paints the window black).
InterfaceColours readInterfaceColours(const IniFile& file);

// Whether each item's "设置" box was ticked at the last confirm.
SetBoxes readSetBoxes(const IniFile& file);

// Writes every colour and every box state into the file's lines.
void writeInterfaceSettings(IniFile& file, const InterfaceColours& colours, const SetBoxes& ticked);

}  // namespace qingwu
