#include "model/component_record.h"

#include <algorithm>

namespace qingwu {

std::string_view ComponentRecord::field(int n) const {
    if (n < 1) return {};
    std::string_view rest = text;
    for (int i = 1; i < n; ++i) {
        size_t bar = rest.find(kRecordSeparator);
        if (bar == std::string_view::npos) return {};
        rest.remove_prefix(bar + 1);
    }
    return rest.substr(0, rest.find(kRecordSeparator));
}

int ComponentRecord::fieldCount() const {
    if (text.empty()) return 0;
    int count = 1;
    for (char c : text) count += c == kRecordSeparator;
    return count;
}

namespace {

template <typename Fields>
ComponentRecord joinFields(const Fields& fields) {
    ComponentRecord record;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) record.text += kRecordSeparator;
        record.text += fields[i];
    }
    return record;
}

}  // namespace

ComponentRecord ComponentRecord::fromFields(const std::vector<std::string_view>& fields) { return joinFields(fields); }
ComponentRecord ComponentRecord::fromFields(const std::vector<std::string>& fields) { return joinFields(fields); }

std::string_view colourTextOf(std::string_view value) {
    size_t n = std::min<size_t>(7, value.size());
    while (n > 0 && n < value.size() && (static_cast<unsigned char>(value[n]) & 0xC0) == 0x80) --n;
    return value.substr(0, n);
}

ComponentRecord defaultRecord(const Component& c, std::string_view inputMode) {
    const std::string key = c.key();
    const std::string handle = std::to_string(c.handle);
    const std::string left = std::to_string(c.left), top = std::to_string(c.top);
    const std::string width = std::to_string(c.width), height = std::to_string(c.height);
    const std::string_view visible = truthText(c.visible);
    const std::string_view word = kindInfo(c.kind).word;
    const std::string black = "#000000";

    std::vector<std::string_view> f = {key, handle};
    auto add = [&f](std::initializer_list<std::string_view> more) { f.insert(f.end(), more); };
    switch (c.kind) {
        case ComponentKind::Label:
            add({word, left, top, width, height, c.caption, visible, kUnsetAddress});
            break;
        case ComponentKind::Button:
            add({word, left, top, width, height, c.caption, visible, "普通按钮"});
            break;
        case ComponentKind::EditBox:
            add({left, top, width, height, visible, inputMode, "1", "10"});
            break;
        case ComponentKind::PictureBox:
            add({left, top, width, height, visible, kUnsetAddress, kUnsetAddress, kUnsetAddress});
            break;
        case ComponentKind::Table: {
            const std::string rowHeight = std::to_string(c.rowHeight), columnWidth = std::to_string(c.columnWidth);
            const std::string rows = std::to_string(c.rowCount), columns = std::to_string(c.columnCount);
            add({left, top, width, height, rowHeight, columnWidth, rows, columns, "1", "1", "1", black, black, black,
                 black});
            return ComponentRecord::fromFields(f);  // the texts above live only in this block
        }
        case ComponentKind::RadioButton:
        case ComponentKind::CheckBox:
            add({left, top, width, height, c.caption, visible});
            break;
        case ComponentKind::ComboBox:
            add({left, top, width, height, visible, "项目1"});
            break;
        case ComponentKind::MediaPlayer:
            add({left, top, width, height, visible, "媒体地址", "1", "20", "正常面板", kTrue, kFalse, kFalse});
            break;
        case ComponentKind::TextBox:
            add({left, top, width, height, visible, black, "默认", "默认"});
            break;
    }
    return ComponentRecord::fromFields(f);
}

}  // namespace qingwu
