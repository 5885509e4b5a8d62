/*
 * Reads fields out of a record's joined text by scanning for separators on each call, with no
 * cached split. It also joins field lists back into text and builds the record a newly placed
 * component starts with.
 */
#include "model/component_record.h"

#include <algorithm>

#include "model/property_table.h"

namespace qingwu {

// Skips n - 1 separators: in "a|b|c", field(2) is "b", while field(4) and field(0) are empty.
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

// Counts separators plus one, but empty text counts as zero fields.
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
    // Starts at seven bytes and steps back while the byte at the cut is a UTF-8 continuation byte
    // (10xxxxxx), so a multibyte character is never split.
    size_t n = std::min<size_t>(7, value.size());
    while (n > 0 && n < value.size() && (static_cast<unsigned char>(value[n]) & 0xC0) == 0x80) --n;
    return value.substr(0, n);
}

// Field values come from the component for live rules; a placed text of "@mode" takes inputMode;
// any other rule takes its placed text as written.
ComponentRecord defaultRecord(const Component& c, std::string_view inputMode) {
    std::vector<std::string> f = {c.key(), std::to_string(c.handle)};
    for (const PropertyRule& rule : propertiesOf(c.kind)) {
        if (!rule.inRecord()) continue;
        if (rule.live != Live::None) f.push_back(liveText(c, rule.live));
        else if (rule.placed == "@mode") f.emplace_back(inputMode);
        else f.emplace_back(rule.placed);
    }
    return ComponentRecord::fromFields(f);
}

}  // namespace qingwu
