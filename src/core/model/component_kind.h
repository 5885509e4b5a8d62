#pragma once
// The ten kinds of component a page is built from, and the fixed facts of
// each kind: its word (which prefixes every key), its template control and
// its caption in the component box. Its properties are in the property table.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qingwu {

// Numbered in the order of the component box.
enum class ComponentKind : std::uint8_t {
    Label = 1,
    Button,
    EditBox,
    PictureBox,
    Table,
    RadioButton,
    CheckBox,
    ComboBox,
    MediaPlayer,
    TextBox,
};

inline constexpr int kKindCount = 10;

// Which live property of the control shows as the component's caption.
enum class CaptionSource : std::uint8_t { Caption, None };

struct KindInfo {
    ComponentKind kind;
    int number;                    // 1 to 10, the component-box order
    std::string_view word;         // "标签": prefixes keys and record keys
    std::string_view templateName; // the hidden control every copy is made from
    std::string_view boxCaption;   // the caption in the component box
    std::string_view boxLabel;     // the box label on the main window
    CaptionSource caption;
    int placedWidth;   // the size a click without a drag places
    int placedHeight;
};

const KindInfo& kindInfo(ComponentKind kind);

// Every kind in component-box order.
const std::array<ComponentKind, kKindCount>& allKinds();

// The order of component lines in a project's layout text.
const std::array<ComponentKind, kKindCount>& layoutOrder();

// The order in which the page code generator visits the kinds.
const std::array<ComponentKind, kKindCount>& generatorOrder();

// Index 0..9 for arrays kept per kind.
constexpr int kindIndex(ComponentKind kind) { return static_cast<int>(kind) - 1; }

// Kind word + tag: 按钮 and "3" give 按钮3. Also the element id of the
// component in a generated page (except the table's, see tableElementId).
std::string componentKey(ComponentKind kind, std::string_view tag);

// A table's first layout part and element id: "高级表格" + tag.
std::string tableElementId(std::string_view tag);
// The element id a component has in a generated page, which is also the
// first part of its layout line: its key, a table's tableElementId.
std::string elementId(ComponentKind kind, std::string_view tag);
inline constexpr std::string_view kTableLineWord = "高级表格";

}  // namespace qingwu
