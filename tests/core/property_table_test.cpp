// The property table: the data file is read whole, each kind's properties
// make a record and a grid without gaps, and the values placed, applied and
// loaded go through the same rules.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "model/component_record.h"
#include "model/page_model.h"
#include "model/property_table.h"
#include "model/record_rebuild.h"

namespace qingwu {
namespace {

using K = ComponentKind;

std::vector<ViewKind> everyView() {
    std::vector<ViewKind> views = {kWindowView};
    for (K kind : allKinds()) views.emplace_back(kind);
    return views;
}

// A mistyped line (a misspelt type, a missing column) would silently drop a
// property; every line that is not a comment must come through.
TEST(PropertyTable, EveryLineOfTheDataFileIsRead) {
    std::ifstream file(std::string(QINGWU_TEST_DATA_DIR) + "/../data/keywords/component_properties.txt");
    ASSERT_TRUE(file);
    size_t lines = 0;
    for (std::string line; std::getline(file, line);) lines += !line.empty() && line.front() != '#';
    size_t read = 0;
    for (const ViewKind& view : everyView()) read += propertiesOf(view).size();
    EXPECT_EQ(read, lines);
}

// The record keeps key and handle in fields 1 and 2 and then one field per
// property without a gap; the grid has the name in row 1, place and size in
// rows 2 to 5, and no row twice; every overlay belongs to one property.
TEST(PropertyTable, RecordsAndGridsHaveNoGaps) {
    std::set<std::string_view> overlays;
    for (const ViewKind& view : everyView()) {
        SCOPED_TRACE(view ? std::string(kindInfo(*view).word) : "窗口");
        std::set<int> rows;
        int nextField = 3;
        for (const PropertyRule& rule : propertiesOf(view)) {
            if (rule.row > 0) {
                EXPECT_TRUE(rows.insert(rule.row).second) << rule.name;
            }
            if (rule.field > 0) {
                EXPECT_EQ(rule.field, nextField++) << rule.name;
            }
            if (!rule.overlay.empty()) {
                EXPECT_TRUE(overlays.insert(rule.overlay).second) << rule.overlay;
            }
            if (rule.type == ValueType::Choice) {
                EXPECT_NE(std::find(rule.choices.begin(), rule.choices.end(), rule.placed), rule.choices.end())
                    << rule.name << " starts at a value it does not offer";
            }
        }
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(*rows.begin(), 1);
        EXPECT_EQ(*rows.rbegin(), static_cast<int>(rows.size()));
        EXPECT_EQ(propertyAtRow(view, 1)->type, ValueType::Name);
        const Live place[] = {Live::Left, Live::Top, Live::Width, Live::Height};
        for (int row = 2; row <= 5; ++row) EXPECT_EQ(propertyAtRow(view, row)->live, place[row - 2]);
    }
    EXPECT_EQ(overlays.size(), 20u);  // one for each overlay editor of the grid
}

// What a reader takes from a line is the record's length.
TEST(PropertyTable, RecordLengthOfEachKind) {
    const std::pair<K, int> lengths[] = {{K::Label, 10},      {K::Button, 10},   {K::EditBox, 10},
                                         {K::PictureBox, 10}, {K::Table, 17},    {K::RadioButton, 8},
                                         {K::CheckBox, 8},    {K::ComboBox, 8},  {K::MediaPlayer, 14},
                                         {K::TextBox, 10}};
    for (const auto& [kind, length] : lengths) {
        EXPECT_EQ(recordFieldCount(kind), length) << kindInfo(kind).word;
        PageModel model;
        const ControlRef ref = model.placeComponent(kind, 1, 2, 30, 40);
        EXPECT_EQ(model.findRecord(kind, ref)->fieldCount(), length) << kindInfo(kind).word;
    }
}

// Sizes never fall below the smallest a component may have and counts stay
// inside what a table may hold, whichever way the value comes in; text that
// is no number reads as 0.
TEST(PropertyTable, LiveValuesKeepTheirRange) {
    struct Case {
        K kind;
        int row;
        const char* text;
        int Component::*member;
        int expected;
    };
    const Case cases[] = {
        {K::Label, 4, "0", &Component::width, kMinimumComponentSize},
        {K::Label, 5, "-40", &Component::height, kMinimumComponentSize},
        {K::Button, 2, "999999", &Component::left, kFarthestPlace},
        {K::Button, 3, "-999999", &Component::top, -kFarthestPlace},
        {K::Table, 8, "5000", &Component::rowCount, kMaxTableRows},
        {K::Table, 9, "-3", &Component::columnCount, 0},
        {K::Table, 6, "abc", &Component::rowHeight, 0},
        {K::EditBox, 4, "120", &Component::width, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(kindInfo(c.kind).word) + " row " + std::to_string(c.row));
        Component component = componentWithDefaults(c.kind, "1");
        setLive(component, *propertyAtRow(c.kind, c.row), c.text);
        EXPECT_EQ(component.*c.member, c.expected);
    }
}

// A new component takes its caption and a table its sizes from the table.
TEST(PropertyTable, NewComponentsTakeTheirDefaults) {
    const Component button = componentWithDefaults(K::Button, "4");
    EXPECT_EQ(button.caption, "按钮4");
    const Component table = componentWithDefaults(K::Table, "1");
    EXPECT_EQ((std::array{table.rowHeight, table.columnWidth, table.rowCount, table.columnCount}),
              (std::array{18, 64, 3, 3}));
    EXPECT_TRUE(componentWithDefaults(K::EditBox, "1").caption.empty());
    // Read-only rows are the ones no edit applies: name, visible, choosers.
    EXPECT_TRUE(isReadOnlyRow(K::Button, 8));
    EXPECT_TRUE(isReadOnlyRow(K::EditBox, 7));
    EXPECT_FALSE(isReadOnlyRow(K::TextBox, 7));  // a colour may be typed
    EXPECT_FALSE(isReadOnlyRow(kWindowView, 9));
    EXPECT_TRUE(isReadOnlyRow(K::Label, 99));  // no such row
}

}  // namespace
}  // namespace qingwu
