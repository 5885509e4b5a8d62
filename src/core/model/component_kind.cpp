/*
 * Holds the fixed facts of each kind and the three orders in which the kinds are visited, and
 * builds text keys from a kind's word and a tag. Each order is a constant array returned by
 * reference, so callers can loop over it directly. Element ids differ from keys only for tables,
 * which use a separate prefix.
 */
#include "model/component_kind.h"

namespace qingwu {
namespace {

// One row per kind, in component-box order.
constexpr std::array<KindInfo, kKindCount> kKinds = {{
    {ComponentKind::Label, 1, "标签", "系统标签", " 标签", "系统伪标签1", CaptionSource::Caption, 64, 20},
    {ComponentKind::Button, 2, "按钮", "系统按钮", " 按钮", "系统伪标签2", CaptionSource::Caption, 75, 25},
    {ComponentKind::EditBox, 3, "编辑框", "系统编辑框", "编辑框", "系统伪标签3", CaptionSource::None, 120, 24},
    {ComponentKind::PictureBox, 4, "图片框", "系统图片框", "图片框", "系统伪标签4", CaptionSource::None, 96, 72},
    {ComponentKind::Table, 5, "表格", "系统高级表格", " 表格", "系统伪标签5", CaptionSource::None, 196, 58},
    {ComponentKind::RadioButton, 6, "单选框", "系统单选框", "单选框", "系统伪标签6", CaptionSource::Caption, 88, 22},
    {ComponentKind::CheckBox, 7, "选择框", "系统选择框", "选择框", "系统伪标签7", CaptionSource::Caption, 88, 22},
    {ComponentKind::ComboBox, 8, "组合框", "系统组合框", "组合框", "系统伪标签8", CaptionSource::None, 120, 24},
    {ComponentKind::MediaPlayer, 9, "播放器", "系统播放器画板", "播放器", "系统伪标签9", CaptionSource::None, 200, 150},
    {ComponentKind::TextBox, 10, "文本框", "系统文本框", "文本框", "系统伪标签10", CaptionSource::None, 160, 80},
}};

using K = ComponentKind;

// This is the same order as the enumeration values.
constexpr std::array<K, kKindCount> kBoxOrder = {K::Label,       K::Button,   K::EditBox,  K::PictureBox,
                                                 K::Table,       K::RadioButton, K::CheckBox, K::ComboBox,
                                                 K::MediaPlayer, K::TextBox};

// All kinds appear in enumeration order except Table, which moves to the end.
constexpr std::array<K, kKindCount> kLayoutOrder = {K::Label,    K::Button,   K::EditBox,     K::PictureBox,
                                                    K::RadioButton, K::CheckBox, K::ComboBox, K::MediaPlayer,
                                                    K::TextBox,  K::Table};

// Edit box comes first and table last, with the rest in their own order between them.
constexpr std::array<K, kKindCount> kGeneratorOrder = {K::EditBox,  K::Label,   K::Button,     K::RadioButton,
                                                       K::CheckBox, K::ComboBox, K::TextBox,   K::PictureBox,
                                                       K::MediaPlayer, K::Table};

}  // namespace

// The lookup is by position through kindIndex, so the rows of kKinds must stay in enumeration
// order: row i belongs to the kind with value i + 1.
const KindInfo& kindInfo(ComponentKind kind) { return kKinds[kindIndex(kind)]; }

const std::array<ComponentKind, kKindCount>& allKinds() { return kBoxOrder; }
const std::array<ComponentKind, kKindCount>& layoutOrder() { return kLayoutOrder; }
const std::array<ComponentKind, kKindCount>& generatorOrder() { return kGeneratorOrder; }

// The key is the kind's word followed by the tag unchanged, so an empty tag gives the bare word.
std::string componentKey(ComponentKind kind, std::string_view tag) {
    std::string key(kindInfo(kind).word);
    key += tag;
    return key;
}

// The prefix is kTableLineWord, not the table kind's word, so a table's element id differs from
// its key.
std::string tableElementId(std::string_view tag) {
    std::string id(kTableLineWord);
    id += tag;
    return id;
}

// Only tables take a different id; every other kind's element id is its key.
std::string elementId(ComponentKind kind, std::string_view tag) {
    return kind == ComponentKind::Table ? tableElementId(tag) : componentKey(kind, tag);
}

}  // namespace qingwu
