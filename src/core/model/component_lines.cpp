#include "model/component_lines.h"

#include <algorithm>
#include <array>
#include <span>
#include <unordered_map>

#include "model/component_style.h"
#include "model/property_table.h"
#include "model/record_rebuild.h"
#include "text/text.h"

namespace qingwu {

namespace {

constexpr std::string_view kHandleKey = "句柄";

std::string withoutLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n') out.push_back(c);
    return out;
}

// Nor may it hold the separator: what followed it would read as parts of
// their own, a phone place or styles the component never had.
std::string withoutSeparators(std::string text) {
    for (size_t at; (at = text.find(kPartSeparator)) != std::string::npos;) text.erase(at, kPartSeparator.size());
    return text;
}

std::string firstPart(const Component& c) {
    return elementId(c.kind, c.tag);
}

}  // namespace

KindRecords::KindRecords(const PageModel& model, ComponentKind kind) : records_(model.records(kind)) {
    for (size_t i = 0; i < records_.size(); ++i) firstIndex_.try_emplace(records_[i].key(), i);
}

const ComponentRecord* KindRecords::find(const Component& c) const {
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

// A line part is one line of the layout text: a line break inside the
// content would start a line of its own there, which a reader could take
// for a component of another kind. The content travels whole in the
// contents file; this part is never read.
std::string propertyText(const PropertyRule& rule, const Component& c, const ComponentRecord* record) {
    if (rule.live == Live::Content) return withoutSeparators(withoutLineBreaks(c.content));
    if (rule.live != Live::None && rule.type != ValueType::Name) return liveText(c, rule.live);
    return record ? std::string(record->field(rule.field)) : std::string();
}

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

namespace {

std::string lineOf(const Component& c, const ComponentRecord* record, Mode mode) {
    std::string line = firstPart(c);
    appendPart(line, kHandleKey, std::to_string(c.handle));
    for (const PropertyRule& rule : propertiesOf(c.kind)) {
        if (rule.inLine()) appendPart(line, modeKey(rule.chineseKey, rule.englishKey, mode), propertyText(rule, c, record));
    }
    // After every part a reader takes by position, and only when there is
    // something to keep, so a page without them writes the line it always did.
    if (c.phone.placed) appendPart(line, kPhonePartKey, phoneStorageText(c.phone));
    if (!c.styles.empty()) appendPart(line, kStylePartKey, styleStorageText(c));
    return line;
}

}  // namespace

std::vector<std::string> buildComponentLines(const PageModel& model, ComponentKind kind, Mode mode) {
    std::vector<std::string> lines;
    const KindRecords lookup(model, kind);
    for (const Component& c : model.components(kind)) lines.push_back(lineOf(c, lookup.find(c), mode));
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

std::string phoneStorageText(const PhonePlace& p) {
    if (!p.placed) return {};
    return std::to_string(p.left) + ',' + std::to_string(p.top) + ',' + std::to_string(p.width) + ',' +
           std::to_string(p.height) + ',' + (p.hidden ? '1' : '0') + ',' + (p.refined ? '1' : '0');
}

PhonePlace readPhoneStorage(std::string_view text) {
    std::vector<std::int32_t> numbers;
    for (;;) {
        const size_t comma = text.find(',');
        const auto number = readNumber(text.substr(0, comma));
        if (!number) return {};
        numbers.push_back(*number);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (numbers.size() != 6) return {};
    PhonePlace p;
    p.placed = true;
    p.left = std::clamp(numbers[0], -kFarthestPlace, kFarthestPlace);
    p.top = std::clamp(numbers[1], -kFarthestPlace, kFarthestPlace);
    p.width = std::clamp(numbers[2], kMinimumComponentSize, kFarthestPlace);
    p.height = std::clamp(numbers[3], kMinimumComponentSize, kFarthestPlace);
    p.hidden = numbers[4] != 0;
    p.refined = numbers[5] != 0;
    return p;
}

namespace {

std::string_view partKey(std::string_view part) {
    const size_t eq = part.find('=');
    return eq == std::string_view::npos ? std::string_view() : trimSpaces(part.substr(0, eq));
}

}  // namespace

void readExtraParts(Component& c, std::span<const std::string_view> parts) {
    // The last of each key counts: a value before it (an edit box's content
    // holding the separator) cannot stand in for it.
    std::string_view phone, styles;
    for (std::string_view part : parts) {
        const std::string_view key = partKey(part);
        if (key == kPhonePartKey) phone = partValue(part);
        else if (key == kStylePartKey) styles = partValue(part);
    }
    c.phone = readPhoneStorage(phone);
    c.styles.clear();
    readStyleStorage(c, styles);
}

std::string_view partValue(std::string_view part) {
    size_t eq = part.find('=');
    return eq == std::string_view::npos ? part : part.substr(eq + 1);
}

}  // namespace qingwu
