#pragma once
// The component lines of a page: one line per component, parts joined by
// "$kvotrep&", every part after the first a blank, a key, "=" and the value.
// The project's layout text is made of them; the page code generator reads
// the same values (propertyText) straight from the model, so a saved project
// and a generated page always agree.

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/page_model.h"
#include "model/property_table.h"

namespace qingwu {

inline constexpr std::string_view kPartSeparator = "$kvotrep&";

// The records of one kind as its components find them: the first record in
// list order for each key, so a page of many components is read in linear
// time. Lives no longer than the model it reads.
class KindRecords {
public:
    KindRecords(const PageModel& model, ComponentKind kind);
    const ComponentRecord* find(const Component& c) const;

private:
    const std::vector<ComponentRecord>& records_;
    std::unordered_map<std::string_view, size_t> firstIndex_;
};

// The value a property's part holds for a component: the component's own
// value where it has one, the record's where only the record keeps it
// (empty without a record). The page code generator reads it directly, so a
// value is never cut out of a line it was joined into.
std::string propertyText(const PropertyRule& rule, const Component& c, const ComponentRecord* record);

// The kind's component lines with the keys of `mode`, in list order,
// without line ends. Record-derived values come from the record findRecord
// gives; a component without one reads as empty values there.
std::vector<std::string> buildComponentLines(const PageModel& model, ComponentKind kind, Mode mode);

// The part key for a value that changes its key with the mode: "左边" or
// "left". The generator uses the same names in its style and size texts.
std::string_view modeKey(std::string_view chinese, std::string_view english, Mode mode);

// Appends a part: the separator, a blank, the key, "=" and the value.
void appendPart(std::string& line, std::string_view key, std::string_view value);

// The parts of a line, cut at every "$kvotrep&".
std::vector<std::string_view> splitParts(std::string_view line);

// The value of a part: its text after the first "=", or the whole part.
std::string_view partValue(std::string_view part);

// A component's phone place and styles travel in two parts after all the
// parts a reader takes by position (a reader takes only those and ignores
// the rest): " 手机布局=left,top,width,height,hidden,refined" (hidden and
// refined 1 or 0) and " 样式=" the declarations of its style
// (model/component_style.h) as an English page writes them. Each is written
// only when there is something to keep, so the line of a component without
// them is the line it always was.
inline constexpr std::string_view kPhonePartKey = "手机布局";
inline constexpr std::string_view kStylePartKey = "样式";

// The phone place as its part keeps it; empty when not placed. Reading
// takes a text of six whole numbers (place and size kept in range); anything
// else leaves the component without a phone place.
std::string phoneStorageText(const PhonePlace& place);
PhonePlace readPhoneStorage(std::string_view text);

// Sets the component's phone place and styles from the parts of its line
// after those read by position, by key; parts of other keys are ignored.
void readExtraParts(Component& component, std::span<const std::string_view> parts);

}  // namespace qingwu
