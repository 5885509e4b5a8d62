// The page model: numbering, record keys and lookups, removal, counters.

#include <gtest/gtest.h>

#include "model/page_model.h"

namespace qingwu {
namespace {

using K = ComponentKind;

TEST(PageModel, PlacingALabelGivesTagCaptionKeyAndTheTenFieldRecord) {
    PageModel model;
    ControlRef ref = model.placeComponent(K::Label, 10, 20, 80, 25);
    const Component* label = model.component(ref);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->tag, "1");
    EXPECT_EQ(label->caption, "标签1");
    EXPECT_EQ(label->key(), "标签1");
    EXPECT_EQ(model.current(K::Label), ref);
    const ComponentRecord* record = model.findRecord(K::Label, ref);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->text, "标签1|" + std::to_string(ref) + "|标签|10|20|80|25|标签1|真|XXX");
    EXPECT_EQ(record->fieldCount(), 10);
}

// The default record of every kind: field order, defaults, "真"/"假", "XXX".
TEST(PageModel, DefaultRecordsOfEveryKind) {
    struct Case {
        K kind;
        std::string afterHandle;
    };
    const Case cases[] = {
        {K::Label, "标签|1|2|3|4|标签1|真|XXX"},
        {K::Button, "按钮|1|2|3|4|按钮1|真|普通按钮"},
        {K::EditBox, "1|2|3|4|真|单行输入|1|10"},
        {K::PictureBox, "1|2|3|4|真|XXX|XXX|XXX"},
        {K::Table, "1|2|3|4|18|64|3|3|1|1|1|#000000|#000000|#000000|#000000"},
        {K::RadioButton, "1|2|3|4|单选框1|真"},
        {K::CheckBox, "1|2|3|4|选择框1|真"},
        {K::ComboBox, "1|2|3|4|真|项目1"},
        {K::MediaPlayer, "1|2|3|4|真|媒体地址|1|20|正常面板|真|假|假"},
        {K::TextBox, "1|2|3|4|真|#000000|默认|默认"},
    };
    for (const Case& c : cases) {
        PageModel model;
        ControlRef ref = model.placeComponent(c.kind, 1, 2, 3, 4);
        const ComponentRecord* record = model.findRecord(c.kind, ref);
        ASSERT_NE(record, nullptr) << kindInfo(c.kind).word;
        const std::string key = std::string(kindInfo(c.kind).word) + "1";
        EXPECT_EQ(record->text, key + "|" + std::to_string(ref) + "|" + c.afterHandle) << key;
    }
}

TEST(PageModel, NumbersAreNotReusedAfterADeletion) {
    PageModel model;
    ControlRef first = model.placeComponent(K::Label, 0, 0, 10, 10);
    model.removeComponent(K::Label, first);
    ControlRef second = model.placeComponent(K::Label, 0, 0, 10, 10);
    EXPECT_EQ(model.component(second)->tag, "2");
    EXPECT_EQ(model.component(first), nullptr);
    EXPECT_EQ(model.components(K::Label).size(), 1u);
    // Each kind counts on its own.
    EXPECT_EQ(model.component(model.placeComponent(K::Button, 0, 0, 1, 1))->tag, "1");
}

TEST(PageModel, FindRecordMatchesTheWholeKeyOnly) {
    PageModel model;
    ControlRef one = model.placeComponent(K::Label, 0, 0, 1, 1);
    for (int i = 2; i <= 10; ++i) model.placeComponent(K::Label, 0, 0, 1, 1);
    ControlRef ten = model.components(K::Label).back().handle;
    // Label 10's record is moved to the front, and another record carries
    // 标签1 in its name and caption fields; neither may be taken for label 1.
    model.replaceRecord(K::Label, ten, ComponentRecord{"标签10|0|标签1|0|0|1|1|标签1|真|XXX"});
    EXPECT_EQ(model.findRecord(K::Label, one)->key(), "标签1");
    EXPECT_EQ(model.findRecord(K::Label, ten)->key(), "标签10");
    EXPECT_EQ(model.findRecord(K::Label, ten)->field(3), "标签1");
    // A label read from a project carries its bare tag as the key.
    model.replaceRecord(K::Label, one, ComponentRecord{"1|0|标签|0|0|1|1|首页|真|XXX"});
    EXPECT_EQ(model.findRecord(K::Label, one)->field(8), "首页");
    EXPECT_EQ(model.records(K::Label).size(), 10u);
    // A kind that does not match the component finds nothing.
    EXPECT_EQ(model.findRecord(K::Button, one), nullptr);
}

TEST(PageModel, EditedRecordMovesToTheFrontAndSurvivesDeletingAnother) {
    PageModel model;
    ControlRef a = model.placeComponent(K::Button, 0, 0, 1, 1);
    model.placeComponent(K::Button, 0, 0, 1, 1);
    ControlRef c = model.placeComponent(K::Button, 0, 0, 1, 1);
    model.replaceRecord(K::Button, c, ComponentRecord{"按钮3|0|按钮|0|0|1|1|确定|真|提交按钮"});
    EXPECT_EQ(model.records(K::Button).front().key(), "按钮3");
    model.removeComponent(K::Button, a);
    ASSERT_NE(model.findRecord(K::Button, c), nullptr);
    EXPECT_EQ(model.findRecord(K::Button, c)->field(10), "提交按钮");
    EXPECT_EQ(model.records(K::Button).size(), 2u);
    for (const ComponentRecord& r : model.records(K::Button)) EXPECT_NE(r.key(), "按钮1");
}

TEST(PageModel, TablesAreFoundByTheirLayoutKeyToo) {
    PageModel model;
    ControlRef t = model.placeComponent(K::Table, 0, 0, 1, 1);
    model.clearRecords();
    model.replaceRecord(K::Table, t, ComponentRecord{"高级表格1|0|0|0|1|1|18|64|3|3|2|1|1|#000000|#000000|#000000|#000000"});
    ASSERT_NE(model.findRecord(K::Table, t), nullptr);
    EXPECT_EQ(model.findRecord(K::Table, t)->field(11), "2");
}

TEST(PageModel, ClearingKeepsRecordsAndCountersRestoreFromTags) {
    PageModel model;
    model.placeComponent(K::Button, 0, 0, 1, 1);
    model.placeComponent(K::Button, 0, 0, 1, 1);
    model.clearComponents();
    EXPECT_EQ(model.componentCount(), 0u);
    EXPECT_EQ(model.records(K::Button).size(), 2u);
    EXPECT_EQ(model.current(K::Button), kNoControl);

    const std::int32_t tags[] = {1, 7, 2};
    model.restoreCounter(K::Label, tags);
    EXPECT_EQ(model.nextNumber(K::Label), 8);
    model.restoreCounter(K::Button, {});
    EXPECT_EQ(model.counter(K::Button), 0);
}

// One page-wide order, back to front: a new component goes in front, a
// removed one leaves it, a restored one comes back to its place; an order
// that does not name every component once is refused.
TEST(PageModel, ThePageOrderIsKeptAcrossKindsAndUndo) {
    PageModel m;
    const ControlRef button = m.placeComponent(ComponentKind::Button, 0, 0, 80, 30);
    const ControlRef label = m.placeComponent(ComponentKind::Label, 10, 10, 80, 20);
    const ControlRef edit = m.placeComponent(ComponentKind::EditBox, 20, 20, 80, 20);
    EXPECT_EQ(m.pageOrder(), (std::vector<ControlRef>{button, label, edit}));

    const ComponentSnapshot middle = *m.snapshot(label);
    EXPECT_EQ(middle.pageIndex, 1u);
    m.removeComponent(ComponentKind::Label, label);
    EXPECT_EQ(m.pageOrder(), (std::vector<ControlRef>{button, edit}));
    m.restore(middle);
    EXPECT_EQ(m.pageOrder(), (std::vector<ControlRef>{button, label, edit}));

    m.setPageOrder({edit, button, label});
    EXPECT_EQ(m.pageOrder(), (std::vector<ControlRef>{edit, button, label}));
    for (const std::vector<ControlRef>& wrong : {std::vector<ControlRef>{edit, button}, {edit, edit, label},
                                                 {edit, button, label + 100}}) {
        m.setPageOrder(wrong);
        EXPECT_EQ(m.pageOrder(), (std::vector<ControlRef>{edit, button, label}));
    }
    m.clearComponents();
    EXPECT_TRUE(m.pageOrder().empty());
}

TEST(ComponentRecord, FieldsAreCountedFromOneAndMissingOnesAreEmpty) {
    ComponentRecord r{"a||c"};
    EXPECT_EQ(r.field(1), "a");
    EXPECT_EQ(r.field(2), "");
    EXPECT_EQ(r.field(3), "c");
    EXPECT_EQ(r.field(4), "");
    EXPECT_EQ(r.field(0), "");
    EXPECT_EQ(r.fieldCount(), 3);
}

// A planned placement is what placing makes, with the page left alone until
// the plan is restored into it; restored, the page is as if it had been placed.
TEST(PageModel, APlannedPlacementIsWhatPlacingMakes) {
    for (K kind : allKinds()) {
        // Components of the kind already there, one deleted, so the plan's
        // number, handle and places differ from a fresh page's.
        PageModel model;
        const ControlRef gone = model.placeComponent(kind, 0, 0, 10, 10);
        model.placeComponent(kind, 5, 5, 10, 10);
        model.placeComponent(K::Label == kind ? K::Button : K::Label, 9, 9, 10, 10);
        model.removeComponent(kind, gone);
        const PageModel untouched = model;

        const PlannedComponent plan = model.plannedPlacement(kind, 30, 40, 50, 60, "密码方式");
        EXPECT_EQ(model.componentCount(), untouched.componentCount()) << kindInfo(kind).word;
        EXPECT_EQ(model.counter(kind), untouched.counter(kind));
        EXPECT_EQ(model.pageOrder(), untouched.pageOrder());

        PageModel placed = untouched;
        const ControlRef ref = placed.placeComponent(kind, 30, 40, 50, 60, "密码方式");
        EXPECT_EQ(plan.snapshot, *placed.snapshot(ref)) << kindInfo(kind).word;
        EXPECT_EQ(plan.counter, placed.counter(kind));

        model.restore(plan.snapshot);
        model.setCounter(kind, plan.counter);
        EXPECT_EQ(model.pageOrder(), placed.pageOrder());
        EXPECT_EQ(model.components(kind), placed.components(kind));
        EXPECT_EQ(model.records(kind), placed.records(kind));
        EXPECT_EQ(model.current(kind), ref);
        // The next one placed gets a handle of its own.
        EXPECT_GT(model.placeComponent(kind, 0, 0, 10, 10), ref);
    }
}

}  // namespace
}  // namespace qingwu

namespace qingwu {
namespace {

// One field of a record is set in place: the others stay, a short record
// grows to reach it, and the record is the one found first.
TEST(PageModel, SetRecordFieldChangesThatFieldOnly) {
    PageModel model;
    const ControlRef ref = model.placeComponent(ComponentKind::Button, 1, 2, 30, 40);
    const std::string before = model.findRecord(ComponentKind::Button, ref)->text;
    model.setRecordField(ref, 10, "提交按钮");
    const ComponentRecord* record = model.findRecord(ComponentKind::Button, ref);
    EXPECT_EQ(record->field(10), "提交按钮");
    EXPECT_EQ(record->text.substr(0, before.rfind('|')), before.substr(0, before.rfind('|')));
    model.setRecordField(ref, 12, "x");
    EXPECT_EQ(model.findRecord(ComponentKind::Button, ref)->fieldCount(), 12);
    EXPECT_EQ(model.findRecord(ComponentKind::Button, ref)->field(11), "");
    model.setRecordField(kNoControl, 3, "nothing");  // no such component: nothing happens
    EXPECT_EQ(model.records(ComponentKind::Button).size(), 1u);
}

}  // namespace
}  // namespace qingwu
