// Typed properties by name: a component's property set to a value changes
// that property's field of the record and no other byte; the page's
// properties; the values a property refuses.

#include <gtest/gtest.h>

#include "model/page_model.h"
#include "model/property_values.h"
#include "model/record_rebuild.h"

namespace qingwu {
namespace {

using K = ComponentKind;

// A value each type takes that no new component has.
std::string sampleValue(const PropertyRule& rule) {
    switch (rule.type) {
        case ValueType::Number: return "37";
        case ValueType::Address: return "甲.html";
        case ValueType::Colour: return "#123456";
        case ValueType::Choice:
        case ValueType::ShownChoice: return std::string(rule.choices.front() == rule.placed ? rule.choices.back()
                                                                                          : rule.choices.front());
        case ValueType::Items: return "北京,上海";
        case ValueType::Path: return "/图/乙.png";
        default: return "新的值";
    }
}

std::vector<std::string> fieldsOf(const ComponentRecord& record) {
    std::vector<std::string> fields;
    for (int n = 1; n <= record.fieldCount(); ++n) fields.emplace_back(record.field(n));
    return fields;
}

// Every settable property of every kind, on a component as placing makes
// it: the property's own field takes the value (a colour followed by its
// number), its own value follows where it has one, and every other field
// is byte for byte what it was, unchosen colours included.
TEST(SetPropertyValue, ChangesItsOwnFieldOnly) {
    for (K kind : allKinds()) {
        for (const PropertyRule& rule : propertiesOf(kind)) {
            if (!isSettable(rule)) continue;
            SCOPED_TRACE(std::string(kindInfo(kind).word) + " " + std::string(rule.id));
            PageModel model;
            const ControlRef ref = model.placeComponent(kind, 10, 20, 100, 30, "多行输入");
            ComponentSnapshot s = *model.snapshot(ref);
            const std::vector<std::string> before = fieldsOf(*s.record);
            const std::string value = sampleValue(rule);
            ASSERT_EQ(valueFault(rule, value), ValueFault::None);

            setPropertyValue(s.component, s.record, rule, value, "单行输入");

            std::vector<std::string> expected = before;
            if (rule.inRecord()) {
                expected[static_cast<size_t>(rule.field - 1)] =
                    rule.type == ValueType::Colour ? value + std::to_string(*colourOfText(value)) : value;
            }
            EXPECT_EQ(fieldsOf(*s.record), expected);
            EXPECT_EQ(propertyValue(s.component, &*s.record, rule, "单行输入"), value);
            if (rule.live != Live::None) {
                EXPECT_EQ(liveText(s.component, rule.live), value);
            }
        }
    }
}

// A component without a record (or with one cut short) gets one whole, each
// field as it was shown; an address left empty is kept as XXX; a number is
// kept in decimal, and a size never goes below the smallest.
TEST(SetPropertyValue, FillsWhatTheRecordLackedAndNormalises) {
    PageModel model;
    const ControlRef ref = model.placeComponent(K::EditBox, 10, 20, 100, 30);
    ComponentSnapshot s = *model.snapshot(ref);
    s.record.reset();
    setPropertyValue(s.component, s.record, *property(K::EditBox, "rows"), " +4 ", "密码方式");
    ASSERT_TRUE(s.record);
    EXPECT_EQ(s.record->text, "编辑框1|" + std::to_string(ref) + "|10|20|100|30|真|密码方式|4|10");

    const ControlRef label = model.placeComponent(K::Label, 10, 20, 100, 30);
    ComponentSnapshot l = *model.snapshot(label);
    setPropertyValue(l.component, l.record, *property(K::Label, "address"), "", "单行输入");
    EXPECT_EQ(l.record->field(10), "XXX");
    setPropertyValue(l.component, l.record, *property(K::Label, "address"), "b.html", "单行输入");
    EXPECT_EQ(l.record->field(10), "b.html");

    // Picked black on an unchosen colour is a chosen colour.
    const ControlRef table = model.placeComponent(K::Table, 10, 20, 100, 30);
    ComponentSnapshot t = *model.snapshot(table);
    setPropertyValue(t.component, t.record, *property(K::Table, "lightColour"), "#000000", "单行输入");
    EXPECT_EQ(t.record->field(15), "#0000000");
    EXPECT_EQ(t.record->field(14), std::string(kUnchosenColour));
}

TEST(ValueFault, EachTypeRefusesWhatItCannotHold) {
    struct Case {
        ViewKind view;
        const char* id;
        const char* value;
        ValueFault fault;
    };
    const Case cases[] = {
        {K::Label, "caption", "甲|乙", ValueFault::Breaks},
        {K::Label, "caption", "一\r\n二", ValueFault::Breaks},
        {K::Label, "caption", "", ValueFault::None},
        {K::Label, "name", "x", ValueFault::ReadOnly},
        {K::Label, "visible", "假", ValueFault::ReadOnly},
        {K::Label, "left", "12a", ValueFault::NotNumber},
        {K::Label, "left", "", ValueFault::NotNumber},
        {K::Label, "left", "10001", ValueFault::OutOfRange},
        {K::Label, "width", "7", ValueFault::OutOfRange},
        {K::Label, "width", " 8 ", ValueFault::None},
        {K::Table, "border", "-3", ValueFault::None},  // a number without a range
        {K::Table, "borderColour", "red", ValueFault::NotColour},
        {K::Table, "borderColour", "#00ff00", ValueFault::None},
        {K::Button, "buttonType", "提交按钮", ValueFault::None},
        {kWindowView, "background", "", ValueFault::NotColour},
        {kWindowView, "className", "窗口", ValueFault::ReadOnly},
        {kWindowView, "height", "10001", ValueFault::OutOfRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " = " + c.value);
        const PropertyRule* rule = property(c.view, c.id);
        ASSERT_TRUE(rule);
        EXPECT_EQ(valueFault(*rule, c.value), c.fault);
    }
}

// The page's properties by name: each sets its own settings, the colour and
// the picture both what the layout keeps and what the page states.
TEST(PageProperties, SetByName) {
    PageSettings s;
    const auto set = [&s](const char* id, std::string_view value) {
        setPagePropertyValue(s, *property(kWindowView, id), value);
    };
    set("left", "10");
    set("top", "-20");
    set("width", "640");
    set("height", "480");
    set("caption", "我的网页");
    EXPECT_EQ((std::array{s.left, s.top, s.width, s.height}), (std::array{10, -20, 640, 480}));
    EXPECT_EQ(s.title, "我的网页");
    EXPECT_TRUE(s.backgroundColourAttribute.empty() && s.backgroundPictureAttribute.empty());

    set("background", "#FF0000");
    EXPECT_EQ(s.windowColourValue, "#FF0000255");
    EXPECT_EQ(s.backgroundColourAttribute, " 背景颜色=#FF0000");
    EXPECT_EQ(pageColour(s), 255u);
    set("backgroundPicture", "/图/底.png");
    EXPECT_EQ(s.backgroundPicturePath, "/图/底.png");
    EXPECT_EQ(s.backgroundPictureAttribute, " 背景图片=\"/图/底.png\"");
    set("backgroundPicture", "");
    EXPECT_TRUE(s.backgroundPicturePath.empty() && s.backgroundPictureAttribute.empty());

    const char* shown[][2] = {{"name", "窗口"},      {"left", "10"},   {"height", "480"},
                              {"caption", "我的网页"}, {"visible", "真"}, {"background", "#FF0000"},
                              {"className", "窗口"}};
    for (const auto& [id, value] : shown) EXPECT_EQ(pagePropertyValue(s, *property(kWindowView, id)), value) << id;
}

}  // namespace
}  // namespace qingwu
