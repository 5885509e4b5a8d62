/*
 * Maps the fixed table of twenty colour items onto an IniFile and back: each colour has its own
 * section and key, and each tick box has a section and key built from a prefix plus the item's
 * section or number. Every array here is indexed by item number minus one, so item numbers must
 * run 1 to 20 without gaps or repeats. Reading starts from the defaults and replaces only values
 * that parse. Writing sets all colours first, then all boxes, each through IniFile::setValue, so
 * other lines of the file stay as they were.
 */
#include "project/interface_colours.h"

#include <charconv>

namespace qingwu {
namespace {

constexpr std::string_view kSetSectionPrefix = "sz";
constexpr std::string_view kSetKeyPrefix = "选择框sz";
constexpr std::string_view kTrue = "真";
constexpr std::string_view kFalse = "假";

// For item 1 this gives "sz" followed directly by "工具条2的颜色", with no separator.
std::string setSection(const InterfaceColourItem& item) { return std::string(kSetSectionPrefix) + std::string(item.section); }

// std::to_string adds no padding, so item 12 gives "选择框sz12" and item 3 gives "选择框sz3".
std::string setKey(const InterfaceColourItem& item) { return std::string(kSetKeyPrefix) + std::to_string(item.number); }

// Decimal digits of a colour: 0 to 0xFFFFFF, nothing else.
std::optional<std::uint32_t> colourNumber(std::string_view text) {
    std::uint32_t value = 0;
    // from_chars for an unsigned type takes no sign, spaces or hex prefix; empty text fails with
    // invalid_argument, and a value beyond 32 bits fails with result_out_of_range.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing text, so "123abc" reads as nothing; 16777216 parses but is
    // over 0xFFFFFF and is rejected too.
    if (error != std::errc{} || end != text.data() + text.size() || value > 0xFFFFFFu) return std::nullopt;
    return value;
}

}  // namespace

const std::array<InterfaceColourItem, kInterfaceColourCount>& interfaceColourItems() {
    static constexpr std::uint32_t B = kDefaultBackground;
    static constexpr std::uint32_t T = kDefaultText;
    // A function-local static, built once on the first call; callers may keep the returned
    // reference.
    static const std::array<InterfaceColourItem, kInterfaceColourCount> items{{
        {1, "上工具条颜色", "背景颜色", "工具条2的颜色", "背景颜色", B},
        {2, "下工具条颜色", "背景颜色", "工具条1的颜色", "背景颜色", B},
        {3, "下工具条颜色", "标题颜色", "工具条1的文本颜色", "标题颜色", T},
        {4, "信息提示区颜色", "背景颜色", "信息提示框的背景颜色", "背景颜色", B},
        {5, "信息提示区颜色", "文本颜色", "信息提示框的文本颜色", "文本颜色", T},
        {6, "监视区颜色", "背景颜色", "监视器编辑框的背景颜色", "背景颜色", B},
        {7, "监视区颜色", "文本颜色", "监视器编辑框的文本颜色", "文本颜色", T},
        {8, "属性区颜色", "背景颜色", "属性区的背景颜色", "背景颜色", B},
        {9, "属性区颜色", "文本颜色", "属性区的文本颜色", "文本颜色", T},
        {10, "属性区颜色", "表头颜色", "属性区的表头背景颜色", "表头背景颜色", B},
        {11, "拖动条颜色", "背景颜色", "分隔条的背景颜色", "背景颜色", B},
        {12, "组件箱颜色", "背景颜色", "组件箱的背景颜色", "背景颜色", B},
        {13, "组件箱颜色", "标题颜色", "组件箱的文本颜色", "文本颜色", T},
        {14, "例程区颜色", "背景颜色", "例程区的背景颜色", "背景颜色", B},
        {15, "例程区颜色", "文本颜色", "例程区的文本颜色", "文本颜色", T},
        {16, "事件区颜色", "背景颜色", "事件区的背景颜色", "背景颜色", B},
        {17, "事件区颜色", "文本颜色", "事件区的文本颜色", "文本颜色", T},
        {18, "支持库区颜色", "背景颜色", "支持库区的背景颜色", "背景颜色", B},
        {19, "支持库区颜色", "文本颜色", "支持库区的文本颜色", "文本颜色", T},
        {20, "主界面颜色", "背景颜色", "主界面的背景颜色", "背景颜色", B},
    }};
    return items;
}

const InterfaceColourItem& interfaceColourItem(int number) {
    // at() throws std::out_of_range for any number outside 1 to 20; 0 becomes a huge size_t after
    // the cast and throws as well.
    return interfaceColourItems().at(static_cast<size_t>(number - 1));
}

InterfaceColours defaultInterfaceColours() {
    InterfaceColours colours{};
    for (const InterfaceColourItem& item : interfaceColourItems()) colours[static_cast<size_t>(item.number - 1)] = item.defaultColour;
    return colours;
}

InterfaceColours readInterfaceColours(const IniFile& file) {
    InterfaceColours colours = defaultInterfaceColours();
    for (const InterfaceColourItem& item : interfaceColourItems()) {
        const std::optional<std::string> text = file.value(item.section, item.key);
        if (!text) continue;
        // A value that fails colourNumber leaves the default from the line above in place.
        if (const auto number = colourNumber(*text)) colours[static_cast<size_t>(item.number - 1)] = *number;
    }
    return colours;
}

SetBoxes readSetBoxes(const IniFile& file) {
    SetBoxes ticked{};
    for (const InterfaceColourItem& item : interfaceColourItems()) {
        // Only the exact text "真" counts as ticked; a missing key (nullopt), "假" or anything else
        // reads as unticked.
        ticked[static_cast<size_t>(item.number - 1)] = file.value(setSection(item), setKey(item)) == kTrue;
    }
    return ticked;
}

void writeInterfaceSettings(IniFile& file, const InterfaceColours& colours, const SetBoxes& ticked) {
    for (const InterfaceColourItem& item : interfaceColourItems()) {
        // Plain decimal digits, the same form colourNumber accepts, so a written colour reads back
        // unchanged.
        file.setValue(item.section, item.key, std::to_string(colours[static_cast<size_t>(item.number - 1)]));
    }
    for (const InterfaceColourItem& item : interfaceColourItems()) {
        // An unticked box is written as "假" rather than left out, so every box has a line after a
        // save.
        file.setValue(setSection(item), setKey(item), ticked[static_cast<size_t>(item.number - 1)] ? kTrue : kFalse);
    }
}

}  // namespace qingwu
