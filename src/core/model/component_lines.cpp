#include "model/component_lines.h"

#include <array>
#include <span>
#include <unordered_map>

#include "text/text.h"

namespace qingwu {

namespace {

// Where a part's value comes from: the live component or a record field.
enum class Source : std::uint8_t {
    Handle,
    Left,
    Top,
    Width,
    Height,
    Caption,
    Visible,
    Field,
    RowHeight,
    ColumnWidth,
    RowCount,
    ColumnCount,
    ContentOneLine,
};

struct PartRule {
    std::string_view chineseKey;
    std::string_view englishKey;
    Source source;
    int field = 0;  // for Source::Field
};

using S = Source;

template <size_t N>
using Parts = std::array<PartRule, N>;

template <size_t A, size_t B>
constexpr Parts<A + B> operator+(const Parts<A>& a, const Parts<B>& b) {
    Parts<A + B> out{};
    for (size_t i = 0; i < A; ++i) out[i] = a[i];
    for (size_t i = 0; i < B; ++i) out[A + i] = b[i];
    return out;
}

// Parts 2 to 6 of most kinds: the handle and the place and size.
constexpr Parts<5> kPlaceParts = {{
    {"句柄", "句柄", S::Handle},
    {"左边", "left", S::Left},
    {"上边", "top", S::Top},
    {"宽度", "width", S::Width},
    {"高度", "height", S::Height},
}};

constexpr Parts<1> kVisiblePart = {{{"可视", "可视", S::Visible}}};

// Parts 2 to 7 of edit boxes, picture boxes, combo boxes, media players and text boxes.
constexpr auto kCommonParts = kPlaceParts + kVisiblePart;

constexpr Parts<9> kLabelParts = {{
    {"句柄", "句柄", S::Handle},
    {"名称", "名称", S::Field, 3},
    {"左边", "left", S::Left},
    {"上边", "top", S::Top},
    {"宽度", "width", S::Width},
    {"高度", "height", S::Height},
    {"标题", "标题", S::Caption},
    {"可视", "可视", S::Visible},
    {"网页地址", "网页地址", S::Field, 10},
}};

constexpr Parts<9> kButtonParts = [] {
    Parts<9> parts = kLabelParts;
    parts[8] = {"按钮类型", "按钮类型", S::Field, 10};
    return parts;
}();

constexpr auto kEditBoxParts = kCommonParts + Parts<4>{{
                                                  {"输入方式", "输入方式", S::Field, 8},
                                                  {"行数", "rows", S::Field, 9},
                                                  {"列数", "cols", S::Field, 10},
                                                  {"内容", "内容", S::ContentOneLine},
                                              }};

constexpr auto kPictureBoxParts = kCommonParts + Parts<3>{{
                                                     {"说明", "alt", S::Field, 8},
                                                     {"路径", "src", S::Field, 9},
                                                     {"网页地址", "网页地址", S::Field, 10},
                                                 }};

// The title is written in part 7 and the first part is the key, so a title
// that no longer begins with the kind word still reads back.
constexpr auto kChoiceParts = kPlaceParts + Parts<1>{{{"标题", "标题", S::Caption}}} + kVisiblePart;

constexpr auto kComboBoxParts = kCommonParts + Parts<1>{{{"项目", "项目", S::Field, 8}}};

constexpr auto kMediaPlayerParts = kCommonParts + Parts<7>{{
                                                      {"路径", "src", S::Field, 8},
                                                      {"开始时间", "starttime", S::Field, 9},
                                                      {"音量", "volume", S::Field, 10},
                                                      {"风格", "controls", S::Field, 11},
                                                      {"播放", "autostart", S::Field, 12},
                                                      {"循环播放", "loop", S::Field, 13},
                                                      {"隐藏画面", "hidden", S::Field, 14},
                                                  }};

constexpr auto kTextBoxParts = kCommonParts + Parts<3>{{
                                                  {"颜色", "color", S::Field, 8},
                                                  {"字体", "face", S::Field, 9},
                                                  {"大小", "size", S::Field, 10},
                                              }};

constexpr auto kTableParts = kPlaceParts + Parts<11>{{
                                               {"行高", "行高", S::RowHeight},
                                               {"列宽", "列宽", S::ColumnWidth},
                                               {"行数", "行数", S::RowCount},
                                               {"列数", "列数", S::ColumnCount},
                                               {"边框", "border", S::Field, 11},
                                               {"间距", "cellspacing", S::Field, 12},
                                               {"距离", "framespacing", S::Field, 13},
                                               {"边框颜色", "bordercolor", S::Field, 14},
                                               {"左上颜色", "bordercolorlight", S::Field, 15},
                                               {"右下颜色", "bordercolordark", S::Field, 16},
                                               {"背景颜色", "bgcolor", S::Field, 17},
                                           }};

// A reader takes the first part and these (the parts read of each kind),
// except the edit box's content part, which is never read back.
static_assert(kLabelParts.size() + 1 == 10 && kEditBoxParts.size() == 10 && kChoiceParts.size() + 1 == 8 &&
              kMediaPlayerParts.size() + 1 == 14 && kTableParts.size() + 1 == 17);

std::span<const PartRule> partsOf(ComponentKind kind) {
    switch (kind) {
        case ComponentKind::Label: return kLabelParts;
        case ComponentKind::Button: return kButtonParts;
        case ComponentKind::EditBox: return kEditBoxParts;
        case ComponentKind::PictureBox: return kPictureBoxParts;
        case ComponentKind::Table: return kTableParts;
        case ComponentKind::RadioButton:
        case ComponentKind::CheckBox: return kChoiceParts;
        case ComponentKind::ComboBox: return kComboBoxParts;
        case ComponentKind::MediaPlayer: return kMediaPlayerParts;
        case ComponentKind::TextBox: return kTextBoxParts;
    }
    return {};
}

// A line break inside the content would start a line of its own in the
// layout text, which a reader could take for a component of another kind.
// The content travels whole in the contents file; this part is never read.
std::string withoutLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n') out.push_back(c);
    return out;
}

std::string partText(const PartRule& rule, const Component& c, const ComponentRecord* record) {
    switch (rule.source) {
        case S::Handle: return std::to_string(c.handle);
        case S::Left: return std::to_string(c.left);
        case S::Top: return std::to_string(c.top);
        case S::Width: return std::to_string(c.width);
        case S::Height: return std::to_string(c.height);
        case S::Caption: return c.caption;
        case S::Visible: return std::string(truthText(c.visible));
        case S::Field: return record ? std::string(record->field(rule.field)) : std::string();
        case S::RowHeight: return std::to_string(c.rowHeight);
        case S::ColumnWidth: return std::to_string(c.columnWidth);
        case S::RowCount: return std::to_string(c.rowCount);
        case S::ColumnCount: return std::to_string(c.columnCount);
        case S::ContentOneLine: return withoutLineBreaks(c.content);
    }
    return {};
}

std::string firstPart(const Component& c) {
    return c.kind == ComponentKind::Table ? tableElementId(c.tag) : c.key();
}


// Record lookup for a whole kind at once: the first record in list order
// for each key, so a page of many components is read in linear time.
class RecordLookup {
public:
    RecordLookup(const PageModel& model, ComponentKind kind) : records_(model.records(kind)) {
        for (size_t i = 0; i < records_.size(); ++i) firstIndex_.try_emplace(records_[i].key(), i);
    }

    const ComponentRecord* find(const Component& c) const {
        size_t best = records_.size();
        auto consider = [&](std::string_view key) {
            auto it = firstIndex_.find(key);
            if (it != firstIndex_.end() && it->second < best) best = it->second;
        };
        consider(c.key());
        consider(c.tag);
        if (c.kind == ComponentKind::Table) consider(tableElementId(c.tag));
        return best < records_.size() ? &records_[best] : nullptr;
    }

private:
    const std::vector<ComponentRecord>& records_;
    std::unordered_map<std::string_view, size_t> firstIndex_;
};

}  // namespace

void appendPart(std::string& line, std::string_view key, std::string_view value) {
    line += kPartSeparator;
    line += ' ';
    line += key;
    line += '=';
    line += value;
}

std::string_view modeKey(std::string_view chinese, std::string_view english, Mode mode) {
    return mode == Mode::Chinese ? chinese : english;
}

std::vector<std::string> buildComponentLines(const PageModel& model, ComponentKind kind, Mode mode) {
    std::vector<std::string> lines;
    const RecordLookup lookup(model, kind);
    const auto rules = partsOf(kind);
    for (const Component& c : model.components(kind)) {
        const ComponentRecord* record = lookup.find(c);
        std::string line = firstPart(c);
        for (const PartRule& rule : rules)
            appendPart(line, modeKey(rule.chineseKey, rule.englishKey, mode), partText(rule, c, record));
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string_view> splitParts(std::string_view line) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t sep = line.find(kPartSeparator, start);
        if (sep == std::string_view::npos) {
            parts.push_back(line.substr(start));
            return parts;
        }
        parts.push_back(line.substr(start, sep - start));
        start = sep + kPartSeparator.size();
    }
}

std::string_view partValue(std::string_view part) {
    size_t eq = part.find('=');
    return eq == std::string_view::npos ? part : part.substr(eq + 1);
}

}  // namespace qingwu
