// Property edits on the model: rows applied to a component, the rebuilt
// record of every kind, refused values and numbers, combo box items.

#include <gtest/gtest.h>

#include "model/page_model.h"
#include "model/record_rebuild.h"

namespace qingwu {
namespace {

using K = ComponentKind;

// Row n of a view is values[n] once the empty heading row is put in front, so callers list rows
// from the name onward: rowsOf({"表格1", "5"}) gives {"", "表格1", "5"}, with row 1 the name and row 2
// the left edge.
ViewRows rowsOf(std::vector<std::string> values) {
    values.insert(values.begin(), "");  // the heading row
    return ViewRows{std::move(values)};
}

// Every kind: the record after an edit, field by field after the handle, and
// it is the one findRecord gives, in front of the list.
TEST(RebuildRecord, EveryKindKeepsItsLayoutAndIsFoundFirst) {
    // The overlays of each view by the row they lie over; colours are laid
    // out 0xBBGGRR.
    auto texts = [](std::map<int, std::string> t) { return OverlayValues{std::move(t), {}}; };
    // Rows are listed from the name row; afterHandle is the expected record text after the key and
    // the handle; overlays hold what the view shows over a row, texts in the first map and colour
    // values in the second.
    struct Case {
        K kind;
        std::vector<std::string> rows;
        std::string afterHandle;
        OverlayValues overlays = {};
    };
    // Worked example: the text box's row 7 reads #0000FF and its colour overlay is 0xFF0000, so
    // field 7 becomes the text followed by 16711680 in decimal. An empty label address row comes
    // out as XXX, and an empty button type row takes the overlay's 提交按钮.
    const Case cases[] = {
        {K::Label, {"标签", "1", "2", "30", "40", "新标题", "真", ""}, "标签|1|2|30|40|新标题|真|XXX"},
        {K::Button, {"按钮", "1", "2", "30", "40", "确认", "真", ""}, "按钮|1|2|30|40|确认|真|提交按钮", texts({{8, "提交按钮"}})},
        {K::EditBox, {"编辑框1", "1", "2", "30", "40", "真", "密码方式", "3", "20"}, "1|2|30|40|真|密码方式|3|20", texts({{7, "密码方式"}})},
        {K::PictureBox, {"图片框1", "1", "2", "30", "40", "真", "一张图", "/a/b.png", ""},
         "1|2|30|40|真|一张图|/a/b.png|XXX"},
        {K::RadioButton, {"单选框", "1", "2", "30", "40", "男", "真"}, "1|2|30|40|男|真"},
        {K::CheckBox, {"选择框", "1", "2", "30", "40", "同意", "真"}, "1|2|30|40|同意|真"},
        {K::ComboBox, {"组合框1", "1", "2", "30", "40", "真", "甲,乙"}, "1|2|30|40|真|甲,乙"},
        {K::MediaPlayer, {"播放器1", "1", "2", "30", "40", "真", "/m.avi", "5", "60", "", "", "", ""},
         "1|2|30|40|真|/m.avi|5|60|较小面板|假|真|真",
         texts({{10, "较小面板"}, {11, "假"}, {12, "真"}, {13, "真"}})},
        {K::TextBox, {"文本框1", "1", "2", "30", "40", "真", "#0000FF", "", ""}, "1|2|30|40|真|#0000FF16711680|楷体|5",
         {{{8, "楷体"}, {9, "5"}}, {{7, 0xFF0000}}}},
        {K::Table,
         {"表格1", "1", "2", "30", "40", "20", "70", "5", "2", "0", "2", "3", "#FF0000", "#000000", "#000000",
          "#FFFFFF"},
         "1|2|30|40|20|70|5|2|0|2|3|#FF0000255|#0000000|#0000000|#FFFFFF16777215",
         {{}, {{13, 255}, {14, 0}, {15, 0}, {16, 0xFFFFFF}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(kindInfo(c.kind).word));
        PageModel model;
        // Placing one of the kind first makes the edited component the second record, so the
        // front() check below shows that the replaced record was moved ahead.
        model.placeComponent(c.kind, 9, 9, 9, 9);
        const ControlRef ref = model.placeComponent(c.kind, 9, 9, 9, 9);
        Component& component = *model.component(ref);
        const ViewRows rows = rowsOf(c.rows);
        applyRows(component, rows);
        const ComponentRecord record = rebuildRecord(component, rows, c.overlays);
        EXPECT_EQ(record.text, component.key() + "|" + std::to_string(ref) + "|" + c.afterHandle);
        model.replaceRecord(c.kind, ref, record);
        ASSERT_NE(model.findRecord(c.kind, ref), nullptr);
        EXPECT_EQ(model.findRecord(c.kind, ref)->text, record.text);
        EXPECT_EQ(model.records(c.kind).front().text, record.text);
        EXPECT_EQ(model.records(c.kind).size(), 2u);  // replaced, not added
    }
}

TEST(ApplyRows, TableTakesItsSizesAndCountsCaptionKindsTheirCaption) {
    Component table;
    table.kind = K::Table;
    // Rows 2 to 5 give left, top, width and height; rows 6 to 9 give row height, column width, row
    // count and column count.
    applyRows(table, rowsOf({"表格1", "5", "6", "200", "90", "22", "80", "5", "4"}));
    EXPECT_EQ((std::array{table.left, table.top, table.width, table.height}), (std::array{5, 6, 200, 90}));
    EXPECT_EQ((std::array{table.rowHeight, table.columnWidth, table.rowCount, table.columnCount}),
              (std::array{22, 80, 5, 4}));

    Component box;
    box.kind = K::EditBox;
    box.caption = "不变";
    applyRows(box, rowsOf({"编辑框1", "1", "2", "3", "4", "新的"}));
    EXPECT_EQ(box.caption, "不变");  // row 6 of an edit box is its visibility, never a caption
}

TEST(ApplyRows, SizesNeverVanishAndTableCountsStayBounded) {
    Component button;
    button.kind = K::Button;
    // A width of 0 and a height of -5 are both raised to kMinimumComponentSize; below, a row count
    // of 99999999 is cut to kMaxTableRows and a column count of -3 is raised to 0.
    applyRows(button, rowsOf({"按钮", "1", "2", "0", "-5", "按钮1"}));
    EXPECT_EQ(button.width, kMinimumComponentSize);
    EXPECT_EQ(button.height, kMinimumComponentSize);

    Component table;
    table.kind = K::Table;
    applyRows(table, rowsOf({"表格1", "5", "6", "200", "90", "22", "80", "99999999", "-3"}));
    EXPECT_EQ(table.rowCount, kMaxTableRows);
    EXPECT_EQ(table.columnCount, 0);
}

// Only an optional sign and ASCII digits, with spaces around them, are read; an inner space, a
// lone sign and full-width digits all give no value.
TEST(EditRules, NumbersAreWholeNumbersOnly) {
    EXPECT_EQ(readNumber("120"), 120);
    EXPECT_EQ(readNumber(" -5 "), -5);
    EXPECT_EQ(readNumber("+7"), 7);
    for (const char* bad : {"", " ", "12a", "abc", "1 2", "-", "１２"}) {
        EXPECT_FALSE(readNumber(bad).has_value()) << bad;
    }
}

// The piece returned is the first that would split a record; for CRLF that is the carriage return,
// and $kvotrep without its trailing & passes.
TEST(EditRules, ValuesThatWouldSplitARecordAreFound) {
    EXPECT_EQ(recordBreaker("a|b"), "|");
    EXPECT_EQ(recordBreaker("x$kvotrep&y"), "$kvotrep&");
    EXPECT_EQ(recordBreaker("一\r\n二"), "\r");
    EXPECT_EQ(recordBreaker("一\n二"), "\n");
    EXPECT_EQ(recordBreaker("億 $kvotrep 正常"), "");
}

// Row 1, the name, is read-only for the window and for every kind; other rows depend on the view,
// as row 6 is editable for a label but not for a combo box.
TEST(EditRules, NameRowIsReadOnlyInEveryViewAndUnappliedRowsToo) {
    EXPECT_TRUE(isReadOnlyRow(kWindowView, 1));
    for (K kind : allKinds()) EXPECT_TRUE(isReadOnlyRow(kind, 1)) << kindInfo(kind).word;
    EXPECT_TRUE(isReadOnlyRow(kWindowView, 10));
    EXPECT_TRUE(isReadOnlyRow(K::Label, 7));
    EXPECT_TRUE(isReadOnlyRow(K::ComboBox, 6));
    EXPECT_FALSE(isReadOnlyRow(K::Label, 6));
    EXPECT_FALSE(isReadOnlyRow(K::Table, 16));
}

// The six hex digits are read as red, green and blue and packed as 0xBBGGRR, so #0f0a05 gives
// 0x050A0F; four digits or a non-hex letter give no value.
TEST(ColourOfText, ReadsRedGreenBlueIntoTheColourValue) {
    EXPECT_EQ(colourOfText("#FF0000"), 255u);
    EXPECT_EQ(colourOfText("#0f0a05"), 0x050A0Fu);
    EXPECT_FALSE(colourOfText("#FF00").has_value());
    EXPECT_FALSE(colourOfText("#GG0000").has_value());
}

// Items are trimmed and blank ones dropped before they are joined with commas; splitting an empty
// string gives no items, and a text without a comma gives one item.
TEST(ComboItems, OneItemPerPieceBlanksLeftOut) {
    EXPECT_EQ(joinComboItems({"北京", "", "  上海 ", "广州"}), "北京,上海,广州");
    EXPECT_EQ(comboItems("北京,上海,广州"), (std::vector<std::string>{"北京", "上海", "广州"}));
    EXPECT_TRUE(comboItems("").empty());
    EXPECT_EQ(comboItems("项目1"), (std::vector<std::string>{"项目1"}));
}

}  // namespace
}  // namespace qingwu
